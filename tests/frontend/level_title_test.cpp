#include "frontend/level_title.h"

#include <gtest/gtest.h>

namespace gemrake {
namespace {

TEST(LevelTitleTest, TheTitleFollowsTheNumber) {
    struct Case {
        std::u16string_view numberLine, title, want;
    };
    const Case cases[] = {
        {u"LEVEL 7 ", u"Hollow Oak", u"LEVEL 7 \u00B7 Hollow Oak"},
        {u"LEVEL 7", u"Hollow Oak", u"LEVEL 7 \u00B7 Hollow Oak"},
        {u"LEVEL 7 ", u"", u"LEVEL 7 "},  // no title: the line as the menus have it
        {u"", u"Sandfall", u" \u00B7 Sandfall"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TitledLevelLine(c.numberLine, c.title), c.want);
    }
}

}  // namespace
}  // namespace gemrake
