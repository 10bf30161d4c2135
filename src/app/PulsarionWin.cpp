/*
 * Builds the main window, starts and stops a benchmark run and passes its results on to the
 * results window. Ticking a box sends a message that recounts the selection, switches the Test
 * item and renews the estimate. StartTest copies the boxes into fBenchmark and sets fRunning;
 * status messages and pulses then update the time box until the finish message reaches
 * RunFinished. Closing goes through StopRun instead, which sets fClosing so that a late finish
 * message shows nothing.
 */
#include "app/PulsarionWin.h"

#include "app/AnimateCursor.h"
#include "app/LibApp.h"
#include "app/AppTrace.h"
#include "export/ResultsWin.h"
#include "graphics/GraphicsWin.h"
#include "interface/LibAlert.h"
#include "interface/MainMenuBar.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/app/Messenger.h"
#include "kits/interface/Alert.h"
#include "kits/interface/Box.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/Cursor.h"
#include "kits/interface/Font.h"
#include "kits/interface/ListView.h"
#include "kits/interface/Screen.h"
#include "kits/interface/StringView.h"
#include "kits/interface/View.h"
#include "results/ResultsDrawing.h"

#include <cstdio>
#include <sched.h>
#include <cstdlib>
#include <cstring>
#include <string>

// In window order; the code 2005 belongs to the Dhrystone test, which has no check box.
const TestCheckBox kTestCheckBox[kTestCheckBoxes] = {
    {"cpugraphics", 2000, kTestGraphics},   {"cpustring", 2001, kTestStrings},
    {"cpumemory", 2002, kTestMemory},       {"cpusavage", 2003, kTestSavage},
    {"cpuackerman", 2004, kTestAckerman},   {"cpufourier", 2008, kTestFourier},
    {"cpuwhetstone", 2006, kTestWhetstone}, {"cpusieve", 2007, kTestSieve},
    {"disio", 3000, kTestDiskIO},           {"disklifecycle", 3001, kTestDiskLifeCycle},
};

namespace {

constexpr uint32 kFirstCpuCode = 2000, kLastCpuCode = 2008;
constexpr uint32 kFirstDiskCode = 3000, kLastDiskCode = 3001;
// Rows of kTestCheckBox. The disk tests must stay last, because the constructor takes each row
// below kInputOutput for a processor test.
constexpr int32 kInputOutput = 8, kLifeCycle = 9;

const char* const kScreenText = "To properly test the graphics portion, the screen should be "
                                "set to 8 Bits/Pixel, and a resolution of 1024x768";
const char* const kSingleProcessorText =
    "While the test is being conducted against one CPU, Pulsarion may appear to have hung and "
    "the animated pointer will not spin much. Be patient for a moment, the single processor "
    "is very busy during this phase of the test.";

// Never less than 1, since the estimate is multiplied by it and would otherwise drop to 0:00.
int32 ProcessorCount()
{
    system_info info;
    if (get_system_info(&info) != B_OK || info.cpu_count < 1)
        return 1;
    return info.cpu_count;
}

void TraceFrame(const char* name, BView* view)
{
    if (!AppTraceOn() || view == nullptr)
        return;
    BRect r = view->ConvertToScreen(view->Bounds());
    AppTrace("frame %s %d %d %d %d", name, int(r.left), int(r.top), int(r.right), int(r.bottom));
}

// Takes the place of the default cursor function, so it has to set the cursor itself as well as
// trace it.
void TraceCursor(const void* image)
{
    AppTrace(image == B_HAND_CURSOR ? "cursor hand" : "cursor frame");
    be_app->SetCursor(image);
}

} // namespace

// The view behind the controls; its pulses, once a second during a run, count the time left
// down.
class PulsarionBackground : public BView {
public:
    // Pulses arrive only while the window has a pulse rate: StartTest sets one, and RunFinished
    // and StopRun set it back to 0.
    explicit PulsarionBackground(BRect frame)
        : BView(frame, "bgview", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_PULSE_NEEDED)
    {
    }
    void Pulse() override
    {
        if (auto* window = dynamic_cast<PulsarionWin*>(Window()))
            window->ShowTimeLeft();
    }
};

