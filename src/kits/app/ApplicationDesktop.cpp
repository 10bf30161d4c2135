// The members of BApplication that reach the desktop, through the desktop that the
// interface kit installs.
#include "kits/app/ApplicationDesktop.h"

#include "kits/app/Application.h"

#include <atomic>

namespace {
// Atomic because application calls may read it on one thread while another installs the desktop.
std::atomic<BApplicationDesktop*> sDesktop{nullptr};
}

BApplicationDesktop* application_desktop()
{
    // Pairs with the release store below: a thread that sees the pointer also sees everything
    // written to the desktop before it was installed.
    return sDesktop.load(std::memory_order_acquire);
}

void set_application_desktop(BApplicationDesktop* desktop)
{
    sDesktop.store(desktop, std::memory_order_release);
}

void BApplication::SetCursor(const void* cursorData)
{
    // The pointer is loaded once, so the test and the call use the same desktop.
    if (BApplicationDesktop* desktop = application_desktop())
        desktop->SetCursor(cursorData);
}

void BApplication::SetCursor(const BCursor* cursor, bool sync)
{
    if (BApplicationDesktop* desktop = application_desktop())
        desktop->SetCursor(cursor, sync);
}

void BApplication::HideCursor()
{
    if (BApplicationDesktop* desktop = application_desktop())
        desktop->HideCursor();
}

void BApplication::ShowCursor()
{
    if (BApplicationDesktop* desktop = application_desktop())
        desktop->ShowCursor();
}

void BApplication::ObscureCursor()
{
    if (BApplicationDesktop* desktop = application_desktop())
        desktop->ObscureCursor();
}

bool BApplication::IsCursorHidden() const
{
    BApplicationDesktop* desktop = application_desktop();
    return desktop != nullptr && desktop->IsCursorHidden();
}

int32 BApplication::CountWindows() const
{
    BApplicationDesktop* desktop = application_desktop();
    if (desktop == nullptr)
        return 0;
    int32 count = 0;
    int32 loopers = BLooper::CountLoopers(true);
    // Being marked as a window is not enough to be counted; the desktop must also recognise the
    // looper as one of its windows.
    for (int32 i = 0; i < loopers; i++)
        if (desktop->WindowOf(BLooper::LooperAt(i, true)) != nullptr)
            count++;
    return count;
}

BWindow* BApplication::WindowAt(int32 index) const
{
    BApplicationDesktop* desktop = application_desktop();
    if (desktop == nullptr || index < 0)
        return nullptr;
    int32 loopers = BLooper::CountLoopers(true);
    for (int32 i = 0; i < loopers; i++) {
        BWindow* window = desktop->WindowOf(BLooper::LooperAt(i, true));
        // The index drops only at real windows, since && skips the decrement for other loopers.
        // With window A, a plain looper and window B, index 1 becomes 0 at A, stays 0 at the
        // looper and matches at B.
        if (window != nullptr && index-- == 0)
            return window;
    }
    return nullptr;
}
