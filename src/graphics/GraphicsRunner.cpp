// The graphics tests as the run controller's hook: the engine cannot include the window
// library, so the programs with a display install this driver into it.
#include "engine/Benchmark.h"
#include "graphics/GraphicsWin.h"
#include "interface/ScreenProvider.h"
#include "kits/interface/display/DisplayServer.h"
#include "results/RelatedDevices.h"
#include "results/Results.h"

namespace {

void RunGraphicsHook(Benchmark& benchmark, void*)
{
    RunGraphicsTests(benchmark);
}

typedef void (GraphicsWin::*graphics_test_func)(Results&);

// The order is that of the rows of kGraphicsTests, which each method picks by a fixed index. The
// size comes from kGraphicsTestCount, so a missing entry would still compile, as a null member
// pointer, and fail only when the loop calls it.
const graphics_test_func kRunOrder[kGraphicsTestCount] = {
    &GraphicsWin::TestLinesFlushed,
    &GraphicsWin::TestLinesUnflushed,
    &GraphicsWin::TestStringsFlushed,
    &GraphicsWin::TestStringsUnflushed,
    &GraphicsWin::TestEllipsesFlushed,
    &GraphicsWin::TestEllipsesUnflushed,
    &GraphicsWin::TestEllipsesFilledUnflushed,
    &GraphicsWin::TestRectanglesFlushed,
    &GraphicsWin::TestRectanglesUnflushed,
    &GraphicsWin::TestRectanglesFilledUnflushed,
    &GraphicsWin::TestPolygonsFlushed,
    &GraphicsWin::TestPolygonsUnflushed,
    &GraphicsWin::TestPolygonsFilledUnflushed,
};

} // namespace

void InstallGraphics(Benchmark& benchmark)
{
    InstallScreenProvider();
    benchmark.SetGraphicsRunner(RunGraphicsHook, nullptr);
}

void RunGraphicsTests(Benchmark& benchmark)
{
    GraphicsWin* window = new GraphicsWin();
    window->SetIterations(benchmark.Counts().graphicsIterations);
    window->Run();
    window->SetPosition(LibWindow::kCentre, nullptr);
    window->Show();
    window->ClearView();
    Results& results = benchmark.GetResults();
    // A stop (the user quits) waits for the test in hand, not for all thirteen.
    for (graphics_test_func test : kRunOrder) {
        if (benchmark.StopRequested())
            break;
        (window->*test)(results);
    }
    window->Hide();
    window->Lock();
    window->Quit();
}

void MarkHeadlessScreen(Results& results)
{
    if (!display::DisplayServer::Get().IsHeadless())
        return;
    LinkList<RelatedDevices>& devices = results.Devices();
    for (RelatedDevices* device = devices.First(); device; device = devices.Next()) {
        if (device->Id() == kScreenDeviceId) {
            LibString text;
            // Built in a separate string because the old description is an input: "X" becomes "X,
            // headless". A second call on the same results would append the suffix again.
            text.Formatted("%s, headless", device->Description());
            device->Description(text);
        }
    }
}
