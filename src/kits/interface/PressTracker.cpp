/*
 * Follows one mouse press through Begin, Moved and End, redrawing the control when the pressed
 * look changes.
 */
#include "kits/interface/PressTracker.h"

#include "kits/interface/Control.h"

bool PressTracker::Begin(BControl* control, BPoint where)
{
    if (!control->IsEnabled())
        return false;
    fTracking = true;
    fInside = control->Bounds().Contains(where);
    control->SetTracking(true);
    control->SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
    control->Invalidate();
    return true;
}

void PressTracker::Moved(BControl* control, BPoint where)
{
    if (!fTracking)
        return;
    bool inside = control->Bounds().Contains(where);
    // Redraws only when the pointer crosses the edge, not on each move.
    if (inside != fInside) {
        fInside = inside;
        control->Invalidate();
    }
}

bool PressTracker::End(BControl* control, BPoint where)
{
    if (!fTracking)
        return false;
    bool inside = control->Bounds().Contains(where);
    fTracking = false;
    fInside = false;
    control->SetTracking(false);
    control->Invalidate();
    // The control may have been disabled during the press, so that is checked again here.
    return inside && control->IsEnabled();
}
