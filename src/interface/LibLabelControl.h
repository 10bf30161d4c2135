// A plain view with a bold label and a colon at the left of some control.
#pragma once

#include "kits/interface/View.h"

class BStringView;

class LibLabelControl : public BView {
public:
    // No label when label is null; no colon when colon is null.
    LibLabelControl(BRect frame, const float& labelWidth, const char* name, const char* label,
                    const float& bottomInset, const char* colon, unsigned long resizingMode);
    virtual ~LibLabelControl();

    // Label and colon turn black when enabled and dark grey when not.
    virtual void SetEnabled(bool enabled);

    const char* LabelText() const;
    void SetLabel(const char* label);

    BStringView* LabelView() const { return fLabel; }
    BStringView* ColonView() const { return fColon; }

private:
    BStringView* fLabel = nullptr;
    BStringView* fColon = nullptr;
};
