// How texture pages store textures: the room a texture takes, which textures share a
// page and when a page grows.

#include "platform/texture_pages.h"

#include <gtest/gtest.h>

namespace gemrake {
namespace {

TEST(TexturePages, ATextureStoresTheSmallestPowerOfTwoAboveItsPicture) {
    struct Case {
        int picture, size, stored;
    } cases[] = {
        {40, 64, 64},    // 64 is the smallest power of two above 40
        {20, 128, 32},   // a wide picture's short side
        {63, 128, 64},   // one texel of margin still fits
        {64, 128, 128},  // a picture of a power of two keeps a margin past its edge
        {128, 128, 128}, {1, 2, 2}, {40, 40, 40},  // a size that is no power of two is stored whole
        {300, 512, 512},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredSide(c.picture, c.size), c.stored) << c.picture << " of " << c.size;
    }
}

TEST(TexturePages, SmallTexturesShareAGrowingPageAndLargeOnesGetAPageEach) {
    TexturePages pages;
    TexturePages::Allocation first = pages.Allocate(64, 64, 40, 40);
    EXPECT_EQ(pages.Find(first.page)->storedWidth, 64);
    ASSERT_NE(first.id, 0u);
    EXPECT_EQ(first.newCapacity, TexturePages::kFirstCapacity);
    TexturePages::Allocation last;
    for (uint32_t i = 1; i <= TexturePages::kFirstCapacity; ++i) {
        last = pages.Allocate(64, 64, 40, 40);
    }
    EXPECT_EQ(last.page, first.page);
    EXPECT_EQ(last.oldCapacity, TexturePages::kFirstCapacity);
    EXPECT_EQ(last.newCapacity, 2 * TexturePages::kFirstCapacity);  // grown by doubling
    // A smaller picture of the same size shares the page: small textures are stored whole.
    EXPECT_EQ(pages.Allocate(64, 64, 20, 20).page, first.page);

    TexturePages::Allocation a = pages.Allocate(1024, 1024, 800, 300);
    TexturePages::Allocation b = pages.Allocate(1024, 1024, 800, 300);
    EXPECT_NE(a.page, b.page);
    EXPECT_EQ(a.newCapacity, 1u);
    EXPECT_EQ(pages.Find(a.page)->storedWidth, 1024);
    EXPECT_EQ(pages.Find(a.page)->storedHeight, 512);
    EXPECT_TRUE(pages.Free(a.id));  // its page goes with it
    EXPECT_EQ(pages.Find(a.page), nullptr);
}

}  // namespace
}  // namespace gemrake
