// bench-interface: the interface kit's drawing path, run by hand.
//
//   1. 20 000 random lines, rectangles (stroked and filled), filled ellipses and strings
//      through BView, unflushed, against the same shapes drawn by plain cairo on an
//      image surface of the same size, side by side in one run: the ratio of the two.
//   2. Shapes per second flushed (one presentation each) and unflushed on the display
//      in use (run it under Xvfb or a desktop to see presentations cost something).
//   3. Creating and drawing a window with twenty controls.
//
// Usage: bench-interface [rounds]   (default 7; the best round of each side is kept)
#include "bench/DrawingHarness.h"
#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/StringView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Times random shapes drawn through a BView against the same shapes in plain cairo, then flushed
// against unflushed lines, then the making of a window full of controls. MakeShapes fills a vector
// before the clock starts; DrawPlain and DrawThroughView walk it, so both sides do matching work
// and rand() is never timed. The parts run in turn from main, each with windows of its own, and
// view drawing is done with the window locked.
constexpr int kShapes = 20000;
// Maps a rand() result of up to 2147483647 to a coordinate from 0 to 500: 1073741824 gives 250.
constexpr float kScale = 500.0f / 2147483648.0f;

using bench::Clock;
using bench::MakeGraphicsWindow;
using bench::Seconds;

// The same random numbers for both sides, drawn as the graphics tests draw them.
struct Shape {
    // Two points as x, y, x, y, unsorted: the second may lie left of or above the first. Strings
    // use the first point alone.
    float v[4];
    rgb_color color;
};

std::vector<Shape> MakeShapes()
{
    std::vector<Shape> shapes(kShapes);
    for (Shape& s : shapes) {
        s.color = make_color(uint8(rand() * (1.0 / 2147483648.0) * 255),
                             uint8(rand() * (1.0 / 2147483648.0) * 255),
                             uint8(rand() * (1.0 / 2147483648.0) * 255));
        for (float& v : s.v)
            v = float(rand()) * kScale;
    }
    return shapes;
}

// CompareWithCairo casts 0 to 4 to these and uses the same number in kKindNames, so a new kind
// needs a name at its position, a case in both drawing functions and a higher loop bound.
enum class Kind { kLines, kStrokedRects, kFilledRects, kFilledEllipses, kStrings };
const char* const kKindNames[] = {"lines", "stroked rectangles", "filled rectangles",
                                  "filled ellipses", "strings"};

// View coordinates name pixels, while whole numbers in cairo are the edges between pixels; the
// halves and ones added below convert between the two.
void DrawPlain(cairo_t* c, Kind kind, const std::vector<Shape>& shapes)
{
    for (const Shape& s : shapes) {
        cairo_set_source_rgb(c, s.color.red / 255.0, s.color.green / 255.0, s.color.blue / 255.0);
        switch (kind) {
        case Kind::kLines:
            // A line along x = 10 is centred on 10.5 and so covers one column instead of
            // straddling two.
            cairo_move_to(c, s.v[0] + 0.5, s.v[1] + 0.5);
            cairo_line_to(c, s.v[2] + 0.5, s.v[3] + 0.5);
            cairo_stroke(c);
            break;
        case Kind::kStrokedRects:
            cairo_rectangle(c, s.v[0] + 0.5, s.v[1] + 0.5, s.v[2] - s.v[0], s.v[3] - s.v[1]);
            cairo_stroke(c);
            break;
        case Kind::kFilledRects:
            // The added one takes in the end pixel: from 10 to 14 the width is 5.
            cairo_rectangle(c, s.v[0], s.v[1], s.v[2] - s.v[0] + 1, s.v[3] - s.v[1] + 1);
            cairo_fill(c);
            break;
        case Kind::kFilledEllipses: {
            // From 10 to 14 the radius is 2.5 around 12.5, so the ellipse spans 10 to 15, the
            // outer edges of its end pixels.
            double rx = std::fabs(s.v[2] - s.v[0]) / 2 + 0.5;
            double ry = std::fabs(s.v[3] - s.v[1]) / 2 + 0.5;
            // The scale turns a unit circle into the ellipse. Cairo keeps the path in device
            // space, so restoring before the fill leaves the shape intact and the next one
            // unscaled.
            cairo_save(c);
            cairo_translate(c, (s.v[0] + s.v[2]) / 2 + 0.5, (s.v[1] + s.v[3]) / 2 + 0.5);
            cairo_scale(c, std::max(rx, 0.5), std::max(ry, 0.5));
            cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(c);
            cairo_fill(c);
            break;
        }
        case Kind::kStrings:
            cairo_move_to(c, s.v[0], s.v[1]);
            cairo_show_text(c, "Pulsarion");
            break;
        }
    }
}

// The caller holds the window's lock. Nothing is flushed here, so the caller decides when to
// present.
void DrawThroughView(BView* view, Kind kind, const std::vector<Shape>& shapes)
{
    for (const Shape& s : shapes) {
        view->SetHighColor(s.color);
        switch (kind) {
        case Kind::kLines:
            view->StrokeLine(BPoint(s.v[0], s.v[1]), BPoint(s.v[2], s.v[3]), B_SOLID_HIGH);
            break;
        case Kind::kStrokedRects:
            view->StrokeRect(BRect(s.v[0], s.v[1], s.v[2], s.v[3]), B_SOLID_HIGH);
            break;
        case Kind::kFilledRects:
            view->FillRect(BRect(s.v[0], s.v[1], s.v[2], s.v[3]), B_SOLID_HIGH);
            break;
        case Kind::kFilledEllipses:
            view->FillEllipse(BRect(s.v[0], s.v[1], s.v[2], s.v[3]), B_SOLID_HIGH);
            break;
        case Kind::kStrings:
            view->DrawString("Pulsarion", BPoint(s.v[0], s.v[1]));
            break;
        }
    }
}

