// Drags: views see the dragged message enter, move inside and leave them while a drag
// goes on in the window, and a drop from the desktop arrives between its own entry and
// exit, so that a view marking itself as a target can clear the mark.
#include "kits/app/AppDefs.h"
#include "kits/interface/View.h"
#include "kits/storage/EntryRef.h"

#include "WindowTestSupport.h"

#include <gtest/gtest.h>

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
    Target(BRect frame, const char* name, bool source)
        : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW), fSource(source)
    {
    }
    void MouseDown(BPoint) override
    {
        if (!fSource)
            return;
        BMessage drag('drag');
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
    bool fSource;
};

TEST(DragAndDrop, ViewsSeeTheDragComeAndGo)
{
    auto* window = new test::RecordingWindow(BRect(0, 0, 299, 99));
    auto* source = new Target(BRect(0, 0, 99, 99), "source", true);
    auto* middle = new Target(BRect(100, 0, 199, 99), "middle", false);
    auto* last = new Target(BRect(200, 0, 299, 99), "last", false);
    window->AddChild(source);
    window->AddChild(middle);
    window->AddChild(last);
    Shown shown(window);

    test::Mouse(window, EventType::kMouseMoved, BPoint(50, 50), 0);
    test::Mouse(window, EventType::kMouseDown, BPoint(50, 50), B_PRIMARY_MOUSE_BUTTON);
    for (float x : {120.0f, 150.0f, 250.0f})
        test::Mouse(window, EventType::kMouseMoved, BPoint(x, 50), B_PRIMARY_MOUSE_BUTTON);
    test::Mouse(window, EventType::kMouseUp, BPoint(250, 50), 0);
    test::WaitUntil(window,
                    [&] { return !last->fLog.empty() && last->fLog.back() == "drop drag"; });
    ASSERT_TRUE(window->Lock());
    EXPECT_EQ((std::vector<std::string>{"enter drag", "inside drag", "exit drag"}), middle->fLog);
    EXPECT_EQ((std::vector<std::string>{"enter drag", "drop drag"}), last->fLog);
    window->Unlock();
}

TEST(DragAndDrop, ADesktopDropEntersDropsAndLeaves)
{
    char directory[] = "/tmp/pulsarion-dnd-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(directory));
    std::string path = std::string(directory) + "/notes.txt";
    close(open(path.c_str(), O_CREAT | O_WRONLY, 0600));

    auto* window = new test::RecordingWindow(BRect(0, 0, 199, 99));
    auto* left = new Target(BRect(0, 0, 99, 99), "left", false);
    auto* right = new Target(BRect(100, 0, 199, 99), "right", false);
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
    unlink(path.c_str());
    rmdir(directory);
}

} // namespace
