// The text of a tool tip; its pulse hides the tip window.
#pragma once

#include "kits/interface/TextView.h"

class LibTipString : public BTextView {
public:
    explicit LibTipString(BRect frame);
    virtual ~LibTipString();

    void Pulse() override;
    void FrameResized(float width, float height) override;
};
