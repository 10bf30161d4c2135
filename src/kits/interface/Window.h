// A window: a looper with a view tree, drawn into a backing store (a picture of the
// window's size) that the display server shows on the screen.
//
// Its frame is the content area in screen coordinates; Bounds() is the same at the
// origin. Show and Hide nest: a new window is hidden once, Show makes it visible, two
// Hides need two Shows. The first Show starts the window's thread if Run has not.
//
// Drawing: Invalidate marks damage; after each batch of messages the window's thread
// calls Draw for the damaged views and presents the result. Another thread may draw
// while it holds the window's lock; what it draws reaches the screen with Flush, Sync,
// or the window thread's next update.
#pragma once

#include "kits/app/Looper.h"
#include "kits/interface/GraphicsDefs.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/support/Rect.h"

#include <memory>
#include <string>
#include <vector>

class BButton;
class BMenuBar;
class BMessage;
class BView;
class BWindow;

namespace display {
class InputGrab;
class WindowHost;
void SetInputGrab(BWindow* window, InputGrab* grab);
InputGrab* CurrentInputGrab(BWindow* window);
int32 ServerWindowId(BWindow* window);
uint32 BackingPixel(BWindow* window, int32 x, int32 y);
bool WriteWindowPng(BWindow* window, const char* path);
} // namespace display

class BWindow : public BLooper {
public:
    BWindow(BRect frame, const char* title, window_type type, uint32 flags,
            uint32 workspace = B_CURRENT_WORKSPACE);
    BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
            uint32 workspace = B_CURRENT_WORKSPACE);
    virtual ~BWindow();

    // Looper.
    thread_id Run() override;
    // Hides the window, then quits its loop as BLooper::Quit does: from another thread
    // the caller must hold the window's lock.
    void Quit() override;
    bool QuitRequested() override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    void MessageReceived(BMessage* message) override;

    // Hooks.
    virtual void FrameMoved(BPoint newPosition);
    virtual void FrameResized(float newWidth, float newHeight);
    virtual void WindowActivated(bool active);
    virtual void ScreenChanged(BRect screenFrame, color_space space);
    virtual void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces);
    virtual void WorkspaceActivated(int32 workspace, bool active);
    virtual void Zoom(BPoint origin, float width, float height);
    virtual void Minimize(bool minimize);
    virtual void MenusBeginning();
    virtual void MenusEnded();

    virtual void Show();
    virtual void Hide();
    bool IsHidden() const;
    bool IsMinimized() const { return false; }
    void Activate(bool active = true);
    bool IsActive() const { return fActive; }
    bool IsFront() const { return fActive; }

    // Geometry.
    BRect Frame() const { return fFrame; }
    BRect Bounds() const;
    void MoveBy(float dx, float dy);
    void MoveTo(BPoint where);
    void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
    void ResizeBy(float dx, float dy);
    void ResizeTo(float width, float height);
    void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
    void GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight) const;
    void SetZoomLimits(float maxWidth, float maxHeight);
    void ConvertToScreen(BPoint* point) const;
    BPoint ConvertToScreen(BPoint point) const;
    void ConvertToScreen(BRect* rect) const;
    BRect ConvertToScreen(BRect rect) const;
    void ConvertFromScreen(BPoint* point) const;
    BPoint ConvertFromScreen(BPoint point) const;
    void ConvertFromScreen(BRect* rect) const;
    BRect ConvertFromScreen(BRect rect) const;

    // Looks.
    void SetTitle(const char* title);
    const char* Title() const { return fTitle.c_str(); }
    window_look Look() const { return fLook; }
    window_feel Feel() const { return fFeel; }
    uint32 Flags() const { return fFlags; }
    window_type Type() const;
    status_t SetLook(window_look look);
    status_t SetFeel(window_feel feel);
    status_t SetFlags(uint32 flags);
    bool IsModal() const;
    bool IsFloating() const;
    // There is one workspace: the value is kept and reported, nothing else.
    void SetWorkspaces(uint32 workspaces);
    uint32 Workspaces() const { return fWorkspaces; }

    // Pulses for the views with B_PULSE_NEEDED; 0 stops them.
    void SetPulseRate(bigtime_t rate);
    bigtime_t PulseRate() const { return fPulseRate; }

    // Views.
    void AddChild(BView* child, BView* before = nullptr);
    bool RemoveChild(BView* child);
    int32 CountChildren() const;
    BView* ChildAt(int32 index) const;
    BView* FindView(const char* name) const;
    BView* FindView(BPoint point) const;
    BView* CurrentFocus() const { return fFocus; }
    BView* LastMouseMovedView() const { return fLastMouseMoved; }
    void SetDefaultButton(BButton* button);
    BButton* DefaultButton() const { return fDefaultButton; }
    // The menu bar whose items' shortcuts the keyboard reaches, and which F10 and Alt
    // with a title's first letter open: the first menu bar added, unless set otherwise.
    void SetKeyMenuBar(BMenuBar* bar);
    BMenuBar* KeyMenuBar() const { return fKeyMenuBar; }

    // Keyboard shortcuts: key with B_COMMAND_KEY (and the other given modifiers) posts
    // the message to the target (the window when null). The window owns the message.
    void AddShortcut(uint32 key, uint32 modifiers, BMessage* message);
    void AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target);
    void RemoveShortcut(uint32 key, uint32 modifiers);
    bool HasShortcut(uint32 key, uint32 modifiers);

    // Drawing.
    void UpdateIfNeeded();
    bool NeedsUpdate() const;
    void DisableUpdates();
    void EnableUpdates();
    void Flush() const;
    void Sync() const;

    // Moves the keyboard focus to the next (or previous) navigable view, wrapping
    // around; false when there is none.
    bool NavigateFocus(bool forward);

