/*
 * Converts pixel rows between the bitmap colour spaces and cairo's native 32-bit pixels, and makes
 * a cairo surface from a whole bitmap. The 32-bit form stands in the middle: one row function
 * leads to it, the other away from it, and both trust the caller to supply large enough buffers.
 * For a surface, the bitmap's own memory is lent to cairo where the format and drawing mode allow
 * it. Otherwise each row is converted into a new surface, and pixels that count as transparent are
 * cleared. No state is kept between calls.
 */
#include "kits/interface/display/BitmapConvert.h"

#include "kits/interface/display/ScreenMode.h"

#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "B_RGB32 is laid out as cairo's native 32-bit pixels on little-endian machines");

namespace display {

namespace {

// Holds no alpha, so pixels are masked with 0xffffff before they are compared with it.
constexpr uint32 kTransparent32 = (uint32(B_TRANSPARENT_32_BIT.red) << 16) |
                                  (uint32(B_TRANSPARENT_32_BIT.green) << 8) |
                                  B_TRANSPARENT_32_BIT.blue;

uint32 Pack(rgb_color c)
{
    return 0xff000000u | (uint32(c.red) << 16) | (uint32(c.green) << 8) | c.blue;
}

uint8 Expand5(uint32 v)
{
    // Repeating the top bits at the bottom stretches the range fully: 31 gives 248 | 7 = 255,
    // where a plain shift would stop at 248. The value must fit in 5 bits.
    return uint8((v << 3) | (v >> 2));
}

uint8 Expand6(uint32 v)
{
    // The same for 6 bits: 63 gives 252 | 3 = 255.
    return uint8((v << 2) | (v >> 4));
}

} // namespace

int32 PackedRowBytes(color_space space, int32 width)
{
    // B_GRAY1 packs eight pixels into a byte, so 10 pixels need 2 bytes. Rows are then padded to a
    // multiple of 4, which makes those 2 bytes 4.
    int32 bytes = space == B_GRAY1 ? (width + 7) / 8 : width * bytes_per_pixel(space);
    return (bytes + 3) & ~3;
}

void RowToRgb32(const uint8* from, color_space space, int32 width, uint32* to)
{
    const color_map* map = system_colors();
    // Every case sets the top byte to ff, even for spaces with alpha; SurfaceForBitmap therefore
    // handles the alpha of B_RGBA32 itself.
    switch (space) {
    case B_RGB32:
    case B_RGBA32:
        for (int32 x = 0; x < width; x++) {
            uint32 v;
            // Copied rather than read through a uint32 pointer, because a row need not start at a
            // multiple of 4.
            std::memcpy(&v, from + 4 * x, 4);
            to[x] = v | 0xff000000u;
        }
        break;
    case B_RGB32_BIG:
    case B_RGBA32_BIG:
        // Byte 0 of each pixel is skipped; red, green and blue follow in that order.
        for (int32 x = 0; x < width; x++)
            to[x] = 0xff000000u | (uint32(from[4 * x + 1]) << 16) | (uint32(from[4 * x + 2]) << 8) |
                    from[4 * x + 3];
        break;
    case B_RGB24:
        for (int32 x = 0; x < width; x++)
            to[x] = 0xff000000u | (uint32(from[3 * x + 2]) << 16) | (uint32(from[3 * x + 1]) << 8) |
                    from[3 * x];
        break;
    case B_RGB24_BIG:
        for (int32 x = 0; x < width; x++)
            to[x] = 0xff000000u | (uint32(from[3 * x]) << 16) | (uint32(from[3 * x + 1]) << 8) |
                    from[3 * x + 2];
        break;
    case B_RGB16:
        for (int32 x = 0; x < width; x++) {
            uint32 v = from[2 * x] | (uint32(from[2 * x + 1]) << 8);
            // Red needs no mask, since v has only 16 bits and the shift leaves 5.
            to[x] = Pack(make_color(Expand5(v >> 11), Expand6((v >> 5) & 63), Expand5(v & 31)));
        }
        break;
    case B_RGB15:
    case B_RGBA15:
        for (int32 x = 0; x < width; x++) {
            uint32 v = from[2 * x] | (uint32(from[2 * x + 1]) << 8);
            to[x] =
                Pack(make_color(Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31)));
        }
        break;
    case B_CMAP8:
        for (int32 x = 0; x < width; x++)
            to[x] = Pack(map->color_list[from[x]]);
        break;
    case B_GRAY8:
        for (int32 x = 0; x < width; x++)
            to[x] = Pack(make_color(from[x], from[x], from[x]));
        break;
    case B_GRAY1:
        // The leftmost pixel is the top bit and a set bit is black: pixel 10 is tested in byte 1
        // with 0x20.
        for (int32 x = 0; x < width; x++)
            to[x] = (from[x / 8] & (0x80 >> (x % 8))) ? 0xff000000u : 0xffffffffu;
        break;
    default:
        // An unknown space gives a black row, so the output is never left unset.
        for (int32 x = 0; x < width; x++)
            to[x] = 0xff000000u;
        break;
    }
}

