// A window split into a content area ("view") and a strip of buttons ("action_view")
// along its bottom (horizontal) or its right side (vertical).
#pragma once

#include "interface/LibWindow.h"

class ActionView;

class DialogWindow : public LibWindow {
public:
    DialogWindow(BRect frame, const char* title, const short& count, const short& size,
                 const orientation& posture);
    virtual ~DialogWindow();

    BView* ContentView() const { return fContent; }
    ActionView* Actions() const { return fActions; }

protected:
    BView* fContent;
    ActionView* fActions;
};