protected:
    void LoopTask() override;
    void LoopEnding() override;

private:
    friend class BView;
    friend class BButton;
    friend class display::WindowHost;
    friend void display::SetInputGrab(BWindow* window, display::InputGrab* grab);
    friend display::InputGrab* display::CurrentInputGrab(BWindow* window);
    friend int32 display::ServerWindowId(BWindow* window);
    friend uint32 display::BackingPixel(BWindow* window, int32 x, int32 y);
    friend bool display::WriteWindowPng(BWindow* window, const char* path);

    struct Shortcut;

    BWindow(const BWindow&) = delete;
    BWindow& operator=(const BWindow&) = delete;

    void Init(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
              uint32 workspace);
    void ScheduleTask();
    void RunUpdate();
    void UpdatePulse();
    void PulseViews(BView* view);
    void ApplyFrame(BRect frame);
    // A native frame report read before a frame this window set since.
    bool OvertakenReport(const BMessage* message) const;
    void DispatchMouse(BMessage* message);
    void DispatchKey(BMessage* message);
    void DispatchDrop(BMessage* message);
    void MouseExited();
    bool HandleShortcut(BMessage* message);
    void ViewDetached(BView* view);
    void SetFocus(BView* view);
    void CollectNavigable(BView* view, std::vector<BView*>& out) const;
    BView* TopView() const;

    std::unique_ptr<display::WindowHost> fHost;
    std::string fTitle;
    BRect fFrame;
    uint64 fFrameSerial = 0;
    window_look fLook = B_TITLED_WINDOW_LOOK;
    window_feel fFeel = B_NORMAL_WINDOW_FEEL;
    uint32 fFlags = 0;
    uint32 fWorkspaces = B_CURRENT_WORKSPACE;
    float fMinWidth = 0, fMaxWidth = 32768, fMinHeight = 0, fMaxHeight = 32768;
    int32 fShowLevel = 1;
    bool fRunCalled = false;
    bool fActive = false;
    bool fTaskRequested = false;
    int32 fUpdatesDisabled = 0;
    bigtime_t fPulseRate = 500000;
    int32 fPulseViews = 0;

    BView* fFocus = nullptr;
    BView* fLastMouseMoved = nullptr;
    BView* fMouseTracker = nullptr;
    bool fTrackerInside = false;
    BButton* fDefaultButton = nullptr;
    BMenuBar* fKeyMenuBar = nullptr;
    display::InputGrab* fInputGrab = nullptr;
    std::unique_ptr<BMessage> fDragMessage;
    // Between a B_MOUSE_DOWN and its B_MOUSE_UP: only then can a drag start.
    bool fMouseDown = false;
    std::vector<std::unique_ptr<Shortcut>> fShortcuts;
};
