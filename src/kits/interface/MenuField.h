// A menu field: a label and, right of the divider, a pop-up menu's button that shows the
// marked item's label (or the menu's title). A click opens the menu; from the keyboard,
// Space, Enter or Alt+Down open it, and the up and down arrows, Home and End mark the
// previous, next, first or last item at once and send its message, as a desktop's combo
// box does. Without a label the button takes the whole field.
#pragma once

#include "kits/interface/View.h"

#include <string>

class BMenu;
class BMenuBar;
class BMenuItem;
class MenuFieldBar;

class BMenuField : public BView {
public:
    BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
               uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
               uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    BMenuField(BRect frame, const char* name, const char* label, BMenu* menu, bool fixedSize,
               uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
               uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    virtual ~BMenuField();

    void AttachedToWindow() override;
    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;
    void WindowActivated(bool active) override;
    void FrameResized(float width, float height) override;
    void GetPreferredSize(float* width, float* height) override;

    BMenu* Menu() const { return fMenu; }
    BMenuBar* MenuBar() const;
    // The bar's item, which opens the menu.
    BMenuItem* MenuItem() const;

    virtual void SetLabel(const char* label);
    // Null without a label.
    const char* Label() const;
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const { return fEnabled; }
    virtual void SetAlignment(alignment label);
    alignment Alignment() const { return fAlignment; }
    // Where the button starts, in the field's coordinates.
    virtual void SetDivider(float divider);
    float Divider() const { return fDivider; }
    void ShowPopUpMarker();
    void HidePopUpMarker();

private:
    friend class MenuFieldBar;

    void Init(const char* label, BMenu* menu, bool fixedSize);
    BRect ButtonFrame() const;
    // Marks the item and sends its message, as a choice in the open menu does.
    void Step(int32 index);

    BMenu* fMenu;
    MenuFieldBar* fBar;
    std::string fLabel;
    bool fHasLabel = false;
    float fDivider = 0;
    alignment fAlignment = B_ALIGN_LEFT;
    bool fEnabled = true;
    bool fFixedSize = true;
    bool fWasNavigable = false;
};
