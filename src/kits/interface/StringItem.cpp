/*
 * Measures and draws one line of text as a list row. Update must run before DrawItem and again
 * after a change of font or text, since it stores the baseline that drawing uses and the row's
 * size.
 */
#include "kits/interface/StringItem.h"

#include "kits/interface/ControlLook.h"
#include "kits/interface/View.h"
#include "kits/interface/Window.h"

#include <cmath>

namespace {

// Room left of the text, and above and below it.
constexpr float kTextInset = 4;
constexpr float kRowPadding = 1;

} // namespace

BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded)
    : BListItem(outlineLevel, expanded), fText(text != nullptr ? text : "")
{
}

BStringItem::~BStringItem() = default;

void BStringItem::SetText(const char* text)
{
    fText = text != nullptr ? text : "";
}

void BStringItem::Update(BView* owner, const BFont* font)
{
    font_height fh;
    font->GetHeight(&fh);
    // The baseline is relative to the row's top: an ascent of 9.2 rounds up to 10 and, with the
    // padding, gives 11.
    fBaseline = kRowPadding + std::ceil(fh.ascent);
    SetHeight(std::ceil(fh.ascent) + std::ceil(fh.descent) + std::ceil(fh.leading) +
              2 * kRowPadding);
    SetWidth(std::ceil(font->StringWidth(fText.c_str())) + 2 * kTextInset);
    (void)owner;
}

void BStringItem::DrawItem(BView* owner, BRect frame, bool complete)
{
    bool active = owner->IsFocus() && owner->Window() != nullptr && owner->Window()->IsActive();
    rgb_color background =
        IsSelected() ? look::SelectionBackground(owner->ViewColor(), active) : owner->ViewColor();
    owner->PushState();
    owner->SetDrawingMode(B_OP_COPY);
    // An unselected row is filled only on a complete redraw; otherwise the text goes over what is
    // already there.
    if (IsSelected() || complete) {
        owner->SetHighColor(background);
        owner->FillRect(frame);
    }
    // The low colour matches the fill, so that smoothed text edges blend into it.
    owner->SetLowColor(background);
    owner->SetHighColor(IsEnabled() ? ui_color(B_DOCUMENT_TEXT_COLOR)
                                    : tint_color(owner->ViewColor(), B_DISABLED_LABEL_TINT));
    owner->DrawString(fText.c_str(), BPoint(frame.left + kTextInset, frame.top + fBaseline));
    owner->PopState();
}
