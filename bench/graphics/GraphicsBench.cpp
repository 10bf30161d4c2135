// bench-graphics: the thirteen graphics tests' loops, run by hand.
//
//   1. Unflushed: each test's loop drawn through BView against the same loop drawn with
//      plain cairo on an image surface of the same size, with the same random values (the
//      generator is reseeded for each side): the ratio of the two, best of several rounds.
//   2. Flushed: each flushed test's time per shape against one bare presentation of the
//      500 x 500 window on the same display: the whole view presented (its floor when the
//      damage is the whole view) and one pixel presented (the floor of a small shape).
//
// Run it under Xvfb or on a desktop; on the headless backend presentations cost nothing.
// Usage: bench-graphics [rounds] [iterations]   (defaults 5 and 10000)
#include "bench/DrawingHarness.h"
#include "graphics/GraphicsTests.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using bench::Clock;
using bench::Seconds;

// The loop's surface in plain cairo, with the pixel rules of the view: lines on pixel
// centres, one pixel wide, not antialiased; rectangles covering their end pixels.
struct CairoSurface {
    cairo_t* c;

    void SetHighColor(rgb_color k)
    {
        cairo_set_source_rgb(c, k.red / 255.0, k.green / 255.0, k.blue / 255.0);
    }
    void StrokeLine(BPoint a, BPoint b, const pattern&)
    {
        cairo_move_to(c, a.x + 0.5, a.y + 0.5);
        cairo_line_to(c, b.x + 0.5, b.y + 0.5);
        cairo_stroke(c);
    }
    void DrawString(const char* text, BPoint p)
    {
        cairo_move_to(c, p.x, p.y);
        cairo_show_text(c, text);
    }
    void Ellipse(BRect r)
    {
        const double rx = std::max(std::fabs(double(r.right) - r.left) / 2, 0.5);
        const double ry = std::max(std::fabs(double(r.bottom) - r.top) / 2, 0.5);
        cairo_save(c);
        cairo_translate(c, (r.left + r.right) / 2 + 0.5, (r.top + r.bottom) / 2 + 0.5);
        cairo_scale(c, rx, ry);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c);
    }
    void StrokeEllipse(BRect r, const pattern&)
    {
        Ellipse(r);
        cairo_stroke(c);
    }
    void FillEllipse(BRect r, const pattern&)
    {
        Ellipse(r);
        cairo_fill(c);
    }
    void StrokeRect(BRect r, const pattern&)
    {
        cairo_rectangle(c, std::min(r.left, r.right) + 0.5, std::min(r.top, r.bottom) + 0.5,
                        std::fabs(r.right - r.left), std::fabs(r.bottom - r.top));
        cairo_stroke(c);
    }
    void FillRect(BRect r, const pattern&)
    {
        cairo_rectangle(c, std::min(r.left, r.right), std::min(r.top, r.bottom),
                        std::fabs(r.right - r.left) + 1, std::fabs(r.bottom - r.top) + 1);
        cairo_fill(c);
    }
    void Triangle(BPoint a, BPoint b, BPoint d)
    {
        cairo_move_to(c, a.x + 0.5, a.y + 0.5);
        cairo_line_to(c, b.x + 0.5, b.y + 0.5);
        cairo_line_to(c, d.x + 0.5, d.y + 0.5);
        cairo_close_path(c);
    }
    void StrokeTriangle(BPoint a, BPoint b, BPoint d, const pattern&)
    {
        Triangle(a, b, d);
        cairo_stroke(c);
    }
    void FillTriangle(BPoint a, BPoint b, BPoint d, const pattern&)
    {
        Triangle(a, b, d);
        cairo_fill(c);
    }
    void Flush() {}
};

// The view's side of part 1: the test's loop with its flushes left out.
struct UnflushedView {
    BView* view;
    void SetHighColor(rgb_color k) { view->SetHighColor(k); }
    void StrokeLine(BPoint a, BPoint b, const pattern& p) { view->StrokeLine(a, b, p); }
    void DrawString(const char* t, BPoint p) { view->DrawString(t, p); }
    void StrokeEllipse(BRect r, const pattern& p) { view->StrokeEllipse(r, p); }
    void FillEllipse(BRect r, const pattern& p) { view->FillEllipse(r, p); }
    void StrokeRect(BRect r, const pattern& p) { view->StrokeRect(r, p); }
    void FillRect(BRect r, const pattern& p) { view->FillRect(r, p); }
    void StrokeTriangle(BPoint a, BPoint b, BPoint d, const pattern& p)
    {
        view->StrokeTriangle(a, b, d, p);
    }
    void FillTriangle(BPoint a, BPoint b, BPoint d, const pattern& p)
    {
        view->FillTriangle(a, b, d, p);
    }
    void Flush() {}
};

void AgainstCairo(BWindow* window, BView* view, int rounds, int32 iterations)
{
    std::printf("1. %d shapes a test, unflushed: BView against plain cairo (best of %d)\n",
                int(iterations), rounds);
    bench::PlainCairo cairo;
    CairoSurface plain{cairo.c};
    UnflushedView through{view};
    for (const GraphicsTest& test : kGraphicsTests) {
        double bestView = 1e9, bestPlain = 1e9;
        for (int r = 0; r < rounds; r++) {
            srand(1);
            auto start = Clock::now();
            DrawGraphicsTest(plain, test, iterations);
            cairo_surface_flush(cairo.surface);
            bestPlain = std::min(bestPlain, Seconds(start));

            window->Lock();
            srand(1);
            start = Clock::now();
            DrawGraphicsTest(through, test, iterations);
            bestView = std::min(bestView, Seconds(start));
            window->Unlock();
        }
        std::printf("   %-28s BView %8.2f ms  cairo %8.2f ms  ratio %.2f\n", test.title,
                    bestView * 1000, bestPlain * 1000, bestView / bestPlain);
    }
}

void AgainstPresentation(BWindow* window, BView* view, int32 iterations)
{
    std::printf("2. Flushed shapes against bare presentations on the \"%s\" display\n",
                display::BackendName());
    const int kPresentations = 2000;
    window->Lock();
    auto start = Clock::now();
    for (int i = 0; i < kPresentations; i++) {
        view->FillRect(BRect(0, 0, 0, 0));
        view->Flush();
    }
    view->Sync();
    const double pixel = Seconds(start) / kPresentations;
    start = Clock::now();
    for (int i = 0; i < kPresentations; i++) {
        // Drawn on this thread, as the tests draw: the whole view is the damage.
        view->FillRect(view->Bounds());
        view->Flush();
    }
    view->Sync();
    const double whole = Seconds(start) / kPresentations;
    std::printf("   one pixel presented: %.1f us; the whole 500 x 500 view: %.1f us\n", pixel * 1e6,
                whole * 1e6);
    for (const GraphicsTest& test : kGraphicsTests) {
        if (!test.flushed)
            continue;
        srand(1);
        start = Clock::now();
        DrawGraphicsTest(*view, test, iterations);
        view->Sync();
        const double shape = Seconds(start) / iterations;
        std::printf("   %-20s %7.1f us a shape (%8.0f a second): %.2f x one pixel, %.2f x the "
                    "whole view\n",
                    test.title, shape * 1e6, 1 / shape, shape / pixel, shape / whole);
    }
    window->Unlock();
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int32 iterations = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    std::printf("bench-graphics on the %s backend\n", display::BackendName());
    BView* view;
    BWindow* window = bench::MakeGraphicsWindow(&view);
    AgainstCairo(window, view, rounds, iterations);
    AgainstPresentation(window, view, iterations);
    window->Lock();
    window->Quit();
    return 0;
}
