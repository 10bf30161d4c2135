#include "foundation/LibString.h"

#include "kits/interface/Font.h"
#include "kits/support/Rect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class LibStringTruncate : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("PULSARION_DISPLAY", "headless", 1); }
    BFont fFont{be_plain_font};
};

int Width(const BFont& font, const char* text)
{
    return static_cast<int>(font.StringWidth(text));
}

} // namespace

TEST_F(LibStringTruncate, LeavesATextThatFitsAlone)
{
    LibString text("Whetstone");
    BRect rect(5, 6, 7, 8);
    EXPECT_EQ(text.Truncate(fFont, Width(fFont, "Whetstone") + 1, rect), 9);
    EXPECT_STREQ(text, "Whetstone");
    EXPECT_EQ(rect, BRect(5, 6, 7, 8));

    LibString empty;
    EXPECT_EQ(empty.Truncate(fFont, 0, rect), 0);
}

TEST_F(LibStringTruncate, CutsFromTheEndUntilTheEllipsisFits)
{
    const char* original = "Disk File/Thread Creation";
    const long length = static_cast<long>(strlen(original));
    for (int maxWidth : {Width(fFont, original), 80, 40, 20}) {
        SCOPED_TRACE(maxWidth);
        LibString text(original);
        BRect rect(0, 3, 99, 4);
        const long removed = text.Truncate(fFont, maxWidth, rect);
        const long kept = length - removed;
        ASSERT_GE(kept, 1);
        ASSERT_LT(kept, length);
        EXPECT_EQ(text.Length(), kept + 3);
        EXPECT_TRUE(text.EndsWith("...", false));
        EXPECT_EQ(strncmp(text, original, kept), 0);
        // Either it fits now, or one byte and the ellipsis is as short as it gets.
        EXPECT_TRUE(Width(fFont, text) < maxWidth || kept == 1);
        // One more byte would not have fitted.
        LibString longer(original);
        longer.ToIndex(kept);
        longer.Concat("...");
        EXPECT_GE(Width(fFont, longer), maxWidth);
        EXPECT_EQ(rect.left, 0);
        EXPECT_FLOAT_EQ(rect.right, fFont.StringWidth(original, static_cast<int32>(kept)));
        EXPECT_EQ(rect.top, 3); // top and bottom are left alone
        EXPECT_EQ(rect.bottom, 4);
    }
}

TEST_F(LibStringTruncate, ShortestForms)
{
    BRect rect;
    LibString one("W");
    EXPECT_EQ(one.Truncate(fFont, 1, rect), 1);
    EXPECT_STREQ(one, "...");
    EXPECT_EQ(rect.right, 0);

    LibString two("WW");
    EXPECT_EQ(two.Truncate(fFont, 1, rect), 1);
    EXPECT_STREQ(two, "W...");
}

TEST_F(LibStringTruncate, StorageGrowsOnlyAsConcatGrowsIt)
{
    struct Case {
        long room; // capacity before, 0 for exactly the text
        const char* text;
        int maxWidth;
        long capacity;
    };
    const Case kCases[] = {
        {100, "Disk File/Thread Creation", 40, 101}, // the cut fits: the buffer stays
        {0, "WW", 1, 5},                             // "W..." does not fit in 3 bytes
    };
    for (const Case& c : kCases) {
        LibString text(c.room);
        text.Concat(c.text);
        BRect rect;
        text.Truncate(fFont, c.maxWidth, rect);
        EXPECT_TRUE(text.EndsWith("...", false)) << c.text;
        EXPECT_EQ(text.Capacity(), c.capacity) << c.text;
    }
}

TEST_F(LibStringTruncate, NeverSplitsACharacter)
{
    // "Miércoles": the é is two bytes; a cut inside it would leave a stray lead byte.
    for (int maxWidth = 1; maxWidth < Width(fFont, "Miércoles"); maxWidth++) {
        LibString text("Miércoles");
        BRect rect;
        text.Truncate(fFont, maxWidth, rect);
        const long kept = text.Length() - 3;
        ASSERT_GE(kept, 0);
        EXPECT_NE(kept, 3) << "cut between the two bytes of é at width " << maxWidth;
    }
}
