/*
 * Orders a screen's focus spots for keyboard and controller navigation and moves the highlight
 * through them. SortReadingOrder groups the spots into lines by the height of their centres, then
 * orders each line left to right. StepFocus and DefaultFocus work on indexes into the list as it
 * stands, so an index is only meaningful for the order the list was in when it was taken.
 */
#include "frontend/menu_focus.h"

#include <algorithm>

#include "platform/keycodes.h"

namespace gemrake {

void SortReadingOrder(std::vector<FocusSpot>& spots) {
    // Lines first: a spot joins the line of the topmost spot within the slack above it.
    std::stable_sort(spots.begin(), spots.end(), [](const FocusSpot& a, const FocusSpot& b) {
        return a.centre.y < b.centre.y;
    });
    std::vector<int> line(spots.size(), 0);
    for (size_t i = 1; i < spots.size(); ++i) {
        bool sameLine = spots[i].centre.y - spots[i - 1].centre.y <= kReadingLineSlack;
        line[i] = sameLine ? line[i - 1] : line[i - 1] + 1;
    }
    std::vector<size_t> order(spots.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // The sort is stable, so spots on one line with equal x keep their top-to-bottom order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (line[a] != line[b]) {
            return line[a] < line[b];
        }
        return spots[a].centre.x < spots[b].centre.x;
    });
    std::vector<FocusSpot> sorted;
    sorted.reserve(spots.size());
    for (size_t i : order) {
        sorted.push_back(spots[i]);
    }
    spots = std::move(sorted);
}

std::optional<size_t> StepFocus(std::span<const FocusSpot> spots, std::optional<size_t> at,
                                int key) {
    bool back = key == vk::kUp || key == vk::kLeft;
    bool on = key == vk::kDown || key == vk::kRight;
    if (spots.empty() || !(back || on)) {
        return std::nullopt;
    }
    // An index past the end counts as no highlight and leads to the first spot.
    if (!at || *at >= spots.size()) {
        return size_t{0};
    }
    if (back) {
        return *at > 0 ? *at - 1 : *at;
    }
    return *at + 1 < spots.size() ? *at + 1 : *at;
}

std::optional<size_t> DefaultFocus(std::span<const FocusSpot> spots) {
    static constexpr ButtonId kUsual[] = {
        ButtonId::MainPlay,    ButtonId::Continue,        ButtonId::OptionOk,
        ButtonId::HighscoreOk, ButtonId::HelpOk,          ButtonId::ExitNo,
        ButtonId::PlayPackOk,  ButtonId::PlayStart,       ButtonId::AdvancedOptionOk,
        ButtonId::ChangeOk,    ButtonId::DeleteNo,        ButtonId::NewPlayerOk,
        ButtonId::AlreadyOk,   ButtonId::NewPlayerCancel,
    };
    // Priority follows kUsual, not the order of the spots: the first id in kUsual that any spot
    // holds wins.
    for (ButtonId id : kUsual) {
        for (size_t i = 0; i < spots.size(); ++i) {
            if (spots[i].Is(id)) {
                return i;
            }
        }
    }
    if (spots.empty()) {
        return std::nullopt;
    }
    return size_t{0};
}

}  // namespace gemrake
