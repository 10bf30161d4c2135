// The demo window: every control of the kit, the drawing primitives, and a log on
// standard output of what reaches the window, for looking and for driving by hand or
// from a test.
#pragma once

#include "kits/interface/Window.h"

class BStringView;

class KitDemoWindow : public BWindow {
public:
    KitDemoWindow();

    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    bool QuitRequested() override;

private:
    void Report();
    void Command(const char* line);

    BStringView* fStatus;
    BView* fLastFocus = nullptr;
    int32 fPresses = 0;
};
