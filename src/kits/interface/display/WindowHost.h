// A window's side of the display: its backing store, its damage, its OS window at the
// display server, and the translation of the server's events into the window's
// messages.
#pragma once

#include "kits/interface/display/DisplayServer.h"
#include "kits/interface/display/ViewHost.h"

class BWindow;
class BMessage;

namespace display {

// Window messages of our own, between the server's thread and the window's.
enum : uint32 {
    kMsgMouseExited = 'pmxt',
    kMsgCloseBox = 'pclb',
    // Update now and answer: a point where everything before has been drawn.
    kMsgSettle = 'pstl',
};

class WindowHost final : public ViewHost, public WindowClient {
public:
    WindowHost(BWindow* window, const WindowSpec& spec);
    ~WindowHost() override;

    int32 Id() const { return fId; }
    void SetVisible(bool visible);
    bool Visible() const { return fVisible; }

    // A new backing store of the frame's size; the old pixels are kept where they fit.
    void Resize(BRect frame);

    void InvalidateRect(BRect hostRect) override;
    void InvalidateAll() { InvalidateRect(Bounds()); }
    bool HasDamage() const { return !fDamage.IsEmpty(); }
    // Calls Draw for the damaged views and presents them with what else was drawn.
    void Update();
    void FlushDrawing() override;
    void SyncDrawing() override;

    // On the server's thread.
    void DisplayEvent(const InputEvent& event) override;

    // The backing store as a PNG file.
    bool WritePng(const char* path);

protected:
    void DrawingNoted() override;

private:
    void Present(const BRegion& area);

    BWindow* fWindow;
    int32 fId = 0;
    bool fVisible = false;
    BRegion fDamage;
    uint64 fLastPresent = 0;
};

} // namespace display
