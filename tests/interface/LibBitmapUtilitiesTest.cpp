/*
 * Checks the conversion of a bitmap to a picture by what the picture draws: it is played into an
 * off-screen bitmap and the pixels are compared with the ones put in. The form taking a bitmap and
 * the form taking bounds, raw pixels and a colour space go through the same replay, and both
 * answer null for null input. A separate test expects the secondary mouse button to read as up
 * without a view or a window.
 */
#include "interface/LibBitmapUtilities.h"

#include "kits/interface/Bitmap.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/Picture.h"
#include "kits/interface/View.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Four distinct pixels, then what a picture draws of them into a fresh white bitmap.
std::vector<uint32> Replayed(const BPicture* picture, BRect bounds)
{
    BBitmap target(bounds, B_RGB32, true);
    // White is none of the four test colours, so a pixel the picture misses shows up in the
    // comparison.
    memset(target.Bits(), 0xff, target.BitsLength());
    BView* view = new BView(bounds, "replay", B_FOLLOW_NONE, 0);
    target.AddChild(view);
    target.Lock();
    view->DrawPicture(picture, BPoint(0, 0));
    // Drawing may still be queued, so it is flushed and waited for before the bits are read.
    view->Sync();
    target.Unlock();
    const uint32* bits = static_cast<const uint32*>(target.Bits());
    return std::vector<uint32>(bits, bits + target.BitsLength() / 4);
}

TEST(LibBitmapUtilitiesTest, BitmapToPictureDrawsTheBitmapAtTheOrigin)
{
    const BRect bounds(0, 0, 1, 1);
    const uint32 pixels[4] = {0xff102030, 0xff405060, 0xff708090, 0xffa0b0c0};
    BBitmap bitmap(bounds, B_RGB32);
    ASSERT_TRUE(bitmap.IsValid());
    ASSERT_EQ(bitmap.BitsLength(), 16);
    memcpy(bitmap.Bits(), pixels, sizeof(pixels));

    std::unique_ptr<BPicture> picture(LibBitmapToPicture(&bitmap));
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(picture->CountOperations(), 1);
    EXPECT_EQ(Replayed(picture.get(), bounds), std::vector<uint32>(pixels, pixels + 4));

    std::unique_ptr<BPicture> raw(LibBitmapToPicture(bounds, pixels, B_RGB32));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(Replayed(raw.get(), bounds), std::vector<uint32>(pixels, pixels + 4));

    EXPECT_EQ(LibBitmapToPicture(nullptr), nullptr);
    EXPECT_EQ(LibBitmapToPicture(bounds, nullptr, B_RGB32), nullptr);
}

TEST(LibBitmapUtilitiesTest, SecondaryButtonOfAViewWithoutAWindowIsNotDown)
{
    EXPECT_FALSE(LibIsMouseButton3(nullptr));
    BView view(BRect(0, 0, 9, 9), "loose", B_FOLLOW_NONE, 0);
    EXPECT_FALSE(LibIsMouseButton3(&view));
}

} // namespace
