// The 256-colour system palette: a 6 x 6 x 6 colour cube, 39 greys that hold the
// interface's own shades (216, 128, 242, 160, 240, 72) so that the panel colours survive
// an 8-bit screen exactly, and at 255 the transparent entry that 8-bit icons use.
#include "kits/interface/GraphicsDefs.h"
#include "kits/interface/display/ScreenMode.h"

#include <cstdlib>

namespace {

constexpr uint8_t kGreys[39] = {4,   8,   16,  24,  32,  40,  48,  56,  64,  72,  80,  88,  96,
                                110, 118, 128, 136, 144, 160, 168, 176, 184, 192, 200, 208, 212,
                                216, 220, 224, 228, 232, 236, 240, 242, 244, 246, 248, 250, 252};

int Distance(const rgb_color& a, int r, int g, int b)
{
    int dr = a.red - r;
    int dg = a.green - g;
    int db = a.blue - b;
    return dr * dr + dg * dg + db * db;
}

uint8_t Nearest(const color_map& map, int r, int g, int b)
{
    int best = 0;
    int bestDistance = Distance(map.color_list[0], r, g, b);
    // The transparent entry is never the nearest colour of anything.
    for (int i = 1; i < B_TRANSPARENT_MAGIC_CMAP8 && bestDistance > 0; i++) {
        int d = Distance(map.color_list[i], r, g, b);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

color_map* Build()
{
    // Leaked on purpose: callers keep the pointer for the life of the process.
    static color_map map;
    int i = 0;
    for (int r = 0; r < 6; r++)
        for (int g = 0; g < 6; g++)
            for (int b = 0; b < 6; b++)
                map.color_list[i++] = make_color(r * 51, g * 51, b * 51);
    for (uint8_t grey : kGreys)
        map.color_list[i++] = make_color(grey, grey, grey);
    map.color_list[i] = B_TRANSPARENT_32_BIT;
    for (int k = 0; k < 256; k++) {
        const rgb_color& c = map.color_list[k];
        map.inversion_map[k] = Nearest(map, 255 - c.red, 255 - c.green, 255 - c.blue);
    }
    for (int k = 0; k < 32768; k++) {
        // The centre of each 5-bit cell, so that the table agrees with the exact search
        // as closely as a 15-bit key allows.
        int r = ((k >> 10) & 31) << 3 | 4;
        int g = ((k >> 5) & 31) << 3 | 4;
        int b = (k & 31) << 3 | 4;
        map.index_map[k] = Nearest(map, r, g, b);
    }
    return &map;
}

} // namespace

const color_map* system_colors()
{
    static const color_map* map = Build();
    return map;
}

namespace display {

uint8 NearestSystemIndex(int red, int green, int blue)
{
    if (red == B_TRANSPARENT_32_BIT.red && green == B_TRANSPARENT_32_BIT.green &&
        blue == B_TRANSPARENT_32_BIT.blue)
        return B_TRANSPARENT_MAGIC_CMAP8;
    return Nearest(*system_colors(), red, green, blue);
}

} // namespace display
