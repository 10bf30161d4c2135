// BWindow: its frame, size limits and coordinate conversions; its title, look, feel,
// flags, workspaces and pulse rate.
#include "kits/interface/Window.h"

#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/display/WindowHost.h"

#include <algorithm>
#include <cmath>

// -- Geometry ------------------------------------------------------------------------

BRect BWindow::Bounds() const
{
    // A BRect's width is right minus left, so a frame from 10 to 110 gives bounds from 0 to 100.
    return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

void BWindow::MoveBy(float dx, float dy)
{
    MoveTo(BPoint(fFrame.left + dx, fFrame.top + dy));
}

void BWindow::MoveTo(BPoint where)
{
    // Frames set here lie on whole pixels. From a left edge of 20, MoveBy(0.4, 0) rounds back to
    // 20 and changes nothing.
    BPoint to(std::round(where.x), std::round(where.y));
    if (to == fFrame.LeftTop())
        return;
    fFrame.OffsetTo(to);
    // The serial identifies this request, and OvertakenReport uses it to drop older reports.
    // fFrame is already new at this point, so a second MoveBy adds to the new position without
    // waiting for the server.
    fFrameSerial = display::DisplayServer::Get().SetFrame(fHost->Id(), fFrame);
    // Posted without "be:frame", so dispatching it calls FrameMoved and leaves the frame alone.
    BMessage moved(B_WINDOW_MOVED);
    moved.AddPoint("where", to);
    PostMessage(&moved);
}

void BWindow::ResizeBy(float dx, float dy)
{
    ResizeTo(fFrame.Width() + dx, fFrame.Height() + dy);
}

void BWindow::ResizeTo(float width, float height)
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With limits of 100 and 300, a width of 350 becomes 300.
    width = std::clamp(std::round(width), fMinWidth, std::max(fMinWidth, fMaxWidth));
    height = std::clamp(std::round(height), fMinHeight, std::max(fMinHeight, fMaxHeight));
    if (width == fFrame.Width() && height == fFrame.Height())
        return;
    // The top left corner stays where it is; only the right and bottom edges move.
    ApplyFrame(BRect(fFrame.left, fFrame.top, fFrame.left + width, fFrame.top + height));
    fFrameSerial = display::DisplayServer::Get().SetFrame(fHost->Id(), fFrame);
    BMessage resized(B_WINDOW_RESIZED);
    resized.AddFloat("width", width);
    resized.AddFloat("height", height);
    PostMessage(&resized);
}

// Shared by ResizeTo and the native resize report. It keeps the frame, the host and the root view
// at one size, but neither tells the display server nor calls a hook; that is left to the callers.
void BWindow::ApplyFrame(BRect frame)
{
    fFrame = frame;
    fHost->Resize(frame);
    fHost->Root()->SetFrame(BRect(0, 0, frame.Width(), frame.Height()));
}

bool BWindow::OvertakenReport(const BMessage* message) const
{
    int64 serial = 0;
    // With fFrameSerial at 7, a report with serial 6 is out of date and one with 7 is accepted.
    // Without this, a late report would put the window back to a frame it has already left. A
    // report that has no serial counts as current.
    return message->FindInt64("be:frame_serial", &serial) == B_OK && uint64(serial) < fFrameSerial;
}

void BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
    // Negative minimums become 0 and a maximum below its minimum is raised to it: 200 and 100 give
    // a fixed 200.
    fMinWidth = std::max(0.0f, minWidth);
    fMaxWidth = std::max(fMinWidth, maxWidth);
    fMinHeight = std::max(0.0f, minHeight);
    fMaxHeight = std::max(fMinHeight, maxHeight);
    display::DisplayServer::Get().SetSizeLimits(fHost->Id(), fMinWidth, fMaxWidth, fMinHeight,
                                                fMaxHeight);
    // Brings the present size within the new limits. If it already fits, ResizeTo returns early
    // and no message is posted.
    ResizeTo(fFrame.Width(), fFrame.Height());
}

void BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight,
                            float* maxHeight) const
{
    // Each pointer may be null when the caller does not want that value.
    if (minWidth != nullptr)
        *minWidth = fMinWidth;
    if (maxWidth != nullptr)
        *maxWidth = fMaxWidth;
    if (minHeight != nullptr)
        *minHeight = fMinHeight;
    if (maxHeight != nullptr)
        *maxHeight = fMaxHeight;
}

void BWindow::SetZoomLimits(float, float) {}

// The conversions are plain offsets by the frame's corner: with the window at (200, 100), the
// window point (5, 7) is (205, 107) on the screen.
void BWindow::ConvertToScreen(BPoint* point) const
{
    *point += fFrame.LeftTop();
}
BPoint BWindow::ConvertToScreen(BPoint point) const
{
    return point + fFrame.LeftTop();
}
void BWindow::ConvertToScreen(BRect* rect) const
{
    rect->OffsetBy(fFrame.LeftTop());
}
BRect BWindow::ConvertToScreen(BRect rect) const
{
    return rect.OffsetByCopy(fFrame.LeftTop());
}
void BWindow::ConvertFromScreen(BPoint* point) const
{
    *point -= fFrame.LeftTop();
}
BPoint BWindow::ConvertFromScreen(BPoint point) const
{
    return point - fFrame.LeftTop();
}
void BWindow::ConvertFromScreen(BRect* rect) const
{
    rect->OffsetBy(BPoint(0, 0) - fFrame.LeftTop());
}
BRect BWindow::ConvertFromScreen(BRect rect) const
{
    return rect.OffsetByCopy(BPoint(0, 0) - fFrame.LeftTop());
}

// -- Looks ---------------------------------------------------------------------------

void BWindow::SetTitle(const char* title)
{
    // A null title is stored as an empty string, so Title() never returns null.
    fTitle = title != nullptr ? title : "";
    display::DisplayServer::Get().SetTitle(fHost->Id(), fTitle);
}

window_type BWindow::Type() const
{
    // Derived from the look alone. A window with a titled look and a modal feel is B_TITLED_WINDOW
    // here, although IsModal() is true.
    switch (fLook) {
    case B_DOCUMENT_WINDOW_LOOK:
        return B_DOCUMENT_WINDOW;
    case B_MODAL_WINDOW_LOOK:
        return B_MODAL_WINDOW;
    case B_FLOATING_WINDOW_LOOK:
        return B_FLOATING_WINDOW;
    case B_BORDERED_WINDOW_LOOK:
        return B_BORDERED_WINDOW;
    case B_TITLED_WINDOW_LOOK:
        return B_TITLED_WINDOW;
    default:
        return B_UNTYPED_WINDOW;
    }
}

// FIXME: changes of look, feel and flags after construction are kept but do not reach
// the OS window.
status_t BWindow::SetLook(window_look look)
{
    fLook = look;
    return B_OK;
}

status_t BWindow::SetFeel(window_feel feel)
{
    fFeel = feel;
    return B_OK;
}

status_t BWindow::SetFlags(uint32 flags)
{
    fFlags = flags;
    return B_OK;
}

bool BWindow::IsModal() const
{
    return fFeel == B_MODAL_APP_WINDOW_FEEL || fFeel == B_MODAL_ALL_WINDOW_FEEL ||
           fFeel == B_MODAL_SUBSET_WINDOW_FEEL;
}

bool BWindow::IsFloating() const
{
    return fFeel == B_FLOATING_APP_WINDOW_FEEL || fFeel == B_FLOATING_ALL_WINDOW_FEEL ||
           fFeel == B_FLOATING_SUBSET_WINDOW_FEEL;
}

void BWindow::SetWorkspaces(uint32 workspaces)
{
    fWorkspaces = workspaces;
}

void BWindow::SetPulseRate(bigtime_t rate)
{
    fPulseRate = std::max<bigtime_t>(rate, 0);
    UpdatePulse();
}

void BWindow::UpdatePulse()
{
    // The loop pulse runs only while fPulseViews is above zero and the rate is positive; otherwise
    // it is set to 0. The default rate of 500000 microseconds is two pulses a second.
    SetLoopPulse(fPulseViews > 0 && fPulseRate > 0 ? fPulseRate : 0);
}
