// Scroll bars and scroll views: the frame built around a target for each border, the
// range, value, proportion and steps, the target scrolled both ways, and the arrows, the
// trough, the thumb and the wheel as the mouse uses them.
#include "kits/interface/ListView.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/StringItem.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using test::EventType;
using test::Shown;

TEST(ScrollView, IsBuiltAroundItsTargetForEachBorder)
{
    struct Case {
        border_style border;
        float inset;
    };
    const Case kCases[] = {{B_FANCY_BORDER, 2}, {B_PLAIN_BORDER, 1}, {B_NO_BORDER, 0}};
    for (const Case& c : kCases) {
        for (bool horizontal : {false, true}) {
            auto* target = new BView(BRect(10, 20, 109, 119), "target", B_FOLLOW_NONE, 0);
            BScrollView scroll("scroll", target, B_FOLLOW_ALL_SIDES, 0, horizontal, true, c.border);
            float i = c.inset;
            // Without a border the bars need the pixel the border's line would give.
            float bar = B_V_SCROLL_BAR_WIDTH + (i > 0 ? 0 : 1);
            float extra = horizontal ? bar : 0;
            EXPECT_EQ(BRect(10 - i, 20 - i, 109 + i + bar, 119 + i + extra), scroll.Frame());
            // The target keeps its size, moves inside and follows the scroll view.
            EXPECT_EQ(BRect(i, i, i + 99, i + 99), target->Frame());
            EXPECT_EQ(B_FOLLOW_ALL_SIDES, target->ResizingMode());
            BScrollBar* vertical = scroll.ScrollBar(B_VERTICAL);
            ASSERT_NE(nullptr, vertical);
            EXPECT_EQ(vertical, target->ScrollBar(B_VERTICAL));
            EXPECT_EQ(target, vertical->Target());
            EXPECT_EQ(B_V_SCROLL_BAR_WIDTH, vertical->Frame().Width());
            EXPECT_EQ(target->Frame().right + 1, vertical->Frame().left);
            BScrollBar* bottom = scroll.ScrollBar(B_HORIZONTAL);
            EXPECT_EQ(horizontal, bottom != nullptr);
            if (bottom != nullptr) {
                EXPECT_EQ(target->Frame().bottom + 1, bottom->Frame().top);
                EXPECT_LT(bottom->Frame().right, vertical->Frame().left) << "a corner apart";
                EXPECT_LT(vertical->Frame().bottom, bottom->Frame().top);
            }
        }
    }
}

TEST(ScrollBar, KeepsItsValueInRangeAndFollowsItsTarget)
{
    BView target(BRect(0, 0, 99, 99), "target", B_FOLLOW_NONE, 0);
    BScrollBar bar(BRect(0, 0, 14, 99), "bar", &target, 0, 100, B_VERTICAL);
    struct Case {
        const char* what;
        void (*act)(BScrollBar*, BView*);
        float value;
        float scrolled; // the target's top
    };
    const Case kCases[] = {
        {"inside", [](BScrollBar* b, BView*) { b->SetValue(40); }, 40, 40},
        {"above the range", [](BScrollBar* b, BView*) { b->SetValue(150); }, 100, 100},
        {"below it", [](BScrollBar* b, BView*) { b->SetValue(-5); }, 0, 0},
        {"the target scrolls", [](BScrollBar*, BView* t) { t->ScrollTo(0, 30); }, 30, 30},
        // The bar shows the end of its range but does not pull the target back.
        {"the target goes beyond", [](BScrollBar*, BView* t) { t->ScrollTo(0, 500); }, 100, 500},
        {"the range shrinks", [](BScrollBar* b, BView*) { b->SetRange(0, 20); }, 20, 20},
        {"fractions scroll whole pixels", [](BScrollBar* b, BView*) { b->SetValue(7.4f); }, 7, 7},
    };
    for (const Case& c : kCases) {
        c.act(&bar, &target);
        EXPECT_FLOAT_EQ(c.value, bar.Value()) << c.what;
        EXPECT_EQ(c.scrolled, target.Bounds().top) << c.what;
    }
    bar.SetProportion(1.5f);
    EXPECT_EQ(1, bar.Proportion());
    bar.SetSteps(3, 30);
    float small, large;
    bar.GetSteps(&small, &large);
    EXPECT_EQ(3, small);
    EXPECT_EQ(30, large);
    bar.SetRange(50, 10);
    float min, max;
    bar.GetRange(&min, &max);
    EXPECT_EQ(50, min);
    EXPECT_EQ(50, max) << "an inverted range is empty";
    // The target gone, the bar scrolls nothing.
    bar.SetTarget(static_cast<BView*>(nullptr));
    EXPECT_EQ(nullptr, target.ScrollBar(B_VERTICAL));
}