// Builds the menus, the boxes, the results window and the busy pointer, but starts no run. The
// results window is made once here and filled again after each run.
PulsarionWin::PulsarionWin(bool allowSavingComparisons)
    : LibWindow(BRect(50, 50, 295, 285), "PulsarionWin", B_TITLED_WINDOW_LOOK,
                B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_CLOSABLE),
      fNoticeShown(false), fAllowSavingComparisons(allowSavingComparisons), fMenuBar(nullptr),
      fBackground(nullptr), fBoxes(), fResultsWin(nullptr), fTimeBox(nullptr),
      fTimeText(nullptr), fBenchmark(), fCursor(nullptr), fRunning(false), fClosing(false),
      fProcessors(ProcessorCount())
{
    SetTitle("Pulsarion");
    Lock();
    fMenuBar = new MainMenuBar(this, true, false);
    fMenuBar->MakeAppIconMenuCurrent();
    // Items aimed at be_app are answered by the application's MessageReceived or its quitting;
    // Test and All come back to this window.
    fMenuBar->AddMenuItem("About Pulsarion...", kShowAbout, 0, 0, be_app);
    fMenuBar->AddMenuItem("Help...", kShowHelp, 0, 0, be_app);
    fMenuBar->AddMenuItem("System...", kShowSystem, 0, 0, be_app);
    fMenuBar->AddSeparator();
    fMenuBar->AddMenuItem("Quit", B_QUIT_REQUESTED, 'Q', 0, be_app);
    fMenuBar->AddMenu("Pulsarion");
    fMenuBar->AddMenuItem("Test", kStartTest, 'T', 0, this);
    fMenuBar->AddMenuItem("All", kSelectAll, 'A', 0, this);
    AddChild(fMenuBar);

    const BRect bounds = Bounds();
    fBackground = new PulsarionBackground(BRect(0, fMenuBar->yHi(), bounds.right, bounds.bottom));
    fBackground->SetViewColor(216, 216, 216);
    AddChild(fBackground);

    BBox* cpuBox = new BBox(BRect(5, 5, 240, 104), "cpubox");
    cpuBox->SetLabel("Architecture");
    fBackground->AddChild(cpuBox);
    BBox* diskBox = new BBox(BRect(5, 110, 240, 150), "diskbox");
    diskBox->SetLabel("Disk");
    fBackground->AddChild(diskBox);
    for (int32 i = 0; i < kTestCheckBoxes; i++) {
        const TestCheckBox& row = kTestCheckBox[i];
        BRect frame;
        BBox* box = cpuBox;
        if (i < kInputOutput) {
            // Two columns of four.
            const float x = i < 4 ? 15 : 125, y = 18 + 20 * (i % 4);
            // Row 6, for example, is third in the right column: x 125, y 18 + 20 * 2 = 58, so the
            // frame is 125, 58, 215, 75.
            frame.Set(x, y, x + 90, y + 17);
        } else {
            // LifeCycle on the left, Input/Output on the right.
            box = diskBox;
            const float x = i == kLifeCycle ? 15 : 125;
            frame.Set(x, 17, x + 90, 34);
        }
        // The label comes from the benchmark's own table, looked up by test, so each test named in
        // kTestCheckBox must exist there.
        fBoxes[i] = new BCheckBox(frame, row.name, BenchmarkTestFind(row.test)->label,
                                  new BMessage(row.what));
        box->AddChild(fBoxes[i]);
    }

    fTimeBox = new BBox(BRect(5, 156, 240, 194), "timebox");
    fTimeBox->SetLabel(kEstimateLabel);
    fBackground->AddChild(fTimeBox);
    fTimeText = new BStringView(BRect(8, 18, 227, 33), "est_time", "0:00");
    fTimeBox->AddChild(fTimeText);
    BStringView* tip = new BStringView(BRect(8, 200, 237, 213), "tip_help",
                                       "Select <Shift><F1> for on-line help");
    tip->SetFontSize(10);
    fBackground->AddChild(tip);

    InstallGraphics(fBenchmark);
    if (const char* counts = getenv("PULSARION_TEST_COUNTS"))
        ApplyTestCounts(fBenchmark, counts);

    fResultsWin = new ResultsWin(fProcessors);
    fResultsWin->Run();
    if (fResultsWin->Lock()) {
        fResultsWin->SetPosition(LibWindow::kBottomCentre, nullptr);
        fResultsWin->Unlock();
    }
    // No box is ticked yet, so there is nothing to test.
    fMenuBar->Disable(kStartTest);

    fCursor = new AnimateCursor("LoadCursor", 4);
    for (int32 i = 0; i < 4; i++) {
        unsigned char image[kCursorImageSize];
        MakeTurningDisc(i, image);
        fCursor->SetCursor(i, image);
    }
    // Replaced before the first Run, so no frame goes untraced.
    if (AppTraceOn())
        fCursor->SetCursorFunction(TraceCursor);
    Unlock();
}

