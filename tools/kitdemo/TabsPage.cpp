/*
 * Builds a tab view of three simple pages and logs each change of tab. The logging sits in an
 * override of Select, so the page needs no message handling of its own. Report adds the screen
 * frame of each tab to what the base class reports.
 */
#include "TabsPage.h"

#include "DemoLog.h"

#include "kits/interface/StringView.h"
#include "kits/interface/TabView.h"

#include <string>

namespace {

class LoggingTabs final : public BTabView {
public:
    explicit LoggingTabs(BRect frame)
        : BTabView(frame, "inner", B_WIDTH_FROM_WIDEST, B_FOLLOW_LEFT | B_FOLLOW_TOP)
    {
    }
    // Logs only when the selection really changed, so choosing the front tab again is silent, as
    // is any selecting done before the view is in a window.
    void Select(int32 index) override
    {
        int32 before = Selection();
        BTabView::Select(index);
        if (Window() != nullptr && Selection() != before)
            Log("tab %d %s", int(index), TabAt(index)->Label());
    }
};

} // namespace

TabsPage::TabsPage(BRect frame) : DemoPage(frame, "Tabs")
{
    fTabs = new LoggingTabs(BRect(12, 12, 412, 212));
    struct Page {
        const char* label;
        const char* line;
    };
    const Page kPages[] = {{"Machine", "Host name: kitdemo"},
                           {"Screen", "Resolution: 1024 x 768"},
                           {"CPU", "Processors: as many as there are"}};
    // Leaves 5 pixels on each side and takes the tab strip's height off the bottom, since the
    // pages sit below the tabs.
    BRect content = fTabs->Bounds().InsetByCopy(5, 5);
    content.bottom -= fTabs->TabHeight();
    for (const Page& page : kPages) {
        auto* view = new BView(content, page.label, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
        view->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
        view->AddChild(new BStringView(BRect(10, 10, 300, 24), "line", page.line));
        auto* tab = new BTab();
        fTabs->AddTab(view, tab);
        tab->SetLabel(page.label);
    }
    AddChild(fTabs);
    Reports("inner");
}

void TabsPage::Report()
{
    DemoPage::Report();
    for (int32 i = 0; i < fTabs->CountTabs(); i++) {
        // The names are made from the labels, for example "tab-inner-CPU", so changing a label
        // changes the reported name too.
        std::string name = std::string("tab-inner-") + fTabs->TabAt(i)->Label();
        LogFrame(name.c_str(), fTabs->ConvertToScreen(fTabs->TabFrame(i)));
    }
}
