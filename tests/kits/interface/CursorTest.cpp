// The 68-byte BeOS cursor layout as the display server's cursors take it.
#include "kits/interface/Cursor.h"
#include "kits/interface/display/CursorImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// Builds 68-byte cursors by hand and checks how they are decoded and when they are refused.
// MakeCursor() fills the four header bytes from its arguments and adds a fixed pattern: the image
// starts at byte 4 and the mask at byte 36, two bytes per row, with all other bytes zero. The
// tests pass the result to display::CursorFromBeData() and to BCursor, which report bad data
// differently, by a null pointer and by InitCheck().
std::array<uint8, 68> MakeCursor(uint8 size, uint8 depth, uint8 row, uint8 column)
{
    std::array<uint8, 68> data{};
    data[0] = size;
    data[1] = depth;
    data[2] = row;
    data[3] = column;
    // Image: the top row fully set; mask: only its left half.
    data[4] = 0xff;
    data[5] = 0xff;
    data[36] = 0xff;
    data[37] = 0x00;
    // Row 1: mask set, image clear: an opaque white run.
    data[38] = 0xf0;
    return data;
}

TEST(Cursor, ConvertsTheBeOSLayout)
{
    // Row and column differ, so a decoder that swaps them fails.
    auto data = MakeCursor(16, 1, 7, 3);
    auto image = display::CursorFromBeData(data.data());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(3, image->hotX) << "byte 3 is the column";
    EXPECT_EQ(7, image->hotY) << "byte 2 is the row";
    EXPECT_EQ(0xff, image->data[0]);
    EXPECT_EQ(0x00, image->data[1]) << "image bits outside the mask are transparent";
    EXPECT_EQ(0xff, image->mask[0]);
    EXPECT_EQ(0x00, image->mask[1]);
    EXPECT_EQ(0x00, image->data[2]);
    EXPECT_EQ(0xf0, image->mask[2]) << "white: in the mask, no image bit";
    EXPECT_FALSE(image->systemDefault);
}

TEST(Cursor, RefusesWhatIsNotASixteenPixelOneBitCursor)
{
    struct Case {
        uint8 size, depth, row, column;
    };
    // Each entry breaks one header byte and keeps the others valid. Row 16 is the first one
    // outside the 16 rows, which run from 0 to 15.
    const Case kBad[] = {{32, 1, 0, 0}, {16, 8, 0, 0}, {16, 1, 16, 0}, {16, 1, 0, 200}};
    for (const Case& c : kBad) {
        auto data = MakeCursor(c.size, c.depth, c.row, c.column);
        EXPECT_EQ(nullptr, display::CursorFromBeData(data.data()));
        BCursor cursor(data.data());
        EXPECT_EQ(B_BAD_VALUE, cursor.InitCheck());
    }
    EXPECT_EQ(nullptr, display::CursorFromBeData(nullptr));
}

TEST(Cursor, TheSystemCursorsAreValidAndTheHandIsTheDesktopPointer)
{
    for (const unsigned char* data : {B_HAND_CURSOR, B_I_BEAM_CURSOR}) {
        BCursor cursor(data);
        EXPECT_EQ(B_OK, cursor.InitCheck());
    }
    auto hand = display::CursorFromBeData(B_HAND_CURSOR);
    ASSERT_NE(nullptr, hand);
    EXPECT_EQ(0, hand->hotY);
    // Column 5 of row 0 is bit 0x80 >> 5, or 0x04, in the first mask byte, which is what the last
    // check tests.
    EXPECT_EQ(5, hand->hotX);
    // The hot spot pixel is drawn.
    EXPECT_TRUE(hand->mask[0] & (0x80 >> 5));
}

} // namespace
