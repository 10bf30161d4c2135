/*
 * Builds a list of forty rows and a small outline, and logs their scrolling, selection and
 * expanding. Two local subclasses log from inside the list classes' own hooks, while a selection
 * comes back as a message to the page, which becomes the list's target on attaching. One vector
 * owns the items of both views, which are only lent pointers to them.
 */
#include "ListsPage.h"

#include "DemoLog.h"

#include "kits/app/Message.h"
#include "kits/interface/ListView.h"
#include "kits/interface/OutlineListView.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/StringItem.h"

#include <string>

namespace {

constexpr uint32 kSelected = 'lsel';

class LoggingList final : public BListView {
public:
    explicit LoggingList(BRect frame) : BListView(frame, "list") {}

    // Compares with the position before the move, so a scroll to the place already shown logs
    // nothing.
    void ScrollTo(BPoint where) override
    {
        bool moved = where != Bounds().LeftTop();
        BListView::ScrollTo(where);
        if (moved)
            Log("list scroll %.0f", where.y);
    }
};

class LoggingOutline final : public BOutlineListView {
public:
    explicit LoggingOutline(BRect frame) : BOutlineListView(frame, "outline") {}

protected:
    // The state is read before and after the base call, so only a real change is logged. Without a
    // window nothing is logged, which keeps the constructor's own collapsing out of the log. The
    // cast holds because each item added to the outline is a BStringItem.
    void ExpandOrCollapse(BListItem* item, bool expand) override
    {
        bool was = item->IsExpanded();
        BOutlineListView::ExpandOrCollapse(item, expand);
        if (Window() != nullptr && was != item->IsExpanded())
            Log("outline %s %s", expand ? "expanded" : "collapsed",
                static_cast<BStringItem*>(item)->Text());
    }
};

} // namespace

ListsPage::ListsPage(BRect frame) : DemoPage(frame, "Lists")
{
    fList = new LoggingList(BRect(12, 12, 200, 250));
    for (int32 i = 0; i < 40; i++) {
        // Growing the vector moves the owning pointers, not the items, so the plain pointers held
        // by the lists stay good.
        fItems.push_back(std::make_unique<BStringItem>(("Row " + std::to_string(i)).c_str()));
        fList->AddItem(fItems.back().get());
    }
    fList->SetSelectionMessage(new BMessage(kSelected));
    AddChild(new BScrollView("list_scroll", fList, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));

    fOutline = new LoggingOutline(BRect(240, 12, 440, 250));
    // Makes an item owned by fItems and puts it at the top level, or under super if one is given.
    // It returns the item so that later ones can go under it, as "Read" goes under "Input/Output".
    auto add = [&](const char* text, BListItem* super) {
        fItems.push_back(std::make_unique<BStringItem>(text));
        BListItem* item = fItems.back().get();
        if (super == nullptr)
            fOutline->AddItem(item);
        else
            fOutline->AddUnder(item, super);
        return item;
    };
    BListItem* processors = add("Processors", nullptr);
    add("Graphics", processors);
    add("Strings", processors);
    BListItem* disk = add("Disk", nullptr);
    add("LifeCycle", disk);
    BListItem* io = add("Input/Output", disk);
    add("Read", io);
    add("Write", io);
    // With both top items collapsed, two rows show at the start, "Processors" and "Disk".
    fOutline->Collapse(processors);
    fOutline->Collapse(disk);
    AddChild(
        new BScrollView("outline_scroll", fOutline, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
    Reports("list");
    Reports("outline");
}

// fItems is destroyed right after this body, but the lists are child views that go later, with the
// base class; lists still full by then would hold pointers to deleted items.
ListsPage::~ListsPage()
{
    // The items go after the lists have let them go.
    fList->MakeEmpty();
    fOutline->MakeEmpty();
}

void ListsPage::AttachedToWindow()
{
    fList->SetTarget(this);
}

void ListsPage::Report()
{
    DemoPage::Report();
    BScrollBar* bar = fList->ScrollBar(B_VERTICAL);
    LogFrame("list_bar", bar->ConvertToScreen(bar->Bounds()));
    // CountItems() leaves out rows hidden under a collapsed item, so the row numbers here change
    // as the outline is opened and closed.
    for (int32 i = 0; i < fOutline->CountItems(); i++) {
        std::string name = std::string("outline-row-") + std::to_string(i);
        LogFrame(name.c_str(), fOutline->ConvertToScreen(fOutline->ItemFrame(i)));
    }
}

void ListsPage::MessageReceived(BMessage* message)
{
    if (message->what == kSelected) {
        // Rows count from 0 in the order they were added, so choosing "Row 7" logs "list selected
        // 7".
        int32 index = -1;
        message->FindInt32("index", &index);
        Log("list selected %d", int(index));
        return;
    }
    DemoPage::MessageReceived(message);
}
