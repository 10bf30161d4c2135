/*
 * Checks the screen's frame and its 8-bit palette without a real display. Colours are turned into
 * palette indices and back: exact entries must survive the trip, and other colours must land on a
 * close entry. The inversion and 15-bit lookup tables are held against the same colour list.
 */
#include "kits/interface/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(Screen, HeadlessFrameAndColorSpace)
{
    BScreen screen;
    ASSERT_TRUE(screen.IsValid());
    BRect frame = screen.Frame();
    EXPECT_EQ(BRect(0, 0, 1023, 767), frame);
    EXPECT_EQ(B_RGB32, screen.ColorSpace());

    BScreen other(screen_id{3});
    EXPECT_FALSE(other.IsValid());
    EXPECT_FALSE(other.Frame().IsValid());
}

TEST(Screen, PaletteHoldsTheInterfaceGreysExactly)
{
    BScreen screen;
    const uint8 kGreys[] = {216, 128, 242, 160, 240, 72, 0, 255, 51, 102, 153, 204};
    for (uint8 grey : kGreys) {
        uint8 index = screen.IndexForColor(grey, grey, grey);
        EXPECT_EQ(make_color(grey, grey, grey), screen.ColorForIndex(index)) << int(grey);
    }
}

TEST(Screen, EveryEntryMapsToItselfAndNearestIsNearest)
{
    BScreen screen;
    const color_map* map = screen.ColorMap();
    ASSERT_EQ(system_colors(), map);
    // Stops short of the transparent entry, which is checked separately below.
    for (int i = 0; i < B_TRANSPARENT_MAGIC_CMAP8; i++) {
        rgb_color c = map->color_list[i];
        // Compares colours and not indices, so entries that hold the same colour may answer for
        // each other.
        EXPECT_EQ(c, screen.ColorForIndex(screen.IndexForColor(c))) << i;
    }
    // The transparent entry answers only for the transparent colour.
    EXPECT_EQ(B_TRANSPARENT_MAGIC_CMAP8, screen.IndexForColor(B_TRANSPARENT_32_BIT));
    EXPECT_NE(B_TRANSPARENT_MAGIC_CMAP8, screen.IndexForColor(254, 254, 254));
    // Pure colours of the cube.
    EXPECT_EQ(make_color(255, 0, 0), screen.ColorForIndex(screen.IndexForColor(250, 10, 5)));
    EXPECT_EQ(make_color(0, 102, 204), screen.ColorForIndex(screen.IndexForColor(3, 100, 210)));
    // The inversion of white is black and the reverse.
    uint8 white = screen.IndexForColor(255, 255, 255);
    uint8 black = screen.IndexForColor(0, 0, 0);
    EXPECT_EQ(black, screen.InvertIndex(white));
    EXPECT_EQ(white, screen.InvertIndex(black));
    // The 15-bit table gives a colour close to the one asked.
    rgb_color viaTable =
        map->color_list[map->index_map[(216 >> 3) << 10 | (216 >> 3) << 5 | 216 >> 3]];
    // Five bits per channel make steps of 8, and 216 >> 3 is 27, so half a step is allowed.
    EXPECT_NEAR(216, viaTable.red, 4);
}

} // namespace