PulsarionWin::~PulsarionWin()
{
    // The benchmark's destructor stops a run and waits for it; the pointer comes back.
    delete fCursor;
}

// The application calls this after Run, from outside the window's thread, hence the lock.
void PulsarionWin::TraceLayout()
{
    if (!AppTraceOn() || !Lock())
        return;
    const BRect frame = Frame();
    AppTrace("frame main %d %d %d %d", int(frame.left), int(frame.top), int(frame.right),
             int(frame.bottom));
    for (BCheckBox* box : fBoxes)
        TraceFrame(box->Name(), box);
    TraceFrame("menubar", fMenuBar);
    Unlock();
}

BCheckBox* PulsarionWin::CheckBox(int32 index) const
{
    return index >= 0 && index < kTestCheckBoxes ? fBoxes[index] : nullptr;
}

void PulsarionWin::MessageReceived(BMessage* message)
{
    const uint32 what = message->what;
    // All check boxes are handled alike: the code only tells that some box changed, and the
    // selection is then counted afresh.
    if ((what >= kFirstCpuCode && what <= kLastCpuCode) ||
        (what >= kFirstDiskCode && what <= kLastDiskCode)) {
        SelectionChanged();
        return;
    }
    switch (what) {
    case kStartTest:
        StartTest();
        break;
    case kSelectAll:
        SelectAll();
        break;
    case kBenchmarkStatusMessage: {
        const char* status = "";
        message->FindString("status", &status);
        // A status still queued when the run ended is dropped; it would overwrite the estimate.
        if (fRunning) {
            const bigtime_t now = system_time();
            // The status goes in first, because ShowTimeLeft builds its label from it.
            fTimeLeft.Status(status, now);
            SetTimeText(status);
            ShowTimeLeft();
        }
        break;
    }
    case kThreadFinishedMessage:
        RunFinished();
        break;
    default:
        LibWindow::MessageReceived(message);
    }
}

bool PulsarionWin::QuitRequested()
{
    // The run ends before the results window is asked to close.
    StopRun();
    if (fResultsWin != nullptr && fResultsWin->Lock()) {
        fResultsWin->QuitRequested();
        fResultsWin->Unlock();
    }
    return BWindow::QuitRequested();
}

void PulsarionWin::ShowTimeLeft()
{
    if (!fRunning)
        return;
    const LibString label = fTimeLeft.Label(system_time());
    // Called every second and at every status; an unchanged label is neither set nor traced again.
    if (strcmp(label, fTimeBox->Label()) == 0)
        return;
    fTimeBox->SetLabel(label);
    AppTrace("label %s", static_cast<const char*>(label));
}

// Ends a run from the closing window. The finish message may still be queued by then, and fClosing
// makes RunFinished ignore it.
void PulsarionWin::StopRun()
{
    // From now on the window only closes: a finished run is not shown any more.
    fClosing = true;
    if (!fRunning)
        return;
    fBenchmark.RequestStop();
    status_t result;
    // RequestStop only asks, so the wait is what makes sure the run is over before the pointer and
    // the pulses are stopped.
    wait_for_thread(fBenchmark.Thread(), &result);
    fCursor->Quit();
    fRunning = false;
    SetPulseRate(0);
    if (AppTraceOn()) {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        // Thread 0 means the calling one: the line reports how many processors this thread may
        // still use after the stop.
        sched_getaffinity(0, sizeof(cpus), &cpus);
        AppTrace("stopped cpus %d", CPU_COUNT(&cpus));
    }
}

