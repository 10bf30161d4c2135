/*
 * Builds a window of text lines on three tabs from one set of system facts. Both constructors end
 * in Build, which asks Lines for the texts and their places, measures them, widens the window
 * where needed and only then creates the views. Lines touches no window state, so the texts can be
 * had without opening a window. The tab numbers, the name and label tables and the page array
 * share one order. On closing, the window posts a message to its target, if it has one.
 */
#include "sysinfo/AboutSysWindow.h"

#include "interface/LibGeometry.h"
#include "interface/LibTabView.h"
#include "kits/app/Looper.h"
#include "kits/interface/Font.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/StringView.h"
#include "kits/interface/Tab.h"
#include "sysinfo/LibSysInfo.h"

#include <algorithm>
#include <unistd.h>

namespace {

// These values index kTabViews, kTabLabels and the pages array in Build, so a new or moved tab
// must change in all of them, along with the loops that count to 3.
enum { kMachineTab = 0, kScreenTab, kCpuTab };

const char* const kTabViews[] = {"machine_view", "monitor_view", "advanced_view"};
const char* const kTabLabels[] = {"Machine", "Screen", "CPU"};

// The lines' columns: a line is as wide as its text needs, and the right column moves over
// when the left one needs more room than it has.
constexpr float kLeftColumn = 5;
// This is a minimum and also the mark of a right-column line: Build moves such lines further right
// when the left texts are too wide.
constexpr float kRightColumn = 150;
constexpr float kLineHeight = 15;
constexpr float kTextRoom = 4;
// Between the window's edge and a tab's lines: the tab view's inset, its box and the
// content rectangle's inset.
constexpr float kFrameRoom = 2 + 1 + 5;

// The spare room is included here, so column widths summed from this need no further gap between
// the columns.
float TextWidth(const LibString& text)
{
    return BFont(be_plain_font).StringWidth(text) + kTextRoom;
}

} // namespace

std::vector<AboutSysWindow::Line> AboutSysWindow::Lines(const LibSysInfo& info,
                                                        const char* hostName, const char* osVersion)
{
    std::vector<Line> lines;
    // The returned reference points into the vector and is good only until the next add, whose
    // push_back may move the elements. Each text is therefore filled before another line is added.
    auto add = [&lines](const char* name, int tab, float left, float top) -> LibString& {
        lines.push_back({name, tab, left, top, LibString()});
        return lines.back().text;
    };
    LibString& host = add("hostname", kMachineTab, kLeftColumn, 5);
    // Without a host name the line stays in the list with an empty text, so the number and order
    // of lines do not depend on the machine.
    if (hostName != nullptr)
        host.Formatted("%s : %s", "Host Name", hostName);
    add("color_bits", kScreenTab, kLeftColumn, 5)
        .Formatted("%s : %s", "Color", info.ScreenDepthStr());
    add("screen_size", kScreenTab, kRightColumn, 5)
        .Formatted("%s : %d x %d", "Size", int(info.ScreenWidth()), int(info.ScreenHeight()));
    add("nbr_cpu", kCpuTab, kLeftColumn, 5).Formatted("%s : %d", "Quantity", int(info.CpuCount()));
    add("cpu_type", kCpuTab, kLeftColumn, 25).Formatted("%s : %s", "Type", info.CpuType());
    add("platform", kMachineTab, kLeftColumn, 25).Formatted("%s : %s", "Platform", info.Platform());
    add("cpu_revision", kCpuTab, kRightColumn, 5)
        .Formatted("%s : %d", "Revision", int(info.CpuRevision()));
    add("cpu_clock_speed", kCpuTab, kRightColumn, 25)
        .Formatted("%s : %d MHz", "Clock Speed", int(info.CpuClock()));
    add("kernel_built", kMachineTab, kRightColumn, 5)
        .Formatted("%s : %s", "OS Built", info.KernelBuild());
    add("kernel_version", kMachineTab, kRightColumn, 25)
        .Formatted("%s : %s", "OS Version", osVersion != nullptr ? osVersion : "");
    return lines;
}

