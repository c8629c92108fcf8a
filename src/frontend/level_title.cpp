/*
 * Joins a level's number line and its title with a middle dot, after trimming the trailing spaces
 * from the number line.
 */
#include "frontend/level_title.h"

namespace gemrake {

std::u16string TitledLevelLine(std::u16string_view numberLine, std::u16string_view title) {
    std::u16string line(numberLine);
    if (title.empty()) {
        return line;
    }
    while (!line.empty() && line.back() == u' ') {
        line.pop_back();
    }
    return line + u" \u00B7 " + std::u16string(title);
}

}  // namespace gemrake
