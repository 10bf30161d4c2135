/*
 * Lets views draw into a bitmap through a cairo surface that either wraps the bitmap's bits or
 * stands beside them as a converted copy. The constructor picks between the two, and LoadShadow
 * and SyncDrawing carry pixels in and out of the copy. Lock and Unlock bracket drawing: the
 * outermost Lock loads, the matching Unlock syncs, and the levels in between only count.
 */
#include "kits/interface/display/BitmapHost.h"

#include "kits/interface/View.h"
#include "kits/interface/display/BitmapConvert.h"
#include "platform/OS.h"

#include <vector>

namespace display {

BitmapHost::BitmapHost(BBitmap* bitmap) : fBitmap(bitmap)
{
    BRect bounds = bitmap->Bounds();
    int32 width = bounds.IntegerWidth() + 1;
    int32 height = bounds.IntegerHeight() + 1;
    color_space space = bitmap->ColorSpace();
    // The row length must be a multiple of 4 for cairo to accept it as the stride of 32-bit
    // pixels; other bitmaps take the shadow path.
    if ((space == B_RGB32 || space == B_RGBA32) && bitmap->BytesPerRow() % 4 == 0) {
        fSurface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(bitmap->Bits()),
                                                       space == B_RGBA32 ? CAIRO_FORMAT_ARGB32
                                                                         : CAIRO_FORMAT_RGB24,
                                                       width, height, bitmap->BytesPerRow());
    } else {
        fSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        fShadow = true;
        LoadShadow();
    }
    MakeRoot(nullptr, BRect(0, 0, width - 1, height - 1));
}

BitmapHost::~BitmapHost()
{
    DestroyRoot();
}

void BitmapHost::LoadShadow()
{
    if (!fShadow)
        return;
    cairo_surface_flush(fSurface);
    uint8* data = cairo_image_surface_get_data(fSurface);
    int stride = cairo_image_surface_get_stride(fSurface);
    int32 width = cairo_image_surface_get_width(fSurface);
    int32 height = cairo_image_surface_get_height(fSurface);
    const uint8* bits = static_cast<const uint8*>(fBitmap->Bits());
    for (int32 y = 0; y < height; y++)
        RowToRgb32(bits + y * fBitmap->BytesPerRow(), fBitmap->ColorSpace(), width,
                   reinterpret_cast<uint32*>(data + y * stride));
    cairo_surface_mark_dirty(fSurface);
    Changed();
}

void BitmapHost::SyncDrawing()
{
    CollectDrawn();
    // Cairo may hold back drawing, so the flush is needed even when the surface wraps the bitmap's
    // own bits.
    cairo_surface_flush(fSurface);
    if (!fShadow)
        return;
    uint8* data = cairo_image_surface_get_data(fSurface);
    int stride = cairo_image_surface_get_stride(fSurface);
    int32 width = cairo_image_surface_get_width(fSurface);
    int32 height = cairo_image_surface_get_height(fSurface);
    uint8* bits = static_cast<uint8*>(fBitmap->Bits());
    for (int32 y = 0; y < height; y++)
        RowFromRgb32(reinterpret_cast<const uint32*>(data + y * stride), width,
                     fBitmap->ColorSpace(), bits + y * fBitmap->BytesPerRow());
}

bool BitmapHost::Lock()
{
    fLock.lock();
    fOwner = find_thread(nullptr);
    // A nested Lock must not load again: that would overwrite drawing in the shadow that has not
    // been written back yet.
    if (fLockCount++ == 0)
        LoadShadow();
    return true;
}

void BitmapHost::Unlock()
{
    // A call from a thread that does not hold the lock is ignored.
    if (fOwner != find_thread(nullptr) || fLockCount == 0)
        return;
    if (--fLockCount == 0) {
        SyncDrawing();
        fOwner = -1;
    }
    fLock.unlock();
}

bool BitmapHost::IsLocked() const
{
    return fLockCount > 0 && fOwner == find_thread(nullptr);
}

} // namespace display
