// Reading pixels back from a cairo image surface in tests.
#pragma once

#include "kits/interface/GraphicsDefs.h"
#include "kits/support/Rect.h"

#include <cairo.h>

#include <cstdint>

namespace test {

inline uint32_t PixelAt(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xffffff;
}

inline uint32_t Rgb(rgb_color c)
{
    return (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue;
}

// The smallest rectangle holding every pixel that is not the background; invalid when
// there is none. Also counts the pixels.
inline BRect Extent(cairo_surface_t* surface, uint32_t background, int* count = nullptr)
{
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    BRect r(1e9, 1e9, -1e9, -1e9);
    int n = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            if (PixelAt(surface, x, y) != background) {
                n++;
                r = BRect(std::min(r.left, float(x)), std::min(r.top, float(y)),
                          std::max(r.right, float(x)), std::max(r.bottom, float(y)));
            }
        }
    }
    if (count != nullptr)
        *count = n;
    return n > 0 ? r : BRect();
}

} // namespace test
