// The cache of drawn views: kept by view, zoom and ratio, within its budget of bytes.
#include <gtest/gtest.h>

#include "gui/view_image_cache.h"

namespace moshu {
namespace {

// An image of exactly `kilobytes` KiB (256 premultiplied pixels a row).
QImage ImageOf(int kilobytes) {
    QImage image(256, kilobytes, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST(ViewImageCache, KeepsByViewZoomAndRatioAndDropsTheLeastRecentlyUsed) {
    ViewImageCache cache(3 << 10);  // room for three images of 1 KiB
    cache.Insert({0, 1.0, 1.0}, ImageOf(1));
    cache.Insert({1, 1.0, 1.0}, ImageOf(1));
    cache.Insert({2, 1.0, 1.0}, ImageOf(1));
    EXPECT_TRUE(cache.Find({1, 2.0, 1.0}).isNull());   // another zoom
    EXPECT_TRUE(cache.Find({1, 1.0, 2.0}).isNull());   // another ratio
    EXPECT_FALSE(cache.Find({0, 1.0, 1.0}).isNull());  // view 0 is now the newest

    cache.Insert({3, 1.0, 1.0}, ImageOf(1));  // view 1 was used longest ago
    EXPECT_FALSE(cache.Contains({1, 1.0, 1.0}));
    EXPECT_TRUE(cache.Contains({0, 1.0, 1.0}));
    EXPECT_EQ(cache.bytes(), 3 << 10);

    // Drawn again: replaced, not counted twice.
    cache.Insert({3, 1.0, 1.0}, ImageOf(1));
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.bytes(), 3 << 10);

    // An image beyond the whole budget stays, alone, so the view on screen is never lost.
    cache.Insert({4, 1.0, 1.0}, ImageOf(8));
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_FALSE(cache.Find({4, 1.0, 1.0}).isNull());
}

TEST(ViewImageCache, UndrawableViewsAndClearing) {
    ViewImageCache cache;
    cache.Insert({0, 1.0, 1.0}, ImageOf(2));
    cache.Insert({1, 1.0, 1.0}, QImage());  // cannot be drawn: known, not asked for again
    EXPECT_TRUE(cache.Contains({1, 1.0, 1.0}));
    EXPECT_TRUE(cache.Find({1, 1.0, 1.0}).isNull());
    EXPECT_EQ(cache.bytes(), 2 << 10);
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytes(), 0);
}

}  // namespace
}  // namespace moshu