// Gives 0 when the window cannot be locked, which callers treat as nothing selected.
// SetControlsEnabled calls it with the lock already held; a window's lock may be taken again by
// the thread that owns it.
int32 PulsarionWin::CountSelected()
{
    int32 count = 0;
    if (!Lock())
        return 0;
    for (BCheckBox* box : fBoxes)
        count += box->Value() == B_CONTROL_ON ? 1 : 0;
    Unlock();
    return count;
}

void PulsarionWin::SelectionChanged()
{
    if (CountSelected() != 0)
        fMenuBar->Enable(kStartTest);
    else
        fMenuBar->Disable(kStartTest);
    EstimateTime();
}

void PulsarionWin::SelectAll()
{
    if (fRunning || !Lock())
        return;
    for (BCheckBox* box : fBoxes)
        box->SetValue(B_CONTROL_ON);
    // Setting a value in code sends no message, so the menu item and the estimate are brought up
    // to date here.
    fMenuBar->Enable(kStartTest);
    Unlock();
    EstimateTime();
}

// Adds up the estimates of the ticked tests, in seconds for one processor. With 75.5 seconds and 2
// processors the total is 151, which gives 2 minutes, 31 seconds and "2:31"; seconds below 10 get
// a leading zero.
LibString PulsarionWin::EstimateText(const bool on[kTestCheckBoxes], int32 processors)
{
    float total = 0;
    for (int32 i = 0; i < kTestCheckBoxes; i++)
        total += on[i] ? BenchmarkTestFind(kTestCheckBox[i].test)->estimate : 0;
    total = total * float(processors);
    const int minutes = int(total / 60);
    const int seconds = int(total - 60 * float(minutes));
    LibString text;
    text.Formatted("%d:%2.2d", minutes, seconds);
    return text;
}

void PulsarionWin::EstimateTime()
{
    bool on[kTestCheckBoxes];
    if (!Lock())
        return;
    for (int32 i = 0; i < kTestCheckBoxes; i++)
        on[i] = fBoxes[i]->Value() == B_CONTROL_ON;
    SetTimeText(EstimateText(on, fProcessors));
    Unlock();
}

void PulsarionWin::SetTimeText(const char* text)
{
    fTimeText->SetText(text);
    AppTrace("text %s", text);
}

bool PulsarionWin::ScreenSuitsGraphics()
{
    BScreen screen;
    const BRect frame = screen.Frame();
    // A BRect's width is right minus left, so 1024 pixels measure 1023 and 768 measure 767.
    return frame.Width() == 1023 && frame.Height() == 767 && screen.ColorSpace() == B_CMAP8;
}

bool PulsarionWin::AbortForScreen()
{
    AppTrace("alert screen");
    BAlert* alert = new BAlert("", kScreenText, "Abort", "Continue", nullptr, B_WIDTH_AS_USUAL,
                               B_INFO_ALERT);
    // Go waits for the answer and returns the button's index: 0 is Abort, 1 is Continue.
    return alert->Go() == 0;
}

void PulsarionWin::ShowSingleProcessorNotice()
{
    AppTrace("alert notice");
    LibWarning("%s", kSingleProcessorText);
}

// Checks that a run may start, asks about the screen if need be, and then sets the window to its
// running state before the benchmark starts.
void PulsarionWin::StartTest()
{
    // The controls are off during a run; a shortcut typed meanwhile starts nothing.
    if (fRunning || fClosing || CountSelected() == 0)
        return;
    if (!Lock())
        return;
    // Row 0 is the graphics test, the only one for which the screen matters. Abort leaves before
    // anything has changed, so only the lock has to be given back.
    if (fBoxes[0]->Value() == B_CONTROL_ON && !ScreenSuitsGraphics() && AbortForScreen()) {
        Unlock();
        return;
    }
    // Shown once in the life of the window, not before every run.
    if (!fNoticeShown) {
        ShowSingleProcessorNotice();
        fNoticeShown = true;
    }
    fCursor->Run(0.1f);
    // Tests are switched off as well as on, so that none stays selected from an earlier run.
    for (int32 i = 0; i < kTestCheckBoxes; i++)
        fBenchmark.SetTest(kTestCheckBox[i].test, fBoxes[i]->Value() == B_CONTROL_ON);
    fTimeBox->SetLabel(kStatusLabel);
    SetControlsEnabled(false);
    // Must be set before Go: RunFinished, which also clears up after a failed start, does nothing
    // while it is false.
    fRunning = true;
    fTimeLeft.Start(system_time());
    SetPulseRate(1000000);
    Unlock();
    if (fBenchmark.Go("benchmark", new BMessenger(this), 20, false) != B_OK) {
        fprintf(stderr, "The run could not be started\n");
        // Brings the controls and the pointer back as after a normal run, and the results window
        // still comes up with whatever the benchmark holds.
        RunFinished();
    }
}

