// List views: the selection and its messages, items added and removed, the mouse and the
// keyboard, and outline lists with collapsed items and their indexes.
#include "kits/interface/ListView.h"
#include "kits/interface/Button.h"
#include "kits/interface/OutlineListView.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/StringItem.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using test::RecordingWindow;
using test::Shown;

// Two distinct codes let a test count selection changes and invocations separately, although both
// messages arrive at the same recording window.
constexpr uint32 kSelected = 'sel ';
constexpr uint32 kInvoked = 'inv ';

// Reads the "index" entries one by one until FindInt32 reports no more. A message without any
// gives an empty vector, which is what the tests expect when a change leaves nothing selected.
std::vector<int32> Indexes(const BMessage& message)
{
    std::vector<int32> out;
    int32 index;
    for (int32 i = 0; message.FindInt32("index", i, &index) == B_OK; i++)
        out.push_back(index);
    return out;
}

// Asks for the first, second and later selected index until CurrentSelection answers with a
// negative number, so an empty selection gives an empty vector. Callers hold the window's lock
// while it runs.
std::vector<int32> Selection(BListView* list)
{
    std::vector<int32> out;
    for (int32 i = 0; list->CurrentSelection(i) >= 0; i++)
        out.push_back(list->CurrentSelection(i));
    return out;
}

// A window with a list of `count` string items inside a scroll view.
struct ListWindow {
    RecordingWindow* window;
    BListView* list;
    // The items belong to this vector, and the list is handed plain pointers to them. Tests
    // declare their Shown object after the ListWindow, so it is destroyed first, while the items
    // still exist.
    std::vector<std::unique_ptr<BStringItem>> items;

