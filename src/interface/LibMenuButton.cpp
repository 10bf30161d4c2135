/*
 * Joins a label and a menu field into one control. The base class lays out the label and colon,
 * the constructor adds the menu beside them, and focus, items and text are passed straight to the
 * menu. The menu is created in the constructor, so the other methods can use it without a null
 * test.
 */
#include "interface/LibMenuButton.h"

#include "foundation/LibString.h"
#include "interface/LibGeometry.h"

LibMenuButton::LibMenuButton(BPoint origin, const char* name, const char* label,
                             const float& labelWidth, const float& menuWidth,
                             unsigned long resizingMode, const int& fontSize, const bool& radioMode)
    : LibLabelControl(LibRect(origin.x, origin.y, labelWidth + menuWidth, 25), labelWidth, name,
                      label, 3, ":", resizingMode)
{
    // With a label width of 80 and a menu width of 100, the menu spans 77 to 177 in a control 180
    // wide.
    fMenu = new LibMenuField(LibRect(labelWidth - 3, 0, menuWidth, Bounds().Height()), "menu",
                             fontSize, radioMode);
    AddChild(fMenu);
}

LibMenuButton::~LibMenuButton() = default;

void LibMenuButton::MakeFocus(bool focus)
{
    // The focus goes to the menu; this view does not take it itself.
    fMenu->MakeFocus(focus);
}

void LibMenuButton::SetEnabled(bool enabled)
{
    // The base call recolours just the label and colon, so the menu needs its own.
    LibLabelControl::SetEnabled(enabled);
    fMenu->SetEnabled(enabled);
}

void LibMenuButton::AddItem(const char* label, BMessage* message, const long& index)
{
    fMenu->Add(label, message, index);
}

void LibMenuButton::AddItem(const LibString& label, BMessage* message, const long& index)
{
    fMenu->Add(label, message, index);
}

void LibMenuButton::SetText(const LibString& label)
{
    fMenu->SetText(label);
}
