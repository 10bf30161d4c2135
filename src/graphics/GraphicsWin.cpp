/*
 * Sets up the test window and turns a row of kGraphicsTests into a recorded time. Each test method
 * only hands its row to RunTest, which calibrates, times the drawing on the window's one view and
 * records the result, then wipes the view for the next test. The view's bounds are fixed at
 * construction and reused for every wipe.
 */
#include "graphics/GraphicsWin.h"

#include "interface/LibGeometry.h"
#include "kits/interface/View.h"
#include "results/Results.h"

GraphicsWin::GraphicsWin()
    : LibWindow(
          LibRect(10, 10, 500, 500), "GraphicsWin", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
          B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE,
          B_CURRENT_WORKSPACE),
      fView(nullptr), fBounds(0, 0, -1, -1), fIterations(0)
{
    Lock();
    SetTitle("Test Graphics");
    // The frame moved to the origin, since the view is placed in the window's coordinates, not the
    // screen's.
    fBounds = Frame().OffsetToCopy(0, 0);
    fView = new BView(fBounds, "graphicsview", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    // From here the window owns the view, which is why the destructor does not delete it.
    AddChild(fView);
    Unlock();
}

GraphicsWin::~GraphicsWin() {}

void GraphicsWin::ClearView()
{
    Lock();
    // B_SOLID_HIGH fills with the high colour, so white is set for the fill and black put back
    // after it.
    fView->SetHighColor(255, 255, 255, 255);
    fView->FillRect(fBounds, B_SOLID_HIGH);
    fView->SetHighColor(0, 0, 0, 255);
    fView->Flush();
    Unlock();
}

void GraphicsWin::RunTest(Results& results, const GraphicsTest& test)
{
    SetTitle(test.title);
    Lock();
    Metric* metric = results.NewTest(test.code, test.count);
    // After SetIterations(100) the flushed strings draw 100 times instead of 10000, while the
    // metric above still gets its count of 90.
    const int32 iterations = fIterations > 0 ? fIterations : test.iterations;
    // Takes the iterations really run, not the row's, and comes before StartTimer so that
    // calibrating is not part of the measured time.
    results.Calibrate(iterations, test.level);
    results.StartTimer();
    DrawGraphicsTest(*fView, test, iterations);
    const float seconds = results.EndTimer();
    results.Record(metric, seconds);
    // The unflushed picture is complete in the backing store; it reaches the screen now,
    // after the timing.
    if (!test.flushed)
        fView->Flush();
    Unlock();
    // Comes after Record, so the wipe costs the test nothing; ClearView takes the lock itself.
    ClearView();
}

void GraphicsWin::TestLinesFlushed(Results& results)
{
    RunTest(results, kGraphicsTests[0]);
}

void GraphicsWin::TestLinesUnflushed(Results& results)
{
    RunTest(results, kGraphicsTests[1]);
}

void GraphicsWin::TestStringsFlushed(Results& results)
{
    RunTest(results, kGraphicsTests[2]);
}

void GraphicsWin::TestStringsUnflushed(Results& results)
{
    RunTest(results, kGraphicsTests[3]);
}

void GraphicsWin::TestEllipsesFlushed(Results& results)
{
    RunTest(results, kGraphicsTests[4]);
}

void GraphicsWin::TestEllipsesUnflushed(Results& results)
{
    RunTest(results, kGraphicsTests[5]);
}

void GraphicsWin::TestEllipsesFilledUnflushed(Results& results)
{
    RunTest(results, kGraphicsTests[6]);
}

void GraphicsWin::TestRectanglesFlushed(Results& results)
{
    RunTest(results, kGraphicsTests[7]);
}

void GraphicsWin::TestRectanglesUnflushed(Results& results)
{
    RunTest(results, kGraphicsTests[8]);
}

void GraphicsWin::TestRectanglesFilledUnflushed(Results& results)
{
    RunTest(results, kGraphicsTests[9]);
}

void GraphicsWin::TestPolygonsFlushed(Results& results)
{
    RunTest(results, kGraphicsTests[10]);
}

void GraphicsWin::TestPolygonsUnflushed(Results& results)
{
    RunTest(results, kGraphicsTests[11]);
}

void GraphicsWin::TestPolygonsFilledUnflushed(Results& results)
{
    RunTest(results, kGraphicsTests[12]);
}