AboutSysWindow::AboutSysWindow(BLooper* target)
    : LibWindow(LibFitInScreen(LibRect(100, 50, 330, 80)), "AboutSysWindow", B_TITLED_WINDOW_LOOK,
                B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE, B_CURRENT_WORKSPACE),
      fTarget(target)
{
    LibSysInfo info;
    // gethostname answers 0 on success; the name may lack its terminator when cut short.
    char host[1024];
    bool named = gethostname(host, sizeof(host)) == 0;
    host[sizeof(host) - 1] = '\0';
    LibString version;
    LibGetOSVersion(version);
    // A null name tells Lines that the call failed; the contents of host are not used then.
    Build(info, named ? host : nullptr, version);
}

AboutSysWindow::AboutSysWindow(BLooper* target, const LibSysInfo& info, const char* hostName,
                               const char* osVersion)
    : LibWindow(LibFitInScreen(LibRect(100, 50, 330, 80)), "AboutSysWindow", B_TITLED_WINDOW_LOOK,
                B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE, B_CURRENT_WORKSPACE),
      fTarget(target)
{
    Build(info, hostName, osVersion);
}

AboutSysWindow::~AboutSysWindow() = default;

void AboutSysWindow::Build(const LibSysInfo& info, const char* hostName, const char* osVersion)
{
    SetTitle("About This System");
    std::vector<Line> lines = Lines(info, hostName, osVersion);

    // Whole lines: the left column as wide as its widest text, the right one after it.
    float leftWidth = kRightColumn - kLeftColumn;
    float rightWidth = 0;
    for (const Line& line : lines) {
        float width = TextWidth(line.text);
        // Comparing floats exactly works here because Lines copies left from this very constant
        // and nothing computes with it in between.
        if (line.left == kLeftColumn)
            leftWidth = std::max(leftWidth, width);
        else
            rightWidth = std::max(rightWidth, width);
    }
    // With a widest left text of 200 the right column starts at 5 + 200 = 205; with one of 100,
    // leftWidth keeps its starting 145 and the column stays at 150.
    float rightColumn = std::max(kRightColumn, kLeftColumn + leftWidth);
    float needed = rightColumn + rightWidth + 2 * kFrameRoom;
    // A rectangle's width is one less than the pixels it covers, hence the + 1 and - 1: columns of
    // 205 and 160 need 205 + 160 + 16 = 381 pixels, so the window is resized to 380. It only ever
    // grows here, and it must do so before the views below take their sizes from Bounds().
    if (needed > Bounds().Width() + 1)
        ResizeTo(needed - 1, Bounds().Height());
    // The wider frame may reach past the screen's edge, so the position is fitted again after
    // resizing.
    MoveTo(LibFitInScreen(Frame()).LeftTop());

    auto* background = new BView(Bounds(), "view", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    AddChild(background);

    auto* tabs = new LibTabView(Bounds().InsetByCopy(2, 2), "tab_view", B_WIDTH_FROM_WIDEST,
                                B_FOLLOW_LEFT | B_FOLLOW_TOP);
    tabs->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    background->AddChild(tabs);

    BRect content = tabs->Bounds().InsetByCopy(5, 5);
    content.bottom -= tabs->TabHeight();
    BView* pages[3];
    for (int i = 0; i < 3; i++) {
        pages[i] = new BView(content, kTabViews[i], B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
        pages[i]->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    }
    for (const Line& line : lines) {
        float left = line.left == kLeftColumn ? kLeftColumn : rightColumn;
        float width = line.left == kLeftColumn ? leftWidth : rightWidth;
        // Right-column lines use the moved column rather than their own left. The - 1 is for
        // inclusive edges: a line with top 5 covers rows 5 to 19, clear of the next one at 25.
        auto* view =
            new BStringView(BRect(left, line.top, left + width - 1, line.top + kLineHeight - 1),
                            line.name, line.text, B_FOLLOW_LEFT | B_FOLLOW_TOP);
        pages[line.tab]->AddChild(view);
    }
    for (int i = 0; i < 3; i++) {
        auto* tab = new BTab();
        tabs->AddTab(pages[i], tab);
        tab->SetLabel(kTabLabels[i]);
    }
    tabs->Select(0);
}

// The target is not owned and may be null, in which case nobody is told. Returning true lets the
// window close in either case.
bool AboutSysWindow::QuitRequested()
{
    // Posted, never sent: closing does not wait for the application.
    if (fTarget != nullptr)
        fTarget->PostMessage(kAboutSysClosed);
    return true;
}
