// bench-graphics: the thirteen graphics tests' loops, run by hand.
//
//   1. Unflushed: each test's loop drawn through BView against the same loop drawn with
//      plain cairo on an image surface of the same size, with the same random values (the
//      generator is reseeded for each side): the ratio of the two, best of several rounds.
//      Each test's picture through BView, drawn once on a white view, is printed as a
//      checksum of its pixels, so that a faster drawing path that changes what is drawn
//      shows here.
//   2. Flushed: each flushed test's time per shape against one bare presentation of the
//      500 x 500 window on the same display: the whole view presented (its floor when the
//      damage is the whole view) and one pixel presented (the floor of a small shape).
//
// Run it under Xvfb or on a desktop; on the headless backend presentations cost nothing.
// Usage: bench-graphics [rounds] [iterations] [title]   (defaults 5, 10000 and every test;
// a title word such as "Polygons" runs only the tests whose title holds it, for profiling)
#include "bench/DrawingHarness.h"
#include "graphics/GraphicsTests.h"
#include "kits/interface/display/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <vector>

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

// A filled triangle with the view's pixels in plain cairo: corners on whole pixels, and the
// inside together with the one-pixel outline that a filled polygon covers, filled at once.
// What cairo itself costs for the pixels the view must draw, apart from the view's own work.
struct OutlinedCairo : CairoSurface {
    static double Centre(float v) { return std::floor(double(v) + 0.5) + 0.5; }
    void ThinLine(double x1, double y1, double x2, double y2)
    {
        double dx = x2 - x1, dy = y2 - y1;
        if (std::fabs(dx) >= std::fabs(dy)) {
            if (dx < 0) {
                std::swap(x1, x2), std::swap(y1, y2);
                dx = -dx, dy = -dy;
            }
            const double half = dx > 0 ? 0.5 * dy / dx : 0;
            cairo_move_to(c, x1 - 0.5, y1 - half - 0.5);
            cairo_line_to(c, x2 + 0.5, y2 + half - 0.5);
            cairo_line_to(c, x2 + 0.5, y2 + half + 0.5);
            cairo_line_to(c, x1 - 0.5, y1 - half + 0.5);
        } else {
            if (dy < 0) {
                std::swap(x1, x2), std::swap(y1, y2);
                dx = -dx, dy = -dy;
            }
            const double half = 0.5 * dx / dy;
            cairo_move_to(c, x1 - half - 0.5, y1 - 0.5);
            cairo_line_to(c, x1 - half + 0.5, y1 - 0.5);
            cairo_line_to(c, x2 + half + 0.5, y2 + 0.5);
            cairo_line_to(c, x2 + half - 0.5, y2 + 0.5);
        }
        cairo_close_path(c);
    }
    void FillTriangle(BPoint a, BPoint b, BPoint d, const pattern&)
    {
        const double x[3] = {Centre(a.x), Centre(b.x), Centre(d.x)};
        const double y[3] = {Centre(a.y), Centre(b.y), Centre(d.y)};
        double area = 0;
        for (int i = 0; i < 3; i++)
            area += double(x[i]) * y[(i + 1) % 3] - double(x[(i + 1) % 3]) * y[i];
        for (int k = 0; k < 3; k++) {
            const int i = area >= 0 ? k : 2 - k;
            if (k == 0)
                cairo_move_to(c, x[i], y[i]);
            else
                cairo_line_to(c, x[i], y[i]);
        }
        cairo_close_path(c);
        for (int i = 0; i < 3; i++)
            ThinLine(x[i], y[i], x[(i + 1) % 3], y[(i + 1) % 3]);
        cairo_fill(c);
    }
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

const char* gOnly = nullptr;

bool Chosen(const GraphicsTest& test)
{
    return gOnly == nullptr || std::strstr(test.title, gOnly) != nullptr;
}

// FNV-1a over the view's pixels; the window is locked.
uint64_t PictureChecksum(BWindow* window, BView* view)
{
    const BRect bounds = view->Bounds();
    uint64_t hash = 14695981039346656037ull;
    for (int32 y = 0; y <= int32(bounds.bottom); y++) {
        for (int32 x = 0; x <= int32(bounds.right); x++) {
            hash ^= display::BackingPixel(window, x, y);
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// The same over a plain surface of the view's size.
uint64_t SurfaceChecksum(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < cairo_image_surface_get_height(surface); y++) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < cairo_image_surface_get_width(surface); x++) {
            hash ^= row[x] & 0xffffff;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// The best time of a plain loop, and the checksum of its picture drawn once on white.
template <class Surface>
double TimePlain(bench::PlainCairo& cairo, Surface& plain, const GraphicsTest& test, int rounds,
                 int32 iterations, uint64_t* checksum)
{
    double best = 1e9;
    for (int r = 0; r < rounds; r++) {
        srand(1);
        const auto start = Clock::now();
        DrawGraphicsTest(plain, test, iterations);
        cairo_surface_flush(cairo.surface);
        best = std::min(best, Seconds(start));
    }
    cairo_set_source_rgb(cairo.c, 1, 1, 1);
    cairo_paint(cairo.c);
    srand(1);
    DrawGraphicsTest(plain, test, iterations);
    *checksum = SurfaceChecksum(cairo.surface);
    return best;
}

void AgainstCairo(BWindow* window, BView* view, int rounds, int32 iterations)
{
    std::printf("1. %d shapes a test, unflushed: BView against plain cairo (best of %d)\n",
                int(iterations), rounds);
    bench::PlainCairo cairo;
    CairoSurface plain{cairo.c};
    UnflushedView through{view};
    for (const GraphicsTest& test : kGraphicsTests) {
        if (!Chosen(test))
            continue;
        uint64_t plainChecksum = 0;
        const double bestPlain = TimePlain(cairo, plain, test, rounds, iterations, &plainChecksum);
        double bestView = 1e9;
        for (int r = 0; r < rounds; r++) {
            window->Lock();
            srand(1);
            const auto start = Clock::now();
            DrawGraphicsTest(through, test, iterations);
            bestView = std::min(bestView, Seconds(start));
            window->Unlock();
        }
        window->Lock();
        view->SetHighColor(255, 255, 255);
        view->FillRect(view->Bounds());
        srand(1);
        DrawGraphicsTest(through, test, iterations);
        const uint64_t checksum = PictureChecksum(window, view);
        window->Unlock();
        std::printf("   %-28s BView %8.2f ms  cairo %8.2f ms  ratio %.2f  pixels %016llx%s\n",
                    test.title, bestView * 1000, bestPlain * 1000, bestView / bestPlain,
                    static_cast<unsigned long long>(checksum),
                    checksum == plainChecksum ? " (cairo's the same)" : "");
        if (test.shape == kShapePolygon && test.filled) {
            OutlinedCairo outlined{{cairo.c}};
            uint64_t same = 0;
            const double best = TimePlain(cairo, outlined, test, rounds, iterations, &same);
            std::printf("   %-28s cairo with the view's pixels %8.2f ms  ratio %.2f%s\n", "",
                        best * 1000, bestView / best,
                        same == checksum ? " (the same pixels)" : " (other pixels)");
        }
    }
}

// The area each shape of a loop damages: the same shapes drawn by a painter of the view's
// size on a scratch surface, what it drew taken after each.
struct DamageRecorder {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 501, 501);
    display::Painter painter;
    display::DrawState state;
    std::vector<BRect> areas;

    DamageRecorder() { painter.Attach(surface, BPoint(0, 0), BRegion(BRect(0, 0, 500, 500))); }
    ~DamageRecorder()
    {
        painter.Detach();
        cairo_surface_destroy(surface);
    }
    DamageRecorder(const DamageRecorder&) = delete;
    DamageRecorder& operator=(const DamageRecorder&) = delete;

    void Took() { areas.push_back(painter.TakeDrawn()); }
    void SetHighColor(rgb_color k) { state.high = k; }
    void StrokeLine(BPoint a, BPoint b, const pattern& p) { painter.StrokeLine(state, a, b, p), Took(); }
    void DrawString(const char* t, BPoint p)
    {
        painter.DrawString(state, t, int32(std::strlen(t)), p);
        Took();
    }
    void StrokeEllipse(BRect r, const pattern& p) { painter.StrokeEllipse(state, r, p), Took(); }
    void FillEllipse(BRect r, const pattern& p) { painter.FillEllipse(state, r, p), Took(); }
    void StrokeRect(BRect r, const pattern& p) { painter.StrokeRect(state, r, p), Took(); }
    void FillRect(BRect r, const pattern& p) { painter.FillRect(state, r, p), Took(); }
    void StrokeTriangle(BPoint a, BPoint b, BPoint d, const pattern& p)
    {
        const BPoint points[3] = {a, b, d};
        painter.StrokePolygon(state, points, 3, true, p);
        Took();
    }
    void FillTriangle(BPoint a, BPoint b, BPoint d, const pattern& p)
    {
        const BPoint points[3] = {a, b, d};
        painter.FillPolygon(state, points, 3, p);
        Took();
    }
    void Flush() {}
};

// One bare presentation of each area: a pixel drawn at two of its corners, which damages
// just that rectangle, then flushed.
double PresentAreas(BView* view, const std::vector<BRect>& areas)
{
    const auto start = Clock::now();
    for (const BRect& r : areas) {
        // What a painter marks is a pixel wider on each side than what it drew.
        view->FillRect(BRect(r.left + 1, r.top + 1, r.left + 1, r.top + 1));
        view->FillRect(BRect(r.right - 2, r.bottom - 2, r.right - 2, r.bottom - 2));
        view->Flush();
    }
    view->Sync();
    return Seconds(start) / double(areas.size());
}

void AgainstPresentation(BWindow* window, BView* view, int rounds, int32 iterations)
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
        if (!test.flushed || !Chosen(test))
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
    std::printf("   against presentations of the same areas, the shapes' own damage one by one\n");
    for (const GraphicsTest& test : kGraphicsTests) {
        if (!test.flushed || !Chosen(test))
            continue;
        DamageRecorder recorder;
        recorder.areas.reserve(size_t(iterations));
        srand(1);
        DrawGraphicsTest(recorder, test, iterations);
        double pixels = 0;
        for (const BRect& r : recorder.areas)
            pixels += double(r.IntegerWidth() + 1) * (r.IntegerHeight() + 1);
        // Shapes and presentations in turn, the best round of each, so that a slower moment
        // of the display weighs on both.
        double shape = 1e9, bare = 1e9;
        for (int round = 0; round < rounds; round++) {
            srand(1);
            start = Clock::now();
            DrawGraphicsTest(*view, test, iterations);
            view->Sync();
            shape = std::min(shape, Seconds(start) / iterations);
            bare = std::min(bare, PresentAreas(view, recorder.areas));
        }
        std::printf("   %-20s %7.1f us a shape, %7.1f us a bare presentation of its area "
                    "(%6.0f pixels on average): %.2f x\n",
                    test.title, shape * 1e6, bare * 1e6, pixels / iterations, shape / bare);
    }
    window->Unlock();
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int32 iterations = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    if (argc > 3)
        gOnly = argv[3];
    std::printf("bench-graphics on the %s backend\n", display::BackendName());
    BView* view;
    BWindow* window = bench::MakeGraphicsWindow(&view);
    AgainstCairo(window, view, rounds, iterations);
    AgainstPresentation(window, view, rounds, iterations);
    window->Lock();
    window->Quit();
    return 0;
}
