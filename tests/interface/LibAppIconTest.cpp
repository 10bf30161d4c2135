// The program's icon: embedded at build time, packed into the application file as its mini
// icon and read back from there by the icon menu; and picture buttons drawn from a bitmap
// resource of the application file.
#include "interface/LibAppIcon.h"

#include "interface/IconMenu.h"
#include "interface/LibPictureButton.h"
#include "kits/app/Message.h"
#include "kits/interface/Bitmap.h"
#include "kits/interface/Menu.h"
#include "kits/interface/WindowTestSupport.h"
#include "kits/storage/AppFileFixture.h"
#include "kits/storage/Entry.h"
#include "kits/storage/File.h"
#include "kits/storage/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// An application file of the test's own, reached through PULSARION_APP_FILE.
class AppFile : public AppFileFixture {
protected:
    // The resources object is declared after the file it works on, so it is destroyed first, while
    // the file is still open. Sync writes the resource out before either goes, and code that opens
    // the application file afterwards finds it. A failed assertion in here ends only this helper,
    // not the test that called it.
    void AddResource(type_code type, int32 id, const void* data, size_t size, const char* name)
    {
        BFile file(fApp.c_str(), B_READ_WRITE);
        BResources resources(&file);
        ASSERT_EQ(resources.AddResource(type, id, data, size, name), B_OK);
        ASSERT_EQ(resources.Sync(), B_OK);
    }
};

// Works for 8-bit bitmaps only, where a pixel is one byte holding a palette index. The row length
// is asked of the bitmap, since rows may be padded beyond their width.
uint8 IconPixel(const BBitmap* icon, int x, int y)
{
    return static_cast<const uint8*>(icon->Bits())[y * icon->BytesPerRow() + x];
}

TEST(LibAppIcon, TheEmbeddedIconHasTransparentCornersAndAnOpaqueFace)
{
    // Four bytes a pixel, with alpha as the last of them. The pixel at row 8, column 8 is number 8
    // * 16 + 8 = 136, so its alpha is byte 136 * 4 + 3 = 547.
    const uint8* rgba = LibBuiltInMiniIcon();
    EXPECT_EQ(rgba[3], 0) << "top-left corner, outside the rounded face";
    EXPECT_EQ(rgba[(8 * 16 + 8) * 4 + 3], 255) << "the middle";
    std::unique_ptr<BBitmap> icon(LibBuiltInMiniIconBitmap());
    ASSERT_TRUE(icon->IsValid());
    EXPECT_EQ(icon->Bounds(), BRect(0, 0, 15, 15));
    EXPECT_EQ(icon->ColorSpace(), B_CMAP8);
    // An 8-bit bitmap has no alpha channel: a see-through pixel is marked by a reserved palette
    // index, which the conversion has to put where alpha was 0.
    EXPECT_EQ(IconPixel(icon.get(), 0, 0), B_TRANSPARENT_MAGIC_CMAP8);
    EXPECT_NE(IconPixel(icon.get(), 8, 8), B_TRANSPARENT_MAGIC_CMAP8);
}

TEST_F(AppFile, PackedIconIsReadBackAndPackingAgainLeavesTheFile)
{
    entry_ref ref;
    ASSERT_EQ(get_ref_for_path(fApp.c_str(), &ref), B_OK);
    EXPECT_EQ(LibReadMiniIcon(ref), nullptr) << "nothing packed yet";
    ASSERT_TRUE(LibPackAppMiniIcon());
    std::unique_ptr<BBitmap> read(LibReadMiniIcon(ref));
    std::unique_ptr<BBitmap> built(LibBuiltInMiniIconBitmap());
    ASSERT_NE(read, nullptr);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            ASSERT_EQ(IconPixel(read.get(), x, y), IconPixel(built.get(), x, y)) << x << "," << y;
    // Taken after the first packing, which may itself change the file, so that only the second
    // call can make the comparison fail.
    ino_t inode = Inode();
    EXPECT_TRUE(LibPackAppMiniIcon());
    EXPECT_EQ(Inode(), inode) << "an unchanged icon is not written again";
}

TEST_F(AppFile, IconMenuShowsTheIconOfTheApplicationFile)
{
    uint8 plain[kLibMiniIconBytes];
    // One value throughout, so any pixel will do for the check. The built-in icon is transparent
    // at its top-left corner, so a 35 there can only have come from the file.
    std::fill(std::begin(plain), std::end(plain), uint8(35));
    AddResource(kLibMiniIconType, kLibMiniIconId, plain, sizeof(plain), kLibMiniIconName);
    IconMenu item(new BMenu("#"));
    ASSERT_NE(item.Icon(), nullptr);
    EXPECT_EQ(IconPixel(item.Icon(), 0, 0), 35);
    EXPECT_EQ(IconPixel(item.Icon(), 15, 15), 35);

    // A damaged icon (the wrong size) gives way to the one the program was built with.
    AddResource(kLibMiniIconType, kLibMiniIconId, plain, 100, kLibMiniIconName);
    // A second item is built once the resource has changed. The transparent corner is the mark of
    // the built-in icon; the 100 damaged bytes would have shown 35.
    IconMenu fallback(new BMenu("#"));
    ASSERT_NE(fallback.Icon(), nullptr);
    EXPECT_EQ(IconPixel(fallback.Icon(), 0, 0), B_TRANSPARENT_MAGIC_CMAP8);
}

TEST_F(AppFile, ResourceButtonsDrawTheirBitmap)
{
    BBitmap image(BRect(0, 0, 23, 23), B_RGB32);
    auto* bits = static_cast<uint32*>(image.Bits());
    // BitsLength counts bytes: 24 x 24 pixels of four bytes are 2304, which makes 576 turns.
    for (int32 i = 0; i < image.BitsLength() / 4; i++)
        bits[i] = 0xffc80000; // opaque red
    // The resource holds the bitmap archived into a message and then flattened to bytes, not its
    // bare pixels. It has to be in the file before the button that names it is built.
    BMessage archive;
    ASSERT_EQ(image.Archive(&archive), B_OK);
    std::string flat;
    ASSERT_EQ(archive.Flatten(&flat), B_OK);
    AddResource('BBMP', 1, flat.data(), flat.size(), "tool");

    auto* window = new test::RecordingWindow(BRect(0, 0, 99, 99));
    auto* button = new LibPictureButton(BPoint(10, 10), 24, 24, "tool", "tool", 'tool');
    // No resource is called "absent", so this button has no bitmap to draw and must still get
    // through being shown beside the other.
    auto* missing = new LibPictureButton(BPoint(50, 10), 24, 24, "none", "absent", 'none');
    window->AddChild(button);
    window->AddChild(missing);
    test::Shown shown(window);
    EXPECT_GT(button->EnabledOff()->CountOperations(), 0);
    EXPECT_GT(button->EnabledOn()->CountOperations(), 0);
    EXPECT_GT(button->DisabledOff()->CountOperations(), 0);
    display::Settle(window);
    EXPECT_EQ(test::Pixel(window, 20, 20) & 0xffffff, 0xc80000u);
    ASSERT_TRUE(window->Lock());
    button->SetEnabled(false);
    window->Unlock();
    display::Settle(window);
    uint32 veiled = test::Pixel(window, 20, 20) & 0xffffff;
    EXPECT_NE(veiled, 0xc80000u) << "greyed when disabled";
    // The bitmap is pure red with no blue in it, so any blue in the pixel was mixed in by the
    // disabled drawing.
    EXPECT_GT(veiled & 0xff, 0x40u) << "the panel colour shows through";
}

} // namespace
