/*
 * Draws a label and a sunken edge around a one-item bar, and lets the keyboard open the bar's menu
 * or change its marked item in place. The field paints the label and the edge, while the bar
 * inside paints the button and handles clicks on it. The divider is the shared measure:
 * ButtonFrame derives the button from it, and the bar has to be moved whenever it changes. Enabled
 * state and focus are kept in the field, and the bar reads the enabled state when it draws.
 */
#include "kits/interface/MenuField.h"

#include "kits/app/Message.h"
#include "kits/interface/ControlLook.h"
#include "kits/interface/Menu.h"
#include "kits/interface/MenuFieldBar.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/MenuSession.h"
#include "kits/interface/Window.h"

#include <algorithm>
#include <cmath>

namespace {

// The sunken edge around the button.
constexpr float kEdge = 2;

} // namespace

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
                       uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags | B_WILL_DRAW), fMenu(menu)
{
    Init(label, menu, true);
}

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
                       bool fixedSize, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags | B_WILL_DRAW), fMenu(menu)
{
    Init(label, menu, fixedSize);
}

void BMenuField::Init(const char* label, BMenu* menu, bool fixedSize)
{
    fFixedSize = fixedSize;
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    SetLowColor(ViewColor());
    fHasLabel = label != nullptr;
    fLabel = label != nullptr ? label : "";
    // The divider has to be known before the bar is made, because ButtonFrame reads it. A label
    // 41.3 wide puts it at 42 + 6 = 48; a null label leaves it at 0 and the button starts at the
    // left edge.
    fDivider = fHasLabel ? std::ceil(StringWidth(fLabel.c_str())) + 6 : 0;
    fBar = new MenuFieldBar(ButtonFrame().InsetByCopy(kEdge, kEdge), this);
    if (menu != nullptr) {
        fBar->AddItem(menu);
        // The button shows the marked item's label from the start.
        menu->MarkedChanged(menu->FindMarked());
    }
    // From here the bar belongs to the view tree, and the menu to the bar's item, so fMenu is only
    // a borrowed pointer and the destructor has nothing to delete.
    AddChild(fBar);
}

BMenuField::~BMenuField() = default;

BMenuBar* BMenuField::MenuBar() const
{
    return fBar;
}

BMenuItem* BMenuField::MenuItem() const
{
    return fBar->ItemAt(0);
}

BRect BMenuField::ButtonFrame() const
{
    BRect bounds = Bounds();
    return BRect(bounds.left + fDivider, bounds.top, bounds.right, bounds.bottom);
}

void BMenuField::AttachedToWindow()
{
    if (Parent() != nullptr)
        SetViewColor(Parent()->ViewColor());
    SetLowColor(ViewColor());
}

void BMenuField::Draw(BRect)
{
    if (fHasLabel && !fLabel.empty()) {
        BRect room(0, 0, fDivider - 4, Bounds().bottom);
        float width = StringWidth(fLabel.c_str());
        // With the divider at 60 the room is 56 wide, so a label 40 wide starts at 0, 8 or 16 for
        // left, centre and right.
        float x = fAlignment == B_ALIGN_LEFT    ? 0
                  : fAlignment == B_ALIGN_RIGHT ? room.right - width
                                                : std::floor((room.Width() - width) / 2);
        SetHighColor(fEnabled ? ui_color(B_PANEL_TEXT_COLOR)
                              : tint_color(ViewColor(), B_DISABLED_LABEL_TINT));
        DrawString(fLabel.c_str(), BPoint(x, look::CenteredBaseline(this, Bounds())));
    }
    uint32 flags = fEnabled ? uint32(look::kEnabled) : 0;
    // The focus shows only in the active window, which is why WindowActivated redraws a focused
    // field.
    if (IsFocus() && Window() != nullptr && Window()->IsActive())
        flags |= look::kFocused;
    look::DrawSunkenFrame(this, ButtonFrame(), flags);
}

void BMenuField::MouseDown(BPoint)
{
    // Clicks that reach the field itself only take the focus; opening the menu is left to the bar.
    if (fEnabled && (Flags() & B_NAVIGABLE))
        MakeFocus(true);
}

void BMenuField::Step(int32 index)
{
    BMenuItem* item = fMenu != nullptr ? fMenu->ItemAt(index) : nullptr;
    if (item == nullptr)
        return;
    // The mark is set before the message goes out, so a receiver that looks at the menu finds the
    // new choice.
    item->SetMarked(true);
    item->Invoke();
}

