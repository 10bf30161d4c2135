// A picture button: a button drawn with pictures instead of a label. A one-state button
// shows its "on" picture while pressed and sends its message when released inside; a
// two-state button changes its value with each click and shows the picture of its value.
// Space and Enter work as clicks. Disabled, it shows its disabled pictures (its enabled
// ones where it has none). The button keeps copies of the pictures it is given.
#pragma once

#include "kits/interface/Control.h"
#include "kits/interface/Picture.h"
#include "kits/interface/PressTracker.h"

#include <memory>

enum {
    B_ONE_STATE_BUTTON,
    B_TWO_STATE_BUTTON,
};

class BPictureButton : public BControl {
public:
    BPictureButton(BRect frame, const char* name, BPicture* off, BPicture* on, BMessage* message,
                   uint32 behavior = B_ONE_STATE_BUTTON,
                   uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                   uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    virtual ~BPictureButton();

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void KeyDown(const char* bytes, int32 numBytes) override;

    virtual void SetEnabledOn(BPicture* picture);
    virtual void SetEnabledOff(BPicture* picture);
    virtual void SetDisabledOn(BPicture* picture);
    virtual void SetDisabledOff(BPicture* picture);
    BPicture* EnabledOn() const { return fEnabledOn.get(); }
    BPicture* EnabledOff() const { return fEnabledOff.get(); }
    BPicture* DisabledOn() const { return fDisabledOn.get(); }
    BPicture* DisabledOff() const { return fDisabledOff.get(); }

    virtual void SetBehavior(uint32 behavior) { fBehavior = behavior; }
    uint32 Behavior() const { return fBehavior; }

private:
    // A click (or its key) on a two-state button flips the value first.
    void Clicked();
    // The picture to show now.
    const BPicture* Showing() const;

    PressTracker fTracker;
    std::unique_ptr<BPicture> fEnabledOn;
    std::unique_ptr<BPicture> fEnabledOff;
    std::unique_ptr<BPicture> fDisabledOn;
    std::unique_ptr<BPicture> fDisabledOff;
    uint32 fBehavior;
};
