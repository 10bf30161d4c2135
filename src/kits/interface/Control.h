// A control: a view with a label and a value that sends its message to its target when
// used. The target is the window unless set otherwise. A disabled control draws
// greyed, takes no clicks and is skipped by keyboard navigation.
#pragma once

#include "kits/app/Invoker.h"
#include "kits/interface/View.h"

#include <string>

class BControl : public BView, public BInvoker {
public:
    BControl(BRect frame, const char* name, const char* label, BMessage* message,
             uint32 resizingMode, uint32 flags);
    virtual ~BControl();

    void AttachedToWindow() override;
    void MessageReceived(BMessage* message) override;
    void MakeFocus(bool focus = true) override;
    // Space and Enter toggle the value and invoke, as for a check box.
    void KeyDown(const char* bytes, int32 numBytes) override;
    void WindowActivated(bool active) override;

    virtual void SetLabel(const char* label);
    const char* Label() const { return fLabel.c_str(); }
    virtual void SetValue(int32 value);
    int32 Value() const { return fValue; }
    // Sets the value without drawing.
    void SetValueNoUpdate(int32 value) { fValue = value; }
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const { return fEnabled; }

    // Sends the message with "when", "source" and "be:value" added.
    status_t Invoke(BMessage* message = nullptr) override;

    bool IsTracking() const { return fTracking; }
    void SetTracking(bool tracking) { fTracking = tracking; }
    bool IsFocusChanging() const { return fFocusChanging; }

protected:
    // Focused and in the active window: the focus mark shows.
    bool ShowsFocus() const;

private:
    std::string fLabel;
    int32 fValue = B_CONTROL_OFF;
    bool fEnabled = true;
    bool fTracking = false;
    bool fFocusChanging = false;
    // Navigable before it was disabled.
    bool fWasNavigable = false;
};
