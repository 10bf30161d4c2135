/*
 * Holds a block of pixels and, when asked, a host that lets views draw into it. The constructors
 * that get usable input go through Allocate, which checks the size, gets zeroed memory and creates
 * the host last. If it gives up, fBits stays null, and that null is what IsValid, InitCheck,
 * SetBits and Archive go by. The view and locking methods pass their work to the host and depend
 * on fHost instead. SetBits copies or converts pixels from outside into the block.
 */
#include "kits/interface/Bitmap.h"

#include "kits/app/Message.h"
#include "kits/interface/View.h"
#include "kits/interface/display/BitmapConvert.h"
#include "kits/interface/display/BitmapHost.h"
#include "kits/interface/display/ScreenMode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Large enough for any screen-sized picture, small enough that width x height x 4
// cannot overflow.
constexpr int64 kMaxBitmapBytes = int64(1) << 30;

} // namespace

BBitmap::BBitmap(BRect bounds, uint32 flags, color_space space, int32 bytesPerRow, screen_id)
{
    Allocate(bounds, flags, space, bytesPerRow);
}

BBitmap::BBitmap(BRect bounds, color_space space, bool acceptsViews, bool needsContiguous)
{
    uint32 flags = (acceptsViews ? uint32(B_BITMAP_ACCEPTS_VIEWS) : 0u) |
                   (needsContiguous ? uint32(B_BITMAP_IS_CONTIGUOUS) : 0u);
    Allocate(bounds, flags, space, B_ANY_BYTES_PER_ROW);
}

BBitmap::BBitmap(const BBitmap* source, bool acceptsViews, bool needsContiguous)
{
    if (source == nullptr || !source->IsValid())
        return;
    uint32 flags = (acceptsViews ? uint32(B_BITMAP_ACCEPTS_VIEWS) : 0u) |
                   (needsContiguous ? uint32(B_BITMAP_IS_CONTIGUOUS) : 0u);
    // Taking over the source's row length gives both bitmaps the same layout, so one memcpy moves
    // the rows with their padding.
    Allocate(source->Bounds(), flags, source->ColorSpace(), source->BytesPerRow());
    if (fBits != nullptr)
        std::memcpy(fBits, source->Bits(), std::min(fBitsLength, source->BitsLength()));
}

BBitmap::BBitmap(BMessage* archive)
{
    BRect frame;
    int32 space = 0;
    int32 flags = 0;
    int32 rowBytes = 0;
    const void* data = nullptr;
    ssize_t size = 0;
    if (archive == nullptr || archive->FindRect("_frame", &frame) != B_OK ||
        archive->FindInt32("_cspace", &space) != B_OK ||
        archive->FindInt32("_rowbytes", &rowBytes) != B_OK ||
        archive->FindData("_data", B_RAW_TYPE, &data, &size) != B_OK)
        return;
    // Flags are optional: if the field is missing they stay 0. The fields read above are required.
    archive->FindInt32("_bmflags", &flags);
    Allocate(frame, uint32(flags), color_space(space), rowBytes);
    // Data of another size than the pixels is not this bitmap's: none is better than a
    // wrong one.
    if (fBits == nullptr || size != fBitsLength || rowBytes != fBytesPerRow) {
        // The host goes before the pixels, as in the destructor. With fBits null again the object
        // reports itself as not initialised, though its bounds and colour space stay set.
        fHost.reset();
        std::free(fBits);
        fBits = nullptr;
        fBitsLength = 0;
        return;
    }
    std::memcpy(fBits, data, size_t(size));
}

status_t BBitmap::Archive(BMessage* archive, bool) const
{
    if (archive == nullptr)
        return B_BAD_VALUE;
    if (fBits == nullptr)
        return B_NO_INIT;
    archive->AddString("class", "BBitmap");
    archive->AddRect("_frame", fBounds);
    archive->AddInt32("_cspace", int32(fSpace));
    archive->AddInt32("_bmflags", int32(fFlags));
    archive->AddInt32("_rowbytes", fBytesPerRow);
    return archive->AddData("_data", B_RAW_TYPE, fBits, fBitsLength);
}

BBitmap::~BBitmap()
{
    // Views go first: they may still point into the pixels.
    fHost.reset();
    std::free(fBits);
}

