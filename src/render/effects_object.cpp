/*
 * Runs the game's particle effects: foam at hole edges, sparkles, waves, dust and the pieces of a
 * bomb, each kind in its own list. EffectResources loads the sprite strips and animation settings
 * that the lists draw with. EffectsObject owns the lists. Spawn methods push particles with tuned
 * starting values. Update runs each list's own behaviour step, which mostly keeps timers and flags
 * in the particle's custom slots, then ParticleSystem moves, scales or turns the particles and
 * prunes finished ones by the list's rule. DrawEffects draws the lists in a fixed order and blend
 * mode. The edge foam reads the level's cells through the optional CellReader.
 */
#include "render/effects_object.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/types.h"
#include "render/sprite_renderer.h"
#include "render/trig_tables.h"

namespace gemrake {

namespace {

// Live cell codes the foam looks at.
constexpr int kFalseBrickCode = 5;
// A neighbour with either of these codes counts as an edge for foam, just as a solid cell or a
// false brick does.
constexpr int kHoleOpenCode = 101;
constexpr int kHoleClosingCode = 102;

// Degrees to radians as the sparkles, stars and splinters turn them.
constexpr double kGemStarRadians = 0.017452006980802792;
// The three factors differ slightly from each other and from pi/180; using one in place of another
// shifts that effect's paths.
constexpr double kStarRadians = 0.017455053237912375;
constexpr double kFlashRadians = 0.017444444444444446;

// Enough for a busy level (several holes opening at once, a bomb going off); a list
// that outgrows its reserve still works, it only allocates.
constexpr size_t kListReserve[kEffectListCount] = {
    512,  // EdgeFoamA
    512,  // EdgeFoamB
    512,  // Foam
    256,  // GemStar
    32,   // TeleportWave1
    32,   // ExitWave
    64,   // SmallStar
    1024,  // Dust: a crowd of monsters landing one after another
    128,  // SplinterPartA
    128,  // SplinterPartB
    128,  // BombFlash
    32,   // BombLightWave1
    32,   // BombLightWave2
    32,   // HeroWave
    256,  // MonsterStar
};

// The fall of dust and splinters: x moves with the velocity it had before this step's
// drag, then gravity, then y moves with the new vertical speed.
void FallingMotion(Particle& p, double step) {
    p.x += p.vx * step;
    // Drag pulls vx toward zero and stops there, never past it: vx 0.03 with dragX 0.05 and step 1
    // becomes 0, not -0.02.
    if (p.vx > 0.0) {
        p.vx = std::max(p.vx - p.dragX * step, 0.0);
    } else if (p.vx < 0.0) {
        p.vx = std::min(p.vx + p.dragX * step, 0.0);
    }
    // The fall speed is capped: vy 0.4 plus ay 0.07 with maxVy 0.45 gives 0.45.
    p.vy = std::min(p.vy + p.ay * step, p.maxVy);
    p.y += p.vy * step;
}

}  // namespace

// ---- resources ----

namespace {

// Loads the strip's texture, then its animation settings from the given section of the ini file;
// either one failing gives kGenericFailure.
int LoadPreset(TextureLoader& loader, AnimationStrip& strip, const char* path, Animation& animation,
               const char* prefix, const char* section, const char* iniFile) {
    if (loader.LoadAnimationStrip(strip, path) != 0 ||
        loader.LoadAnimation(animation, section, prefix, iniFile) != 0) {
        return kGenericFailure;
    }
    return 0;
}

}  // namespace

int EffectResources::LoadCommon(TextureLoader& loader) {
    constexpr const char* kIni = "Data\\Config\\commoneffects.ini";
    constexpr const char* kSection = "CommonEffects";
    struct Entry {
        AnimationStrip* strip;
        const char* path;
        Animation* animation;
        const char* prefix;
        const char* section;
        const char* iniFile;
    };
    // Both splinter strips share the single splinterPart animation, which is loaded once for each
    // strip with the same settings. SmallStar names its own section and ini path in its entry.
    const Entry entries[] = {
        {&gemStar.strip, "data\\game\\effects\\gemstar.dds", &gemStar.animation, "GemStar",
         kSection, kIni},
        {&gemStarField.strip, "data\\game\\effects\\gemstar_field.dds", &gemStarField.animation,
         "GemStarField", kSection, kIni},
        {&smallStar.strip, "Data\\Game\\Effects\\SmallStar.dds", &smallStar.animation, "SmallStar",
         "COMMONEFFECTS", "Data\\Config\\CommonEffects.ini"},
        {&teleportWave1.strip, "data\\game\\effects\\teleport_wave1.dds", &teleportWave1.animation,
         "TeleportWave1", kSection, kIni},
        {&exitWave.strip, "data\\game\\effects\\Exit_wave.dds", &exitWave.animation, "ExitWave",
         kSection, kIni},
        {&dust.strip, "data\\game\\effects\\Dust.dds", &dust.animation, "Dust", kSection, kIni},
        {&splinterPart1, "data\\game\\effects\\Bomb_particle_1.dds", &splinterPart, "SplinterPart",
         kSection, kIni},
        {&splinterPart2, "data\\game\\effects\\Bomb_particle_2.dds", &splinterPart, "SplinterPart",
         kSection, kIni},
        {&bombFlash.strip, "data\\game\\Effects\\bomb_part.dds", &bombFlash.animation, "BombFlash",
         kSection, kIni},
        {&bombLightWave1.strip, "data\\game\\Effects\\bomb_light_field_1.dds",
         &bombLightWave1.animation, "BombLightWave1", kSection, kIni},
        {&bombLightWave2.strip, "data\\game\\Effects\\bomb_light_field_2.dds",
         &bombLightWave2.animation, "BombLightWave2", kSection, kIni},
        {&heroWave.strip, "data\\game\\effects\\Hero_Wave.dds", &heroWave.animation, "HeroWave",
         kSection, kIni},
        {&monsterStar.strip, "data\\game\\effects\\Gemstar.dds", &monsterStar.animation,
         "MonsterStar", kSection, kIni},
        {&monsterStarField.strip, "data\\game\\effects\\Gemstar_field.dds",
         &monsterStarField.animation, "MonsterStarField", kSection, kIni},
        {&itemLightfield.strip, "data\\game\\effects\\Item_Lightfield.dds",
         &itemLightfield.animation, "ItemLightfield", kSection, kIni},
    };
    // Loading stops at the first entry that fails; entries loaded before it stay loaded.
    for (const Entry& e : entries) {
        if (LoadPreset(loader, *e.strip, e.path, *e.animation, e.prefix, e.section, e.iniFile) !=
            0) {
            return kGenericFailure;
        }
    }
    return 0;
}

int EffectResources::LoadFoam(TextureLoader& loader, int world) {
    // Only worlds 0 to 2 have foam. World + 1 picks the file names and the FOAM_n section, so
    // world 1 loads edgefoam_black21.dds and reads section FOAM_2.
    if (world < 0 || world > 2) {
        return kGenericFailure;
    }
    constexpr const char* kIni = "Data\\Config\\foam.ini";
    const std::string digit = std::to_string(world + 1);
    const std::string section = "FOAM_" + digit;
    const std::string folder = "Data\\Game\\Effects\\";
    AnimationStrip* edgeStrips[] = {&edgeFoamBlack1, &edgeFoamWhite1, &edgeFoamBlack2,
                                    &edgeFoamWhite2};
    const char* edgeNames[] = {"edgefoam_black", "edgefoam_white", "edgefoam_black",
                               "edgefoam_white"};
    const char* edgeVariant[] = {"1", "1", "2", "2"};
    // All four edge strips share the one edgeFoam animation, and the two foam strips share foam.
    for (int i = 0; i < 4; ++i) {
        std::string path = folder + edgeNames[i] + digit + edgeVariant[i] + ".dds";
        if (LoadPreset(loader, *edgeStrips[i], path.c_str(), edgeFoam, "EdgeFoam", section.c_str(),
                       kIni) != 0) {
            return kGenericFailure;
        }
    }
    AnimationStrip* foamStrips[] = {&foamBlack, &foamWhite};
    const char* foamNames[] = {"foam_black", "foam_white"};
    for (int i = 0; i < 2; ++i) {
        std::string path = folder + foamNames[i] + digit + ".dds";
        if (LoadPreset(loader, *foamStrips[i], path.c_str(), foam, "Foam", section.c_str(), kIni) !=
            0) {
            return kGenericFailure;
        }
    }
    return 0;
}

void EffectResources::ReleaseCommon(TextureLoader& loader) {
    // These are the same strips that LoadCommon loads.
    for (AnimationStrip* strip :
         {&gemStar.strip, &gemStarField.strip, &smallStar.strip, &teleportWave1.strip,
          &exitWave.strip, &dust.strip, &splinterPart1, &splinterPart2, &bombFlash.strip,
          &bombLightWave1.strip, &bombLightWave2.strip, &heroWave.strip, &monsterStar.strip,
          &monsterStarField.strip, &itemLightfield.strip}) {
        loader.ReleaseAnimationStrip(*strip);
    }
}

void EffectResources::ReleaseFoam(TextureLoader& loader) {
    // These are the six strips that LoadFoam loads.
    for (AnimationStrip* strip : {&edgeFoamBlack1, &edgeFoamWhite1, &edgeFoamBlack2,
                                  &edgeFoamWhite2, &foamBlack, &foamWhite}) {
        loader.ReleaseAnimationStrip(*strip);
    }
}

// ---- the object ----

EffectsObject::EffectsObject(SpriteRenderer& renderer, GameContext& ctx,
                             const EffectResources& resources, const CellReader* cells)
    : renderer_(renderer), ctx_(ctx), resources_(resources), cells_(cells), system_(renderer) {
    for (size_t i = 0; i < kEffectListCount; ++i) {
        lists_[i].reserve(kListReserve[i]);
    }
}

void EffectsObject::Clear() {
    for (ParticleList& list : lists_) {
        list.clear();
    }
}

size_t EffectsObject::LiveParticles() const {
    size_t n = 0;
    for (const ParticleList& list : lists_) {
        n += list.size();
    }
    return n;
}

void EffectsObject::Update() {
    const double step = ctx_.LogicStep;
    // Each list is integrated before it is pruned, so a particle that finishes in this step goes
    // in the same call.
    auto finish = [step](ParticleList& list, unsigned flags, PruneRule rule) {
        ParticleSystem::Integrate(list, step, flags);
        ParticleSystem::Prune(list, rule);
    };
    // Each list's own behaviour runs before the shared integration, so any alpha or scale it sets
    // is used by the same update's pruning.
    for (EffectList id : {EffectList::EdgeFoamA, EffectList::EdgeFoamB}) {
        UpdateEdgeFoam(List(id));
        finish(List(id), kIntegrateScale, PruneRule::FadeFinished);
    }
    UpdateFoam(List(EffectList::Foam), step);
    finish(List(EffectList::Foam), kIntegrateMove | kIntegrateScale, PruneRule::FadeFinished);
    UpdateGemStar(List(EffectList::GemStar), step);
    finish(List(EffectList::GemStar), kIntegrateRotate, PruneRule::ScaleReached);
    // The waves have no behaviour of their own and are not moved; they go once their animation has
    // played.
    finish(List(EffectList::TeleportWave1), kIntegrateNone, PruneRule::AnimationOver);
    finish(List(EffectList::ExitWave), kIntegrateNone, PruneRule::AnimationOver);
    UpdateSmallStar(List(EffectList::SmallStar), step);
    finish(List(EffectList::SmallStar), kIntegrateMove | kIntegrateScale | kIntegrateRotate,
           PruneRule::FadeFinished);
    UpdateDust(List(EffectList::Dust), step);
    finish(List(EffectList::Dust), kIntegrateScale | kIntegrateRotate, PruneRule::FadeFinished);
    for (EffectList id : {EffectList::SplinterPartA, EffectList::SplinterPartB}) {
        UpdateSplinters(List(id), step);
        finish(List(id), kIntegrateRotate, PruneRule::ScaleReached);
    }
    UpdateBombFlash(List(EffectList::BombFlash), step);
    finish(List(EffectList::BombFlash), kIntegrateAll, PruneRule::FadeFinished);
    UpdateBombLightWave1(List(EffectList::BombLightWave1), step);
    finish(List(EffectList::BombLightWave1), kIntegrateAll, PruneRule::FadeFinished);
    UpdateBombLightWave2(List(EffectList::BombLightWave2), step);
    finish(List(EffectList::BombLightWave2), kIntegrateAll, PruneRule::FadeFinished);
    finish(List(EffectList::HeroWave), kIntegrateNone, PruneRule::AnimationOver);
    UpdateMonsterStar(List(EffectList::MonsterStar), step);
    // MonsterStar is moved by its velocity, while GemStar positions are set directly by
    // UpdateGemStar, which is why that list integrates only rotation.
    finish(List(EffectList::MonsterStar), kIntegrateMove, PruneRule::ScaleReached);
}

// ---- behaviours ----

void EffectsObject::UpdateEdgeFoam(ParticleList& list) {
    // Without a cell reader, no edge piece is checked or marked.
    if (!cells_) {
        return;
    }
    const CellReader& cells = *cells_;
    for (Particle& p : list) {
        // The slots, as SpawnEdgeFoam fills them: column, the row watched, depth, edge class,
        // side, and whether the piece is gone.
        int c = int(p.custom[0]);
        int r = int(p.custom[1]);
        double d = p.custom[2];
        bool remove = false;
        switch (int(p.custom[3])) {
            case 0:
                if (p.custom[5] == 0.0) {
                    // Class 0 is a side edge. It compares the hole depth of its own cell with the
                    // neighbour's on its side (left for side 0). At depth 20, own 30 with side 25
                    // means both are past it, so the piece goes; own 30 with side 10 keeps it.
                    int n = p.custom[4] == 0.0 ? c - 1 : c + 1;
                    double side = cells.HoleDepthAt(n, r);
                    double own = cells.HoleDepthAt(c, r);
                    // The edge is gone once the hole on both sides is past this depth,
                    // or neither side has reached it.
                    remove = (side < d && own < d) || (side > d && own > d);
                }
                break;
            case 1:
                // Class 1 goes once its cell's depth is below 40 or the cell below has any depth.
                remove = cells.HoleDepthAt(c, r) < 40 || cells.HoleDepthAt(c, r + 1) > 0;
                break;
            case 2:
            case 3:
                // Classes 2 and 3 go once their cell has no depth or the cell above has reached
                // 40.
                remove = cells.HoleDepthAt(c, r) == 0 || cells.HoleDepthAt(c, r - 1) == 40;
                break;
            default:
                break;
        }
        if (remove) {
            // custom[5] stops class 0 from testing the piece again, and zero alpha hides it.
            p.custom[5] = 1.0;
            p.alpha = 0.0;
        }
    }
}

void EffectsObject::UpdateFoam(ParticleList& list, double /*step*/) {
    for (Particle& p : list) {
        // custom[0] is 0 while the piece grows. At its target, the piece turns to shrink toward 0
        // at about 0.025 to 0.04 per step.
        if (p.custom[0] == 0.0 && p.scale >= p.scaleTarget) {
            // Grown: now shrink away.
            p.scaleDir = -1;
            p.scaleTarget = 0.0;
            p.scaleSpeed = Random(250, 400) * 0.0001;
            p.custom[0] = 1.0;
        }
        // A piece shrunk to nothing is made fully transparent.
        if (p.custom[0] != 0.0 && p.scale <= 0.0) {
            p.alpha = 0.0;
        }
    }
}

void EffectsObject::UpdateGemStar(ParticleList& list, double step) {
    for (Particle& p : list) {
        // Slots: [0] age, [1] orbit angle, [2] phase, [3] turn direction (0 turns the angle down,
        // 1 up), [4] age at which the star starts shrinking.
        if (p.custom[3] == 0.0) {
            p.custom[1] -= 0.01 * step;
        } else if (p.custom[3] == 1.0) {
            p.custom[1] += 0.01 * step;
        }
        p.custom[2] += 0.03 * step;
        // The distance from the start is vx * sin((phase * 3.14 - 1.57) * 0.33). At the spawn
        // phase of 0.5 this is sin(0) = 0, so the star starts at the centre. At phase 2.0 (50
        // steps of 1) it is sin(1.554), almost 1, giving nearly the full radius vx.
        double s = p.vx * std::sin((p.custom[2] * 3.14 - 1.57) * 0.33);
        p.x = p.startX + s * std::cos(p.custom[1]);
        p.y = p.startY - s * std::sin(p.custom[1]);
        p.custom[0] += step;
        if (p.custom[0] > p.custom[4]) {
            // After custom[4] ticks the star shrinks, and the ScaleReached rule removes it.
            p.scale = std::max(p.scale - p.scaleSpeed * step, 0.0);
        }
    }
}

void EffectsObject::UpdateSmallStar(ParticleList& list, double step) {
    for (Particle& p : list) {
        // Slots: [0] age, [1] phase, [2] launch angle, [3] age at which fading starts. The drift
        // runs at right angles to the launch direction (angle + 1.57) and swings with the phase,
        // adding to the straight move from Integrate.
        p.custom[1] += 0.05 * step;
        double a = std::sin((p.custom[1] * 3.14 - 1.57) * 0.33) * 0.5;
        p.x += a * std::cos(p.custom[2] + 1.57) * step;
        p.y += a * std::sin(p.custom[2] + 1.57) * step;
        p.custom[0] += step;
        if (p.custom[0] > p.custom[3]) {
            p.alpha = std::max(p.alpha - p.alphaSpeed * step, 0.0);
        }
    }
}

void EffectsObject::UpdateDust(ParticleList& list, double step) {
    for (Particle& p : list) {
        // Slots: [0] age, [1] age at which fading starts.
        FallingMotion(p, step);
        p.custom[0] += step;
        if (p.custom[0] > p.custom[1]) {
            p.alpha = std::max(p.alpha - p.alphaSpeed * step, 0.0);
        }
    }
}

void EffectsObject::UpdateSplinters(ParticleList& list, double step) {
    for (Particle& p : list) {
        // The same fall as dust, but the splinter shrinks instead of fading once custom[1] ticks
        // have passed.
        FallingMotion(p, step);
        p.custom[0] += step;
        if (p.custom[0] > p.custom[1]) {
            p.scale = std::max(p.scale - p.scaleSpeed * step, 0.0);
        }
    }
}

// custom: [0] waited, [1] delay, [2] flashing, [3] shaken, [4] shake time, [5] settled,
// [6], [7] resting place, [8] ticks to the next jolt.
void EffectsObject::UpdateBombFlash(ParticleList& list, double step) {
    for (Particle& p : list) {
        auto& c = p.custom;
        // The flash waits unseen (scale 0 from the spawn) until its delay passes. It then appears
        // at 0.6, and its position is recorded as the rest point that shaking centres on.
        if (c[2] == 0.0) {
            c[0] += step;
            if (c[0] > c[1]) {
                p.alpha = 255.0;
                p.alphaSpeed = 0.0;
                p.scale = 0.6;
                p.scaleSpeed = 0.1;
                p.scaleTarget = 0.6;
                p.scaleDir = 1;
                c[2] = 1.0;
                c[6] = p.x;
                c[7] = p.y;
            }
        }
        if (c[2] == 1.0 && c[5] == 0.0) {
            c[3] += step;
            if (c[3] <= c[4]) {
                c[8] -= step;
                if (c[8] < 0.0) {
                    // The jolts weaken as the shaking runs out.
                    double strength = 1.0 - c[3] / c[4];
                    int ox = Random(0, 5);
                    int oy = Random(0, 5);
                    int turn = Random(0, 40) - 20;
                    p.x = c[6] + ox * strength;
                    p.y = c[7] + oy * strength;
                    p.angle += turn * kFlashRadians * strength;
                    c[8] = Random(4, 8) * c[3] / c[4];
                }
            } else {
                // Shaking is over: the flash goes back to its rest point at full alpha and fades
                // by 20 per step. c[5] makes this branch run only once.
                p.x = c[6];
                p.y = c[7];
                p.vy = 0.0;
                p.alpha = 255.0;
                p.alphaSpeed = 20.0;
                p.alphaDir = -1;
                p.scale = 0.6;
                p.scaleSpeed = 0.0;
                p.scaleTarget = 0.6;
                c[5] = 1.0;
            }
        }
    }
}

// custom: [0] countdown, [1] fading started.
void EffectsObject::UpdateBombLightWave1(ParticleList& list, double step) {
    for (Particle& p : list) {
        auto& c = p.custom;
        // After the 17-tick countdown from the spawn, the wave jumps to full alpha, fades by 3.5
        // per step, and shrinks from 1.1 toward 0.9. c[1] makes the switch happen once.
        if (c[0] > 0.0) {
            c[0] -= step;
        }
        if (c[0] <= 0.0 && c[1] == 0.0) {
            p.alpha = 255.0;
            p.alphaSpeed = 3.5;
            p.alphaDir = -1;
            p.scale = 1.1;
            p.scaleSpeed = 0.003;
            p.scaleTarget = 0.9;
            p.scaleDir = -1;
            c[1] = 1.0;
        }
    }
}

// custom: [0] countdown to the hold, [1] hold started, [2] countdown to the fade,
// [3] fade started.
void EffectsObject::UpdateBombLightWave2(ParticleList& list, double step) {
    for (Particle& p : list) {
        auto& c = p.custom;
        // The wave grows from 0 at 0.11 per step. After 11 ticks the hold sets scale 1, shrinking
        // toward 0 with steady alpha. After 42 ticks the fade restarts at scale 1, shrinking
        // toward 0.3, with alpha falling 3.1 per step. With the spawner's values of 11 and 42, the
        // hold comes first.
        if (c[2] > 0.0) {
            c[2] -= step;
        }
        if (c[2] <= 0.0 && c[3] == 0.0) {
            p.alpha = 254.0;
            p.alphaSpeed = 3.1;
            p.alphaDir = -1;
            p.scale = 1.0;
            p.scaleSpeed = 0.01;
            p.scaleTarget = 0.3;
            p.scaleDir = -1;
            c[3] = 1.0;
        }
        if (c[0] > 0.0) {
            c[0] -= step;
        }
        if (c[0] <= 0.0 && c[1] == 0.0) {
            p.alpha = 254.0;
            p.alphaSpeed = 0.0;
            p.scale = 1.0;
            p.scaleSpeed = 0.01;
            p.scaleTarget = 0.0;
            p.scaleDir = -1;
            c[1] = 1.0;
        }
    }
}

void EffectsObject::UpdateMonsterStar(ParticleList& list, double step) {
    for (Particle& p : list) {
        // Slots: [0] age, [1] age at which shrinking starts.
        p.custom[0] += step;
        if (p.custom[0] > p.custom[1]) {
            p.scale = std::max(p.scale - p.scaleSpeed * step, 0.0);
        }
    }
}

// ---- drawing ----

void EffectsObject::DrawOne(EffectList list, const AnimationStrip& strip, double step, bool draw) {
    system_.DrawList(List(list), strip, step, draw, true, ctx_.viewX, ctx_.viewY);
}

// With skip set, nothing is drawn and animation frames do not advance.
void EffectsObject::DrawEffects(bool skip, int drawPhase) {
    if (skip) {
        return;
    }
    // Updating: frames advance by the sub-step, nothing shows. Drawing: frames hold.
    const bool draw = drawPhase != 0;
    const double step = draw ? 0.0 : ctx_.LogicStep;
    const EffectResources& r = resources_;

    // The foam shakes with the level; each piece is a black layer under a white one.
    renderer_.EnableShake(0);
    // The black layers of all three foam lists go down before any white layer, so every white
    // piece lies over every black one.
    DrawOne(EffectList::EdgeFoamA, r.edgeFoamBlack1, step, draw);
    DrawOne(EffectList::EdgeFoamB, r.edgeFoamBlack2, step, draw);
    DrawOne(EffectList::Foam, r.foamBlack, step, draw);
    DrawOne(EffectList::EdgeFoamA, r.edgeFoamWhite1, step, draw);
    DrawOne(EffectList::EdgeFoamB, r.edgeFoamWhite2, step, draw);
    DrawOne(EffectList::Foam, r.foamWhite, step, draw);
    renderer_.DisableShake();

    // GemStar and MonsterStar are each drawn twice: the field strip in glow here, then the star
    // strip over it in normal mode.
    renderer_.SetBlendMode(BlendMode::Glow);
    DrawOne(EffectList::GemStar, r.gemStarField.strip, step, draw);
    DrawOne(EffectList::MonsterStar, r.monsterStarField.strip, step, draw);

    renderer_.SetBlendMode(BlendMode::Normal);
    DrawOne(EffectList::GemStar, r.gemStar.strip, step, draw);
    DrawOne(EffectList::MonsterStar, r.monsterStar.strip, step, draw);
    DrawOne(EffectList::TeleportWave1, r.teleportWave1.strip, step, draw);
    DrawOne(EffectList::Dust, r.dust.strip, step, draw);

    renderer_.SetBlendMode(BlendMode::Glow);
    DrawOne(EffectList::ExitWave, r.exitWave.strip, step, draw);
    DrawOne(EffectList::SmallStar, r.smallStar.strip, step, draw);
    DrawOne(EffectList::HeroWave, r.heroWave.strip, step, draw);
    DrawOne(EffectList::BombLightWave2, r.bombLightWave2.strip, step, draw);

    renderer_.SetBlendMode(BlendMode::Normal);
    DrawOne(EffectList::BombLightWave2, r.bombLightWave2.strip, step, draw);
    DrawOne(EffectList::BombLightWave2, r.bombLightWave2.strip, step, draw);
    DrawOne(EffectList::BombLightWave1, r.bombLightWave1.strip, step, draw);
    DrawOne(EffectList::BombFlash, r.bombFlash.strip, step, draw);

    // The splinters are drawn last, over every other effect.
    DrawOne(EffectList::SplinterPartA, r.splinterPart1, step, draw);
    DrawOne(EffectList::SplinterPartB, r.splinterPart2, step, draw);
}

// ---- spawners ----

bool EffectsObject::IsSolid(int column, int row) const {
    // Codes 1 to 3 count as solid. Only SpawnEdgeFoam calls this, after checking cells_.
    int code = cells_->CellAt(column, row);
    return code == 1 || code == 2 || code == 3;
}

void EffectsObject::SpawnEdgeFoam(int column, int row, int depth, EdgeFoamKind kind) {
    if (!cells_) {
        return;
    }
    // Cells are 40 pixels square: column 3, row 2 at depth 15 puts a left-edge piece at x 120, y
    // 95.
    const int c = column, r = row, d = depth;
    // One piece: the list by a coin toss, then the position jitter (a piece at a side
    // edge moves only sideways, a piece of a row along the bottom or top moves both
    // ways), then the size it grows to.
    auto spawn = [&](double baseX, double baseY, bool sideEdge, double custom1, int edgeClass,
                     int side) {
        ParticleList& list = List(Rand() % 2 != 0 ? EffectList::EdgeFoamB : EffectList::EdgeFoamA);
        double x = baseX;
        double y = baseY;
        if (sideEdge) {
            x += Random(-2, 1);
        } else {
            x += Random(-1, 0);
            y += Random(-2, 1);
        }
        ParticleSpawn s;
        s.scale = {0.0, 0.05, Random(85, 100) * 0.01, 1};
        s.custom[0] = c;
        s.custom[1] = custom1;
        // The depth is kept strictly inside the cell, between 1 and 39, for class 0's comparison.
        s.custom[2] = std::clamp(d, 1, 39);
        s.custom[3] = edgeClass;
        s.custom[4] = side;
        s.custom[5] = 0.0;
        ParticleSystem::Spawn(list, resources_.edgeFoam, x, y, s);
    };
    switch (kind) {
        case EdgeFoamKind::Piece: {
            auto edge = [&](int neighbour) {
                int code = cells_->CellAt(neighbour, r);
                return IsSolid(neighbour, r) || code == kFalseBrickCode || code == kHoleOpenCode ||
                       code == kHoleClosingCode;
            };
            if (edge(c - 1)) {
                // Side 0 is the cell's left edge at x 40c, and side 1 is its right edge 40 pixels
                // on.
                spawn(40.0 * c, 40.0 * r + d, true, r, 0, 0);
            }
            if (edge(c + 1)) {
                spawn(40.0 * c + 40.0, 40.0 * r + d, true, r, 0, 1);
            }
            break;
        }
        case EdgeFoamKind::FullyOpen:
        case EdgeFoamKind::ClosingStarted:
        case EdgeFoamKind::Closed: {
            // The row the pieces watch is their own row, the row below for ClosingStarted (class
            // 2), or the row above for Closed (class 1).
            double custom1 = r;
            int edgeClass = 1;
            if (kind == EdgeFoamKind::FullyOpen) {
                if (!IsSolid(c, r + 1)) {
                    return;
                }
            } else if (kind == EdgeFoamKind::ClosingStarted) {
                int below = cells_->CellAt(c, r + 1);
                if (below != kHoleOpenCode && below != kHoleClosingCode) {
                    return;
                }
                custom1 = r + 1;
                edgeClass = 2;
            } else {
                if (cells_->CellAt(c, r - 1) != kHoleOpenCode ||
                    cells_->HoleDepthAt(c, r - 1) != 40) {
                    return;
                }
                custom1 = r - 1;
            }
            // Eight pieces 5 pixels apart span the cell's 40-pixel width.
            for (int k = 0; k < 8; ++k) {
                spawn(40.0 * c + 5 * k, 40.0 * r + d, false, custom1, edgeClass, 0);
            }
            break;
        }
        case EdgeFoamKind::OpeningStarted:
            if (!IsSolid(c, r - 1)) {
                return;
            }
            // Pieces are placed at the cell's top, with no depth added, and only under a solid
            // cell.
            for (int k = 0; k < 8; ++k) {
                spawn(40.0 * c + 5 * k, 40.0 * r, false, r, 3, 0);
            }
            break;
    }
}

void EffectsObject::SpawnFoam(int column, int row, int depth, FoamSide side) {
    const bool opening = side == FoamSide::Opening;
    // Six pieces go anywhere across the cell's width. Opening foam starts 5 pixels below the depth
    // line and closing foam 5 above; opening foam moves three times faster, so Random 6 gives 0.6
    // against 0.2.
    for (int i = 0; i < 6; ++i) {
        int spread = Rand() % 40;
        int jitterX = Random(0, 3);
        double x = 40.0 * column + spread - 2 + jitterX;
        int jitterY = Random(0, 3);
        double y = 40.0 * row + depth + (opening ? 5 : -5) + jitterY;
        double speed = Random(4, 8) * (opening ? 0.1 : 0.03333333333333333);
        // Angles of 4.45 to 4.97 radians lie around 3pi/2, where sin is near -1. So vy is negative
        // and the foam rises, since y grows downward, with a small sideways part either way.
        double direction = Random(445, 497) * 0.01;
        ParticleSpawn s;
        s.velocity.vx = speed * std::cos(direction);
        s.velocity.vy = speed * std::sin(direction);
        s.velocity.maxVy = 10.0;
        double growth = Random(50, 100) * 0.001;
        double size = Random(50, 100) * 0.01;
        s.scale = {0.05, growth, size, 1};
        ParticleSystem::Spawn(List(EffectList::Foam), resources_.foam, x, y, s);
    }
}

void EffectsObject::SpawnGemSparkles(double x, double y) {
    int angle = 0;  // degrees
    // The angle moves 20 degrees per star plus a jitter that adds up along the way, so the number
    // of stars per burst varies around 18.
    do {
        angle += Rand() % 20 - 10;
        ParticleSpawn s;
        s.velocity.vx = Random(35, 42);  // the orbit's size
        s.scale = {0.6, 0.05, 0.0, -1};
        s.custom[1] = angle * kGemStarRadians;
        // Phase 0.5 starts the star at the centre of its orbit (see UpdateGemStar).
        s.custom[2] = 0.5;
        s.custom[3] = Random(0, 1);
        s.custom[4] = Random(25, 40);
        ParticleSystem::Spawn(List(EffectList::GemStar), resources_.gemStar.animation, x, y, s);
        angle += 20;
    } while (angle <= 359);
}

void EffectsObject::SpawnMonsterSparkle(double x, double y) {
    // The sparkle starts within 20 pixels of the point in each direction. It drifts at speed 0.3
    // in a random direction and shrinks after 20 to 40 ticks.
    int ox = Rand() % 40 - 20;
    int oy = Rand() % 40 - 20;
    double direction = (Rand() % 628) * 0.01;
    ParticleSpawn s;
    s.velocity.vx = 0.3 * std::cos(direction);
    s.velocity.vy = 0.3 * std::sin(direction);
    s.scale = {Random(40, 70) * 0.01, 0.05, 0.0, -1};
    s.custom[1] = Random(20, 40);
    ParticleSystem::Spawn(List(EffectList::MonsterStar), resources_.monsterStar.animation, x + ox,
                          y + oy, s);
}

void EffectsObject::SpawnTeleportWave(double x, double y) {
    ParticleSpawn s;
    // Target and start are both 2 with no speed, so the wave stays at scale 2 until its animation
    // ends.
    s.scale = {2.0, 0.0, 2.0, 1};
    ParticleSystem::Spawn(List(EffectList::TeleportWave1), resources_.teleportWave1.animation, x, y,
                          s);
}

void EffectsObject::SpawnExitWave(double x, double y) {
    ParticleSpawn s;
    s.scale = {2.0, 0.0, 2.0, 1};
    ParticleSystem::Spawn(List(EffectList::ExitWave), resources_.exitWave.animation, x, y, s);
}

void EffectsObject::SpawnHeroWave(double x, double y) {
    ParticleSystem::Spawn(List(EffectList::HeroWave), resources_.heroWave.animation, x, y);
}

void EffectsObject::SpawnSmallStars(double x, double y) {
    for (int k = 0; k < 3; ++k) {
        // Three stars roughly 120 degrees apart, each jittered by up to 15 degrees. Each fades by
        // 3.0 to 4.5 per step once 100 ticks have passed.
        double angle = (120 * k + Random(-15, 14)) * kStarRadians;
        double speed = Random(35, 50) * 0.01;
        ParticleSpawn s;
        s.velocity.vx = speed * std::cos(angle);
        s.velocity.vy = speed * std::sin(angle);
        s.scale = {0.0, 0.01, 1.0, 1};
        s.alpha = {255.0, Random(30, 45) * 0.1, -1};
        s.custom[1] = Random(0, 627) * 0.01;
        s.custom[2] = angle;
        s.custom[3] = 100.0;
        ParticleSystem::Spawn(List(EffectList::SmallStar), resources_.smallStar.animation, x, y, s);
    }
}

void EffectsObject::SpawnDust(double x, double y) {
    const DegreeTables& degrees = Degrees();
    for (int k = 0; k < 24; ++k) {
        // 24 puffs 15 degrees apart cover the full circle. The jitter can push the first puff
        // below 0: -6 wraps to 353. The largest index, 345 + 9, stays inside the tables.
        int i = 15 * k + Rand() % 20 - 10;
        if (i < 0) {
            i += 359;  // not 360: the wrap lands one degree short, as the puff always has
        }
        // The speed runs from 1.5 to 2. Gravity of 0.07 per step is capped at a fall speed between
        // 0.2 and 0.5, and drag of 0.05 stops the sideways drift.
        double v = Random(30, 40) * 0.05;
        ParticleSpawn s;
        s.velocity.vx = degrees.cosine[size_t(i)] * v;
        s.velocity.vy = degrees.sine[size_t(i)] * v;
        s.velocity.ay = 0.07;
        s.velocity.maxVy = Random(2, 5) * 0.1;
        s.velocity.dragX = 0.05;
        double size = Random(15, 40) * 0.01;
        double grown = Random(5, 10) * 0.1;
        s.scale = {size, 0.008, grown, 1};
        s.rotation = {double((Rand() % 628) / 100), 0.01};
        s.alpha = {255.0, Random(25, 100) * 0.1, -1};
        s.custom[1] = Random(30, 40);
        ParticleSystem::Spawn(List(EffectList::Dust), resources_.dust.animation, x, y, s);
    }
}

void EffectsObject::SpawnSplinters(double x, double y) {
    for (int k = 0; k < 10; ++k) {
        ParticleList& list =
            List(Rand() % 2 != 0 ? EffectList::SplinterPartB : EffectList::SplinterPartA);
        // Directions of 180 + 18k degrees run from 180 to 342, each jittered. Their sine is at
        // most about 0, so with y growing downward the splinters fly up and out to both sides.
        double direction = (180 + 18 * k + Random(-15, 14)) * kStarRadians;
        double speed = Random(60, 80) * 0.1;
        ParticleSpawn s;
        s.velocity = {speed * std::cos(direction), speed * std::sin(direction), 0.2, 10.0, 0.02};
        s.scale = {1.5, 0.03, 0.0, -1};
        double angle = Random(0, 9);
        double spin = Random(6, 10) * 0.0025;
        if (Rand() % 2 != 0) {
            spin = -spin;
        }
        s.rotation = {angle, spin};
        s.loop = 1;
        s.mirror = Rand() % 2;
        s.custom[1] = Random(30, 80);
        ParticleSystem::Spawn(list, resources_.splinterPart, x, y, s);
    }
}

void EffectsObject::SpawnBombFlash(double x, double y) {
    auto flash = [&](double px, double py, double delay, double shakeTime) {
        ParticleSpawn s;
        s.scale = {0.0, 0.0, 0.0, 1};  // invisible until its delay has passed
        s.rotation.angle = Random(0, 360) * kFlashRadians;
        s.loop = 1;
        s.custom[1] = delay;
        s.custom[4] = shakeTime;
        ParticleSystem::Spawn(List(EffectList::BombFlash), resources_.bombFlash.animation, px, py,
                              s);
    };
    // The centre flash appears after 5 ticks and shakes for 63.5.
    flash(x, y, 5.0, 63.5);
    struct Ring {
        double radius;
        int count;
        double turn;  // radians between neighbours
        double delay;
        double shakeExtra;
    };
    constexpr Ring kRings[] = {
        {20.0, 4, 1.57, 8.0, 32.0}, {55.0, 8, 0.785, 10.0, 30.0}, {80.0, 4, 1.57, 12.0, 28.0}};
    for (const Ring& ring : kRings) {
        for (int k = 0; k < ring.count; ++k) {
            double a = k * ring.turn;
            // For the 55 ring at a = 0.785, sin is about 0.707, so 80 - 38.9 = 41.1. Multiplied by
            // 0.35625 that gives about 14.6, plus 30 for about 44.6 ticks. Flashes lower on
            // screen, where sin is positive, stop shaking sooner.
            double shakeTime = (80.0 - ring.radius * std::sin(a)) * 0.00625 * 57 + ring.shakeExtra;
            flash(x + ring.radius * std::cos(a), y + ring.radius * std::sin(a), ring.delay,
                  shakeTime);
        }
    }
}

void EffectsObject::SpawnBombLightWave1(double x, double y) {
    ParticleSpawn s;
    // The wave grows from 0.2 to 1.1 at 0.07 per step while turning 0.0785 per step; its countdown
    // of 17 starts the fade.
    s.scale = {0.2, 0.07, 1.1, 1};
    s.rotation = {0.0, 0.0785};
    s.custom[0] = 17.0;
    ParticleSystem::Spawn(List(EffectList::BombLightWave1), resources_.bombLightWave1.animation, x,
                          y, s);
}

void EffectsObject::SpawnBombLightWave2(double x, double y) {
    ParticleSpawn s;
    s.scale = {0.0, 0.11, 1.0, 1};
    s.custom[0] = 11.0;
    s.custom[2] = 42.0;
    ParticleSystem::Spawn(List(EffectList::BombLightWave2), resources_.bombLightWave2.animation, x,
                          y, s);
}

void EffectsObject::SpawnBombExplosion(double x, double y) {
    // All four parts start at the same point in the same update; their own delays stagger how they
    // show.
    SpawnBombFlash(x, y);
    SpawnBombLightWave1(x, y);
    SpawnBombLightWave2(x, y);
    SpawnSplinters(x, y);
}

}  // namespace gemrake