void BMenuField::KeyDown(const char* bytes, int32 numBytes)
{
    if (!fEnabled || fMenu == nullptr || numBytes != 1) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    int32 mods = 0;
    // KeyDown gets only the bytes, so the modifiers are read from the message being handled;
    // without one they count as none.
    if (Window() != nullptr && Window()->CurrentMessage() != nullptr)
        Window()->CurrentMessage()->FindInt32("modifiers", &mods);
    char key = bytes[0];
    // Alt+Down has to be tested before the plain arrows below, which would take it as a step.
    if (key == B_SPACE || key == B_ENTER || (key == B_DOWN_ARROW && (mods & B_OPTION_KEY))) {
        MenuSession::OpenFromBar(fBar, 0, true);
        return;
    }
    if ((key == B_UP_ARROW || key == B_DOWN_ARROW || key == B_HOME || key == B_END) &&
        fMenu->IsRadioMode()) {
        int32 marked = fMenu->FindMarkedIndex();
        int32 count = fMenu->CountItems();
        int32 target = -1;
        if (key == B_HOME || (key == B_DOWN_ARROW && marked < 0)) {
            target = fMenu->NextSelectable(-1, 1);
        } else if (key == B_END || (key == B_UP_ARROW && marked < 0)) {
            target = fMenu->NextSelectable(-1, -1);
        } else {
            // No wrapping: the ends stop the arrows.
            int32 step = key == B_DOWN_ARROW ? 1 : -1;
            // With item 1 marked and item 2 not selectable, Down goes to 3. If 3 is the last item,
            // another Down finds no target and changes nothing, yet the key is still used up.
            for (int32 i = marked + step; i >= 0 && i < count; i += step) {
                if (fMenu->IsSelectable(i)) {
                    target = i;
                    break;
                }
            }
        }
        // Home on an already marked first item ends here, so its message is not sent again.
        if (target >= 0 && target != marked)
            Step(target);
        return;
    }
    BView::KeyDown(bytes, numBytes);
}

void BMenuField::MakeFocus(bool focus)
{
    if (focus == IsFocus())
        return;
    BView::MakeFocus(focus);
    Invalidate();
}

void BMenuField::WindowActivated(bool)
{
    if (IsFocus())
        Invalidate();
}

void BMenuField::FrameResized(float, float)
{
    Invalidate();
}

void BMenuField::GetPreferredSize(float* width, float* height)
{
    // The bar's own width follows the field's: the labels decide. Room for the title and
    // the widest choice, so that no label is cut short.
    float w = 0, h = 0;
    fBar->GetPreferredSize(nullptr, &h);
    auto fit = [&](const char* label) {
        // Each label is measured in the bar's font, and the widest wins.
        w = std::max(w, std::ceil(fBar->StringWidth(label)) + 2 * look::kMenuBarItemPadding +
                            look::kMenuArrowWidth);
    };
    if (MenuItem() != nullptr)
        fit(MenuItem()->Label());
    if (fMenu != nullptr) {
        for (int32 i = 0; i < fMenu->CountItems(); i++)
            fit(fMenu->ItemAt(i)->Label());
    }
    font_height fh;
    fBar->GetFontHeight(&fh);
    h = std::max(h, std::ceil(fh.ascent) + std::ceil(fh.descent) + 2 * look::kMenuItemPadding);
    // With the divider at 48 and 100 for the widest label, the field asks for 48 + 100 + 4 = 152.
    if (width != nullptr)
        *width = fDivider + w + 2 * kEdge;
    if (height != nullptr)
        *height = h + 2 * kEdge;
}

void BMenuField::SetLabel(const char* label)
{
    fHasLabel = label != nullptr;
    fLabel = label != nullptr ? label : "";
    // The divider stays where it was; a label of another length gets its room from SetDivider.
    Invalidate();
}

const char* BMenuField::Label() const
{
    return fHasLabel ? fLabel.c_str() : nullptr;
}

void BMenuField::SetEnabled(bool enabled)
{
    // This return also protects fWasNavigable: disabling twice would otherwise record the flag
    // that the first call has already cleared, and enabling would not bring it back.
    if (enabled == fEnabled)
        return;
    fEnabled = enabled;
    fBar->SetEnabled(enabled);
    if (!enabled) {
        fWasNavigable = (Flags() & B_NAVIGABLE) != 0;
        if (IsFocus())
            MakeFocus(false);
        SetFlags(Flags() & ~B_NAVIGABLE);
    } else if (fWasNavigable) {
        // Only a field that was navigable before gets the flag back; one created without it stays
        // out of keyboard navigation.
        SetFlags(Flags() | B_NAVIGABLE);
    }
    Invalidate();
    fBar->Invalidate();
}

void BMenuField::SetAlignment(alignment label)
{
    fAlignment = label;
    Invalidate();
}

void BMenuField::SetDivider(float divider)
{
    // Rounded to whole units and never negative: 47.6 becomes 48 and -3 becomes 0.
    fDivider = std::max(0.0f, std::round(divider));
    BRect frame = ButtonFrame().InsetByCopy(kEdge, kEdge);
    // The bar is a child with a frame of its own, so it must follow the button. In a field 200
    // wide with the divider at 48, it spans 50 to 198.
    fBar->MoveTo(frame.LeftTop());
    fBar->ResizeTo(frame.Width(), frame.Height());
    Invalidate();
}

void BMenuField::ShowPopUpMarker()
{
    fBar->SetShowsMarker(true);
}

void BMenuField::HidePopUpMarker()
{
    fBar->SetShowsMarker(false);
}
