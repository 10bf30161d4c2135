// The sunken box round an entry field, with a bold label and colon on its left and a focus
// rectangle in the keyboard-navigation colour while the field has the focus.
#pragma once

#include "kits/interface/View.h"

class BStringView;
class LibEditEntry;

class LibEditFrame : public BView {
public:
    LibEditFrame(LibEditEntry* entry, const char* name, const char* label, const float& labelWidth,
                 border_style border = B_FANCY_BORDER);
    virtual ~LibEditFrame();

    void Draw(BRect updateRect) override;
    void FrameResized(float width, float height) override;

    void SetEditable(const bool& editable);
    void FocusChange(const bool& focused);
    BRect DrawFocus();

    rgb_color FocusColor() const { return fFocusColor; }
    BRect Box() const { return fBox; }

private:
    BStringView* fLabel = nullptr;
    BStringView* fColon = nullptr;
    rgb_color fBevelDark;
    rgb_color fBevelLight;
    rgb_color fFocusColor;
    BRect fBox;
};
