/*
 * Divides the window's area into two child views that meet without overlapping, sized from the
 * button strip's needs.
 */
#include "interface/DialogWindow.h"

#include "interface/ActionView.h"
#include "kits/interface/View.h"

namespace {

// Movable, but neither resizable, closable, zoomable nor minimizable.
constexpr uint32 kDialogFlags = 0x4062;

} // namespace

DialogWindow::DialogWindow(BRect frame, const char* title, const short& count, const short& size,
                           const orientation& posture)
    : LibWindow(frame, title, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, kDialogFlags,
                B_CURRENT_WORKSPACE)
{
    // Child views are placed in the window's own coordinates, so the frame is first moved to the
    // origin.
    BRect b = frame.OffsetToCopy(0, 0);
    BRect content = b;
    BRect action = b;
    if (posture == B_HORIZONTAL) {
        // Edges are inclusive: with a bottom of 200 the content ends at 154 and the strip starts
        // at 155.
        content.bottom = b.bottom - 46;
        action.top = b.bottom - 45;
    } else {
        // The strip is as wide as a button plus margins: with a right edge of 400 and a size of 80
        // the content ends at 299 and the strip starts at 300.
        content.right = b.right - (size + 21);
        action.left = b.right - (size + 20);
    }
    fContent = new BView(content, "view", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    fContent->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    AddChild(fContent);
    fActions = new ActionView(action, "action_view", count, size, posture);
    AddChild(fActions);
}

DialogWindow::~DialogWindow() = default;
