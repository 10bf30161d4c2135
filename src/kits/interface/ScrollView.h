// A scroll view: a frame around a target view with scroll bars beside it. It is made
// around the target: its frame is the target's, grown by the border and by the bars, and
// the target moves inside it and follows its size. B_FANCY_BORDER is a two-pixel sunken
// edge, B_PLAIN_BORDER a line, B_NO_BORDER nothing; the border takes the keyboard-
// navigation colour while it is highlighted (the target has the focus).
#pragma once

#include "kits/interface/View.h"

class BScrollBar;

class BScrollView : public BView {
public:
    BScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                uint32 flags = 0, bool horizontal = false, bool vertical = false,
                border_style border = B_FANCY_BORDER);
    virtual ~BScrollView();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void FrameResized(float width, float height) override;

    BScrollBar* ScrollBar(orientation posture) const;
    virtual void SetBorder(border_style border);
    border_style Border() const { return fBorder; }
    virtual status_t SetBorderHighlighted(bool highlighted);
    bool IsBorderHighlighted() const { return fHighlighted; }
    BView* Target() const { return fTarget; }

private:
    static float BorderWidth(border_style border);
    void LayoutChildren();

    BView* fTarget;
    BScrollBar* fHorizontal = nullptr;
    BScrollBar* fVertical = nullptr;
    border_style fBorder;
    bool fHighlighted = false;
};
