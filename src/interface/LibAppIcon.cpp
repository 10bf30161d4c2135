/*
 * Converts the program's small icon between built-in RGBA bytes, a colour-mapped bitmap and a
 * resource in a program file. LibReadMiniIcon loads the resource of a given file, while
 * LibPackAppMiniIcon renders the built-in bytes and stores them in the application's file. Bitmaps
 * handed out belong to the caller.
 */
#include "interface/LibAppIcon.h"

#include "kits/interface/Bitmap.h"
#include "kits/interface/Screen.h"
#include "kits/storage/File.h"
#include "kits/storage/Resources.h"
#include "kits/storage/Roster.h"

#include <cstring>
#include <memory>

// Generated at build time from data/icons/pulsarion-16.rgba.
extern const uint8 kLibMiniIconRgba[16 * 16 * 4];

namespace {

// Edges are inclusive, so 0 to 15 spans 16 pixels.
const BRect kIconBounds(0, 0, 15, 15);

} // namespace

const uint8* LibBuiltInMiniIcon()
{
    return kLibMiniIconRgba;
}

// The result may be an invalid bitmap but is not null: the caller checks IsValid and deletes it
// either way.
BBitmap* LibBuiltInMiniIconBitmap()
{
    auto* icon = new BBitmap(kIconBounds, B_CMAP8);
    if (!icon->IsValid())
        return icon;
    // The colour map has one transparent index; the rendering's soft edge is cut at half.
    BScreen screen;
    uint8* bits = static_cast<uint8*>(icon->Bits());
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 16; x++) {
            // Four bytes make a pixel: x = 3, y = 2 starts at (2 * 16 + 3) * 4 = 140. The target
            // offset uses the bitmap's own row length instead.
            const uint8* p = kLibMiniIconRgba + (y * 16 + x) * 4;
            // An alpha of 127 becomes transparent, 128 takes the nearest colour of the screen's
            // map.
            bits[y * icon->BytesPerRow() + x] =
                p[3] < 128 ? B_TRANSPARENT_MAGIC_CMAP8 : screen.IndexForColor(p[0], p[1], p[2]);
        }
    }
    return icon;
}

BBitmap* LibReadMiniIcon(const entry_ref& ref)
{
    BFile file(&ref, B_READ_ONLY);
    if (file.InitCheck() != B_OK)
        return nullptr;
    BResources resources(&file);
    if (resources.InitCheck() != B_OK)
        return nullptr;
    size_t size = 0;
    const void* data = resources.LoadResource(kLibMiniIconType, kLibMiniIconName, &size);
    // Only the exact size is accepted, because that many bytes are copied below.
    if (data == nullptr || size != size_t(kLibMiniIconBytes))
        return nullptr;
    auto* icon = new BBitmap(kIconBounds, B_CMAP8);
    if (!icon->IsValid()) {
        delete icon;
        return nullptr;
    }
    // The loaded data belongs to the resources object and goes with it on return, so the bitmap
    // needs its own copy.
    icon->SetBits(data, kLibMiniIconBytes, 0, B_CMAP8);
    return icon;
}

bool LibPackAppMiniIcon()
{
    std::unique_ptr<BBitmap> icon(LibBuiltInMiniIconBitmap());
    if (!icon->IsValid())
        return false;
    // The bitmap's rows may be padded; the resource holds 16 bytes a row.
    uint8 packed[kLibMiniIconBytes];
    const uint8* bits = static_cast<const uint8*>(icon->Bits());
    for (int y = 0; y < 16; y++)
        std::memcpy(packed + y * 16, bits + y * icon->BytesPerRow(), 16);

    BFile file(storage::AppFilePath().c_str(), B_READ_WRITE);
    if (file.InitCheck() != B_OK)
        return false;
    BResources resources(&file);
    if (resources.InitCheck() != B_OK)
        return false;
    size_t size = 0;
    const void* stored = resources.LoadResource(kLibMiniIconType, kLibMiniIconName, &size);
    // An identical icon ends the work here, so repeated calls do not rewrite the file.
    if (stored != nullptr && size == sizeof(packed) && std::memcmp(stored, packed, size) == 0)
        return true;
    if (resources.AddResource(kLibMiniIconType, kLibMiniIconId, packed, sizeof(packed),
                              kLibMiniIconName) != B_OK)
        return false;
    // Writing out now, rather than leaving it to the destructor, lets a failure reach the caller.
    return resources.Sync() == B_OK;
}
