/*
 * Draws a frame whose top edge is broken by a label, which is either a string drawn here or a
 * child view that draws itself. At most one of the two is in use, because both SetLabel methods
 * first drop the old label. LabelHeight covers both kinds, and Draw uses it to place the frame.
 */
#include "kits/interface/Box.h"

#include "kits/interface/ControlLook.h"

#include <cmath>

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border)
    : BView(frame, name, resizingMode, flags | B_WILL_DRAW | B_FRAME_EVENTS), fBorder(border)
{
    SetFont(be_bold_font);
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    SetLowColor(ViewColor());
}

BBox::~BBox() = default;

void BBox::AttachedToWindow()
{
    // The parent's colour replaces the panel colour set in the constructor, so the box blends in
    // with what is around it.
    if (Parent() != nullptr)
        SetViewColor(Parent()->ViewColor());
    SetLowColor(ViewColor());
}

float BBox::LabelHeight()
{
    if (fLabelView != nullptr)
        return fLabelView->Bounds().Height() + 1;
    if (!fHasLabel)
        return 0;
    font_height fh;
    GetFontHeight(&fh);
    return std::ceil(fh.ascent + fh.descent);
}

void BBox::Draw(BRect)
{
    BRect bounds = Bounds();
    float labelHeight = LabelHeight();
    // A label 15 high moves the frame's top edge down by 7.
    BRect frame = bounds;
    // The frame's top line runs through the middle of the label.
    if (labelHeight > 0)
        frame.top += std::floor(labelHeight / 2);
    look::DrawBoxFrame(this, frame, fBorder);
    if (fHasLabel && fLabelView == nullptr) {
        font_height fh;
        GetFontHeight(&fh);
        float width = StringWidth(fLabel.c_str());
        // B_SOLID_LOW fills with the low colour, so this must come first for the patch to wipe out
        // the frame line behind the text.
        SetLowColor(ViewColor());
        FillRect(BRect(6, bounds.top, 6 + width + 3, bounds.top + labelHeight), B_SOLID_LOW);
        SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
        DrawString(fLabel.c_str(), BPoint(8, bounds.top + std::ceil(fh.ascent)));
    }
}

void BBox::FrameResized(float, float)
{
    Invalidate();
}

void BBox::SetBorder(border_style border)
{
    if (border == fBorder)
        return;
    fBorder = border;
    Invalidate();
}

void BBox::SetLabel(const char* label)
{
    if (fLabelView != nullptr) {
        RemoveChild(fLabelView);
        delete fLabelView;
        fLabelView = nullptr;
    }
    // Kept apart from the string, so that an empty label differs from none.
    fHasLabel = label != nullptr;
    fLabel = label != nullptr ? label : "";
    Invalidate();
}

status_t BBox::SetLabel(BView* view)
{
    // The cast selects the string overload, which removes and deletes the old label view. It also
    // leaves Label() null while a view is the label.
    SetLabel(static_cast<const char*>(nullptr));
    if (view == nullptr)
        return B_OK;
    fLabelView = view;
    view->MoveTo(8, 0);
    AddChild(view);
    Invalidate();
    return B_OK;
}

const char* BBox::Label() const
{
    return fHasLabel ? fLabel.c_str() : nullptr;
}
