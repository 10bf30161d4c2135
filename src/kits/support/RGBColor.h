// A colour with its alpha: what messages, results and every kit pass around.
#pragma once

#include <cstdint>

struct rgb_color {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;

    constexpr bool operator==(const rgb_color& c) const
    {
        return red == c.red && green == c.green && blue == c.blue && alpha == c.alpha;
    }
    constexpr bool operator!=(const rgb_color& c) const { return !(*this == c); }
};

constexpr rgb_color make_color(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    return rgb_color{r, g, b, a};
}
