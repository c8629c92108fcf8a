/*
 * Shows comic pages between levels. ReadComicRecords turns the comics INI into one record per
 * section number. Start picks the first record for a level and moment, then loads its pages, the
 * cursor and the next button. Each frame, Update turns key, click or controller releases into
 * NextPage calls. Draw then advances the shared alpha fade and draws. NextPage only sets up the
 * fade; Draw ends the comic through Release and the app state once the final fade reaches zero.
 */
#include "world/comic_screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ini_file.h"

namespace gemrake {

std::vector<ComicRecord> ReadComicRecords(const std::filesystem::path& ini) {
    std::vector<ComicRecord> records;
    records.reserve(kComicRecords);
    for (int n = 1; n <= kComicRecords; ++n) {
        // A record is appended even for a missing section, so records[n − 1] always belongs to
        // section Comics_n. This is why Start logs current + 1.
        ComicRecord& r = records.emplace_back();
        const std::string section = "Comics_" + std::to_string(n);
        r.level = IniReadBoundedInt(ini, section, "Level", -1);
        if (r.level == -1) {
            continue;
        }
        // Only an explicit 0 puts the comic after its level.
        r.before = IniReadBoundedInt(ini, section, "Before", -1) != 0;
        for (int i = 0; i < kComicPages; ++i) {
            const std::string k = std::to_string(i);
            r.picture[size_t(i)] = IniReadString(ini, section, "Picture_" + k, "", 256);
            // Positions are read only for pages that name a picture; other pages keep
            // kComicAbsent.
            if (!r.picture[size_t(i)].empty()) {
                r.posX[size_t(i)] = IniReadBoundedInt(ini, section, "PosX_" + k, kComicAbsent);
                r.posY[size_t(i)] = IniReadBoundedInt(ini, section, "PosY_" + k, kComicAbsent);
            }
        }
    }
    return records;
}

ComicScreen::ComicScreen(SpriteRenderer& renderer, InputDevices& input, ButtonLooksSource& looks,
                         WorldSounds& sounds)
    : renderer_(renderer), input_(input), sounds_(sounds), menu_{renderer, sounds_, looks} {
    const std::filesystem::path ini = renderer_.Archive().Install().Resolve(kComicsIni);
    // Both fade speeds fall back to 50 alpha per game step when the keys are missing.
    auto speed = [&](const char* key) { return IniReadReal(ini, "Common", key, "50.0", 21); };
    speedAppear = speed("SpeedAppear");
    speedDisappear = speed("SpeedDisappear");
    records = ReadComicRecords(ini);
}

ComicScreen::~ComicScreen() {
    Release();
}

bool ComicScreen::Start(int levelNumber, bool before) {
    if (comicsDisabled) {
        return false;
    }
    // Release sets current to −1, so a failed search below leaves no comic running.
    Release();
    finishing = false;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].level == levelNumber && records[i].before == before) {
            current = int(i);
            break;
        }
    }
    if (current < 0) {
        return false;
    }
    const ComicRecord& r = records[size_t(current)];
    renderer_.LoadAnimationStrip(cursorStrip_, kCursorPicture);
    cursorAnimation_ = Animation{0, 1, 0.0, 32, 32, 1.0};
    // Loading stops at the first page that is not drawable, so pages after a gap are never loaded.
    for (int i = 0; i < kComicPages && r.Drawable(i); ++i) {
        // A page that cannot be loaded stays empty; the comic goes on.
        renderer_.LoadTexture(pages_[size_t(i)], r.picture[size_t(i)]);
    }
    nextButton = std::make_unique<MenuButton>(menu_, "ComicsNext");
    Point centre = nextButton->Centre();
    cursorX = centre.x;
    cursorY = centre.y;
    alpha = 0.0;
    page = 0;
    renderer_.Log().Write("Comic %d started (%s level number %d)\n", current + 1,
                          before ? "before" : "after", levelNumber);
    return true;
}

void ComicScreen::Release() {
    for (Texture& t : pages_) {
        renderer_.ReleaseTexture(t);
    }
    renderer_.ReleaseAnimationStrip(cursorStrip_);
    nextButton.reset();
    current = -1;
}

template <typename Table>
bool ComicScreen::Released(int& tracked, const Table& down) {
    // Example: key 5 is tracked and no longer down while key 9 is held. The call returns true and
    // tracks 9. The loop picks the lowest held index even when the tracked key is still down.
    bool released = tracked >= 0 && !(down[size_t(tracked)] & kInputDown);
    if (released) {
        tracked = -1;
    }
    for (size_t i = 0; i < down.size(); ++i) {
        if (down[i] & kInputDown) {
            tracked = int(i);
            break;
        }
    }
    return released;
}

