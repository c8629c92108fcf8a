/*
 * Loads the current world's teleport and cover pictures and the teleport heights, and builds,
 * steps and draws the teleports and covers that sit on the level's 40-pixel cells. ReadNumbers and
 * Load fill one shared DeviceGraphics; each Teleport or Cover copies its animations from it when
 * created and reads its strips from it again when drawn, so the DeviceGraphics must stay loaded
 * until Release. Draw with phase 0 only moves frames and phase 1 only renders. A teleport shows
 * its Stand loop until StartWork, then plays one Work cycle, which Update ends.
 */
#include "world/devices.h"

#include <string>

#include "platform/file_system.h"
#include "platform/ini_file.h"

namespace gemrake {

namespace {

constexpr const char* kTeleportIni = "Data\\Config\\Teleport.ini";
constexpr const char* kCoverIni = "data\\config\\cover.ini";
// Indexed by world 0..2, so world w picks the digit w + 1 both for the "HeightN" keys and for the
// world's picture folder.
constexpr const char* kWorldDigits[3] = {"1", "2", "3"};

int Trunc(double v) {
    // Casts toward zero, so a screen position of -0.7 becomes 0, not -1.
    return int(v);
}

int RandomFrame(const Animation& a, Random& random) {
    // Gives a frame from 0 to NumFrames inclusive, e.g. 0..7 for NumFrames 7; a negative NumFrames
    // gives frame 0.
    return a.NumFrames >= 0 ? random.Next() % (a.NumFrames + 1) : 0;
}

}  // namespace

void DeviceGraphics::ReadNumbers(const InstallFolder& install) {
    std::filesystem::path ini = install.Resolve(kTeleportIni);
    for (int w = 0; w < 3; ++w) {
        // For w = 0 the key is "Height1", read from both the entrance and the exit sections.
        std::string key = std::string("Height") + kWorldDigits[w];
        inHeights[size_t(w)] = IniReadBoundedInt(ini, "TPortIn", key, 3);
        outHeights[size_t(w)] = IniReadBoundedInt(ini, "TPortOut", key, 3);
    }
}

// Every picture is attempted whatever the earlier ones did; `result` is passed by reference to
// each LoadPicture call, which can mark it.
int DeviceGraphics::Load(TextureLoader& loader, int world) {
    if (world < 0 || world > 2) {
        return 0;  // a world outside 0..2 loads no world pictures
    }
    // For world 1 the folder is "Data\\Game\\Worlds\\2\\", which every picture path below extends.
    std::string base = std::string("Data\\Game\\Worlds\\") + kWorldDigits[world] + "\\";
    int result = 0;
    const char* keys[TeleportAnimCount] = {"Stand", "Work"};
    const char* files[TeleportAnimCount] = {"stand.dds", "work.dds"};
    for (int i = 0; i < TeleportAnimCount; ++i) {
        LoadPicture(loader, teleportIn[size_t(i)], base + "Objects\\Teleport_in_" + files[i],
                    "TPortIn", keys[i], kTeleportIni, result);
        LoadPicture(loader, teleportOut[size_t(i)], base + "Objects\\Teleport_out_" + files[i],
                    "TPortOut", keys[i], kTeleportIni, result);
    }
    LoadPicture(loader, cover[CoverStand], base + "blocks\\cover.dds", "COVER", "Stand", kCoverIni,
                result);
    LoadPicture(loader, cover[CoverIn], base + "blocks\\cover_in.dds", "COVER", "In", kCoverIni,
                result);
    return result;
}

void DeviceGraphics::Release(TextureLoader& loader) {
    // Both teleport sets and the cover set are released in full, whether or not their strips
    // loaded.
    for (auto* set : {&teleportIn, &teleportOut}) {
        for (AnimatedPicture& p : *set) {
            loader.ReleaseAnimationStrip(p.strip);
        }
    }
    for (AnimatedPicture& p : cover) {
        loader.ReleaseAnimationStrip(p.strip);
    }
}

// --- Teleports ---

Teleport Teleport::Create(int column, int row, int code, const DeviceGraphics& graphics, int world,
                          Random& random) {
    Teleport t;
    t.code = code;
    t.column = column;
    t.row = row;
    bool entrance = t.IsEntrance();
    const auto& heights = entrance ? graphics.inHeights : graphics.outHeights;
    const auto& pictures = entrance ? graphics.teleportIn : graphics.teleportOut;
    // A world outside 0..2 gets height 0, so the picture's top sits at the cell centre.
    int height = world >= 0 && world < 3 ? heights[size_t(world)] : 0;
    // Cell centre: column 3 gives posx 140; row 2 with height 3 gives posy 97, the picture's top.
    t.posx = column * 40 + 20;
    t.posy = row * 40 + 20 - height;
    StartAnimations(t.anims, pictures);
    // Only Stand gets a random start frame; Work always starts at its own first frame.
    t.anims[DeviceGraphics::Stand].Frame = RandomFrame(t.anims[DeviceGraphics::Stand], random);
    return t;
}

void Teleport::Update(double dt) {
    // Work frames are advanced by Draw in phase 0; Update only notices when the cycle has reached
    // its last frame.
    if (dt == 0 || !working) {
        return;
    }
    Animation& work = anims[DeviceGraphics::Work];
    if (work.Frame >= work.NumFrames) {
        working = false;
        // Rewinding here lets the next StartWork play the Work cycle from its start.
        work.Frame = 0;
    }
}

void Teleport::Draw(int drawPhase, double dt, SpriteRenderer* renderer,
                    const DeviceGraphics& graphics, ViewOffset view) {
    int shown = working ? DeviceGraphics::Work : DeviceGraphics::Stand;
    Animation& a = anims[size_t(shown)];
    if (drawPhase == 0) {
        // Stand repeats while idle; Work is passed the same non-looping flag that p.looping gets
        // below, so the cycle ends on its last frame for Update to see.
        AdvanceFrame(a, dt * a.AnimSpeed, !working, true);
        return;
    }
    if (!renderer) {
        return;
    }
    const auto& pictures = IsEntrance() ? graphics.teleportIn : graphics.teleportOut;
    AnimationDrawParams p;
    // Centred across, top edge at posy: posx 140, view.x 100 and FrameWidth 60 give x 10.
    p.x = Trunc(posx - view.x) - a.FrameWidth / 2;
    p.y = Trunc(posy - view.y);
    p.step = 0;
    p.looping = !working;
    renderer->DrawAnimation(pictures[size_t(shown)].strip, a, p);
}

// --- Covers ---

LureCell FindLureCell(const LevelLayers& layers, int column, int row) {
    // With several link entries for the same cell, the first in the list wins.
    for (const CoverLink& link : layers.coverLinks) {
        if (link.column == column && link.row == row) {
            return {link.targetColumn, link.targetRow};
        }
    }
    return {0, 0};
}

Cover Cover::Create(int column, int row, LureCell lure, const DeviceGraphics& graphics) {
    Cover c;
    c.column = column;
    c.row = row;
    c.posx = column * 40 + 20;
    c.posy = row * 40 + 20;
    c.targetColumn = lure.column;
    c.targetRow = lure.row;
    // No random start frame here, unlike a teleport: every cover starts its animations as the
    // graphics hold them.
    StartAnimations(c.anims, graphics.cover);
    return c;
}

void Cover::Draw(int drawPhase, double dt, SpriteRenderer* renderer, const DeviceGraphics& graphics,
                 ViewOffset view) {
    Animation& stand = anims[DeviceGraphics::CoverStand];
    Animation& in = anims[DeviceGraphics::CoverIn];
    // Inactive it idles; with the hero inside, the idle plays out and then the hatch
    // closes over him.
    bool showIn = active && stand.Frame >= stand.NumFrames;
    if (drawPhase == 0) {
        if (!active) {
            // Rewinding "In" while inactive makes the next hiding play the hatch from its first
            // frame.
            in.Frame = 0;
            AdvanceFrame(stand, dt * stand.AnimSpeed, true, true);
        } else if (!showIn) {
            // While active, Stand runs without repeating until its last frame, which turns showIn
            // on for the next step.
            AdvanceFrame(stand, dt * stand.AnimSpeed, false, true);
        } else {
            AdvanceFrame(in, dt * in.AnimSpeed, false, true);
        }
        return;
    }
    if (!renderer) {
        return;
    }
    int shown = showIn ? DeviceGraphics::CoverIn : DeviceGraphics::CoverStand;
    AnimationDrawParams p;
    p.x = Trunc(posx - view.x);
    p.y = Trunc(posy - view.y);
    p.centred = true;
    p.step = 0;
    // Only the idle picture loops; the hatch plays once and stays closed.
    p.looping = !active;
    renderer->DrawAnimation(graphics.cover[size_t(shown)].strip, anims[size_t(shown)], p);
}

}  // namespace gemrake
