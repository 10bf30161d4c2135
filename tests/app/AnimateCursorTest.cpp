// The busy pointer: the turning disc's frames, and the order in which the animation shows
// them and the hand.
#include "app/AnimateCursor.h"
#include "kits/interface/Cursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// A row is two bytes with its leftmost pixel in the high bit. Pixel (10, 4) is found in byte 4 * 2
// + 10 / 8 = 9 under the bit 0x80 >> 2 = 0x20.
bool Bit(const unsigned char* rows, int x, int y)
{
    return rows[y * 2 + x / 8] & (0x80 >> (x % 8));
}

// What the animation showed, in order.
std::mutex gShownLock;
// Addresses only: the tests compare which image was shown, not its bytes.
std::vector<const void*> gShown;

void Record(const void* image)
{
    std::lock_guard lock(gShownLock);
    gShown.push_back(image);
}

// Returns a copy made under the lock, so a test can walk it while the animation goes on recording.
std::vector<const void*> Shown()
{
    std::lock_guard lock(gShownLock);
    return gShown;
}

} // namespace

TEST(TurningDisc, IsADiscFifteenPixelsAcrossWithItsHotSpotInTheMiddle)
{
    for (int32 frame = 0; frame < 4; frame++) {
        unsigned char image[kCursorImageSize];
        MakeTurningDisc(frame, image);
        // Four header bytes come first: size, depth, and the two hot spot coordinates. The 32
        // image bytes follow at 4 and the 32 mask bytes at 4 + 32 = 36.
        EXPECT_EQ(image[0], 16);
        EXPECT_EQ(image[1], 1);
        EXPECT_EQ(image[2], 7);
        EXPECT_EQ(image[3], 7);
        const unsigned char* bits = image + 4;
        const unsigned char* mask = image + 36;
        int across = 0, down = 0;
        for (int i = 0; i < 16; i++) {
            across += Bit(mask, i, 7);
            down += Bit(mask, 7, i);
        }
        // Row 7 and column 7 pass through the hot spot, so 15 set bits leave seven pixels on
        // either side of it.
        EXPECT_EQ(across, 15);
        EXPECT_EQ(down, 15);
        // Nothing outside the disc: no image bit without its mask bit, no mask in the corners.
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                EXPECT_FALSE(Bit(bits, x, y) && !Bit(mask, x, y)) << x << "," << y;
        EXPECT_FALSE(Bit(mask, 0, 0) || Bit(mask, 14, 14) || Bit(mask, 15, 15));
    }
}

// Four turns of an eighth make half a turn, which looks the same because opposite quarters share a
// colour.
TEST(TurningDisc, TurnsAnEighthAFrameAndComesRoundAfterFour)
{
    // The buffers start uninitialised, so the whole-image comparison of frames 0 and 4 also needs
    // MakeTurningDisc to write every byte.
    unsigned char frames[5][kCursorImageSize];
    for (int32 i = 0; i < 5; i++)
        MakeTurningDisc(i, frames[i]);
    for (int32 i = 0; i < 4; i++)
        for (int32 j = i + 1; j < 4; j++)
            EXPECT_NE(0, memcmp(frames[i], frames[j], kCursorImageSize)) << i << " and " << j;
    EXPECT_EQ(0, memcmp(frames[0], frames[4], kCursorImageSize));
    // Black and white both, inside the rim: a quarter is black where its neighbour is white.
    const unsigned char* bits = frames[0] + 4;
    // These pixels lie three rows above the hot spot, three columns to its right and left, hence
    // in neighbouring quarters.
    EXPECT_NE(Bit(bits, 10, 4), Bit(bits, 4, 4));
}

TEST(AnimateCursor, KeepsItsNameAndFramesAndIgnoresFramesOutsideThem)
{
    AnimateCursor cursor("LoadCursor with a name longer than thirty-five characters", 4);
    EXPECT_EQ(strlen(cursor.Name()), 35u);
    EXPECT_EQ(cursor.CountFrames(), 4);
    EXPECT_FLOAT_EQ(cursor.Period(), 0.1f);
    unsigned char image[kCursorImageSize];
    MakeTurningDisc(1, image);
    // With four frames the valid indexes are 0 to 3, so the next two calls must have no effect.
    cursor.SetCursor(2, image);
    cursor.SetCursor(4, image);
    cursor.SetCursor(-1, image);
    EXPECT_EQ(0, memcmp(cursor.Frame(2), image, kCursorImageSize));
    EXPECT_EQ(cursor.Frame(4), nullptr);
}

TEST(AnimateCursor, ShowsTheFramesInTurnAndTheHandLastAfterQuit)
{
    gShown.clear();
    AnimateCursor cursor("LoadCursor", 4);
    cursor.SetCursorFunction(Record);
    for (int32 i = 0; i < 4; i++) {
        unsigned char image[kCursorImageSize];
        MakeTurningDisc(i, image);
        cursor.SetCursor(i, image);
    }
    cursor.Run(0.005f);
    EXPECT_FLOAT_EQ(cursor.Period(), 0.005f);
    EXPECT_TRUE(cursor.IsRunning());
    // Two rounds at least; the hang guard is CTest's.
    while (Shown().size() < 9)
        snooze(1000);
    cursor.Quit();
    EXPECT_FALSE(cursor.IsRunning());
    std::vector<const void*> shown = Shown();
    // The loop above waited for nine frames, one more than two rounds of four, and Quit adds the
    // hand.
    ASSERT_GE(shown.size(), 10u);
    EXPECT_EQ(shown.back(), static_cast<const void*>(B_HAND_CURSOR));
    // The bound leaves out the last entry, the hand.
    for (size_t i = 0; i + 1 < shown.size(); i++)
        EXPECT_EQ(shown[i], cursor.Frame(int32(i % 4))) << "frame " << i;
    // Nothing after the hand, however long one waits.
    snooze(30000);
    EXPECT_EQ(Shown().size(), shown.size());
}

TEST(AnimateCursor, ANonPositivePeriodKeepsTheOldOneAndANamelessOneNeverRuns)
{
    gShown.clear();
    AnimateCursor nameless("", 4);
    nameless.SetCursorFunction(Record);
    nameless.Run(0.01f);
    EXPECT_FALSE(nameless.IsRunning());

    AnimateCursor cursor("LoadCursor", 1);
    cursor.SetCursorFunction(Record);
    // A period of 0 is refused but the animation still starts, as the hand shown after Quit
    // proves.
    cursor.Run(0);
    EXPECT_FLOAT_EQ(cursor.Period(), 0.1f);
    cursor.Quit();
    std::vector<const void*> shown = Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), static_cast<const void*>(B_HAND_CURSOR));
}