void RowFromRgb32(const uint32* from, int32 width, color_space space, uint8* to)
{
    switch (space) {
    case B_RGB32:
    case B_RGBA32:
        for (int32 x = 0; x < width; x++) {
            uint32 v = from[x] | 0xff000000u;
            std::memcpy(to + 4 * x, &v, 4);
        }
        break;
    case B_RGB24:
        for (int32 x = 0; x < width; x++) {
            to[3 * x] = uint8(from[x]);
            to[3 * x + 1] = uint8(from[x] >> 8);
            to[3 * x + 2] = uint8(from[x] >> 16);
        }
        break;
    case B_RGB16:
        for (int32 x = 0; x < width; x++) {
            // Moves each channel to its place and drops its low bits: 0xff8040 becomes 0xf800 |
            // 0x0400 | 0x0008 = 0xfc08.
            uint32 v =
                ((from[x] >> 8) & 0xf800) | ((from[x] >> 5) & 0x07e0) | ((from[x] >> 3) & 0x001f);
            to[2 * x] = uint8(v);
            to[2 * x + 1] = uint8(v >> 8);
        }
        break;
    case B_RGB15:
    case B_RGBA15:
        for (int32 x = 0; x < width; x++) {
            // The top bit is always set, so B_RGBA15 pixels come out opaque.
            uint32 v = ((from[x] >> 9) & 0x7c00) | ((from[x] >> 6) & 0x03e0) |
                       ((from[x] >> 3) & 0x001f) | 0x8000;
            to[2 * x] = uint8(v);
            to[2 * x + 1] = uint8(v >> 8);
        }
        break;
    case B_CMAP8:
        for (int32 x = 0; x < width; x++)
            to[x] =
                NearestSystemIndex((from[x] >> 16) & 0xff, (from[x] >> 8) & 0xff, from[x] & 0xff);
        break;
    case B_GRAY8:
        for (int32 x = 0; x < width; x++) {
            uint32 r = (from[x] >> 16) & 0xff, g = (from[x] >> 8) & 0xff, b = from[x] & 0xff;
            // The weights add up to 256, so the shift divides by their sum and white stays 255;
            // pure green gives 149.
            to[x] = uint8((r * 77 + g * 150 + b * 29) >> 8);
        }
        break;
    default:
        // Spaces without a case above, such as B_GRAY1, leave the output as it was.
        break;
    }
}

cairo_surface_t* SurfaceForBitmap(const BBitmap* bitmap, drawing_mode mode)
{
    BRect bounds = bitmap->Bounds();
    // Bounds include their last pixel, so 0 to 31 is 32 pixels wide.
    int32 width = bounds.IntegerWidth() + 1;
    int32 height = bounds.IntegerHeight() + 1;
    color_space space = bitmap->ColorSpace();
    const uint8* bits = static_cast<const uint8*>(bitmap->Bits());
    int32 bpr = bitmap->BytesPerRow();
    // In these modes every pixel takes part and transparency is ignored; in all others transparent
    // pixels must be cleared.
    bool opaque = mode == B_OP_COPY || mode == B_OP_INVERT || mode == B_OP_ADD ||
                  mode == B_OP_SUBTRACT || mode == B_OP_MIN || mode == B_OP_MAX;

    // The common case costs no copy: cairo reads 32-bit pixels where they are.
    if (opaque && (space == B_RGB32 || space == B_RGBA32) && (bpr % 4) == 0) {
        // The surface borrows the bits, so the bitmap must outlive it. CAIRO_FORMAT_RGB24 ignores
        // the top byte, so whatever alpha is stored there does no harm.
        return cairo_image_surface_create_for_data(const_cast<uint8*>(bits), CAIRO_FORMAT_RGB24,
                                                   width, height, bpr);
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface, not null, so the status has to be checked.
    // On success the caller owns the surface and must destroy it.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo requires a flush before its pixels are changed directly, and a mark_dirty afterwards.
    cairo_surface_flush(surface);
    uint8* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int32 y = 0; y < height; y++) {
        const uint8* from = bits + y * bpr;
        // Cairo chooses its own stride, which may differ from the bitmap's, so both row starts are
        // worked out separately.
        uint32* to = reinterpret_cast<uint32*>(data + y * stride);
        if (space == B_RGBA32 && !opaque) {
            for (int32 x = 0; x < width; x++) {
                uint32 v;
                std::memcpy(&v, from + 4 * x, 4);
                uint32 a = v >> 24;
                if ((v & 0xffffff) == kTransparent32 || a == 0) {
                    to[x] = 0;
                    continue;
                }
                // CAIRO_FORMAT_ARGB32 wants colours already multiplied by alpha: red 200 at alpha
                // 128 is stored as 100. A fully transparent pixel is therefore 0 throughout.
                uint32 r = ((v >> 16) & 0xff) * a / 255;
                uint32 g = ((v >> 8) & 0xff) * a / 255;
                uint32 b = (v & 0xff) * a / 255;
                to[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
            continue;
        }
        RowToRgb32(from, space, width, to);
        if (opaque)
            continue;
        // The transparent index and colour leave the background alone.
        if (space == B_CMAP8) {
            // The index is tested in the source row, because after conversion only its colour is
            // left.
            for (int32 x = 0; x < width; x++)
                if (from[x] == B_TRANSPARENT_MAGIC_CMAP8)
                    to[x] = 0;
        } else if (space == B_RGB32) {
            for (int32 x = 0; x < width; x++)
                if ((to[x] & 0xffffff) == kTransparent32)
                    to[x] = 0;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace display
