/*
 * Computes where a window goes on a grid of three columns and three rows, rescales its place when
 * the screen changes size, and keeps showing and hiding balanced. SetPosition gathers the size,
 * look and reference frame and leaves the arithmetic to the static PositionFor. fScreenFrame,
 * taken at construction and replaced in ScreenChanged, is the screen that both placing and
 * rescaling work from. MessageReceived looks for the help key and then hands the message on to
 * BWindow in either case.
 */
#include "interface/LibWindow.h"

#include "interface/LibGeometry.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/interface/Screen.h"
#include "kits/interface/View.h"

LibWindow::LibWindow(BRect frame, const char* name, window_look look, window_feel feel,
                     uint32 flags, uint32 workspaces)
    : BWindow(frame, name, look, feel, flags, workspaces), fScreenFrame(BScreen().Frame())
{
}

LibWindow::~LibWindow() = default;

BPoint LibWindow::PositionFor(int position, float w, float h, bool titled, BRect s,
                              const BRect* reference)
{
    float title = titled ? 30 : 0;
    // Positions count row by row: 5 is column 2, row 1, the middle right. The value indexes xs and
    // ys unchecked, so it must lie within 0 to 8, as SetPosition makes sure.
    int column = position % 3;
    int row = position / 3;
    if (reference == nullptr) {
        float xs[3] = {10, s.right / 2 - w / 2, s.right - w - 10};
        float ys[3] = {title, s.bottom / 2 - h / 2, s.bottom - h - 10};
        return BPoint(xs[column], ys[row]);
    }
    const BRect& r = *reference;
    float cx = (r.left + r.right) / 2;
    float cy = (r.top + r.bottom) / 2;
    // Left of a reference that starts at x = 100, a window 100 wide would begin at 100 - 100 - 20
    // = -20; the check on x below then puts it at 2.
    float xs[3] = {r.left - w - 20, cx - w / 2, r.right + 20};
    float ys[3] = {r.top - h - title, cy - h / 2, r.bottom + title + 10};
    float x = xs[column];
    float y = ys[row];
    // Around another window the place is kept on the screen.
    if (y < 0)
        y = 25;
    else if (y > s.bottom - h)
        y = s.bottom - h - 5;
    if (x < 0)
        x = 2;
    else if (x > s.right - w)
        x = s.right - w - 5;
    return BPoint(x, y);
}

void LibWindow::SetPosition(const ScreenPosition& position, BWindow* reference)
{
    if (position < kTopLeft || position > kBottomRight)
        return;
    BRect bounds = Bounds();
    bool titled = Look() == B_TITLED_WINDOW_LOOK || Look() == B_DOCUMENT_WINDOW_LOOK;
    BRect referenceFrame;
    if (reference != nullptr)
        referenceFrame = reference->Frame();
    MoveTo(PositionFor(position, bounds.Width(), bounds.Height(), titled, fScreenFrame,
                       reference != nullptr ? &referenceFrame : nullptr));
}

void LibWindow::ScreenChanged(BRect newFrame, color_space space)
{
    if (newFrame == fScreenFrame)
        return;
    BRect frame = Frame();
    // The corner moves in proportion and the size stays: when the width doubles, left 100 becomes
    // 200. Both ratios need the old frame, so fScreenFrame is replaced last.
    float left = frame.left * (newFrame.Width() / fScreenFrame.Width());
    float top = frame.top * (newFrame.Height() / fScreenFrame.Height());
    MoveTo(left, top);
    fScreenFrame = newFrame;
}

void LibWindow::Show()
{
    if (!Lock())
        return;
    if (IsHidden())
        BWindow::Show();
    Unlock();
}

void LibWindow::Hide()
{
    if (!Lock())
        return;
    // BWindow counts nested Hide calls and would need as many Show calls to undo them. Passing on
    // only real changes lets one Show undo several calls of Hide.
    if (!IsHidden())
        BWindow::Hide();
    Unlock();
}

void LibWindow::Pop()
{
    if (!Lock())
        return;
    SetWorkspaces(B_CURRENT_WORKSPACE);
    LibPopWindow(this);
    Unlock();
}

bool LibWindow::InsertHelpRequest(BView* view, BMessage& inserts)
{
    // With false, the request is posted without an "inserts" field.
    return false;
}

void LibWindow::MessageReceived(BMessage* message)
{
    if (message->what == B_KEY_DOWN && Lock()) {
        int32 modifiers = 0;
        int32 key = 0;
        message->FindInt32("modifiers", &modifiers);
        message->FindInt32("key", &key);
        BView* view = LastMouseMovedView();
        if ((modifiers & B_SHIFT_KEY) != 0 && key == B_F1_KEY && view != nullptr) {
            BMessage help(kLibHelpRequest);
            help.AddString("window", Name() != nullptr ? Name() : "");
            help.AddString("view", view->Name() != nullptr ? view->Name() : "");
            BMessage inserts;
            if (InsertHelpRequest(view, inserts))
                help.AddMessage("inserts", &inserts);
            // "view" becomes a list: index 0 is the view under the pointer, followed by its
            // parents from the inside out. The lock is held through this walk so that the view
            // tree stays put.
            for (BView* parent = view->Parent(); parent != nullptr; parent = parent->Parent())
                help.AddString("view", parent->Name() != nullptr ? parent->Name() : "");
            // Posted, never sent: the window does not wait for the application.
            if (be_app != nullptr)
                be_app->PostMessage(&help);
        }
        Unlock();
    }
    BWindow::MessageReceived(message);
}
