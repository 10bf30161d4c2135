// What the drawing benchmarks share: the clock, the benchmark's graphics window and a plain
// cairo surface of the same size to draw the same shapes on.
#pragma once

#include "kits/interface/View.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/FontEngine.h"
#include "kits/interface/display/WindowAccess.h"

#include <cairo.h>

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The graphics window of the benchmark: 500 x 500 units, one view over it, shown and
// settled.
inline BWindow* MakeGraphicsWindow(BView** view)
{
    auto* window = new BWindow(BRect(10, 10, 510, 510), "GraphicsWin", B_TITLED_WINDOW_LOOK,
                               B_NORMAL_WINDOW_FEEL, 0x4063);
    *view = new BView(window->Bounds(), "graphicsview", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    window->AddChild(*view);
    window->Show();
    display::Settle(window);
    return window;
}

// An image surface the size of the view, with the view's pixel rules: one pixel wide lines,
// no antialiasing, the plain font.
struct PlainCairo {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 501, 501);
    cairo_t* c = cairo_create(surface);

    PlainCairo()
    {
        cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(c, 1);
        cairo_set_scaled_font(c, display::FontEngine::Get().ScaledFont(*be_plain_font, false));
    }
    ~PlainCairo()
    {
        cairo_destroy(c);
        cairo_surface_destroy(surface);
    }
    PlainCairo(const PlainCairo&) = delete;
    PlainCairo& operator=(const PlainCairo&) = delete;
};

} // namespace bench
