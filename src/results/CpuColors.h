// The colours of the bars by processors enabled, shared by the results' bars and the
// comparison chart: index i is for i + 1 processors. The first eight are the classic
// ones; beyond them every count gets a hue of its own, evenly spaced round the colour
// circle at one lightness, dark enough to stand out on the white chart.
#pragma once

#include "kits/support/RGBColor.h"
#include "platform/SupportDefs.h"

#include <cmath>
#include <vector>

inline constexpr int32 kClassicCpuColorCount = 8;

inline constexpr rgb_color kClassicCpuColors[kClassicCpuColorCount] = {
    {0, 0, 200, 255},     {0, 178, 0, 255}, {203, 102, 255, 255}, {51, 203, 152, 255},
    {102, 203, 255, 255}, {228, 0, 0, 255}, {255, 152, 0, 255},   {0, 255, 0, 255},
};

// A colour of hue (degrees) at HSL saturation 0.8 and lightness 0.42.
inline rgb_color CpuHueColor(double hue)
{
    const double s = 0.8, l = 0.42;
    const double c = (1 - std::fabs(2 * l - 1)) * s;
    const double h = std::fmod(hue, 360.0) / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const double m = l - c / 2;
    auto channel = [m](double v) { return static_cast<uint8>(std::lround((v + m) * 255)); };
    return rgb_color{channel(r), channel(g), channel(b), 255};
}

// The colours for 1 to count processors.
inline std::vector<rgb_color> CpuColors(int32 count)
{
    std::vector<rgb_color> colours;
    for (int32 i = 0; i < count && i < kClassicCpuColorCount; i++)
        colours.push_back(kClassicCpuColors[i]);
    const int32 extra = count - kClassicCpuColorCount;
    // Offset by half a step so that the first extra hue is not pure red, which the
    // classic table already has.
    for (int32 k = 0; k < extra; k++)
        colours.push_back(CpuHueColor(360.0 * (k + 0.5) / extra));
    return colours;
}
