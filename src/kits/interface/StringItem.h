// A list item that shows a line of text; selected, it takes the list's selection colour.
#pragma once

#include "kits/interface/ListItem.h"

#include <string>

class BStringItem : public BListItem {
public:
    explicit BStringItem(const char* text, uint32 outlineLevel = 0, bool expanded = true);
    virtual ~BStringItem();

    void DrawItem(BView* owner, BRect frame, bool complete = false) override;
    void Update(BView* owner, const BFont* font) override;

    virtual void SetText(const char* text);
    const char* Text() const { return fText.c_str(); }

private:
    std::string fText;
    float fBaseline = 0;
};
