// A menu bar: menu titles in a row along the top of a window. A click on a title opens its
// menu (it stays open after the click; pressing, dragging and releasing on an item chooses
// it too). From the keyboard, F10 opens the first menu and Alt with the first letter of a
// title opens that one; the arrow keys, Enter and Escape work in the open menus, and the
// items' shortcuts (Ctrl and the key, B_COMMAND_KEY to the code) work from anywhere in
// the window.
//
// With resize to fit, the bar takes the height of its font (the window's width when it
// follows both sides); its items are laid out from the left.
#pragma once

#include "kits/interface/Menu.h"

enum menu_bar_border {
    B_BORDER_FRAME,
    B_BORDER_CONTENTS,
    B_BORDER_EACH_ITEM,
};

class BMenuBar : public BMenu {
public:
    BMenuBar(BRect frame, const char* name,
             uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
             menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
    virtual ~BMenuBar();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void GetPreferredSize(float* width, float* height) override;

    virtual void SetBorder(menu_bar_border border);
    menu_bar_border Border() const { return fBorder; }

private:
    friend class BWindow;

    // A key for the window's menu bar: an item's shortcut, F10 or Alt with a letter.
    // True when the bar used it.
    bool HandleKeyboard(BMessage* keyDown);
    BMenuItem* FindShortcut(const BMenu* menu, uint32 key, uint32 modifiers) const;

    menu_bar_border fBorder = B_BORDER_FRAME;
};
