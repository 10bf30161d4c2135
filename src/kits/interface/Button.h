// A push button. Pressed with the mouse (released inside), Space or Enter when it has
// the focus, or Enter anywhere in its window when it is the default button, it sends
// its message. The default button wears an extra ring and grows by it.
#pragma once

#include "kits/interface/Control.h"
#include "kits/interface/PressTracker.h"

class BButton : public BControl {
public:
    BButton(BRect frame, const char* name, const char* label, BMessage* message,
            uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
            uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    virtual ~BButton();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void GetPreferredSize(float* width, float* height) override;
    void ResizeToPreferred() override;

    virtual void MakeDefault(bool flag);
    bool IsDefault() const { return fDefault; }

private:
    PressTracker fTracker;
    bool fDefault = false;
};
