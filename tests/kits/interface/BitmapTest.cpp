// Bitmaps: row layout, conversions between 8 and 32 bits, archives.
#include "kits/interface/Bitmap.h"
#include "kits/app/Message.h"
#include "kits/interface/Screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks BBitmap from three sides: the row and buffer sizes it works out, the colour conversion in
// SetBits, and the trip through a BMessage archive. Each test builds its own bitmaps and looks at
// raw bytes through Bits(), so the expected offsets depend on rows being padded to four bytes.
// Bitmaps that cannot be made are judged by IsValid() or InitCheck().
TEST(Bitmap, RowsAreAlignedToFourBytes)
{
    struct Case {
        BRect bounds;
        color_space space;
        int32 bytesPerRow;
        int32 length;
    };
    // Bounds are inclusive, so BRect(0, 0, 4, 2) is 5 pixels by 3 rows: 5 bytes in B_CMAP8 round
    // up to 8, and 3 rows make 24. In B_GRAY1, 20 pixels take 3 bytes, rounded up to 4.
    const Case kCases[] = {
        {BRect(0, 0, 4, 2), B_CMAP8, 8, 24},     {BRect(0, 0, 4, 2), B_RGB32, 20, 60},
        {BRect(0, 0, 15, 15), B_CMAP8, 16, 256}, {BRect(0, 0, 19, 0), B_GRAY1, 4, 4},
        {BRect(0, 0, 2, 1), B_RGB24, 12, 24},
    };
    for (const Case& c : kCases) {
        BBitmap bitmap(c.bounds, c.space);
        ASSERT_TRUE(bitmap.IsValid());
        EXPECT_EQ(c.bytesPerRow, bitmap.BytesPerRow());
        EXPECT_EQ(c.length, bitmap.BitsLength());
        EXPECT_EQ(c.bounds, bitmap.Bounds());
        EXPECT_EQ(c.space, bitmap.ColorSpace());
    }
    EXPECT_FALSE(BBitmap(BRect(0, 0, -1, 5), B_RGB32).IsValid());
    EXPECT_FALSE(BBitmap(BRect(0, 0, 5, 5), B_NO_COLOR_SPACE).IsValid());
    EXPECT_EQ(B_NO_MEMORY, BBitmap(BRect(0, 0, 99999, 9), B_RGB32).InitCheck());
}

TEST(Bitmap, SetBitsConvertsBetweenEightAndThirtyTwoBits)
{
    BScreen screen;
    uint8 red = screen.IndexForColor(255, 0, 0);
    uint8 grey = screen.IndexForColor(216, 216, 216);

    BBitmap wide(BRect(0, 0, 1, 1), B_RGB32);
    // Each source row holds two indexes and two padding bytes. The target rows are 8 bytes, so
    // bits[8] starts the second row and bits[14] is the red byte of its second pixel (8 + 4 + 2).
    const uint8 kIndexes[8] = {red, grey, 0, 0, grey, red, 0, 0}; // two 4-byte rows
    wide.SetBits(kIndexes, 8, 0, B_CMAP8);
    const uint8* bits = static_cast<const uint8*>(wide.Bits());
    EXPECT_EQ(255, bits[2]); // red in B, G, R, A order
    EXPECT_EQ(0, bits[0]);
    EXPECT_EQ(216, bits[4]);
    EXPECT_EQ(216, bits[8]);
    EXPECT_EQ(255, bits[14]);

    BBitmap narrow(BRect(0, 0, 1, 0), B_CMAP8);
    // The first pixel has red 250, not 255, and must still land on the index of pure red, so the
    // conversion has to pick a close palette entry rather than demand an exact match.
    const uint8 kPixels[8] = {0, 0, 250, 255, 216, 216, 216, 255};
    narrow.SetBits(kPixels, 8, 0, B_RGB32);
    const uint8* indexes = static_cast<const uint8*>(narrow.Bits());
    EXPECT_EQ(red, indexes[0]);
    EXPECT_EQ(grey, indexes[1]);

    // Data running past the end is cut off, not written beyond the pixels.
    BBitmap small(BRect(0, 0, 3, 0), B_CMAP8);
    std::vector<uint8> lots(64, 7);
    // The bitmap holds 4 bytes, so from offset 2 only two of the 64 fit. s[1] stays 0, which also
    // shows that a new bitmap starts out cleared.
    small.SetBits(lots.data(), int32(lots.size()), 2, B_CMAP8);
    const uint8* s = static_cast<const uint8*>(small.Bits());
    EXPECT_EQ(0, s[1]);
    EXPECT_EQ(7, s[2]);
    EXPECT_EQ(7, s[3]);
    small.SetBits(lots.data(), 4, 100, B_CMAP8);
}

TEST(Bitmap, ArchivesRoundTripAndBadArchivesMakeNoBitmap)
{
    BBitmap original(BRect(0, 0, 15, 15), B_CMAP8);
    std::vector<uint8> data(size_t(original.BitsLength()));
    // 16 by 16 pixels give 256 bytes, so every byte value occurs once and a shifted or lost byte
    // shows up in the memcmp below.
    for (size_t i = 0; i < data.size(); i++)
        data[i] = uint8(i);
    original.SetBits(data.data(), int32(data.size()), 0, B_CMAP8);
    BMessage archive;
    ASSERT_EQ(B_OK, original.Archive(&archive));
    BBitmap copy(&archive);
    ASSERT_TRUE(copy.IsValid());
    EXPECT_EQ(original.Bounds(), copy.Bounds());
    EXPECT_EQ(B_CMAP8, copy.ColorSpace());
    EXPECT_EQ(0, std::memcmp(original.Bits(), copy.Bits(), size_t(copy.BitsLength())));

    // Fewer bytes than the frame needs.
    BMessage truncated;
    // Frame, colour space and row length are all correct here, which leaves the 10 bytes of data,
    // against 256 needed, as the reason for refusal.
    truncated.AddRect("_frame", original.Bounds());
    truncated.AddInt32("_cspace", B_CMAP8);
    truncated.AddInt32("_rowbytes", original.BytesPerRow());
    truncated.AddData("_data", B_RAW_TYPE, data.data(), 10);
    EXPECT_FALSE(BBitmap(&truncated).IsValid());
    BMessage empty;
    EXPECT_FALSE(BBitmap(&empty).IsValid());
}

} // namespace
