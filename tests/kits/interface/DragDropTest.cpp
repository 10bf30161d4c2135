// Drags: views see the dragged message enter, move inside and leave them while a drag
// goes on in the window, and a drop from the desktop arrives between its own entry and
// exit, so that a view marking itself as a target can clear the mark.
#include "kits/app/AppDefs.h"
#include "kits/interface/View.h"
#include "kits/support/EntryRef.h"

#include "WindowTestSupport.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using test::EventType;
using test::Shown;

// Logs what it sees of drags: "enter", "inside", "exit" with the dragged message's code,
// and "drop" with a dropped message's code.
class Target : public BView {
public:
    // A source (a code other than 0) drags a message of that code when pressed.
    Target(BRect frame, const char* name, uint32 code)
        : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW), fCode(code)
    {
    }
    void MouseDown(BPoint) override
    {
        if (fCode == 0)
            return;
        BMessage drag(fCode);
        DragMessage(&drag, Bounds());
    }
    void MouseMoved(BPoint, uint32 transit, const BMessage* dragged) override
    {
        if (dragged == nullptr)
            return;
        const char* kNames[] = {"enter", "inside", "exit", "outside"};
        fLog.push_back(std::string(kNames[transit]) + " " + Code(dragged->what));
    }
    void MessageReceived(BMessage* message) override
    {
        if (message->WasDropped()) {
            fLog.push_back("drop " + Code(message->what));
            return;
        }
        BView::MessageReceived(message);
    }
    static std::string Code(uint32 what)
    {
        return std::string{char(what >> 24), char(what >> 16), char(what >> 8), char(what)};
    }
    std::vector<std::string> fLog;

private:
    uint32 fCode;
};

TEST(DragAndDrop, ViewsSeeTheDragComeAndGo)
{
    // A dragged B_SIMPLE_DATA is the program's own drop, not one from the desktop: it
    // enters and drops once.
    for (uint32 code : {uint32('drag'), uint32(B_SIMPLE_DATA)}) {
        std::string name = Target::Code(code);
        SCOPED_TRACE(name);
        auto* window = new test::RecordingWindow(BRect(0, 0, 299, 99));
        auto* source = new Target(BRect(0, 0, 99, 99), "source", code);
        auto* middle = new Target(BRect(100, 0, 199, 99), "middle", 0);
        auto* last = new Target(BRect(200, 0, 299, 99), "last", 0);
        window->AddChild(source);
        window->AddChild(middle);
        window->AddChild(last);
        Shown shown(window);

        test::Mouse(window, EventType::kMouseMoved, BPoint(50, 50), 0);
        test::Mouse(window, EventType::kMouseDown, BPoint(50, 50), B_PRIMARY_MOUSE_BUTTON);
        for (float x : {120.0f, 150.0f, 250.0f})
            test::Mouse(window, EventType::kMouseMoved, BPoint(x, 50), B_PRIMARY_MOUSE_BUTTON);
        test::Mouse(window, EventType::kMouseUp, BPoint(250, 50), 0);
        test::WaitUntil(window, [&] {
            return std::count(last->fLog.begin(), last->fLog.end(), "drop " + name) > 0;
        });
        display::Settle(window);
        ASSERT_TRUE(window->Lock());
        EXPECT_EQ((std::vector<std::string>{"enter " + name, "inside " + name, "exit " + name}),
                  middle->fLog);
        EXPECT_EQ((std::vector<std::string>{"enter " + name, "drop " + name}), last->fLog);
        window->Unlock();
    }
}

TEST(DragAndDrop, NoDragStartsWithoutAButtonDown)
{
    auto* window = new test::RecordingWindow(BRect(0, 0, 199, 99));
    auto* source = new Target(BRect(0, 0, 99, 99), "source", 0);
    auto* target = new Target(BRect(100, 0, 199, 99), "target", 0);
    window->AddChild(source);
    window->AddChild(target);
    Shown shown(window);

    ASSERT_TRUE(window->Lock());
    BMessage drag('drag');
    source->DragMessage(&drag, source->Bounds());
    window->Unlock();
    // A later click is only a click.
    test::Mouse(window, EventType::kMouseDown, BPoint(150, 50), B_PRIMARY_MOUSE_BUTTON);
    test::Mouse(window, EventType::kMouseUp, BPoint(150, 50), 0);
    display::Settle(window);
    ASSERT_TRUE(window->Lock());
    EXPECT_TRUE(target->fLog.empty()) << target->fLog.front();
    window->Unlock();
}

TEST(DragAndDrop, ADesktopDropEntersDropsAndLeaves)
{
    test::ScratchDir scratch("pulsarion-dnd");
    ASSERT_TRUE(scratch.Ok());
    std::string path = scratch.Path("notes.txt");
    close(open(path.c_str(), O_CREAT | O_WRONLY, 0600));

    auto* window = new test::RecordingWindow(BRect(0, 0, 199, 99));
    auto* left = new Target(BRect(0, 0, 99, 99), "left", 0);
    auto* right = new Target(BRect(100, 0, 199, 99), "right", 0);
    window->AddChild(left);
    window->AddChild(right);
    Shown shown(window);

    test::InputEvent drop;
    drop.type = EventType::kFilesDropped;
    drop.where = BPoint(150, 40);
    drop.paths = {path};
    display::InjectEvent(window, drop);
    test::WaitUntil(window, [&] { return right->fLog.size() >= 3; });
    ASSERT_TRUE(window->Lock());
    EXPECT_EQ((std::vector<std::string>{"enter DATA", "drop DATA", "exit DATA"}), right->fLog);
    EXPECT_TRUE(left->fLog.empty());
    window->Unlock();
}

} // namespace
