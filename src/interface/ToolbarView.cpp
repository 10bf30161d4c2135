/*
 * Lays picture buttons out from left to right, finds them again by label or message code, and
 * draws the edges of the strip. The child views are the only record of the buttons: AddButton
 * places a new one from the last child's frame, and the lookups walk the children, so the order of
 * the calls is the order on the screen.
 */
#include "interface/ToolbarView.h"

#include "interface/LibGeometry.h"
#include "interface/LibPictureButton.h"
#include "kits/interface/InterfaceDefs.h"

#include <cstring>

namespace {

constexpr float kButtonSide = 24;
constexpr float kButtonStep = 25;
constexpr float kGap = 4;

} // namespace

ToolbarView::ToolbarView(BRect frame)
    : BView(frame, "Toolbar", B_FOLLOW_LEFT_RIGHT, B_WILL_DRAW),
      fShade(lib_nearest_system_color(128, 128, 128)),
      fLight(lib_nearest_system_color(242, 242, 242))
{
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

ToolbarView::~ToolbarView() {}

void ToolbarView::AddButton(const char* name, const void* upBits, const void* downBits,
                            const uint32& what, bool gap, const void* disabledBits)
{
    // The first button starts at x = 3 and the next at 3 + 25 = 28, or at 32 with a gap. Only the
    // corner of this rectangle is used.
    BRect frame(3, 3, 27, 27);
    if (CountChildren() > 0)
        frame = ChildAt(CountChildren() - 1)->Frame().OffsetByCopy(kButtonStep, 0);
    if (gap)
        frame.OffsetBy(kGap, 0);
    // The images are the toolbar's fixed 24 x 24; the up image serves when no down one is.
    auto* button = new LibPictureButton(frame.LeftTop(), kButtonSide, kButtonSide, name, upBits,
                                        downBits != nullptr ? downBits : upBits, what, disabledBits,
                                        B_ONE_STATE_BUTTON, B_FOLLOW_LEFT | B_FOLLOW_TOP);
    // Only one disabled image is passed in, so it serves the button's on state as well.
    if (disabledBits != nullptr)
        button->SetDisabledOn(button->DisabledOff());
    AddChild(button);
}

void ToolbarView::SetTip(const char* name, const uint32& what, const char* tip)
{
    for (int32 i = 0; i < CountChildren(); i++) {
        auto* button = dynamic_cast<LibPictureButton*>(ChildAt(i));
        // The label alone selects the button, and the first match wins; the code is only passed on
        // to AddTip.
        if (button != nullptr && name != nullptr && std::strcmp(button->Label(), name) == 0) {
            button->AddTip(what, tip);
            return;
        }
    }
}

LibPictureButton* ToolbarView::ButtonFor(const uint32& what) const
{
    for (int32 i = 0; i < CountChildren(); i++) {
        auto* button = dynamic_cast<LibPictureButton*>(ChildAt(i));
        // The message is tested before its code is read. If two buttons share a code, Enable and
        // Disable reach only the first.
        if (button != nullptr && button->Message() != nullptr && button->Command() == what)
            return button;
    }
    return nullptr;
}

void ToolbarView::Enable(const uint32& what)
{
    if (LibPictureButton* button = ButtonFor(what))
        button->SetEnabled(true);
}

void ToolbarView::Disable(const uint32& what)
{
    if (LibPictureButton* button = ButtonFor(what))
        button->SetEnabled(false);
}

void ToolbarView::Draw(BRect updateRect)
{
    BRect bounds = Bounds();
    // The count must cover the AddLine calls that follow. The bottom line starts at x = 1, which
    // leaves the lower left corner to the light line.
    BeginLineArray(3);
    AddLine(BPoint(0, 0), BPoint(bounds.right, 0), fLight);
    AddLine(BPoint(0, 0), BPoint(0, bounds.bottom), fLight);
    AddLine(BPoint(1, bounds.bottom), BPoint(bounds.right, bounds.bottom), fShade);
    EndLineArray();
}
