// The main window on the headless backend: its controls, the estimate, a run from "Test"
// to the results window, the questions before a run, and quitting during one.
#include "app/AnimateCursor.h"
#include "app/PulsarionWin.h"
#include "export/ResultsWin.h"
#include "interface/MainMenuBar.h"
#include "kits/app/Message.h"
#include "kits/interface/Box.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/Cursor.h"
#include "kits/interface/ListView.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/StringView.h"
#include "support/FakeMachine.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <dirent.h>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Processors as the run switches them; they start on.
std::atomic<bool> gProcessorOn[8];

// Handed to the benchmark as its processor switch. Numbers outside 0 to 7 are dropped, so no call
// writes past the array.
void RecordSwitch(int32 processor, bool enabled)
{
    if (processor >= 0 && processor < 8)
        gProcessorOn[processor].store(enabled);
}

bool AllProcessorsOn()
{
    for (const std::atomic<bool>& on : gProcessorOn)
        if (!on.load())
            return false;
    return true;
}

// Guards gCursors, since the cursor may be set on another thread than the one the test reads the
// list on.
std::mutex gCursorLock;
std::vector<const void*> gCursors;

void RecordCursor(const void* image)
{
    std::lock_guard lock(gCursorLock);
    gCursors.push_back(image);
}

// Answers the questions of "Test" without alerts and tells when a run has been shown.
class QuietWin : public PulsarionWin {
public:
    QuietWin() : PulsarionWin(false) {}

    // The base class goes first, so a run counted in fFinished has already had its end dealt with.
    void MessageReceived(BMessage* message) override
    {
        PulsarionWin::MessageReceived(message);
        if (message->what == kThreadFinishedMessage) {
            std::lock_guard lock(fLock);
            fFinished++;
            fChanged.notify_all();
        }
    }
    // Takes the total number of runs since the window was made, so a test's second run is waited
    // for with 2. A run that ended before the call is already counted and the wait returns at
    // once. Call it with the window unlocked: the finishing message is handled under that lock,
    // and holding it here would wait forever.
    void WaitFinished(int runs)
    {
        std::unique_lock lock(fLock);
        fChanged.wait(lock, [&] { return fFinished >= runs; });
    }

    // fScreenSuits and fAbort are the answers a test sets before it starts a run; the two counters
    // below record how often the window asked or showed the notice.
    bool fScreenSuits = true;
    bool fAbort = false;
    int fScreenQuestions = 0;
    int fNotices = 0;

protected:
    bool ScreenSuitsGraphics() override { return fScreenSuits; }
    bool AbortForScreen() override
    {
        fScreenQuestions++;
        return fAbort;
    }
    void ShowSingleProcessorNotice() override { fNotices++; }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    int fFinished = 0;
};

// Each test gets a new window with tiny counts and a scratch folder of its own, and with processor
// switches and cursor changes going to the recorders above instead of the machine.
class PulsarionWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (std::atomic<bool>& on : gProcessorOn)
            on.store(true);
        gCursors.clear();
        fWindow = new QuietWin();
        // Everything from here on is set before Run() starts the handling of messages, so no run
        // can begin with other counts or another processor switch.
        Benchmark& benchmark = fWindow->GetBenchmark();
        benchmark.SetCounts(BenchmarkCounts::Tiny());
        LibSysInfo machine = fake::Machine(2);
        benchmark.SetMachine(&machine);
        benchmark.SetCpuSwitch(RecordSwitch);
        benchmark.SetScratchFolder(fScratch.Path().c_str());
        fWindow->Cursor()->SetCursorFunction(RecordCursor);
        fWindow->Run();
        // Kept in a pointer of its own, as TearDown() needs it after the main window is gone.
        fResults = fWindow->GetResultsWin();
    }
    // Quit() wants the window locked and deletes it, so neither window is deleted by hand or used
    // afterwards.
    void TearDown() override
    {
        fWindow->Lock();
        fWindow->Quit();
        fResults->Lock();
        fResults->Quit();
    }

    // A check box toggled as a click would: its value, then its message.
    void Toggle(int32 index)
    {
        ASSERT_TRUE(fWindow->Lock());
        BCheckBox* box = fWindow->CheckBox(index);
        // The value has to change first: the window counts the boxes as they stand when the
        // message arrives.
        box->SetValue(box->Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
        BMessage message(box->Message()->what);
        fWindow->MessageReceived(&message);
        fWindow->Unlock();
    }
    // The text is copied under the lock, because the pointer from the view is good only until the
    // text next changes.
    std::string Text()
    {
        fWindow->Lock();
        std::string text = fWindow->TimeText()->Text();
        fWindow->Unlock();
        return text;
    }
    std::string Label()
    {
        fWindow->Lock();
        std::string text = fWindow->TimeBox()->Label();
        fWindow->Unlock();
        return text;
    }
    // An item missing from the menu counts as disabled. The window's lock nests within a thread,
    // so this may also be called with the window locked, as the run test does.
    bool Enabled(uint32 what)
    {
        fWindow->Lock();
        BMenuItem* item = fWindow->MenuBar()->FindItem(what);
        bool enabled = item != nullptr && item->IsEnabled();
        fWindow->Unlock();
        return enabled;
    }
    void StartTest()
    {
        fWindow->Lock();
        fWindow->StartTest();
        fWindow->Unlock();
    }
    int32 ResultRows()
    {
        fResults->Lock();
        int32 rows = fResults->List()->CountItems();
        fResults->Unlock();
        return rows;
    }
    // Gives the expected text from the same EstimateText() whose figures are pinned in the first
    // test below, so the window tests check which boxes and how many processors went into it.
    static std::string Estimate(std::vector<int32> on, int32 processors)
    {
        bool boxes[kTestCheckBoxes] = {};
        for (int32 i : on)
            boxes[i] = true;
        return static_cast<const char*>(PulsarionWin::EstimateText(boxes, processors));
    }
    // The expected estimates go by the count that get_system_info() reports, not by the fake
    // machine of SetUp().
    static int32 Processors()
    {
        system_info info;
        get_system_info(&info);
        return info.cpu_count;
    }

    test::ScratchDir fScratch{"pulsarion-app"};
    QuietWin* fWindow = nullptr;
    ResultsWin* fResults = nullptr;
};

