// The pages of windows, dialogs and alerts: a dialog, the four alerts, the nine positions
// around a reference window, and a help request from nested views.
#include "DemoPages.h"

#include "interface/ActionView.h"
#include "interface/DialogWindow.h"
#include "interface/LibAlert.h"
#include "interface/LibGeometry.h"
#include "interface/LibWindow.h"
#include "kits/app/Message.h"
#include "kits/interface/StringView.h"
#include "kits/interface/View.h"

#include <string>
#include <thread>

namespace {

// A dialog with three buttons that logs which one was pressed and leaves the rest to DialogWindow.
class DemoDialog : public DialogWindow {
public:
    DemoDialog() : DialogWindow(LibRect(0, 0, 420, 180), "Dialog", 3, 80, B_HORIZONTAL)
    {
        SetTitle("Save results");
        auto* text = new BStringView(LibRect(20, 20, 380, 20), "question",
                                     "Save the results of this run before quitting?");
        ContentView()->AddChild(text);
        // The codes run from 1000 to 1002 without a gap because MessageReceived tests them as a
        // range. The slots matter too: ShowDialogPage takes the button at 2 to be Save.
        Actions()->CreateButton(0, "cancel", "Cancel", 1000);
        Actions()->CreateButton(1, "discard", "Don't save", 1001);
        Actions()->CreateButton(2, "save", "Save", 1002);
        Actions()->MakeDefault();
    }
    void MessageReceived(BMessage* message) override
    {
        // Logged before the base class sees the message, and not instead of it. Pressing "Don't
        // save" gives "button 1001".
        if (message->what >= 1000 && message->what <= 1002)
            DemoLog("button %u", unsigned(message->what));
        DialogWindow::MessageReceived(message);
    }
};

// A small window that says where it was placed.
class PlacedWindow : public LibWindow {
public:
    PlacedWindow(const char* name, const char* text, rgb_color colour)
        : LibWindow(LibRect(0, 0, 150, 40), name, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
                    B_NOT_ZOOMABLE)
    {
        // Follows all four sides, so it still fills the window when ShowPositionsPage enlarges the
        // reference.
        auto* back = new BView(Bounds(), "back", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
        back->SetViewColor(colour);
        AddChild(back);
        // The label takes the same colour as the view behind it, so that it does not stand out as
        // a box.
        auto* where = new BStringView(LibRect(8, 10, 140, 18), "where", text);
        where->SetViewColor(colour);
        back->AddChild(where);
    }
};

// Nested views, each a shade darker, for Shift+F1.
class HelpWindow : public LibWindow {
public:
    HelpWindow()
        : LibWindow(LibRect(0, 0, 360, 240), "helpdemo", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
                    B_NOT_ZOOMABLE)
    {
        SetTitle("Shift+F1 over the innermost box");
        // Each box is placed in its parent's coordinates, so the inner one starts at 30 + 40 = 70
        // from the window's left and top.
        BView* outer = Box(Bounds(), "outer", 216);
        AddChild(outer);
        BView* middle = Box(LibRect(30, 30, 300, 180), "middle", 184);
        outer->AddChild(middle);
        // Kept so that InsertHelpRequest can compare against it and Inner() can hand it out; the
        // view tree owns the box.
        fInner = Box(LibRect(40, 40, 200, 90), "inner", 152);
        middle->AddChild(fInner);
    }
    // The test is on the view's identity, not its name. For the other boxes it returns false and
    // leaves the inserts untouched.
    bool InsertHelpRequest(BView* view, BMessage& inserts) override
    {
        // The innermost box tells the help which topic of its page it is.
        if (view != fInner)
            return false;
        inserts.AddString("topic", "nested");
        return true;
    }
    BView* Inner() const { return fInner; }

private:
    static BView* Box(BRect frame, const char* name, uint8 grey)
    {
        auto* view = new BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
        // The same value for red, green and blue gives a neutral grey; a lower number is darker,
        // from 216 outside to 152 inside.
        view->SetViewColor(make_color(grey, grey, grey));
        return view;
    }
    BView* fInner;
};

} // namespace

void ShowDialogPage()
{
    auto* dialog = new DemoDialog();
    // Placed before Show, so that the dialog does not appear elsewhere first. There is no
    // reference window, hence the null.
    dialog->SetPosition(LibWindow::kCentre, nullptr);
    dialog->Show();
    if (dialog->Lock()) {
        DemoLogWindow("dialog", dialog);
        // Slot 2 is the Save button made in the constructor. The views are read under the lock
        // because the window's thread is already running.
        DemoLogFrame("save", dialog->Actions()->ButtonAt(2));
        dialog->Unlock();
    }
}

void ShowAlertsPage()
{
    // One after the other: each waiting alert returns when OK (or the key O) is pressed.
    std::thread([] {
        // The waiting happens on this separate thread, so ReadyToRun can go on to the next page
        // and log "ready" while the first alert is still up.
        DemoLog("alert error %d",
                int(LibError("The file \"%s\" could not be written.", "results.txt")));
        // Shows that the alert formats like printf: the text reads "11 tests ran in 42.5 seconds."
        DemoLog("alert info %d", int(LibInfo("%d tests ran in %.1f seconds.", 11, 42.5)));
        DemoLog(
            "alert warning %d",
            int(LibWarning("The screen is %dx%d; the graphics tests want 1024x768.", 800, 600)));
        LibInfoNoWait("This one did not wait: the demo logged before you pressed OK.");
        DemoLog("alert nowait returned");
    }).detach();
}

void ShowPositionsPage()
{
    auto* reference =
        new PlacedWindow("reference", "reference window", ui_color(B_PANEL_BACKGROUND_COLOR));
    // Resized before it is centred, because the centred position depends on the size.
    reference->ResizeTo(220, 120);
    reference->SetPosition(LibWindow::kCentre, nullptr);
    reference->Show();
    // The digit in each name is its index, which the loop casts to a ScreenPosition, so this order
    // must match that enumeration. The string serves as both window name and label.
    const char* kNames[] = {"0 top left",    "1 top centre",    "2 top right",
                            "3 middle left", "4 centre",        "5 middle right",
                            "6 bottom left", "7 bottom centre", "8 bottom right"};
    for (int i = 0; i < 9; i++) {
        auto* window = new PlacedWindow(kNames[i], kNames[i], make_color(196, 220, 244));
        // The reference is already placed and shown by now, so the nine windows are set against
        // its final frame.
        window->SetPosition(static_cast<LibWindow::ScreenPosition>(i), reference);
        // The centre one would hide the reference: it sits on top of it, as asked.
        window->Show();
        if (window->Lock()) {
            // Gives "frame position4 ..." for the centre one. The temporary string lives until the
            // call returns, so the pointer stays valid.
            DemoLogWindow(("position" + std::to_string(i)).c_str(), window);
            window->Unlock();
        }
    }
    // Logged after the nine, so its frame line is the last this page writes.
    if (reference->Lock()) {
        DemoLogWindow("reference", reference);
        reference->Unlock();
    }
}

void ShowHelpPage()
{
    auto* window = new HelpWindow();
    window->SetPosition(LibWindow::kTopLeft, nullptr);
    window->Show();
    if (window->Lock()) {
        // The innermost box comes from the window's own pointer, the outer one from a search by
        // name, so "outer" must match the name given in the constructor.
        DemoLogFrame("inner", window->Inner());
        DemoLogFrame("outer", window->FindView("outer"));
        window->Unlock();
    }
}
