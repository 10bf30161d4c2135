// A check box: a box that is ticked or not and a label. A click (released inside),
// Space or Enter flips it and sends its message.
#pragma once

#include "kits/interface/Control.h"
#include "kits/interface/PressTracker.h"

class BCheckBox : public BControl {
public:
    BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
              uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
              uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    virtual ~BCheckBox();

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void GetPreferredSize(float* width, float* height) override;

private:
    PressTracker fTracker;
};
