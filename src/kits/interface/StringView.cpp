/*
 * Draws a single line of text, placed by its alignment each time it is drawn. Setters that change
 * the text or the alignment invalidate the view but never resize it; a caller that wants it to fit
 * calls ResizeToPreferred.
 */
#include "kits/interface/StringView.h"

#include <cmath>

BStringView::BStringView(BRect frame, const char* name, const char* text, uint32 resizingMode,
                         uint32 flags)
    : BView(frame, name, resizingMode, flags), fText(text != nullptr ? text : "")
{
}

BStringView::~BStringView() = default;

void BStringView::AttachedToWindow()
{
    // Only the view colour at the time of attaching is copied from the parent.
    if (Parent() != nullptr)
        SetViewColor(Parent()->ViewColor());
    SetLowColor(ViewColor());
}

void BStringView::Draw(BRect)
{
    if (fText.empty())
        return;
    BRect bounds = Bounds();
    font_height fh;
    GetFontHeight(&fh);
    float width = StringWidth(fText.c_str());
    float x = bounds.left;
    // Width() is one less than the number of pixels, hence the + 1. In bounds from 0 to 99, text
    // 40 wide starts at 30 when centred and at 60 when aligned right.
    if (fAlignment == B_ALIGN_CENTER)
        x = bounds.left + std::floor((bounds.Width() + 1 - width) / 2);
    else if (fAlignment == B_ALIGN_RIGHT)
        x = bounds.right + 1 - width;
    // The text hangs from the top, as BeOS draws it.
    float baseline = bounds.top + std::ceil(fh.ascent);
    SetLowColor(ViewColor());
    DrawString(fText.c_str(), BPoint(x, baseline));
}

void BStringView::GetPreferredSize(float* width, float* height)
{
    font_height fh;
    GetFontHeight(&fh);
    if (width != nullptr)
        *width = std::ceil(StringWidth(fText.c_str()));
    if (height != nullptr)
        *height = std::ceil(fh.ascent + fh.descent + fh.leading);
}

void BStringView::ResizeToPreferred()
{
    float width, height;
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
}

void BStringView::SetText(const char* text)
{
    std::string value = text != nullptr ? text : "";
    // Setting the same text again causes no redraw.
    if (value == fText)
        return;
    fText = value;
    Invalidate();
}

void BStringView::SetAlignment(alignment flag)
{
    if (flag == fAlignment)
        return;
    fAlignment = flag;
    Invalidate();
}
