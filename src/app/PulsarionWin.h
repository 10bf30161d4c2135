// PulsarionWin: the main window. Ten check boxes choose the tests, the time box shows the
// estimate of the chosen ones (or a run's status), "Test" runs them on the run controller
// and the results window shows the rates when the run has finished.
//
// While a run is in progress "Test", "All" and the check boxes are disabled, so that no
// second run can start on the same run controller; quitting stops the run at its next safe
// point and waits for it, which switches every processor back on.
#pragma once

#include "app/TimeLeft.h"
#include "engine/Benchmark.h"
#include "interface/LibWindow.h"

class AnimateCursor;
class BBox;
class BCheckBox;
class BStringView;
class BView;
class MainMenuBar;
class ResultsWin;

enum : uint32 {
    kStartTest = 100,
    kSelectAll = 200,
};

// One check box of the main window: its view name, its message and its test, whose row in
// the run controller's table gives the label and the estimated seconds per configuration.
struct TestCheckBox {
    const char* name;
    uint32 what;
    BenchmarkTest test;
};

inline constexpr int32 kTestCheckBoxes = 10;
extern const TestCheckBox kTestCheckBox[kTestCheckBoxes];

inline constexpr const char* kEstimateLabel = "Estimated Test Time";
inline constexpr const char* kStatusLabel = "Status";

class PulsarionWin : public LibWindow {
public:
    explicit PulsarionWin(bool allowSavingComparisons);
    virtual ~PulsarionWin();

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;

    void StartTest();
    void SelectAll();
    int32 CountSelected();
    void EstimateTime();
    // The window's and the check boxes' screen frames, for the end-to-end tests.
    void TraceLayout();

    // The estimate for the boxes that are on, per configuration times the processors.
    static LibString EstimateText(const bool on[kTestCheckBoxes], int32 processors);

    bool IsRunning() const { return fRunning; }
    Benchmark& GetBenchmark() { return fBenchmark; }
    ResultsWin* GetResultsWin() const { return fResultsWin; }
    AnimateCursor* Cursor() const { return fCursor; }
    MainMenuBar* MenuBar() const { return fMenuBar; }
    BCheckBox* CheckBox(int32 index) const;
    BStringView* TimeText() const { return fTimeText; }
    BBox* TimeBox() const { return fTimeBox; }

protected:
    // The questions and notices of StartTest; a test answers them without an alert.
    // True when the user aborts because the screen does not suit the graphics tests.
    virtual bool AbortForScreen();
    virtual void ShowSingleProcessorNotice();
    // Whether the screen is the one the graphics tests were made for.
    virtual bool ScreenSuitsGraphics();

private:
    void SelectionChanged();
    void RunFinished();
    void SetControlsEnabled(bool enabled);
    void SetTimeText(const char* text);
    void StopRun();
    // The time left in the status box's label, counted down between status messages.
    void ShowTimeLeft();

    friend class PulsarionBackground;

    bool fNoticeShown;
    bool fAllowSavingComparisons;
    MainMenuBar* fMenuBar;
    BView* fBackground;
    BCheckBox* fBoxes[kTestCheckBoxes];
    ResultsWin* fResultsWin;
    BBox* fTimeBox;
    BStringView* fTimeText;
    Benchmark fBenchmark;
    AnimateCursor* fCursor;
    bool fRunning;
    bool fClosing;
    // Read once: each estimate would otherwise take the whole system snapshot again.
    int32 fProcessors;
    TimeLeft fTimeLeft;
};

// The work a run does, for the test suite: PULSARION_TEST_COUNTS "tiny" makes it small,
// "pause=N" sets the pause after each processor switch (microseconds). Nothing else reads
// it; an unknown item is reported and ignored.
void ApplyTestCounts(Benchmark& benchmark, const char* text);
