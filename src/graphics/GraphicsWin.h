// GraphicsWin: the window the graphics tests draw in, 500 x 500, neither movable nor
// closable. The tests run on the run controller's thread and hold the window's lock for
// the whole of each test, so the window's own thread draws nothing meanwhile.
#pragma once

#include "graphics/GraphicsTests.h"
#include "interface/LibWindow.h"

class BView;
class Results;

class GraphicsWin : public LibWindow {
public:
    GraphicsWin();
    virtual ~GraphicsWin();

    // White view, black high colour, on the screen.
    void ClearView();

    void TestLinesFlushed(Results& results);
    void TestLinesUnflushed(Results& results);
    void TestStringsFlushed(Results& results);
    void TestStringsUnflushed(Results& results);
    void TestEllipsesFlushed(Results& results);
    void TestEllipsesUnflushed(Results& results);
    void TestEllipsesFilledUnflushed(Results& results);
    void TestRectanglesFlushed(Results& results);
    void TestRectanglesUnflushed(Results& results);
    void TestRectanglesFilledUnflushed(Results& results);
    void TestPolygonsFlushed(Results& results);
    void TestPolygonsUnflushed(Results& results);
    void TestPolygonsFilledUnflushed(Results& results);

    // Runs one row of kGraphicsTests and records its time.
    void RunTest(Results& results, const GraphicsTest& test);

    // The test suite's smaller amounts of work: every loop runs this many iterations
    // instead of its own; 0 (the default) restores them. The metrics keep their counts.
    void SetIterations(int32 iterations) { fIterations = iterations; }

    BView* View() const { return fView; }
    BRect ViewBounds() const { return fBounds; }

private:
    BView* fView;
    BRect fBounds;
    int32 fIterations;
};

// The run controller's graphics tests on this window: installs the driver into a run
// controller, and the screen provider into the machine snapshot.
class Benchmark;
void InstallGraphics(Benchmark& benchmark);
// The driver: the window, shown centred, the thirteen tests in order, the window gone.
void RunGraphicsTests(Benchmark& benchmark);
// A run on the headless backend says so in its screen line, so that nobody takes it for
// a real screen.
void MarkHeadlessScreen(Results& results);