constexpr int32 kGraphics = 0, kStrings = 1, kMemory = 2, kInputOutput = 8, kLifeCycle = 9;

} // namespace

// The cases give the seconds per processor: 80 for Graphics, 128 / 16 = 8 for Input/Output and 44
// / 4 = 11 for LifeCycle. All ten come to 119, hence 1:59 on one processor and 238 seconds, or
// 3:58, on two.
TEST(PulsarionWinEstimate, PerProcessorSecondsTimesTheProcessors)
{
    const std::vector<int32> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        std::vector<int32> on;
        int32 processors;
        const char* text;
    } cases[] = {
        {all, 1, "1:59"},         {all, 2, "3:58"}, {{kLifeCycle}, 4, "0:44"},
        {{}, 1, "0:00"},          {{}, 16, "0:00"}, {{kGraphics}, 1, "1:20"},
        {{kInputOutput}, 16, "2:08"},
    };
    for (const Case& c : cases) {
        bool boxes[kTestCheckBoxes] = {};
        for (int32 i : c.on)
            boxes[i] = true;
        EXPECT_STREQ(PulsarionWin::EstimateText(boxes, c.processors), c.text)
            << c.on.size() << " tests on " << c.processors;
    }
}

TEST_F(PulsarionWinTest, HasTheTenCheckBoxesInTheirBoxesAndColumns)
{
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_STREQ(fWindow->Name(), "PulsarionWin");
    EXPECT_STREQ(fWindow->Title(), "Pulsarion");
    EXPECT_EQ(fWindow->Frame(), BRect(50, 50, 295, 285));
    EXPECT_TRUE(fWindow->Flags() & B_NOT_CLOSABLE);
    EXPECT_TRUE(fWindow->Flags() & B_NOT_RESIZABLE);
    // The row number is the box's index, but the code cannot be worked out from it: row 5,
    // Fourier, sends 2008, and 2005 belongs to no box.
    const struct {
        const char* name;
        const char* label;
        uint32 what;
        const char* box;
    } kBoxes[kTestCheckBoxes] = {
        {"cpugraphics", "Graphics", 2000, "cpubox"},   {"cpustring", "Strings", 2001, "cpubox"},
        {"cpumemory", "Memory", 2002, "cpubox"},       {"cpusavage", "Savage", 2003, "cpubox"},
        {"cpuackerman", "Ackerman", 2004, "cpubox"},   {"cpufourier", "Fourier", 2008, "cpubox"},
        {"cpuwhetstone", "Whetstone", 2006, "cpubox"}, {"cpusieve", "Sieve", 2007, "cpubox"},
        {"disio", "Input/Output", 3000, "diskbox"},    {"disklifecycle", "LifeCycle", 3001, "diskbox"},
    };
    for (int32 i = 0; i < kTestCheckBoxes; i++) {
        BCheckBox* box = fWindow->CheckBox(i);
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->Name(), kBoxes[i].name);
        EXPECT_STREQ(box->Label(), kBoxes[i].label);
        EXPECT_EQ(box->Message()->what, kBoxes[i].what);
        EXPECT_STREQ(box->Parent()->Name(), kBoxes[i].box);
        EXPECT_EQ(box->Value(), B_CONTROL_OFF);
        EXPECT_EQ(box->Frame().Width(), 90.0f);
        EXPECT_EQ(fWindow->FindView(kBoxes[i].name), box);
    }
    // Two columns of four, 20 apart; LifeCycle left of Input/Output.
    for (int32 i = 0; i < 8; i++) {
        const BRect frame = fWindow->CheckBox(i)->Frame();
        const BRect first = fWindow->CheckBox(i < 4 ? 0 : 4)->Frame();
        EXPECT_EQ(frame.left, first.left);
        EXPECT_EQ(frame.top, first.top + 20 * (i % 4));
    }
    EXPECT_GT(fWindow->CheckBox(4)->Frame().left, fWindow->CheckBox(0)->Frame().right);
    EXPECT_LT(fWindow->CheckBox(kLifeCycle)->Frame().left,
              fWindow->CheckBox(kInputOutput)->Frame().left);
    EXPECT_STREQ(fWindow->TimeText()->Text(), "0:00");
    EXPECT_STREQ(fWindow->TimeBox()->Label(), "Estimated Test Time");
    EXPECT_STREQ(fWindow->TimeBox()->Name(), "timebox");
    auto* tip = dynamic_cast<BStringView*>(fWindow->FindView("tip_help"));
    ASSERT_NE(tip, nullptr);
    EXPECT_STREQ(tip->Text(), "Select <Shift><F1> for on-line help");
    EXPECT_NE(fWindow->FindView("bgview"), nullptr);
    fWindow->Unlock();
    EXPECT_FALSE(Enabled(kStartTest));
    EXPECT_TRUE(Enabled(kSelectAll));
    fResults->Lock();
    EXPECT_TRUE(fResults->IsHidden());
    fResults->Unlock();
}