void CompareWithCairo(int rounds)
{
    std::printf("1. Drawing %d shapes, unflushed: through BView vs plain cairo (best of %d)\n",
                kShapes, rounds);
    BView* view;
    BWindow* window = MakeGraphicsWindow(&view);

    bench::PlainCairo cairo;

    for (int k = 0; k < 5; k++) {
        Kind kind = Kind(k);
        // Made once per kind, outside the rounds, so that every round and both sides draw
        // identical shapes.
        std::vector<Shape> shapes = MakeShapes();
        double bestView = 1e9;
        double bestPlain = 1e9;
        for (int r = 0; r < rounds; r++) {
            // Alternating, so that neither side always runs warm.
            auto start = Clock::now();
            DrawPlain(cairo.c, kind, shapes);
            // Completes any drawing cairo has put off, so that it counts in cairo's time.
            cairo_surface_flush(cairo.surface);
            bestPlain = std::min(bestPlain, Seconds(start));

            // Taken before the clock starts, so that waiting for the window isn't timed.
            window->Lock();
            start = Clock::now();
            DrawThroughView(view, kind, shapes);
            bestView = std::min(bestView, Seconds(start));
            window->Unlock();
        }
        std::printf("   %-20s BView %7.2f ms  cairo %7.2f ms  ratio %.2f\n", kKindNames[k],
                    bestView * 1000, bestPlain * 1000, bestView / bestPlain);
    }
    // Quit needs the lock and destroys the window with its view, so no Unlock follows.
    window->Lock();
    window->Quit();
}

void FlushedAgainstUnflushed()
{
    std::printf("2. Lines per second on the \"%s\" display\n", display::BackendName());
    BView* view;
    BWindow* window = MakeGraphicsWindow(&view);
    std::vector<Shape> shapes = MakeShapes();
    const int kFlushed = 2000;
    window->Lock();
    auto start = Clock::now();
    DrawThroughView(view, Kind::kLines, shapes);
    double unflushed = Seconds(start);
    start = Clock::now();
    for (int i = 0; i < kFlushed; i++) {
        const Shape& s = shapes[size_t(i)];
        view->SetHighColor(s.color);
        view->StrokeLine(BPoint(s.v[0], s.v[1]), BPoint(s.v[2], s.v[3]));
        view->Flush();
    }
    // Waits until the flushed drawing has been handled, so that its cost falls inside this
    // measurement and not the next.
    view->Sync();
    double flushed = Seconds(start);
    // The floor: presenting one pixel, over and over.
    start = Clock::now();
    for (int i = 0; i < kFlushed; i++) {
        view->FillRect(BRect(0, 0, 0, 0));
        view->Flush();
    }
    view->Sync();
    double bare = Seconds(start);
    window->Unlock();
    // Each time is divided by its own count, 20000 lines here and 2000 below: 0.1 s flushed would
    // print 20000 lines/s and 50 us a line.
    std::printf("   unflushed %9.0f lines/s (%.2f us a line)\n", kShapes / unflushed,
                unflushed / kShapes * 1e6);
    std::printf("   flushed   %9.0f lines/s (%.1f us a line)\n", kFlushed / flushed,
                flushed / kFlushed * 1e6);
    std::printf("   presenting one pixel: %.1f us\n", bare / kFlushed * 1e6);
    window->Lock();
    window->Quit();
}

// Makes rounds * 3 windows, 21 by default. Rounds must be at least 1, as main ensures, or times
// would be empty when the median is read.
void TwentyControls(int rounds)
{
    std::vector<double> times;
    for (int r = 0; r < rounds * 3; r++) {
        auto start = Clock::now();
        auto* window = new BWindow(BRect(100, 100, 499, 399), "controls", B_TITLED_WINDOW, 0);
        auto* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL_SIDES, 0);
        panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
        window->AddChild(panel);
        for (int i = 0; i < 20; i++) {
            // Four columns 95 apart and five rows 40 apart: control 7 is in column 3, row 1, at
            // 295, 50, 380, 74.
            BRect frame(10 + (i % 4) * 95, 10 + (i / 4) * 40, 95 + (i % 4) * 95, 34 + (i / 4) * 40);
            if (i % 3 == 0)
                panel->AddChild(new BButton(frame, "b", "Button", new BMessage(i)));
            else if (i % 3 == 1)
                panel->AddChild(new BCheckBox(frame, "c", "Check box", new BMessage(i)));
            else
                panel->AddChild(new BStringView(frame, "s", "A string view"));
        }
        window->Show();
        // Returns once the window has drawn and presented everything.
        display::Settle(window);
        // Taken before the window closes, so that tearing it down isn't timed.
        times.push_back(Seconds(start));
        window->Lock();
        window->Quit();
    }
    std::sort(times.begin(), times.end());
    std::printf("3. A window with twenty controls, created and drawn: median %.2f ms, worst "
                "%.2f ms (%zu runs)\n",
                times[times.size() / 2] * 1000, times.back() * 1000, times.size());
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::printf("bench-interface on the %s backend\n", display::BackendName());
    CompareWithCairo(rounds);
    FlushedAgainstUnflushed();
    TwentyControls(rounds);
    return 0;
}
