// The about-system window on the headless display, built from a hand-made machine: its
// ten lines, what a host name or version that cannot be read leaves, lines that widen the
// window, and the message it posts when it closes.
#include "sysinfo/AboutSysWindow.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Looper.h"
#include "kits/interface/GraphicsDefs.h"
#include "kits/interface/StringView.h"
#include "kits/interface/Tab.h"
#include "kits/interface/TabView.h"
#include "kits/interface/WindowTestSupport.h"
#include "support/FakeMachine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <tuple>

namespace {

// Lets a test look a line up by name. A map loses the order and any repeated name, so the order
// and the number of lines have to be checked on the vector itself.
std::map<std::string, std::string> Texts(const std::vector<AboutSysWindow::Line>& lines)
{
    std::map<std::string, std::string> texts;
    for (const AboutSysWindow::Line& line : lines)
        texts[line.name] = static_cast<const char*>(line.text);
    return texts;
}

// Lines builds the texts from plain values and needs no window, so the wording can be checked here
// without a display.
TEST(AboutSysWindow, TheTenLinesOfAMachine)
{
    LibSysInfo info = fake::MachineWithScreen(2);
    std::vector<AboutSysWindow::Line> lines =
        AboutSysWindow::Lines(info, "bench-host", "Debian GNU/Linux 12 (bookworm), Linux 6.1.0");
    const char* const kOrder[] = {
        "hostname", "color_bits",   "screen_size",     "nbr_cpu",      "cpu_type",
        "platform", "cpu_revision", "cpu_clock_speed", "kernel_built", "kernel_version"};
    // This has to stop the test on a mismatch, because the loop below uses the number of lines to
    // index the ten names.
    ASSERT_EQ(10u, lines.size());
    for (size_t i = 0; i < lines.size(); i++)
        EXPECT_STREQ(kOrder[i], lines[i].name) << "filled in this order";
    std::map<std::string, std::string> texts = Texts(lines);
    EXPECT_EQ("Host Name : bench-host", texts["hostname"]);
    EXPECT_EQ("Platform : AT Clone", texts["platform"]);
    EXPECT_EQ("OS Built : Nov  5 2024, 12:00:00", texts["kernel_built"]);
    EXPECT_EQ("OS Version : Debian GNU/Linux 12 (bookworm), Linux 6.1.0", texts["kernel_version"]);
    EXPECT_EQ("Color : 32 bit color", texts["color_bits"]);
    // The frame's right and bottom edges, 1023 and 767, are themselves part of the screen, so each
    // size is one more than the edge.
    EXPECT_EQ("Size : 1024 x 768", texts["screen_size"]);
    EXPECT_EQ("Quantity : 2", texts["nbr_cpu"]);
    EXPECT_EQ("Type : Intel Pentium", texts["cpu_type"]);
    EXPECT_EQ("Revision : 3", texts["cpu_revision"]);
    EXPECT_EQ("Clock Speed : 200 MHz", texts["cpu_clock_speed"]);
}

// Facts that cannot be read are treated in two ways: a missing host name leaves no text at all,
// while an empty version keeps its label.
TEST(AboutSysWindow, AnEightBitScreenAndFactsThatCannotBeRead)
{
    LibSysInfo info(fake::MachineInfo(1), B_CMAP8, fake::kScreenFrame);
    std::map<std::string, std::string> texts = Texts(AboutSysWindow::Lines(info, nullptr, ""));
    EXPECT_EQ("Color : 8 bit color", texts["color_bits"]);
    EXPECT_EQ("Size : 1024 x 768", texts["screen_size"]);
    // Indexing the map gives an empty string for an absent name too, so this holds whether the
    // line is left out or is blank.
    EXPECT_EQ("", texts["hostname"]) << "no name, no line";
    EXPECT_EQ("OS Version : ", texts["kernel_version"]) << "the label and separator only";
}

// A looper that counts the window's closing messages.
class Target : public BLooper {
public:
    Target() : BLooper("about target") {}
    // Runs on the looper's own thread. Messages other than the closing one go on to the base
    // class, which handles the looper's standard ones.
    void MessageReceived(BMessage* message) override
    {
        if (message->what == kAboutSysClosed)
            fClosed++;
        else
            BLooper::MessageReceived(message);
    }
    // Raised on the looper's thread and read by the test's loop without a lock, hence atomic.
    std::atomic<int> fClosed{0};
};

// Closes the window at the end of a test, also when a failed assertion leaves the test early.
struct Window {
    AboutSysWindow* window;
    ~Window()
    {
        // Quit must be called with the window locked, and it destroys the window. That is why
        // nothing here deletes or unlocks it, and why the pointer is of no use afterwards.
        if (window->Lock())
            window->Quit();
    }
    // The line of that name on tab index, whether or not the tab is shown.
    BStringView* LineOn(int index, const char* name)
    {
        auto* tabs = dynamic_cast<BTabView*>(window->FindView("tab_view"));
        if (tabs == nullptr || tabs->TabAt(index) == nullptr)
            return nullptr;
        // The search starts at the tab's own view. A tab view attaches only the selected tab's
        // view to the window, so a search from the window would miss lines on the other tabs.
        return dynamic_cast<BStringView*>(tabs->TabAt(index)->View()->FindView(name));
    }
};

// Looks at the built window without running its message loop. The lock is held throughout because
// views may only be used while their window is locked.
TEST(AboutSysWindow, TheWindowHoldsTheLinesOnTheirTabsAndFirstShowsMachine)
{
    LibSysInfo info = fake::MachineWithScreen(4);
    // There is no target to tell, so this window closes without posting its message to anyone.
    Window w{new AboutSysWindow(nullptr, info, "bench-host", "Linux 6.1")};
    ASSERT_TRUE(w.window->Lock());
    EXPECT_STREQ("AboutSysWindow", w.window->Name());
    EXPECT_STREQ("About This System", w.window->Title());
    EXPECT_EQ(BRect(0, 0, 330, 80), w.window->Bounds()) << "short lines keep the usual size";
    auto* tabs = dynamic_cast<BTabView*>(w.window->FindView("tab_view"));
    ASSERT_NE(nullptr, tabs);
    ASSERT_EQ(3, tabs->CountTabs());
    EXPECT_STREQ("Machine", tabs->TabAt(0)->Label());
    EXPECT_STREQ("Screen", tabs->TabAt(1)->Label());
    EXPECT_STREQ("CPU", tabs->TabAt(2)->Label());
    EXPECT_EQ(0, tabs->Selection());
    EXPECT_STREQ("machine_view", tabs->TabAt(0)->View()->Name());
    EXPECT_STREQ("monitor_view", tabs->TabAt(1)->View()->Name());
    EXPECT_STREQ("advanced_view", tabs->TabAt(2)->View()->Name());

    struct Case {
        int tab;
        const char* name;
        const char* text;
    };
    const Case kCases[] = {
        {0, "hostname", "Host Name : bench-host"},
        {0, "kernel_version", "OS Version : Linux 6.1"},
        {1, "color_bits", "Color : 32 bit color"},
        {1, "screen_size", "Size : 1024 x 768"},
        {2, "nbr_cpu", "Quantity : 4"},
        {2, "cpu_clock_speed", "Clock Speed : 200 MHz"},
    };
    for (const Case& c : kCases) {
        // Tabs 1 and 2 are not selected, yet their lines must already exist with their texts
        // filled in.
        BStringView* line = w.LineOn(c.tab, c.name);
        ASSERT_NE(nullptr, line) << c.name;
        EXPECT_STREQ(c.text, line->Text());
    }
    // The usual places, each line as wide as its text.
    for (const auto& [name, left, top] : {std::tuple{"hostname", 5, 5},
                                          {"platform", 5, 25},
                                          {"kernel_built", 150, 5},
                                          {"kernel_version", 150, 25}}) {
        BRect frame = w.LineOn(0, name)->Frame();
        EXPECT_EQ(BPoint(left, top), frame.LeftTop()) << name;
        EXPECT_EQ(14, frame.Height()) << name;
        // A frame's width is right minus left, one less than the pixels it covers: a line from 5
        // to 104 has width 99 and room for 100. The 1 added here makes up for that.
        EXPECT_GE(frame.Width() + 1, w.LineOn(0, name)->StringWidth(w.LineOn(0, name)->Text()));
    }
    w.window->Unlock();
}

// The widths are compared with what the font measures, not with fixed numbers, so the test holds
// for whatever font the display uses.
TEST(AboutSysWindow, LongTextsWidenTheirLinesAndTheWindowShowsThemWhole)
{
    LibSysInfo info = fake::MachineWithScreen(2);
    std::string longHost(60, 'h');
    std::string version = "Debian GNU/Linux 12 (bookworm), Linux 6.18.2-1-amd64-with-a-long-tail";
    Window w{new AboutSysWindow(nullptr, info, longHost.c_str(), version.c_str())};
    ASSERT_TRUE(w.window->Lock());
    BStringView* host = w.LineOn(0, "hostname");
    BStringView* os = w.LineOn(0, "kernel_version");
    ASSERT_NE(nullptr, host);
    ASSERT_NE(nullptr, os);
    float hostWidth = host->StringWidth(host->Text());
    float osWidth = os->StringWidth(os->Text());
    EXPECT_GE(host->Frame().Width() + 1, hostWidth);
    EXPECT_GE(os->Frame().Width() + 1, osWidth);
    // The second column usually starts at 150. A host name of 60 letters reaches beyond that, so
    // the column has to move to the right.
    EXPECT_GT(os->Frame().left, host->Frame().right) << "the columns do not overlap";
    // The line lies inside its tab, and the tab view inside the window.
    BView* page = os->Parent();
    EXPECT_LE(os->Frame().right, page->Bounds().right);
    // The page and the window each count from their own corner, so both right edges are turned
    // into screen coordinates before they are compared.
    EXPECT_LE(page->ConvertToScreen(page->Bounds()).right,
              w.window->ConvertToScreen(w.window->Bounds()).right);
    EXPECT_GT(w.window->Bounds().Width(), 330);
    w.window->Unlock();
}

// Here both loopers run on threads of their own, so the closing message travels the whole way from
// the window to its target.
TEST(AboutSysWindow, ClosingTellsTheTargetAndAgrees)
{
    auto* target = new Target;
    target->Run();
    auto* window = new AboutSysWindow(target, fake::Machine(), "h", "v");
    window->Run();
    // Posting lets the window's thread handle the request as it would a user's click. A window
    // that agrees to quit destroys itself, so the pointer is not used again.
    window->PostMessage(B_QUIT_REQUESTED);
    // Waits in steps of 2 milliseconds without a limit of its own; a message that never came would
    // show as a hanging test.
    while (target->fClosed.load() == 0)
        snooze(2000);
    EXPECT_EQ(1, target->fClosed.load());
    // The target goes last, since the window posts to it while closing. As with the window, Quit
    // needs the lock and frees the object.
    if (target->Lock())
        target->Quit();
}

} // namespace
