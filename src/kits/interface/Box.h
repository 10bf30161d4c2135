// A box: a frame around a group of views, with a label in its top edge. The label is
// drawn in the bold system font.
#pragma once

#include "kits/interface/View.h"

#include <string>

class BBox : public BView {
public:
    BBox(BRect frame, const char* name = nullptr,
         uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
         uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
         border_style border = B_FANCY_BORDER);
    virtual ~BBox();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void FrameResized(float width, float height) override;

    void SetBorder(border_style border);
    border_style Border() const { return fBorder; }
    void SetLabel(const char* label);
    // A view as the label; the box owns it. Null removes it.
    status_t SetLabel(BView* view);
    const char* Label() const;
    BView* LabelView() const { return fLabelView; }

private:
    float LabelHeight();

    std::string fLabel;
    bool fHasLabel = false;
    BView* fLabelView = nullptr;
    border_style fBorder;
};