    explicit ListWindow(list_view_type type, int32 count = 10)
    {
        window = new RecordingWindow(BRect(20, 20, 219, 219));
        list = new BListView(BRect(10, 10, 160, 160), "list", type);
        list->SetSelectionMessage(new BMessage(kSelected));
        list->SetInvocationMessage(new BMessage(kInvoked));
        for (int32 i = 0; i < count; i++) {
            items.push_back(std::make_unique<BStringItem>(("Item " + std::to_string(i)).c_str()));
            list->AddItem(items.back().get());
        }
        window->AddChild(
            new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
    }

    // A row's centre in window coordinates.
    BPoint Row(int32 index)
    {
        // The item's frame is in the list's coordinates, so it goes through screen coordinates to
        // the window's, which also allows for the scroll view and how far the list has scrolled.
        // The point lies 40 pixels in from the row's left edge and halfway down, rounded down to a
        // whole pixel: a row from 30 to 45 gives 37.
        BPoint p;
        if (window->Lock()) {
            BRect r = list->ConvertToScreen(list->ItemFrame(index));
            p = window->ConvertFromScreen(BPoint(40 + r.left, std::floor((r.top + r.bottom) / 2)));
            window->Unlock();
        }
        return p;
    }

    // Row takes and releases the window's lock before the click is sent. The helper needs its
    // test:: prefix because this member has the same name.
    void Click(int32 index, uint32 modifiers = 0) { test::Click(window, Row(index), modifiers); }

    std::vector<int32> Shown()
    {
        // Settling comes before locking. A window handles its messages in its own thread and under
        // its own lock, so input still waiting could not be handled while this thread held that
        // lock.
        display::Settle(window);
        std::vector<int32> out;
        if (window->Lock()) {
            out = Selection(list);
            window->Unlock();
        }
        return out;
    }
};

TEST(ListView, EverySelectionChangeSendsTheSelectedIndexes)
{
    struct Case {
        const char* what;
        void (*act)(BListView*);
        std::vector<int32> single;   // the selection after it in a single-selection list
        std::vector<int32> multiple; // and in a multiple-selection list
    };
    // The steps build on each other, so their order matters. Select(3, 1) gives its range
    // backwards and still covers 1 to 3; a single-selection list keeps just the range's higher
    // end, 3 here and 8 for 7-8. Deselecting 2 changes nothing in the single list, where 8 is
    // selected by then. Index 42 is past the ten items and leaves the selection as it was, even
    // without extending.
    const Case kCases[] = {
        {"select 2", [](BListView* l) { l->Select(2); }, {2}, {2}},
        {"extend to 5", [](BListView* l) { l->Select(5, true); }, {5}, {2, 5}},
        {"range 1-3", [](BListView* l) { l->Select(3, 1); }, {3}, {1, 2, 3}},
        {"range 7-8 extending", [](BListView* l) { l->Select(7, 8, true); }, {8}, {1, 2, 3, 7, 8}},
        {"deselect 2", [](BListView* l) { l->Deselect(2); }, {8}, {1, 3, 7, 8}},
        {"deselect all but 3-7", [](BListView* l) { l->DeselectExcept(3, 7); }, {}, {3, 7}},
        {"select beyond the end", [](BListView* l) { l->Select(42); }, {}, {3, 7}},
        {"deselect all", [](BListView* l) { l->DeselectAll(); }, {}, {}},
        {"deselect all again", [](BListView* l) { l->DeselectAll(); }, {}, {}},
    };
    for (list_view_type type : {B_SINGLE_SELECTION_LIST, B_MULTIPLE_SELECTION_LIST}) {
        ListWindow w(type);
        Shown shown(w.window);
        // A running total, compared with every selection message the window has received so far.
        // By the end it is 5 for the single-selection list and 7 for the multiple one, as the
        // steps that leave the selection alone add nothing.
        size_t messages = 0;
        std::vector<int32> before;
        for (const Case& c : kCases) {
            ASSERT_TRUE(w.window->Lock());
            c.act(w.list);
            std::vector<int32> now = Selection(w.list);
            w.window->Unlock();
            const std::vector<int32>& expected =
                type == B_SINGLE_SELECTION_LIST ? c.single : c.multiple;
            EXPECT_EQ(expected, now) << c.what;
            display::Settle(w.window);
            auto sent = w.window->Received(kSelected);
            // A message for each change, none without one.
            if (now != before)
                messages++;
            // This has to stop the test on a mismatch: after a change the total is at least one,
            // so passing here guarantees that sent.back() below has a message to read.
            ASSERT_EQ(messages, sent.size()) << c.what;
            if (now != before) {
                EXPECT_EQ(now, Indexes(sent.back())) << c.what;
            }
            before = now;
        }
    }
}

TEST(ListView, ItemsComeAndGoAndTheSelectionFollowsThem)
{
    ListWindow w(B_SINGLE_SELECTION_LIST, 3);
    Shown shown(w.window);
    ASSERT_TRUE(w.window->Lock());
    BListView* list = w.list;
    list->Select(1);
    // These two are declared after shown and so are destroyed before it. The first is taken out of
    // the list again further down, and the second is refused, so the list is left with no pointer
    // to either.
    BStringItem first("New first"), beyond("Beyond");
    ASSERT_TRUE(list->AddItem(&first, 0));
    // The list has four items at this point, so index 9 is past the end and the item is refused
    // rather than appended.
    EXPECT_FALSE(list->AddItem(&beyond, 9));
    EXPECT_FALSE(list->AddItem(&first)) << "an item is in a list once";
    EXPECT_EQ(4, list->CountItems());
    EXPECT_EQ(2, list->CurrentSelection()) << "the selected item moved down";
    EXPECT_EQ(&first, list->ItemAt(0));
    EXPECT_EQ(1, list->IndexOf(w.items[0].get()));
    // Rows stack without gaps, and a point finds its row.
    for (int32 i = 1; i < list->CountItems(); i++) {
        EXPECT_EQ(list->ItemFrame(i - 1).bottom + 1, list->ItemFrame(i).top);
        BRect r = list->ItemFrame(i);
        EXPECT_EQ(i, list->IndexOf(BPoint(5, (r.top + r.bottom) / 2)));
    }
    // One pixel below the last row, index 3, there is no item to find.
    EXPECT_EQ(-1, list->IndexOf(BPoint(5, list->ItemFrame(3).bottom + 1)));
    EXPECT_GT(list->ItemAt(0)->Height(), be_plain_font->Size()) << "Update sized the item";

    // Removing the selected item empties the selection and says so.
    EXPECT_EQ(w.items[1].get(), list->RemoveItem(2));
    EXPECT_EQ(-1, list->CurrentSelection());
    // Removing an item by index hands it back without deleting it, so it can still be asked about
    // its state. Index 2 was "Item 1", since "New first" had pushed the original items down by
    // one.
    EXPECT_FALSE(w.items[1]->IsSelected());
    EXPECT_TRUE(list->RemoveItem(&first));
    EXPECT_EQ(nullptr, list->RemoveItem(7));
    EXPECT_EQ(2, list->CountItems());
    w.window->Unlock();
    display::Settle(w.window);
    // One message for selecting row 1 and one for removing the selected item. The insertion that
    // moved the selection from 1 to 2 sent none, nor did removing the unselected first item.
    EXPECT_EQ(2u, w.window->Received(kSelected).size());
}

TEST(ListView, TheMouseAndTheKeyboardSelectAndInvoke)
{
    // Thirty rows are more than the 151-pixel-high list can show, which the scrolling check
    // further down depends on.
    ListWindow w(B_MULTIPLE_SELECTION_LIST, 30);
    Shown shown(w.window);
    char up[2] = {char(B_UP_ARROW), 0}, down[2] = {char(B_DOWN_ARROW), 0};
    char home[2] = {char(B_HOME), 0}, end[2] = {char(B_END), 0};
    char enter[2] = {char(B_ENTER), 0};

    w.Click(3);
    EXPECT_EQ(std::vector<int32>{3}, w.Shown());
    ASSERT_TRUE(w.window->Lock());
    EXPECT_TRUE(w.list->IsFocus()) << "a click gives the list the keyboard";
    w.window->Unlock();
    // Shift extends from the row clicked before, 3, through 5. The Command click then takes row 4
    // out and leaves the others, and a plain click replaces the whole selection.
    w.Click(5, B_SHIFT_KEY);
    EXPECT_EQ((std::vector<int32>{3, 4, 5}), w.Shown());
    w.Click(4, B_COMMAND_KEY);
    EXPECT_EQ((std::vector<int32>{3, 5}), w.Shown());
    w.Click(8);
    EXPECT_EQ(std::vector<int32>{8}, w.Shown());

    struct Case {
        const char* key;
        uint32 modifiers;
        std::vector<int32> selection;
    };
    // Each key starts from the selection the one before it left, beginning with row 8. Up without
    // Shift moves from 11, the row reached last, so {9, 10, 11} becomes {10}. Up at row 0 stays
    // there, and Shift+End then extends from 0 through 29.
    const Case kCases[] = {
        {down, 0, {9}},
        {down, B_SHIFT_KEY, {9, 10}},
        {down, B_SHIFT_KEY, {9, 10, 11}},
        {up, 0, {10}},
        {home, 0, {0}},
        {up, 0, {0}},
        {end, B_SHIFT_KEY, {}}, // filled in below: everything
    };
    for (const Case& c : kCases) {
        test::Key(w.window, c.key, 0, c.modifiers);
        std::vector<int32> expected = c.selection;
        // Compares pointers, not text, which works because the table holds the address of this
        // same array.
        if (c.key == end)
            for (int32 i = 0; i < 30; i++)
                expected.push_back(i);
        EXPECT_EQ(expected, w.Shown());
    }
    // The end of a long list scrolls into view.
    ASSERT_TRUE(w.window->Lock());
    BRect last = w.list->ItemFrame(29);
    EXPECT_TRUE(w.list->Bounds().Contains(last)) << "scrolled to the row";
    w.window->Unlock();

    // End without Shift first reduces the selection from all thirty rows to the last one;
    // otherwise the invocation would carry thirty indexes instead of just 29.
    test::Key(w.window, end, 0);
    test::Key(w.window, enter, 0);
    auto invoked = test::Sent(w.window, kInvoked);
    ASSERT_EQ(1u, invoked.size());
    EXPECT_EQ(std::vector<int32>{29}, Indexes(invoked[0]));
    // A double click on a row invokes it.
    w.Click(28);
    // The count goes from one to two across both clicks, so the pair invokes the row once and the
    // first click alone does not.
    w.Click(28);
    invoked = test::Sent(w.window, kInvoked);
    ASSERT_EQ(2u, invoked.size());
    EXPECT_EQ(std::vector<int32>{28}, Indexes(invoked[1]));
}

TEST(ListView, TheSelectionFollowsThePointerOnlyWhileTheButtonIsDown)
{
    ListWindow w(B_SINGLE_SELECTION_LIST);
    Shown shown(w.window);
    w.Click(2);
    EXPECT_EQ(std::vector<int32>{2}, w.Shown());
    // Released, the pointer passes over other rows without choosing them.
    test::Mouse(w.window, test::EventType::kMouseMoved, w.Row(6), 0);
    // The moves are sent with no button held, so they must leave row 2 selected although the
    // pointer crosses two other rows.
    test::Mouse(w.window, test::EventType::kMouseMoved, w.Row(7), 0);
    EXPECT_EQ(std::vector<int32>{2}, w.Shown());
    // Held, it drags the selection along.
    test::Mouse(w.window, test::EventType::kMouseMoved, w.Row(3), 0);
    // The press lands on row 3 and the next move goes straight to row 5 with the button still
    // held. The selection has to end on the row under the pointer, without row 4 being visited.
    test::Mouse(w.window, test::EventType::kMouseDown, w.Row(3), B_PRIMARY_MOUSE_BUTTON);
    test::Mouse(w.window, test::EventType::kMouseMoved, w.Row(5), B_PRIMARY_MOUSE_BUTTON);
    EXPECT_EQ(std::vector<int32>{5}, w.Shown());
    test::Mouse(w.window, test::EventType::kMouseUp, w.Row(5), 0);
    // After the release a move to row 8 must change nothing, which shows that the drag ended with
    // the button.
    test::Mouse(w.window, test::EventType::kMouseMoved, w.Row(8), 0);
    EXPECT_EQ(std::vector<int32>{5}, w.Shown());
}

TEST(ListView, EnterInvokesTheSelectionOrGoesOnToTheDefaultButton)
{
    constexpr uint32 kDefault = 'dflt';
    char enter[2] = {char(B_ENTER), 0};
    // The same click and Enter run twice, with and without an invocation message on the list.
    // Exactly one of the two messages must arrive each time, so Enter is neither lost nor handled
    // twice.
    for (bool invocable : {true, false}) {
        ListWindow w(B_SINGLE_SELECTION_LIST, 3);
        // The list ends at 160 and the window's inside at 199, so the button fits below it and the
        // click on row 1 cannot hit it.
        auto* button =
            new BButton(BRect(10, 180, 80, 199), "save", "Save...", new BMessage(kDefault));
        w.window->AddChild(button);
        w.window->SetDefaultButton(button);
        if (!invocable)
            w.list->SetInvocationMessage(nullptr);
        Shown shown(w.window);
        // The click selects a row and gives the list the keyboard, so Enter reaches the list
        // before the default button.
        w.Click(1);
        test::Key(w.window, enter, 0);
        EXPECT_EQ(invocable ? 1u : 0u, test::Sent(w.window, kInvoked).size());
        EXPECT_EQ(invocable ? 0u : 1u, test::Sent(w.window, kDefault).size());
    }
}

// Names the item of each row, shown rows first.
std::vector<std::string> Texts(BOutlineListView* list, bool full)
{
    std::vector<std::string> out;
    // The count and the lookup must come from the same numbering, as the two differ once something
    // is collapsed: with A collapsed, index 1 is B among the shown rows but A1 in the full list.
    // The cast relies on every item in these tests being a BStringItem.
    int32 count = full ? list->FullListCountItems() : list->CountItems();
    for (int32 i = 0; i < count; i++)
        out.push_back(
            static_cast<BStringItem*>(full ? list->FullListItemAt(i) : list->ItemAt(i))->Text());
    return out;
}

TEST(OutlineListView, CollapsedItemsKeepTheirPlaceInTheFullList)
{
    std::vector<std::unique_ptr<BStringItem>> items;
    auto* window = new RecordingWindow(BRect(0, 0, 199, 199));
    auto* list = new BOutlineListView(BRect(0, 0, 199, 199), "outline");
    list->SetSelectionMessage(new BMessage(kSelected));
    window->AddChild(list);
    Shown shown(window);
    auto make = [&](const char* text) {
        // The vector keeps every item made, including the two that AddUnder refuses below. It is
        // declared before shown, so the items outlive that object.
        items.push_back(std::make_unique<BStringItem>(text));
        return items.back().get();
    };
    ASSERT_TRUE(window->Lock());
    BStringItem* a = make("A");
    BStringItem* b = make("B");
    list->AddItem(a);
    list->AddItem(b);
    BStringItem* a1 = make("A1");
    BStringItem* a2 = make("A2");
    list->AddUnder(a1, a);
    list->AddUnder(a2, a);
    BStringItem* a2x = make("A2x");
    list->AddUnder(a2x, a2);
    BStringItem* b1 = make("B1");
    list->AddUnder(b1, b);
    EXPECT_FALSE(list->AddUnder(make("lost"), make("not in the list")));

    // Subitems follow their superitem in the order they were added.
    const std::vector<std::string> kAll = {"A", "A1", "A2", "A2x", "B", "B1"};
    EXPECT_EQ(kAll, Texts(list, true));
    EXPECT_EQ(kAll, Texts(list, false));
    // Levels count from 0 at the top: A is 0, A2 is 1 and A2x is 2.
    EXPECT_EQ(2u, a2x->OutlineLevel());

    list->Select(list->IndexOf(a2x));
    list->Collapse(a);
    EXPECT_EQ((std::vector<std::string>{"A", "B", "B1"}), Texts(list, false));
    EXPECT_EQ(kAll, Texts(list, true));
    EXPECT_EQ(-1, list->CurrentSelection()) << "collapsing deselects what it hides";
    EXPECT_FALSE(a2x->IsSelected());

    struct Case {
        BListItem* item;
        int32 shown;
        int32 full;
        BListItem* super;
    };
    // With A collapsed the shown rows are A, B and B1, so hidden items have the shown index -1
    // while their full index and superitem stay as they were. B, for example, is row 1 when shown
    // and 4 in the full list.
    const Case kCases[] = {
        {a, 0, 0, nullptr}, {a1, -1, 1, a}, {a2x, -1, 3, a2}, {b, 1, 4, nullptr}, {b1, 2, 5, b},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(c.shown, list->IndexOf(c.item));
        EXPECT_EQ(c.full, list->FullListIndexOf(c.item));
        EXPECT_EQ(c.item, list->FullListItemAt(c.full));
        EXPECT_EQ(c.super, list->Superitem(c.item));
    }
    EXPECT_EQ(6, list->FullListCountItems());
    EXPECT_EQ(3, list->CountItems());
    EXPECT_FALSE(list->IsExpanded(0));
    // Without the one-level limit this counts A1, A2 and A2x; with it, just A1 and A2. Both work
    // while A is collapsed.
    EXPECT_EQ(3, list->CountItemsUnder(a, false));
    EXPECT_EQ(2, list->CountItemsUnder(a, true));
    EXPECT_EQ(a2, list->ItemUnderAt(a, true, 1));

    // Reaching a hidden item as the help does: expand its superitems, then select it by
    // its shown index.
    list->Collapse(a2);
    // Goes from the inside out: A2 is expanded while still hidden under A, then A. Both are needed
    // before A2x has a shown index to select by.
    for (BListItem* super = list->Superitem(a2x); super != nullptr; super = list->Superitem(super))
        list->Expand(super);
    list->Select(list->IndexOf(a2x));
    EXPECT_EQ(kAll, Texts(list, false));
    EXPECT_EQ(3, list->CurrentSelection());
    // With nothing collapsed, the shown and full indexes agree.
    EXPECT_EQ(3, list->FullListCurrentSelection());

    // Removing an item takes its subitems along.
    EXPECT_EQ(a2, list->RemoveItem(2));
    EXPECT_EQ((std::vector<std::string>{"A", "A1", "B", "B1"}), Texts(list, true));
    window->Unlock();
    display::Settle(window);
    // Select A2x, collapse (deselect), select again, remove (deselect).
    EXPECT_EQ(4u, window->Received(kSelected).size());
}

TEST(OutlineListView, AReplacedItemLeavesTheTreeForGood)
{
    auto* window = new RecordingWindow(BRect(0, 0, 199, 199));
    auto* list = new BOutlineListView(BRect(0, 0, 199, 199), "outline");
    list->SetSelectionMessage(new BMessage(kSelected));
    window->AddChild(list);
    Shown shown(window);
    BStringItem a("A"), a1("A1"), a1x("A1x"), b("B"), c("C");
    ASSERT_TRUE(window->Lock());
    list->AddItem(&a);
    list->AddUnder(&a1, &a);
    list->AddUnder(&a1x, &a1);
    list->AddItem(&b);
    // Row 1 is A1, the item replaced below, so the replacement also has to clear a selection.
    list->Select(1);
    EXPECT_FALSE(list->ReplaceItem(9, &c));
    EXPECT_FALSE(list->ReplaceItem(1, &b)) << "already in the list";
    ASSERT_TRUE(list->ReplaceItem(1, &c));
    EXPECT_FALSE(a1.IsSelected());
    EXPECT_EQ(-1, list->CurrentSelection());
    // Collapsing and expanding rebuilds the shown rows from the tree: the old item stays out.
    list->Collapse(&a);
    list->Expand(&a);
    EXPECT_EQ((std::vector<std::string>{"A", "C", "A1x", "B"}), Texts(list, false));
    EXPECT_EQ((std::vector<std::string>{"A", "C", "A1x", "B"}), Texts(list, true));
    EXPECT_FALSE(list->FullListHasItem(&a1));
    EXPECT_EQ(&a, list->Superitem(&c));
    // The new item takes over the old one's place in the tree as well as its row: it sits under A,
    // and A1x is now its subitem.
    EXPECT_EQ(&c, list->Superitem(&a1x));
    window->Unlock();
    EXPECT_EQ(2u, test::Sent(window, kSelected).size()) << "selected, then replaced";
}

TEST(OutlineListView, ItemsHiddenWhenItJoinsAWindowAreSizedToo)
{
    // Built and collapsed first, shown afterwards, as a help window's contents are.
    auto* list = new BOutlineListView(BRect(0, 0, 199, 199), "outline");
    BStringItem top("Top"), a("A"), b("B");
    list->AddItem(&top);
    list->AddUnder(&a, &top);
    list->AddUnder(&b, &top);
    list->Collapse(&top);
    auto* window = new RecordingWindow(BRect(0, 0, 199, 199));
    window->AddChild(list);
    Shown shown(window);
    ASSERT_TRUE(window->Lock());
    // Both subitems were hidden when the list joined the window, and expanding brings them into
    // the rows for the first time there.
    list->Expand(&top);
    for (int32 i = 1; i < list->CountItems(); i++) {
        EXPECT_EQ(list->ItemAt(0)->Height(), list->ItemAt(i)->Height()) << i;
        EXPECT_EQ(list->ItemFrame(i - 1).bottom + 1, list->ItemFrame(i).top);
        // Rows that all had no height could still agree with each other in the checks above, so
        // this asks for a real one.
        EXPECT_GT(list->ItemFrame(i).Height(), 5);
    }
    window->Unlock();
}

TEST(OutlineListView, TheTriangleAndTheArrowsExpandAndCollapse)
{
    auto* window = new RecordingWindow(BRect(0, 0, 199, 199));
    auto* list = new BOutlineListView(BRect(0, 0, 199, 199), "outline");
    window->AddChild(list);
    BStringItem top("Top"), child("Child"), other("Other");
    Shown shown(window);
    ASSERT_TRUE(window->Lock());
    list->AddItem(&top);
    list->AddUnder(&child, &top);
    list->AddItem(&other);
    list->Collapse(&top);
    // The list fills the window from its top left corner, so its coordinates serve as the window's
    // and the click below needs no conversion. The frame is read while the window is locked.
    BRect row = list->ItemFrame(0);
    window->Unlock();

    // The triangle sits left of a top item's text; a click on it expands, not selects.
    test::Click(window, BPoint(row.left + 6, (row.top + row.bottom) / 2));
    ASSERT_TRUE(window->Lock());
    EXPECT_TRUE(top.IsExpanded());
    EXPECT_EQ(3, list->CountItems());
    EXPECT_EQ(-1, list->CurrentSelection());
    EXPECT_TRUE(list->IsFocus());
    // The click on the triangle selected nothing, so the arrow keys below need Top selected to
    // start from.
    list->Select(0);
    window->Unlock();

    char left[2] = {char(B_LEFT_ARROW), 0}, right[2] = {char(B_RIGHT_ARROW), 0};
    struct Case {
        const char* key;
        bool expanded;
        int32 selected;
    };
    const Case kCases[] = {
        {right, true, 1}, // expanded already: into the subitem
        {left, true, 0},  // from the subitem back to its superitem
        {left, false, 0}, // collapses
        {right, true, 0}, // expands
    };
    for (const Case& c : kCases) {
        test::Key(window, c.key, 0);
        ASSERT_TRUE(window->Lock());
        EXPECT_EQ(c.expanded, top.IsExpanded());
        EXPECT_EQ(c.selected, list->CurrentSelection());
        window->Unlock();
    }

    // Stepping into a subitem below the view scrolls it in, as stepping back out does.
    std::vector<std::unique_ptr<BStringItem>> rows;
    ASSERT_TRUE(window->Lock());
    // Adding rows at the top pushes the last one down until it reaches the view's bottom edge,
    // whatever the height of a row. Items added after it then start out of view.
    while (list->ItemFrame(list->CountItems() - 1).bottom < list->Bounds().bottom) {
        rows.push_back(std::make_unique<BStringItem>("Row"));
        list->AddItem(rows.back().get(), 0);
    }
    BStringItem last("Last"), under("Under");
    list->AddItem(&last);
    list->AddUnder(&under, &last);
    list->Select(list->IndexOf(&last));
    list->ScrollToSelection();
    // Scrolling to Last must leave Under outside the view; otherwise the Right key would have
    // nothing to scroll and the check below would prove nothing.
    EXPECT_FALSE(list->Bounds().Contains(list->ItemFrame(list->IndexOf(&under))));
    window->Unlock();
    for (const char* key : {right, left}) {
        test::Key(window, key, 0);
        ASSERT_TRUE(window->Lock());
        EXPECT_TRUE(list->Bounds().Contains(list->ItemFrame(list->CurrentSelection())));
        window->Unlock();
    }
    ASSERT_TRUE(window->Lock());
    // Right went to Under and Left came back to Last, so Under is the row after the selected one.
    EXPECT_EQ(&under, list->ItemAt(list->CurrentSelection() + 1));
    // The filler rows, Last and Under are declared after shown and destroyed before it, so the
    // list has to let go of them first.
    list->MakeEmpty();
    window->Unlock();
}

} // namespace
