// A picture button of the toolbar: pictures from raw 8-bit colour-map images or from a
// bitmap resource of the application, and a tool tip asked for as the mouse enters it.
#pragma once

#include "foundation/LibString.h"
#include "kits/interface/PictureButton.h"

class LibPictureButton : public BPictureButton {
public:
    LibPictureButton(BPoint where, const signed char& width, const signed char& height,
                     const char* name, const void* offBits, const void* onBits, const uint32& what,
                     const void* disabledBits = nullptr, uint32 behavior = B_ONE_STATE_BUTTON,
                     uint32 resizing = B_FOLLOW_LEFT | B_FOLLOW_TOP);
    // The pictures come from the application's bitmap resource of that name: as it is
    // when up, sunken when down, greyed when disabled.
    LibPictureButton(BPoint where, const signed char& width, const signed char& height,
                     const char* name, const char* resourceName, const uint32& what,
                     uint32 behavior = B_ONE_STATE_BUTTON,
                     uint32 resizing = B_FOLLOW_LEFT | B_FOLLOW_TOP);
    virtual ~LibPictureButton();

    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MakeFocus(bool focused = true) override;

    void AddTip(const uint32& code, const char* tip);

    bool HasFocus() const { return fHasFocus; }
    uint32 TipCode() const { return fTipCode; }
    const LibString& TipText() const { return fTipText; }

private:
    // The tip request the mouse's move makes; false when it makes none.
    bool PostTip(bool show);

    bool fHasFocus = false;
    uint32 fTipCode = 0;
    LibString fTipText;
};