void BBitmap::Allocate(BRect bounds, uint32 flags, color_space space, int32 bytesPerRow)
{
    fBounds = bounds;
    fSpace = space;
    fFlags = flags;
    if (!bounds.IsValid() || bounds.left != 0 || bounds.top != 0) {
        // BeOS bitmaps always start at the origin; a moved rectangle is moved back.
        if (!bounds.IsValid())
            return;
        fBounds.OffsetTo(0, 0);
    }
    // B_GRAY1 needs its own test because its pixels are smaller than a byte.
    if (bytes_per_pixel(space) == 0 && space != B_GRAY1)
        return;
    // The right and bottom edges belong to the rectangle, so 0 to 15 is 16 pixels wide.
    int64 width = int64(fBounds.IntegerWidth()) + 1;
    int64 height = int64(fBounds.IntegerHeight()) + 1;
    if (width <= 0 || height <= 0 || width > 65536 || height > 65536)
        return;
    int32 packed = display::PackedRowBytes(space, int32(width));
    // A row length that is too small is raised to the packed one and a larger one is kept. Ten
    // 8-bit pixels pack to 12 bytes, so a request for 8 gives 12 and a request for 16 gives 16.
    int32 bpr = bytesPerRow == B_ANY_BYTES_PER_ROW ? packed : std::max(bytesPerRow, packed);
    // This is worked out in 64 bits, as 65536 x 65536 pixels of 4 bytes would be 2^34 bytes. The
    // limit of 2^30 also makes the later cast to int32 exact.
    int64 length = int64(bpr) * height;
    if (length > kMaxBitmapBytes)
        return;
    fBits = static_cast<uint8*>(std::calloc(1, size_t(length)));
    if (fBits == nullptr)
        return;
    fBytesPerRow = bpr;
    fBitsLength = int32(length);
    if (flags & B_BITMAP_CLEAR_TO_WHITE) {
        // One byte value fills the whole block: the palette index nearest to white for B_CMAP8,
        // all bits set for the other formats.
        uint8 white = space == B_CMAP8 ? display::NearestSystemIndex(255, 255, 255) : 0xff;
        std::memset(fBits, white, size_t(length));
    }
    // The host is given this bitmap, so it is made only once the pixels, row length and size are
    // in place.
    if (flags & B_BITMAP_ACCEPTS_VIEWS)
        fHost = std::make_unique<display::BitmapHost>(this);
}

void* BBitmap::Bits() const
{
    return fBits;
}

void BBitmap::SetBits(const void* data, int32 length, int32 offset, color_space space)
{
    if (fBits == nullptr || data == nullptr || length <= 0 || offset < 0 || offset >= fBitsLength)
        return;
    const uint8* from = static_cast<const uint8*>(data);
    if (space == fSpace || (space == B_RGBA32 && fSpace == B_RGB32) ||
        (space == B_RGB32 && fSpace == B_RGBA32)) {
        // This is one block copy that takes no notice of rows, so the data must have this bitmap's
        // own row length. What runs past the end is cut off.
        std::memcpy(fBits + offset, from, std::min(length, fBitsLength - offset));
        return;
    }
    // Converting: pixel by pixel from the offset on, row by row through 32 bits.
    int32 width = fBounds.IntegerWidth() + 1;
    int32 sourceRow = display::PackedRowBytes(space, width);
    int32 targetPixel = std::max(bytes_per_pixel(fSpace), int32(1));
    // The byte offset becomes a row and a pixel within it. In a 32-bit bitmap with rows of 16
    // bytes, offset 20 is row 1, pixel 1.
    int32 targetRowStart = offset / fBytesPerRow;
    int32 targetX = (offset % fBytesPerRow) / targetPixel;
    std::vector<uint32> row(width);
    int32 consumed = 0;
    for (int32 y = targetRowStart; y <= fBounds.IntegerHeight() && consumed < length; y++) {
        int32 available = std::min(sourceRow, length - consumed);
        // The last source row may be cut short, so only the pixels that are present count. A byte
        // of B_GRAY1 holds eight.
        int32 pixels = space == B_GRAY1 ? available * 8 : available / bytes_per_pixel(space);
        pixels = std::min(pixels, width - targetX);
        if (pixels <= 0)
            break;
        display::RowToRgb32(from + consumed, space, pixels, row.data());
        display::RowFromRgb32(row.data(), pixels, fSpace,
                              fBits + y * fBytesPerRow + targetX * targetPixel);
        // A whole source row is used up even if its end did not fit, which keeps source and bitmap
        // rows in step. With width 10 and a start at pixel 4, six pixels are written, the other
        // four are skipped, and the next source row starts at pixel 0.
        consumed += sourceRow;
        targetX = 0;
    }
}

// -- Views ---------------------------------------------------------------------------

void BBitmap::AddChild(BView* view)
{
    // Without a host nothing happens, and the view stays with the caller.
    if (fHost != nullptr)
        fHost->Root()->AddChild(view);
}

bool BBitmap::RemoveChild(BView* view)
{
    return fHost != nullptr && fHost->Root()->RemoveChild(view);
}

int32 BBitmap::CountChildren() const
{
    return fHost != nullptr ? fHost->Root()->CountChildren() : 0;
}

BView* BBitmap::ChildAt(int32 index) const
{
    return fHost != nullptr ? fHost->Root()->ChildAt(index) : nullptr;
}

BView* BBitmap::FindView(const char* name) const
{
    return fHost != nullptr ? fHost->Root()->FindView(name) : nullptr;
}

BView* BBitmap::FindView(BPoint point) const
{
    if (fHost == nullptr)
        return nullptr;
    BView* view = fHost->Root()->ViewAt(point);
    // The root view belongs to the host and not to the user of the bitmap, so a hit on it counts
    // as no view.
    return view == fHost->Root() ? nullptr : view;
}

bool BBitmap::Lock()
{
    // A bitmap that does not accept views cannot be locked and answers false.
    return fHost != nullptr && fHost->Lock();
}

void BBitmap::Unlock()
{
    if (fHost != nullptr)
        fHost->Unlock();
}

bool BBitmap::IsLocked() const
{
    return fHost != nullptr && fHost->IsLocked();
}
