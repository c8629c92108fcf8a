/*
 * Builds and steps the level's chain of hint points. SetUp scans the pickup layer into points and
 * activates the one with the smallest hint number. Update runs once per frame: it first applies
 * any advance queued by the previous call, then marks the active point under the hero, fades each
 * point's alpha toward 255 or 0, and clears the grid's target entries in the hero's cell. When the
 * last open target of the active hint is cleared, Update reports that hint and sets
 * advancePending, so the next point becomes active at the start of the following call. Draw only
 * reads the points' positions, alpha and animation.
 */
#include "world/hint_points.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/ini_file.h"

namespace gemrake {

namespace {

std::string HintSection(int hintNumber) {
    // Sections are numbered from 1 while hint numbers start at 0, so hint 0 reads section
    // "HINT_1".
    return "HINT_" + std::to_string(hintNumber + 1);
}

double ReadSpeed(const std::filesystem::path& ini, const char* key) {
    return IniReadReal(ini, "Speeds", key, "", 21);
}

}  // namespace

void HintPoints::ReadSpeeds(const std::filesystem::path& hintsIni) {
    speedAppear = ReadSpeed(hintsIni, "speed_appear_point");
    speedDisappear = ReadSpeed(hintsIni, "speed_disappear_point");
}

void HintPoints::Reset() {
    points.clear();
    // -1 means no active point; both the activation at the end of SetUp and AdvanceChain test for
    // it.
    currentPoint = -1;
    advancePending = false;
}

void HintPoints::SetUp(const LevelGrid& grid, const std::filesystem::path& hintsIni,
                       const Animation& pointAnimation, Random& random) {
    Reset();
    for (int r = 0; r < kLevelRows; ++r) {
        for (int c = 0; c < kLevelColumns; ++c) {
            uint16_t code = grid.PickupAt(c, r);
            if (!IsHintPoint(code)) {
                continue;
            }
            HintPoint& p = points.emplace_back();
            // Hint numbers are offsets from CellCode::HintPoint, so that cell code itself is hint
            // 0.
            p.hintNumber = code - CellCode::HintPoint;
            p.column = c;
            p.row = r;
            p.visible = IniReadBoundedInt(hintsIni, HintSection(p.hintNumber), "visible", 0) != 0;
            p.animation = pointAnimation;
            // An animation of one frame (NumFrames 0) starts on it instead of dividing by 0.
            int frames = pointAnimation.NumFrames;
            p.animation.Frame = frames > 0 ? random.Next() % frames : 0;
        }
    }
    // The strict < keeps the first point in reading order among equal numbers: numbers 3, 1, 1
    // select index 1.
    for (size_t i = 0; i < points.size(); ++i) {
        if (currentPoint < 0 || points[i].hintNumber < points[size_t(currentPoint)].hintNumber) {
            currentPoint = int(i);
        }
    }
    if (currentPoint >= 0) {
        points[size_t(currentPoint)].active = true;
    }
}

void HintPoints::AdvanceChain() {
    if (currentPoint < 0) {
        return;
    }
    HintPoint& current = points[size_t(currentPoint)];
    current.active = false;
    int next = -1;
    // Looks for the smallest hint number strictly above the current one, so other points with the
    // current number are passed over. With numbers 0, 2, 1 and current 0, index 2 (number 1) wins.
    for (size_t i = 0; i < points.size(); ++i) {
        int h = points[i].hintNumber;
        if (int(i) != currentPoint && h > current.hintNumber &&
            (next < 0 || h < points[size_t(next)].hintNumber)) {
            next = int(i);
        }
    }
    // With no larger number, no point stays active and currentPoint keeps its old index.
    if (next >= 0) {
        currentPoint = next;
        points[size_t(next)].active = true;
    }
}

int HintPoints::Update(LevelGrid& grid, double heroX, double heroY, double step) {
    // Advancing one call after the completion leaves the completed point active in the frame that
    // reports it.
    if (advancePending) {
        AdvanceChain();
        advancePending = false;
    }
    // Cells are 40 units square, so a hero at x 95 is in column 2.
    const int heroColumn = int(heroX / 40);
    const int heroRow = int(heroY / 40);
    int completed = -1;
    for (HintPoint& p : points) {
        p.triggered = p.active && p.column == heroColumn && p.row == heroRow;
        if (p.active) {
            p.pointAlpha = std::min(255.0, p.pointAlpha + step * speedAppear);
        } else {
            p.pointAlpha = std::max(0.0, p.pointAlpha - step * speedDisappear);
        }
        if (!p.active) {
            continue;
        }
        bool consumed = false;
        int remaining = 0;
        // Consumed targets have code 0 and are skipped. remaining counts the hint's other open
        // targets, so a hint completes only when the hero stands on its last open one.
        for (HintTarget& t : grid.hintTargets) {
            if (t.targetCode == 0 || HintNumberOfTarget(t.targetCode) != p.hintNumber) {
                continue;
            }
            if (t.column == heroColumn && t.row == heroRow) {
                t.targetCode = 0;
                consumed = true;
            } else {
                ++remaining;
            }
        }
        if (consumed && remaining == 0) {
            completed = p.hintNumber;
            advancePending = true;
        }
    }
    return completed;
}

void HintPoints::Draw(SpriteRenderer& renderer, const AnimationStrip& strip, double viewX,
                      double viewY, double step) {
    for (HintPoint& p : points) {
        if (!p.visible) {
            continue;
        }
        AnimationDrawParams a;
        // Centre of the cell in view coordinates: column 3 with viewX 100 gives 3*40+20-100 = 40.
        a.x = p.column * 40 + 20 - int(viewX);
        a.y = p.row * 40 + 20 - int(viewY);
        a.step = step;
        a.looping = true;
        a.centred = true;
        a.colour = Argb::FromBytes(uint8_t(int(p.pointAlpha)), 255, 255, 255);
        renderer.DrawAnimation(strip, p.animation, a);
    }
}

}  // namespace gemrake
