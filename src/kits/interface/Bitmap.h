// A picture in memory: pixels in one colour space, rows of BytesPerRow bytes. A bitmap
// that accepts views is a drawing surface of its own: views added to it draw into its
// pixels while the bitmap is locked, and Sync makes the drawing complete.
#pragma once

#include "kits/interface/GraphicsDefs.h"
#include "kits/support/Rect.h"
#include "kits/interface/Screen.h"
#include "platform/SupportDefs.h"

#include <memory>

class BView;
class BMessage;

namespace display {
class BitmapHost;
}

enum : uint32 {
    B_BITMAP_CLEAR_TO_WHITE = 0x00000001,
    B_BITMAP_ACCEPTS_VIEWS = 0x00000002,
    B_BITMAP_IS_AREA = 0x00000004,
    B_BITMAP_IS_LOCKED = 0x00000008 | B_BITMAP_IS_AREA,
    B_BITMAP_IS_CONTIGUOUS = 0x00000010 | B_BITMAP_IS_LOCKED,
    B_BITMAP_IS_OFFSCREEN = 0x00000020,
    B_BITMAP_WILL_OVERLAY = 0x00000040 | B_BITMAP_IS_OFFSCREEN,
    B_BITMAP_RESERVE_OVERLAY_CHANNEL = 0x00000080,
};

inline constexpr int32 B_ANY_BYTES_PER_ROW = -1;

class BBitmap {
public:
    BBitmap(BRect bounds, uint32 flags, color_space space, int32 bytesPerRow = B_ANY_BYTES_PER_ROW,
            screen_id screen = B_MAIN_SCREEN_ID);
    BBitmap(BRect bounds, color_space space, bool acceptsViews = false,
            bool needsContiguous = false);
    BBitmap(const BBitmap* source, bool acceptsViews = false, bool needsContiguous = false);
    // Rebuilds a bitmap from Archive's fields.
    explicit BBitmap(BMessage* archive);
    virtual ~BBitmap();

    BBitmap(const BBitmap&) = delete;
    BBitmap& operator=(const BBitmap&) = delete;

    status_t InitCheck() const { return fBits != nullptr ? B_OK : B_NO_MEMORY; }
    bool IsValid() const { return fBits != nullptr; }

    // "_frame", "_cspace", "_bmflags", "_rowbytes" and "_data".
    status_t Archive(BMessage* archive, bool deep = true) const;

    void* Bits() const;
    int32 BitsLength() const { return fBitsLength; }
    int32 BytesPerRow() const { return fBytesPerRow; }
    color_space ColorSpace() const { return fSpace; }
    BRect Bounds() const { return fBounds; }
    uint32 Flags() const { return fFlags; }

    // Copies length bytes of data in the given colour space into the bitmap, starting
    // offset bytes into its pixels; 8-bit and 32-bit data are converted either way
    // through the system palette. Source rows are packed, 4-byte aligned. Data that
    // would run past the end of the bitmap is cut off.
    void SetBits(const void* data, int32 length, int32 offset, color_space space);

    // Views: only for a bitmap made to accept them.
    void AddChild(BView* view);
    bool RemoveChild(BView* view);
    int32 CountChildren() const;
    BView* ChildAt(int32 index) const;
    BView* FindView(const char* name) const;
    BView* FindView(BPoint point) const;
    bool Lock();
    void Unlock();
    bool IsLocked() const;

private:
    friend class BView;
    friend class display::BitmapHost;

    void Allocate(BRect bounds, uint32 flags, color_space space, int32 bytesPerRow);

    BRect fBounds;
    color_space fSpace = B_NO_COLOR_SPACE;
    uint32 fFlags = 0;
    int32 fBytesPerRow = 0;
    int32 fBitsLength = 0;
    uint8* fBits = nullptr;
    std::unique_ptr<display::BitmapHost> fHost;
};
