// Pressing a control with the mouse: pressed while the pointer stays inside, counted
// when the button is released inside. Buttons and check boxes share it.
#pragma once

#include "kits/support/Point.h"

class BControl;

class PressTracker {
public:
    // False for a disabled control: nothing is tracked.
    bool Begin(BControl* control, BPoint where);
    void Moved(BControl* control, BPoint where);
    // True when the release is inside: the click counts.
    bool End(BControl* control, BPoint where);

    bool IsTracking() const { return fTracking; }
    bool IsPressed() const { return fTracking && fInside; }

private:
    bool fTracking = false;
    bool fInside = false;
};
