/*
 * Gives a list item its default size: the owner's width and the font's line height.
 */
#include "kits/interface/ListItem.h"

#include "kits/interface/Font.h"
#include "kits/interface/View.h"

#include <cmath>

BListItem::BListItem(uint32 outlineLevel, bool expanded) : fLevel(outlineLevel), fExpanded(expanded)
{
}

BListItem::~BListItem() = default;

void BListItem::Update(BView* owner, const BFont* font)
{
    font_height fh;
    font->GetHeight(&fh);
    // Width() is right minus left, one less than the pixels covered.
    SetWidth(owner->Bounds().Width() + 1);
    SetHeight(std::ceil(fh.ascent + fh.descent + fh.leading));
}