// A window with a list of 60 rows in a scroll view.
struct Scrolled {
    test::RecordingWindow* window;
    BListView* list;
    BScrollBar* bar;
    std::vector<std::unique_ptr<BStringItem>> items;

    Scrolled()
    {
        window = new test::RecordingWindow(BRect(0, 0, 199, 199));
        list = new BListView(BRect(0, 0, 150, 150), "list");
        for (int32 i = 0; i < 60; i++) {
            items.push_back(std::make_unique<BStringItem>(("Row " + std::to_string(i)).c_str()));
            list->AddItem(items.back().get());
        }
        auto* scroll =
            new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true);
        window->AddChild(scroll);
        bar = scroll->ScrollBar(B_VERTICAL);
    }

    float Value()
    {
        display::Settle(window);
        float value = -1;
        if (window->Lock()) {
            value = bar->Value();
            EXPECT_EQ(value, list->Bounds().top) << "the list follows its bar";
            window->Unlock();
        }
        return value;
    }

    // A point of the bar in window coordinates.
    BPoint At(float x, float y)
    {
        BPoint p;
        if (window->Lock()) {
            p = window->ConvertFromScreen(bar->ConvertToScreen(BPoint(x, y)));
            window->Unlock();
        }
        return p;
    }
};

TEST(ScrollBar, AListSetsItsRangeAndTheMouseScrollsIt)
{
    Scrolled s;
    Shown shown(s.window);
    ASSERT_TRUE(s.window->Lock());
    float min, max, small, large;
    s.bar->GetRange(&min, &max);
    s.bar->GetSteps(&small, &large);
    float row = s.list->ItemFrame(0).Height() + 1;
    float visible = s.list->Bounds().Height() + 1;
    EXPECT_EQ(0, min);
    EXPECT_EQ(60 * row - visible, max);
    EXPECT_EQ(row, small);
    EXPECT_EQ(visible - row, large);
    EXPECT_NEAR(visible / (60 * row), s.bar->Proportion(), 1e-6);
    BRect bounds = s.bar->Bounds();
    s.window->Unlock();

    // The down arrow steps, the up arrow steps back.
    test::Click(s.window, s.At(7, bounds.bottom - 3));
    EXPECT_EQ(small, s.Value());
    test::Click(s.window, s.At(7, 3));
    EXPECT_EQ(0, s.Value());
    // A press in the trough below the thumb pages down.
    test::Click(s.window, s.At(7, bounds.bottom - 20));
    EXPECT_EQ(large, s.Value());

    // Dragging the thumb moves the value in proportion, and not past the end.
    ASSERT_TRUE(s.window->Lock());
    s.bar->SetValue(0);
    s.window->Unlock();
    BPoint grip = s.At(7, 20);
    test::Mouse(s.window, EventType::kMouseDown, grip, B_PRIMARY_MOUSE_BUTTON);
    test::Mouse(s.window, EventType::kMouseMoved, grip + BPoint(0, 30), B_PRIMARY_MOUSE_BUTTON);
    float dragged = s.Value();
    EXPECT_GT(dragged, 30) << "the thumb is shorter than the trough: values run faster";
    test::Mouse(s.window, EventType::kMouseMoved, grip + BPoint(0, 900), B_PRIMARY_MOUSE_BUTTON);
    test::Mouse(s.window, EventType::kMouseUp, grip + BPoint(0, 900), 0);
    EXPECT_EQ(max, s.Value());

    // The wheel over the list or over the bar scrolls three rows a notch.
    ASSERT_TRUE(s.window->Lock());
    s.bar->SetValue(0);
    s.window->Unlock();
    for (BPoint where : {BPoint(50, 50), s.At(7, 50)}) {
        test::InputEvent wheel;
        wheel.type = EventType::kMouseWheel;
        wheel.where = where;
        wheel.wheelY = 1;
        float before = s.Value();
        display::InjectEvent(s.window, wheel);
        EXPECT_EQ(before + 3 * small, s.Value());
    }
    // Selecting a row out of view and scrolling to it brings it in.
    ASSERT_TRUE(s.window->Lock());
    s.list->Select(45);
    s.list->ScrollToSelection();
    EXPECT_TRUE(s.list->Bounds().Contains(s.list->ItemFrame(45)));
    s.window->Unlock();
}

} // namespace
