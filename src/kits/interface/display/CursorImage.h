// A 16 x 16 one-bit cursor from the 68-byte BeOS layout: byte 0 the size (16), byte 1
// the depth (1), bytes 2 and 3 the hot spot (row, column), then 16 rows of image bits
// and 16 rows of mask bits, two bytes a row, the leftmost pixel in the high bit.
#pragma once

#include "platform/SupportDefs.h"

#include <memory>

namespace display {

struct CursorImage {
    // As SDL_CreateCursor takes them: a set data bit is black, a set mask bit opaque;
    // a pixel with a clear mask bit is transparent whatever its data bit.
    uint8 data[32];
    uint8 mask[32];
    int32 hotX;
    int32 hotY;
    // The system's default pointer (B_HAND_CURSOR) rather than these bits.
    bool systemDefault = false;

    bool operator==(const CursorImage& other) const;
};

// Null for data that is not a 16 x 16, 1-bit cursor, or whose hot spot is outside it.
std::shared_ptr<CursorImage> CursorFromBeData(const void* data);

} // namespace display
