// Colours and colour spaces.
#pragma once

#include "kits/support/RGBColor.h"

#include <cstdint>

enum color_space {
    B_NO_COLOR_SPACE = 0x0000,
    B_RGB32 = 0x0008,
    B_RGBA32 = 0x2008,
    B_RGB24 = 0x0003,
    B_RGB16 = 0x0005,
    B_RGB15 = 0x0010,
    B_RGBA15 = 0x2010,
    B_CMAP8 = 0x0004,
    B_GRAY8 = 0x0002,
    B_GRAY1 = 0x0001,
    B_RGB32_BIG = 0x1008,
    B_RGBA32_BIG = 0x3008,
    B_RGB24_BIG = 0x1003,
    B_RGB16_BIG = 0x1005,
    B_RGB15_BIG = 0x1010,
    B_RGBA15_BIG = 0x3010,
};

// The 8-bit system palette and its look-up tables.
struct color_map {
    int32_t id;
    rgb_color color_list[256];
    uint8_t inversion_map[256];
    // Nearest index for each 15-bit colour, (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3).
    uint8_t index_map[32768];
};

// The palette: the system's own, built once. Never null.
const color_map* system_colors();

// The colour that B_OP_OVER leaves out of 32-bit bitmaps, and its 8-bit index.
inline constexpr rgb_color B_TRANSPARENT_COLOR = {0x77, 0x74, 0x77, 0x00};
inline constexpr rgb_color B_TRANSPARENT_32_BIT = {0x77, 0x74, 0x77, 0x00};
inline constexpr uint8_t B_TRANSPARENT_MAGIC_CMAP8 = 0xff;
inline constexpr uint8_t B_TRANSPARENT_8_BIT = 0xff;

// An 8 x 8 one-bit pattern, one byte a row, the high bit leftmost: a set bit takes the
// high colour, a clear bit the low colour.
struct pattern {
    uint8_t data[8];

    constexpr bool operator==(const pattern& p) const
    {
        for (int i = 0; i < 8; i++)
            if (data[i] != p.data[i])
                return false;
        return true;
    }
    constexpr bool operator!=(const pattern& p) const { return !(*this == p); }
};

inline constexpr pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
inline constexpr pattern B_SOLID_LOW = {{0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};

enum drawing_mode {
    B_OP_COPY,
    B_OP_OVER,
    B_OP_ERASE,
    B_OP_INVERT,
    B_OP_ADD,
    B_OP_SUBTRACT,
    B_OP_BLEND,
    B_OP_MIN,
    B_OP_MAX,
    B_OP_SELECT,
    B_OP_ALPHA,
};

enum source_alpha { B_PIXEL_ALPHA = 0, B_CONSTANT_ALPHA };
enum alpha_function { B_ALPHA_OVERLAY = 0, B_ALPHA_COMPOSITE };

// Bytes per pixel of the colour spaces a bitmap can hold; 0 for the others.
constexpr int32_t bytes_per_pixel(color_space space)
{
    switch (space) {
    case B_RGB32:
    case B_RGBA32:
    case B_RGB32_BIG:
    case B_RGBA32_BIG:
        return 4;
    case B_RGB24:
    case B_RGB24_BIG:
        return 3;
    case B_RGB16:
    case B_RGB15:
    case B_RGBA15:
    case B_RGB16_BIG:
    case B_RGB15_BIG:
    case B_RGBA15_BIG:
        return 2;
    case B_CMAP8:
    case B_GRAY8:
        return 1;
    default:
        return 0;
    }
}