TEST_F(PulsarionWinTest, EveryChangeOfTheSelectionUpdatesTheEstimateAndTest)
{
    const int32 n = Processors();
    Toggle(kLifeCycle);
    EXPECT_EQ(Text(), Estimate({kLifeCycle}, n));
    EXPECT_TRUE(Enabled(kStartTest));
    Toggle(kStrings);
    EXPECT_EQ(Text(), Estimate({kLifeCycle, kStrings}, n));
    Toggle(kLifeCycle);
    Toggle(kStrings);
    EXPECT_EQ(Text(), "0:00");
    EXPECT_FALSE(Enabled(kStartTest));

    // The Dhrystone's code has no check box but still counts as a change.
    fWindow->Lock();
    // SetValue() sends no message, so without the one below the estimate would still be that of
    // the empty selection.
    fWindow->CheckBox(kMemory)->SetValue(B_CONTROL_ON);
    BMessage dhrystone(2005);
    fWindow->MessageReceived(&dhrystone);
    fWindow->Unlock();
    EXPECT_EQ(Text(), Estimate({kMemory}, n));
    EXPECT_TRUE(Enabled(kStartTest));

    // "All", twice: every box on, Test enabled, the full estimate.
    for (int round = 0; round < 2; round++) {
        fWindow->Lock();
        // SelectAll() has to set the boxes, not flip them: the second round begins with all ten
        // on.
        fWindow->SelectAll();
        for (int32 i = 0; i < kTestCheckBoxes; i++)
            EXPECT_EQ(fWindow->CheckBox(i)->Value(), B_CONTROL_ON) << i;
        EXPECT_EQ(fWindow->CountSelected(), 10);
        fWindow->Unlock();
        EXPECT_EQ(Text(), Estimate({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, n));
        EXPECT_TRUE(Enabled(kStartTest));
    }
}

TEST_F(PulsarionWinTest, ARunDisablesTheControlsAndEndsInTheResultsWindow)
{
    Toggle(kStrings);
    Toggle(kMemory);
    // The window stays locked from the start to the checks: a tiny run may be over by then
    // on a busy machine, but its end is not handled before the window is unlocked.
    fWindow->Lock();
    fWindow->StartTest();
    EXPECT_TRUE(fWindow->IsRunning());
    for (int32 i = 0; i < kTestCheckBoxes; i++)
        EXPECT_FALSE(fWindow->CheckBox(i)->IsEnabled()) << i;
    // A second start while the run is on starts nothing.
    fWindow->StartTest();
    EXPECT_FALSE(Enabled(kStartTest));
    EXPECT_FALSE(Enabled(kSelectAll));
    fWindow->Unlock();
    // StartTest() shows the notice on this thread, so it is counted without waiting; the second
    // start, made during the run, adds none.
    EXPECT_EQ(fWindow->fNotices, 1);

    fWindow->WaitFinished(1);
    EXPECT_EQ(Text(), "") << "the estimate comes back at the next change";
    EXPECT_EQ(Label(), "Estimated Test Time");
    EXPECT_TRUE(Enabled(kStartTest));
    EXPECT_TRUE(Enabled(kSelectAll));
    fWindow->Lock();
    EXPECT_FALSE(fWindow->IsRunning());
    EXPECT_TRUE(fWindow->CheckBox(kStrings)->IsEnabled());
    EXPECT_EQ(fWindow->CheckBox(kStrings)->Value(), B_CONTROL_ON);
    fWindow->Unlock();
    // Strings Copy, Strings Compare and Memory.
    EXPECT_EQ(ResultRows(), 3);
    fResults->Lock();
    EXPECT_FALSE(fResults->IsHidden());
    fResults->Unlock();
    EXPECT_TRUE(AllProcessorsOn());
    {
        std::lock_guard lock(gCursorLock);
        ASSERT_FALSE(gCursors.empty());
        EXPECT_EQ(gCursors.back(), static_cast<const void*>(B_HAND_CURSOR));
    }

    // The notice comes before the first run of a launch only.
    Toggle(kStrings);
    EXPECT_EQ(Text(), Estimate({kMemory}, Processors()));
    StartTest();
    fWindow->WaitFinished(2);
    EXPECT_EQ(fWindow->fNotices, 1);
    // One row, not four: the results of a new run take the place of the last ones.
    EXPECT_EQ(ResultRows(), 1);
}

TEST_F(PulsarionWinTest, TheScreenQuestionComesOnlyWithGraphicsAndAbortStartsNothing)
{
    fWindow->fScreenSuits = false;
    fWindow->fAbort = true;
    Toggle(kGraphics);
    const std::string estimate = Text();
    StartTest();
    EXPECT_EQ(fWindow->fScreenQuestions, 1);
    // The screen question comes before the notice, so an abort leaves the notice for the next run,
    // where it is counted below.
    EXPECT_EQ(fWindow->fNotices, 0);
    EXPECT_EQ(Label(), "Estimated Test Time");
    EXPECT_EQ(Text(), estimate);
    EXPECT_TRUE(Enabled(kStartTest));
    fWindow->Lock();
    EXPECT_FALSE(fWindow->IsRunning());
    EXPECT_FALSE(fWindow->Cursor()->IsRunning());
    fWindow->Unlock();

    // Without Graphics nothing is asked, whatever the screen.
    Toggle(kGraphics);
    Toggle(kMemory);
    // fAbort is still true, so this run would not start if the question were asked.
    StartTest();
    fWindow->WaitFinished(1);
    EXPECT_EQ(fWindow->fScreenQuestions, 1);
    EXPECT_EQ(fWindow->fNotices, 1);
}

TEST_F(PulsarionWinTest, QuittingDuringARunStopsItAndSwitchesTheProcessorsBackOn)
{
    BenchmarkCounts counts = BenchmarkCounts::Tiny();
    // Long enough that the quit surely comes during the pause after the first switch.
    counts.configurationPause = 600000000;
    // The pause is ten minutes in microseconds, so the run can only end early because quitting
    // breaks it off.
    fWindow->GetBenchmark().SetCounts(counts);
    Toggle(kLifeCycle);
    StartTest();
    // Once processor 1 is off, the run is under way and there is something to switch back on.
    while (gProcessorOn[1].load())
        snooze(1000);
    ASSERT_TRUE(fWindow->Lock());
    EXPECT_TRUE(fWindow->IsRunning());
    // Called directly, this does not delete the window, which TearDown() still has to do. The run
    // must be over by the time it returns, as the next line checks without waiting.
    EXPECT_TRUE(fWindow->QuitRequested());
    EXPECT_FALSE(fWindow->IsRunning());
    EXPECT_FALSE(fWindow->Cursor()->IsRunning());
    fWindow->Unlock();
    EXPECT_TRUE(AllProcessorsOn());
    // The stopped run is not shown, and its scratch files are gone.
    EXPECT_EQ(ResultRows(), 0);
    DIR* folder = opendir(fScratch.Path().c_str());
    ASSERT_NE(folder, nullptr);
    std::vector<std::string> left;
    while (dirent* entry = readdir(folder))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
            left.push_back(entry->d_name);
    closedir(folder);
    // gtest evaluates the streamed part only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(left.empty()) << left.front();
}

TEST(TestCounts, TinyAndAPauseAndNothingElse)
{
    Benchmark benchmark;
    // Tiny() brings a pause of 0, which the second part replaces with 250.
    ApplyTestCounts(benchmark, "tiny,pause=250");
    EXPECT_EQ(benchmark.Counts().stringIterations, BenchmarkCounts::Tiny().stringIterations);
    EXPECT_EQ(benchmark.Counts().configurationPause, 250);
    // No value, a negative one, trailing letters and an unknown word: each part is passed over and
    // the pause stays at 250.
    ApplyTestCounts(benchmark, "pause=,pause=-4,pause=3x,huge");
    EXPECT_EQ(benchmark.Counts().configurationPause, 250);
}