void ComicScreen::Update() {
    if (input_.HasMouse()) {
        MouseState mouse;
        input_.ReadMouse(mouse);
        // Mouse motion counts double and keeps the cursor inside the screen.
        cursorX = std::clamp(cursorX + 2 * mouse.dx, 0, kScreenWidth);
        cursorY = std::clamp(cursorY + 2 * mouse.dy, 0, kScreenHeight);
        // A click anywhere turns the page, on the release.
        if (mouse.ButtonDown(0)) {
            mouseHeld_ = true;
        } else if (mouseHeld_) {
            mouseHeld_ = false;
            NextPage();
        }
    }
    KeyboardState keys;
    input_.ReadKeyboard(keys);
    bool turn = Released(trackedKey_, keys.keys);
    if (turn) {
        NextPage();
    }
    // The controller is read only when no key turned the page and no key is held, so the keyboard
    // takes precedence.
    if (!turn && trackedKey_ < 0 && input_.HasController()) {
        ControllerState pad;
        input_.ReadController(pad);
        if (Released(trackedButton_, pad.buttons)) {
            NextPage();
        }
    }
    renderer_.SetBrightness(100);
}

void ComicScreen::NextPage() {
    if (current < 0) {
        return;
    }
    if (nextButton) {
        Point centre = nextButton->Centre();
        cursorX = centre.x;
        cursorY = centre.y;
    }
    // Releases during the last fade move the page on once more (the last page vanishes
    // at once); past the tenth page there is nothing left to move to.
    if (page >= kComicPages) {
        return;
    }
    int p = page++;
    const ComicRecord& r = records[size_t(current)];
    // The comic finishes after the last slot, or when the next slot has neither a position nor a
    // picture. Example: with pages 0 and 1, the first turn fades in page 1 and the second sets
    // finishing.
    if (p >= kComicPages - 1 ||
        (r.posX[size_t(p + 1)] == kComicAbsent && r.posY[size_t(p + 1)] == kComicAbsent &&
         r.picture[size_t(p + 1)].empty())) {
        finishing = true;
    }
    // When finishing, alpha is kept, so the last page fades out from wherever its fade-in had
    // reached.
    if (!finishing) {
        alpha = 0.0;
        renderer_.Log().Write("Comic page %d\n", page + 1);
    }
}

void ComicScreen::DrawPage(int index, Argb colour) {
    if (!records[size_t(current)].Drawable(index)) {
        return;
    }
    SpriteDrawParams p;
    p.x = records[size_t(current)].posX[size_t(index)];
    p.y = records[size_t(current)].posY[size_t(index)];
    p.centred = true;
    p.colour = colour;
    renderer_.DrawTexture(pages_[size_t(index)], p);
}

void ComicScreen::Draw() {
    if (current < 0) {
        return;
    }
    const GameContext& ctx = renderer_.Context();
    alpha += (finishing ? -speedDisappear : speedAppear) * ctx.GameStep;
    alpha = std::clamp(alpha, 0.0, 255.0);
    renderer_.Clear(kOpaqueBlack);
    const Argb faded((uint32_t(int(alpha)) << 24) | 0x00FFFFFFu);
    // While a later page fades in, the previous page stays fully opaque beneath it.
    if (page > 0 && alpha < 255 && !finishing) {
        DrawPage(page - 1, kOpaqueWhite);
    }
    if (!finishing) {
        DrawPage(page, faded);
    } else {
        DrawPage(page - 1, faded);
    }
    if (nextButton) {
        // After the first page the button stays opaque; on the first page and during the final
        // fade it follows the page's fade.
        double buttonAlpha = !finishing && page > 0 ? 255.0 : alpha;
        nextButton->UpdateAndDraw(cursorX, cursorY, 1.0, buttonAlpha, true, false);
    }
    AnimationDrawParams c;
    c.x = cursorX;
    c.y = cursorY;
    c.step = ctx.InterfaceStep;
    c.looping = false;
    renderer_.DrawAnimation(cursorStrip_, cursorAnimation_, c);
    // Release sets current to −1, so Draw does nothing on later frames until Start runs again.
    if (finishing && alpha == 0.0) {
        Release();
        renderer_.Log().Write("Comic finished\n");
        renderer_.Context().appState = AppState::InGame;
    }
}

}  // namespace gemrake