void PulsarionWin::SetControlsEnabled(bool enabled)
{
    for (BCheckBox* box : fBoxes)
        box->SetEnabled(enabled);
    if (enabled) {
        fMenuBar->Enable(kSelectAll);
        // Test comes back only if a box is ticked; disabling the boxes did not change their
        // values.
        if (CountSelected() != 0)
            fMenuBar->Enable(kStartTest);
    } else {
        fMenuBar->Disable(kSelectAll);
        fMenuBar->Disable(kStartTest);
    }
}

// Returns the window to its idle state and shows the results. The guard lets it act once for each
// run and never after closing has begun.
void PulsarionWin::RunFinished()
{
    if (!fRunning || fClosing)
        return;
    fRunning = false;
    SetPulseRate(0);
    fCursor->Quit();
    if (Lock()) {
        fTimeBox->SetLabel(kEstimateLabel);
        // The time stays blank until the selection changes and a new estimate is made.
        SetTimeText("");
        SetControlsEnabled(true);
        Unlock();
    }
    fResultsWin->Update(fBenchmark.GetResults(), fAllowSavingComparisons);
    fResultsWin->Pop();
    // The list belongs to another window, so that window is locked while its rows and buttons are
    // read.
    if (AppTraceOn() && fResultsWin->Lock()) {
        BListView* list = fResultsWin->List();
        AppTrace("results %d", int(list->CountItems()));
        // Each row as the list shows it (name, units, one rate per configuration), and
        // where the window's buttons are.
        for (int32 i = 0; i < list->CountItems(); i++) {
            // A row of another kind is passed over, so there may be fewer row lines than the count
            // above says.
            const auto* row = dynamic_cast<const ResultRow*>(list->ItemAt(i));
            if (row == nullptr)
                continue;
            std::string rates;
            for (int32 k = 0; k < row->Item().Quantity(); k++)
                rates += (k > 0 ? "," : "") + std::to_string(row->Item().Rate(k));
            AppTrace("row %s\t%s\t%s", row->Item().Name(), row->Item().Units(), rates.c_str());
        }
        for (const char* button : {"save", "compare", "cancel"})
            TraceFrame(button, fResultsWin->FindView(button));
        fResultsWin->Unlock();
    }
}

// Changes the benchmark's counts from a comma-separated text such as "tiny,pause=5". Items apply
// from left to right and "tiny" replaces all counts, so a pause has to follow it to last. An item
// that is not understood is reported and skipped, and the others still apply.
void ApplyTestCounts(Benchmark& benchmark, const char* text)
{
    BenchmarkCounts counts = benchmark.Counts();
    std::string all(text != nullptr ? text : "");
    size_t start = 0;
    // Without a further comma the item runs to the end and start becomes size + 1, which ends the
    // loop. An empty text gives one empty item, which is skipped.
    while (start <= all.size()) {
        size_t comma = all.find(',', start);
        if (comma == std::string::npos)
            comma = all.size();
        const std::string item = all.substr(start, comma - start);
        start = comma + 1;
        if (item.empty())
            continue;
        if (item == "tiny") {
            counts = BenchmarkCounts::Tiny();
            continue;
        }
        char* end = nullptr;
        // Other items get -1 and leave end null; the test below checks the sign first, so end is
        // not read for them.
        const long long pause =
            item.rfind("pause=", 0) == 0 ? strtoll(item.c_str() + 6, &end, 10) : -1;
        // At least one digit and nothing after the number: "pause=5" passes, while "pause=",
        // "pause=5x" and "pause=-1" are ignored.
        if (pause >= 0 && end != item.c_str() + 6 && *end == '\0')
            counts.configurationPause = pause;
        else
            fprintf(stderr, "PULSARION_TEST_COUNTS: <%s> ignored\n", item.c_str());
    }
    benchmark.SetCounts(counts);
}
