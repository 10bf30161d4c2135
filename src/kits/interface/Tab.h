// A tab of a tab view: a label and the view it shows when selected. The tab owns its
// view; the view is in the tab view's container only while the tab is selected.
#pragma once

#include "kits/support/Rect.h"

#include <string>

class BView;

enum tab_position {
    B_TAB_FIRST = 999,
    B_TAB_FRONT,
    B_TAB_ANY,
};

class BTab {
public:
    explicit BTab(BView* contents = nullptr);
    virtual ~BTab();

    // Without a label of its own the tab shows its view's name.
    const char* Label() const;
    virtual void SetLabel(const char* label);
    bool IsSelected() const { return fSelected; }
    // Shows the view in owner (the tab view's container); Deselect takes it out again.
    virtual void Select(BView* owner);
    virtual void Deselect();
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const { return fEnabled; }
    void MakeFocus(bool focus = true) { fFocus = focus; }
    bool IsFocus() const { return fFocus; }
    // The tab takes the view and deletes the one it had.
    virtual void SetView(BView* view);
    BView* View() const { return fView; }

    virtual void DrawFocusMark(BView* owner, BRect frame);
    virtual void DrawLabel(BView* owner, BRect frame);
    virtual void DrawTab(BView* owner, BRect frame, tab_position position, bool full = true);

private:
    BTab(const BTab&) = delete;
    BTab& operator=(const BTab&) = delete;

    std::string fLabel;
    bool fHasLabel = false;
    BView* fView;
    bool fSelected = false;
    bool fEnabled = true;
    bool fFocus = false;
};
