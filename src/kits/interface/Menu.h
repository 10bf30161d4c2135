// A menu: a view holding menu items in a column (an open menu, a pop-up menu) or in a row
// (a menu bar). An item may open a submenu. A menu owns its items, an item its submenu.
//
// A menu that is not a bar is shown in a window of its own above the others while it is
// open, and taken out of it when it closes; what happens while it is open (the pointer,
// the arrow keys, Enter and Escape) is the work of the bar or pop-up menu that opened it.
//
// Radio mode: at most one item is marked; marking one unmarks the others, and choosing
// an item marks it. With the label from the marked item, the item that opens the menu
// shows the marked item's label (a menu field shows the choice this way).
#pragma once

#include "kits/app/Messenger.h"
#include "kits/interface/View.h"

#include <string>
#include <vector>

class BMenuItem;
class MenuSession;

enum menu_layout {
    B_ITEMS_IN_ROW = 0,
    B_ITEMS_IN_COLUMN,
    B_ITEMS_IN_MATRIX,
};

class BMenu : public BView {
public:
    explicit BMenu(const char* title, menu_layout layout = B_ITEMS_IN_COLUMN);
    // Items placed by their own frames (AddItem with a frame).
    BMenu(const char* title, float width, float height);
    virtual ~BMenu();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void FrameResized(float width, float height) override;
    void GetPreferredSize(float* width, float* height) override;
    void ResizeToPreferred() override;
    void SetFont(const BFont* font, uint32 mask = B_FONT_ALL) override;

    // Items. The menu takes ownership; AddItem fails (false) for an item that is in a
    // menu already, and for an index beyond the end.
    bool AddItem(BMenuItem* item);
    bool AddItem(BMenuItem* item, int32 index);
    bool AddItem(BMenuItem* item, BRect frame);
    bool AddItem(BMenu* menu);
    bool AddItem(BMenu* menu, int32 index);
    bool AddItem(BMenu* menu, BRect frame);
    bool AddSeparatorItem();
    // Removing gives the item back to the caller (RemoveItems can delete them).
    bool RemoveItem(BMenuItem* item);
    BMenuItem* RemoveItem(int32 index);
    bool RemoveItems(int32 index, int32 count, bool deleteItems = false);
    bool RemoveItem(BMenu* menu);

    BMenuItem* ItemAt(int32 index) const;
    BMenu* SubmenuAt(int32 index) const;
    int32 CountItems() const { return int32(fItems.size()); }
    int32 IndexOf(const BMenuItem* item) const;
    int32 IndexOf(const BMenu* menu) const;
    // The first item, in this menu or its submenus (depth first), with that message code
    // or that label.
    BMenuItem* FindItem(uint32 command) const;
    BMenuItem* FindItem(const char* label) const;

    virtual status_t SetTargetForItems(BHandler* handler);
    virtual status_t SetTargetForItems(BMessenger messenger);

    virtual void SetEnabled(bool enabled);
    // A disabled supermenu disables its submenus.
    bool IsEnabled() const;
    virtual void SetRadioMode(bool on);
    bool IsRadioMode() const { return fRadioMode; }
    // Turns radio mode on with it.
    void SetLabelFromMarked(bool on);
    bool IsLabelFromMarked() const { return fLabelFromMarked; }
    virtual void SetTriggersEnabled(bool enabled);
    bool AreTriggersEnabled() const { return fTriggersEnabled; }
    // Labels wider than this are shortened with an ellipsis; 0 for no limit.
    virtual void SetMaxContentWidth(float width);
    float MaxContentWidth() const { return fMaxContentWidth; }

    BMenuItem* FindMarked() const;
    int32 FindMarkedIndex() const;

    BMenu* Supermenu() const;
    BMenuItem* Superitem() const { return fSuperitem; }
    menu_layout Layout() const { return fLayout; }

protected:
    BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout,
          bool resizeToFit);

    // Where the menu opens on the screen: below a bar's item, right of a column's.
    virtual BPoint ScreenLocation();
    void SetItemMargins(float left, float top, float right, float bottom);
    void GetItemMargins(float* left, float* top, float* right, float* bottom) const;
    bool ResizesToFit() const { return fResizeToFit; }

private:
    friend class BMenuItem;
    friend class BMenuBar;
    friend class BMenuField;
    friend class MenuFieldBar;
    friend class MenuSession;

    BMenu(const BMenu&) = delete;
    BMenu& operator=(const BMenu&) = delete;

    // Held while the items change. An open menu is drawn by a window of its own, while
    // callers hold only the lock of the window the menu was opened from; this takes the
    // menu's window too, for such a caller. A null menu takes nothing.
    class OpenWindowLock {
    public:
        explicit OpenWindowLock(const BMenu* menu);
        ~OpenWindowLock();
        OpenWindowLock(const OpenWindowLock&) = delete;
        OpenWindowLock& operator=(const OpenWindowLock&) = delete;

    private:
        BWindow* fWindow = nullptr;
    };

    void Init();
    bool InsertItem(BMenuItem* item, int32 index, const BRect* frame);
    // Wraps the menu in an item that opens it; false gives it back untouched.
    bool InsertSubmenu(BMenu* menu, int32 index, const BRect* frame);
    // Item frames and the preferred size, after a change of items or font.
    void LayoutItems();
    // Relayout, resize to fit, redraw, and tell the item that opens the menu.
    void ItemsChanged();
    void MarkedChanged(BMenuItem* marked);
    // The item under the point (menu coordinates), -1 for none.
    int32 ItemIndexAt(BPoint where) const;
    // The highlight of the item with the index (-1: none), drawn at once.
    void SetSelectedIndex(int32 index);
    int32 SelectedIndex() const { return fSelected; }
    // For the keyboard: the next item that can be chosen, from index in steps of
    // direction, wrapping; -1 when there is none.
    int32 NextSelectable(int32 index, int32 direction) const;
    bool IsSelectable(int32 index) const;

    std::vector<BMenuItem*> fItems;
    BMenuItem* fSuperitem = nullptr;
    menu_layout fLayout;
    bool fResizeToFit = true;
    bool fEnabled = true;
    bool fRadioMode = false;
    bool fLabelFromMarked = false;
    bool fTriggersEnabled = true;
    float fMaxContentWidth = 0;
    float fPad[4] = {0, 0, 0, 0};
    float fPreferredWidth = 0;
    float fPreferredHeight = 0;
    int32 fSelected = -1;
    // A row whose last item reaches to the right margin (a menu field's one item).
    bool fStretchLast = false;
};
