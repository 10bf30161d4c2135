// Pixel conversions between the colour spaces of bitmaps and cairo surfaces.
#pragma once

#include "kits/interface/Bitmap.h"

#include <cairo.h>

namespace display {

// A cairo surface showing the bitmap as drawing_mode draws it: in B_OP_COPY every pixel
// is opaque; in the other modes the transparent colour (or index) and alpha are kept.
// The caller destroys the surface. Null for a colour space we cannot draw.
cairo_surface_t* SurfaceForBitmap(const BBitmap* bitmap, drawing_mode mode);

// One row of pixels converted to or from native 32-bit xRGB (B_RGB32 on little-endian).
void RowToRgb32(const uint8* from, color_space space, int32 width, uint32* to);
void RowFromRgb32(const uint32* from, int32 width, color_space space, uint8* to);

// Bytes of one packed, 4-byte aligned row of width pixels.
int32 PackedRowBytes(color_space space, int32 width);

} // namespace display
