/*
 * Loads each world's gem and exit pictures and drives the small figures of play: gems, exits, the
 * flying halves of a killed hero and the grave marker. GemGraphics and ExitGraphics own the
 * texture strips and template animations. Create copies a template into each object and gives it a
 * random start frame, so objects of one kind do not animate in step. Exit::Update writes the
 * exit's cell into the LevelGrid on each step, and Exit::Draw is called with phase 0 to advance
 * frames and with another phase to render. Positions use 40-unit cells, with column*40+20 as a
 * cell's centre.
 */
#include "world/play_objects.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/ini_file.h"

namespace gemrake {

namespace {

constexpr const char* kGemsIni = "Data\\Config\\Gems.ini";
constexpr const char* kExitIni = "Data\\Config\\Exit.ini";
// Folder and key digits of world indices 0, 1 and 2, which is why every world index is checked
// against 0..2 before this table is indexed.
constexpr const char* kWorldDigits[3] = {"1", "2", "3"};

// Picks a start frame in 0..NumFrames inclusive, so NumFrames 7 gives Next() % 8; a negative
// NumFrames gives frame 0 instead of a modulo by zero or less.
int RandomFrame(const Animation& a, Random& random) {
    return a.NumFrames >= 0 ? random.Next() % (a.NumFrames + 1) : 0;
}

}  // namespace

int GemGraphics::Load(TextureLoader& loader, int world) {
    if (world < 0 || world > 2) {
        return 0;  // a world outside 0..2 loads no world pictures
    }
    std::filesystem::path ini = std::filesystem::path(loader.Archive().Install().Resolve(kGemsIni));
    collideWidth = IniReadBoundedInt(ini, "GEMS", "CollideRect_Width", 3);
    collideHeight = IniReadBoundedInt(ini, "GEMS", "CollideRect_Height", 3);
    starsDelay = int(IniReadReal(ini, "GEMS", "Stars_delay", "0", 256));
    int result = 0;
    // Gem kinds 1..6: for world index 1 and k = 2 this loads Data\Game\Worlds\2\Gems\Gem3.dds with
    // the key Gem3_2 from the GEMS section.
    for (int k = 0; k < 6; ++k) {
        std::string digit = std::to_string(k + 1);
        std::string path = std::string("Data\\Game\\Worlds\\") + kWorldDigits[world] +
                           "\\Gems\\Gem" + digit + ".dds";
        std::string key = "Gem" + digit + "_" + kWorldDigits[world];
        // If the strip fails, short-circuiting skips its animation; a failure marks the result,
        // but the loop goes on so the other kinds still load.
        if (loader.LoadAnimationStrip(strips[size_t(k)], path) < 0 ||
            loader.LoadAnimation(animations[size_t(k)], "GEMS", key, kGemsIni) < 0) {
            result = kGenericFailure;
        }
    }
    return result;
}

void GemGraphics::Release(TextureLoader& loader) {
    // Only the strips hold textures; the animations are plain values and are not released.
    for (AnimationStrip& s : strips) {
        loader.ReleaseAnimationStrip(s);
    }
}

Gem Gem::Create(int column, int row, int code, int index, const GemGraphics& graphics,
                Random& random) {
    Gem g;
    g.column = g.startColumn = column;
    g.row = g.startRow = row;
    // Centre of a 40-unit cell: column 3, row 2 gives (140, 100).
    g.posx = column * 40 + 20;
    g.posy = row * 40 + 20;
    g.code = code;
    g.index = index;
    // Maps Gem1..Gem6 to templates 0..5; codes outside that range use the first or last template
    // instead of reading past the array.
    int kind = std::clamp(code - int(CellCode::Gem1), 0, 5);
    // Each gem gets its own copy of the template, so its frame runs independently of the others.
    g.animation = graphics.animations[size_t(kind)];
    g.animation.Frame = RandomFrame(g.animation, random);
    // Random star countdown in 0..299.
    g.starTimer = random.Next() % 300;
    g.alpha = 1.0;
    // Integer halves: a contact size of 3 gives 1, so for posx 140 the rect spans 139..141.
    int halfW = graphics.collideWidth / 2, halfH = graphics.collideHeight / 2;
    g.collideRect = {int(g.posx) - halfW, int(g.posy) - halfH, int(g.posx) + halfW,
                     int(g.posy) + halfH};
    return g;
}

void Gem::Update(double dt, const GemGraphics& graphics) {
    // A finished gem fades at 0.07 per unit of dt, reaching 0 about 14.3 units after full alpha,
    // and never goes below 0.
    if (finished) {
        alpha = std::max(0.0, alpha - 0.07 * dt);
    }
    // Rebuilt from the current position on every update, so the rect follows any change to posx or
    // posy.
    int halfW = graphics.collideWidth / 2, halfH = graphics.collideHeight / 2;
    collideRect = {int(posx) - halfW, int(posy) - halfH, int(posx) + halfW, int(posy) + halfH};
}

int ExitGraphics::Load(TextureLoader& loader, int world) {
    if (world < 0 || world > 2) {
        return 0;
    }
    std::filesystem::path ini = loader.Archive().Install().Resolve(kExitIni);
    // The heights of all three worlds are read, whichever world is being loaded.
    for (int w = 0; w < 3; ++w) {
        heights[size_t(w)] =
            IniReadBoundedInt(ini, "EXIT", std::string("Height") + kWorldDigits[w], 3);
    }
    std::string blocks = std::string("Data\\Game\\Worlds\\") + kWorldDigits[world] + "\\Blocks\\";
    // The order must match the Anim enum, because strips and animations are indexed by it; only
    // the glow comes from the shared effects folder rather than the world's Blocks folder.
    const std::string paths[Count] = {blocks + "Exit_Appear.dds", blocks + "Exit_Stand.dds",
                                      blocks + "Exit_Closed.dds", blocks + "Exit_Closed_Open.dds",
                                      "Data\\Game\\Effects\\Exit_Glow.dds"};
    const char* keys[Count] = {"Appear", "Stand", "Closed", "Open", "Glow"};
    int result = 0;
    for (int i = 0; i < Count; ++i) {
        // As with gems, a failure is recorded but loading continues with the next picture.
        if (loader.LoadAnimationStrip(strips[size_t(i)], paths[i]) < 0 ||
            loader.LoadAnimation(animations[size_t(i)], "EXIT", keys[i], kExitIni) < 0) {
            result = kGenericFailure;
        }
    }
    return result;
}

void ExitGraphics::Release(TextureLoader& loader) {
    for (AnimationStrip& s : strips) {
        loader.ReleaseAnimationStrip(s);
    }
}

Exit Exit::Create(int column, int row, int code, const ExitGraphics& graphics, Random& random) {
    Exit e;
    e.code = code;
    e.column = column;
    e.row = row;
    e.posx = column * 40 + 20;
    e.posy = row * 40 + 20;
    // Copies every template, so each exit's frames advance on their own.
    e.anims = graphics.animations;
    for (Animation& a : e.anims) {
        a.Frame = RandomFrame(a, random);
    }
    // The appearance and the opening play from their start when their moment comes.
    e.anims[ExitGraphics::Appear].Frame = 0;
    e.anims[ExitGraphics::Open].Frame = 0;
    return e;
}

void Exit::Update(double dt, int gemsRemaining, LevelGrid& grid) {
    const Animation& appear = anims[ExitGraphics::Appear];
    // A hidden exit rewrites its cell on every step: Empty while gems remain and ExitHidden once
    // none do, so the grid and the path grid see it only then.
    if (code == CellCode::ExitHidden) {
        uint16_t cell = gemsRemaining == 0 ? CellCode::ExitHidden : CellCode::Empty;
        grid.SetCell(column, row, cell);
        grid.SetPathCell(column, row, cell);
        // shown is raised only from 0, so a later value is not reset here.
        if (gemsRemaining == 0 && shown == 0) {
            shown = 1;
        }
        // The glow starts once Appear is past two thirds; with NumFrames 12 the frame must exceed
        // 8. It then rises 0.02 per dt up to 2.0.
        if (gemsRemaining == 0 && appear.Frame > appear.NumFrames * 2.0 / 3.0) {
            glow = std::min(2.0, glow + 0.02 * dt);
        }
        // Reaching the last Appear frame opens a hidden exit.
        if (gemsRemaining == 0 && appear.Frame == appear.NumFrames) {
            open = true;
        }
        // Hidden exits never take the unlocked/Open path below.
        return;
    }
    const Animation& opening = anims[ExitGraphics::Open];
    // Any other exit opens only once it is unlocked and its Open animation is on its last frame.
    // Its cell then becomes ExitHidden, and the glow rises faster, 0.15 per dt, to the same cap of
    // 2.0.
    if (unlocked && opening.Frame == opening.NumFrames) {
        open = true;
        grid.SetCell(column, row, CellCode::ExitHidden);
        glow = std::min(2.0, glow + 0.15 * dt);
    }
}

void Exit::Draw(int drawPhase, double dt, int gemsRemaining, SpriteRenderer* renderer,
                const ExitGraphics& graphics, double viewX, double viewY, int height) {
    int main = -1;
    bool looping = true;
    bool glowOn = false;
    // Choice of picture: a hidden exit shows nothing while gems remain, then plays Appear once and
    // then Stand looping. Other exits show Closed until unlocked, then Open once, then Stand with
    // the glow.
    if (code == CellCode::ExitHidden) {
        if (gemsRemaining > 0) {
            return;
        }
        main = open ? ExitGraphics::Stand : ExitGraphics::Appear;
        looping = open;
        const Animation& appear = anims[ExitGraphics::Appear];
        // A hidden exit's glow is drawn from halfway through Appear, which is earlier than Update
        // starts raising glow at two thirds.
        glowOn = open || appear.Frame > appear.NumFrames / 2.0;
    } else if (!unlocked) {
        main = ExitGraphics::Closed;
    } else if (!open) {
        main = ExitGraphics::Open;
        looping = false;
    } else {
        main = ExitGraphics::Stand;
        glowOn = true;
    }
    Animation& a = anims[size_t(main)];
    // Phase 0 only advances frames (the main animation and, when lit, the glow) and draws nothing;
    // any other phase draws without advancing.
    if (drawPhase == 0) {
        AdvanceFrame(a, dt * a.AnimSpeed, looping, true);
        if (glowOn) {
            Animation& g = anims[ExitGraphics::Glow];
            AdvanceFrame(g, dt * g.AnimSpeed, true, true);
        }
        return;
    }
    // A null renderer still lets phase 0 advance the frames.
    if (!renderer) {
        return;
    }
    // The picture stands on the floor of the exit's cell.
    AnimationDrawParams p;
    p.x = int(posx - viewX) - a.FrameWidth / 2;
    // The bottom sits on the cell's floor at row*40+40: row 4 with height 60 and viewY 0 gives y
    // 140.
    p.y = int(row * 40 + 40 - viewY) - height;
    p.step = 0;
    p.looping = looping;
    renderer->DrawAnimation(graphics.strips[size_t(main)], a, p);
    if (glowOn) {
        Animation& g = anims[ExitGraphics::Glow];
        AnimationDrawParams gp = p;
        gp.x = int(posx - viewX) - g.FrameWidth / 2;
        gp.looping = true;
        // A glow of 0..2 maps to alpha 0..255 (1.0 gives 127); the clamp bounds any value outside
        // that range.
        gp.colour = Argb::FromBytes(uint8_t(std::clamp(int(glow * 127.5), 0, 255)), 255, 255, 255);
        renderer->SetBlendMode(BlendMode::Glow);
        renderer->DrawAnimation(graphics.strips[ExitGraphics::Glow], g, gp);
        // Normal blending is restored so that later draws are not affected.
        renderer->SetBlendMode(BlendMode::Normal);
    }
}

FallConstants FallConstants::Read(const std::filesystem::path& ini, const char* section) {
    FallConstants f;
    // Both values fall back to 0.1 when the section lacks them.
    f.fallAccel = IniReadReal(ini, section, "vy_fall", "0.1", 256);
    f.maxFall = IniReadReal(ini, section, "vy_maxfall", "0.1", 256);
    return f;
}

void HeroDeathPiece::Update(double dt) {
    // Braking pulls vx towards 0 without crossing it: vx 0.5 with brake 0.2 and dt 3 gives 0, not
    // -0.1.
    if (vx > 0) {
        vx = std::max(0.0, vx - brake * dt);
    } else if (vx < 0) {
        vx = std::min(0.0, vx + brake * dt);
    }
    if (dt == 0) {
        return;
    }
    x += vx * dt;
    // Gravity adds fallAccel per dt but never goes beyond maxFall.
    if (vy < fall.maxFall) {
        vy = std::min(fall.maxFall, vy + fall.fallAccel * dt);
    }
    y += vy * dt;
    // A piece thrown above y 0 is held at 0 and sent downward with vy 1.0.
    if (y < 0) {
        y = 0;
        vy = 1.0;
    }
}

GraveMarker GraveMarker::Create(int column, int row, const FallConstants& fall,
                                const Animation& rip) {
    GraveMarker g;
    g.x = column * 40 + 20;
    // landY is 16 above the cell's top and the marker starts 120 above that: row 5 gives landY 184
    // and a start y of 64.
    g.landY = row * 40 - 16;
    g.y = row * 40 - 136;
    g.fall = fall;
    g.animation = rip;
    g.animation.Frame = 0;
    return g;
}

bool GraveMarker::Update(double dt) {
    // A zero step neither moves the marker nor reports a landing.
    if (dt == 0) {
        return false;
    }
    bool firstLanding = false;
    if (vy < fall.maxFall) {
        vy = std::min(fall.maxFall, vy + fall.fallAccel * dt);
    }
    y += vy * dt;
    if (y >= landY) {
        y = landY;
        // True only on the step that first reaches landY; later steps keep landed set and return
        // false.
        firstLanding = !landed;
        landed = true;
        // The hold countdown runs only once the animation, which this method does not advance, is
        // on its last frame; from the default 50 it finishes after 50 units of dt.
        if (animation.Frame >= animation.NumFrames) {
            holdTimer -= dt;
            if (holdTimer <= 0) {
                finished = true;
            }
        }
    }
    // Fades in from 0 to 255 at 10 per dt, landed or not, reaching full after 25.5 units.
    alpha = std::min(255.0, alpha + 10 * dt);
    return firstLanding;
}

}  // namespace gemrake
