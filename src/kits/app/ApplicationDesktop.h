// What BApplication asks of the desktop: the pointer and the windows. The interface kit
// installs its desktop when its display server starts, so the app kit links no display,
// and a program that never opens a window never starts one: until then the pointer calls
// do nothing and the application counts no windows.
#pragma once

#include "platform/SupportDefs.h"

class BCursor;
class BLooper;
class BWindow;

class BApplicationDesktop {
public:
    virtual ~BApplicationDesktop() = default;

    virtual void SetCursor(const void* cursorData) = 0;
    virtual void SetCursor(const BCursor* cursor, bool sync) = 0;
    virtual void HideCursor() = 0;
    virtual void ShowCursor() = 0;
    virtual void ObscureCursor() = 0;
    virtual bool IsCursorHidden() = 0;
    // The window that this looper is, or null.
    virtual BWindow* WindowOf(BLooper* looper) = 0;
};

// The desktop in use, or null before any was installed. Installed once; never deleted.
BApplicationDesktop* application_desktop();
void set_application_desktop(BApplicationDesktop* desktop);
