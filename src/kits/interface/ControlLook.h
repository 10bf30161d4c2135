// The classic grey look of the controls, drawn in one place: buttons, check boxes, box
// frames, focus marks, the alert icons, menus, sunken fields, scroll bars, tabs and the
// latches of outline lists. Every function draws into the given view with its current
// font and leaves its drawing state as it found it.
#pragma once

#include "kits/interface/InterfaceDefs.h"
#include "kits/support/Rect.h"

class BView;

namespace look {

enum : uint32 {
    kEnabled = 0x01,
    kPressed = 0x02,
    kFocused = 0x04,
    kDefault = 0x08,
    kMarked = 0x10,
};

// Space the default button's extra ring takes on each side.
inline constexpr float kDefaultRing = 3;
// Side of a check box's box.
inline constexpr float kCheckBoxSize = 12;

void DrawButton(BView* view, BRect bounds, const char* label, uint32 flags);
// The box at the left of bounds, the label to its right, centred vertically.
void DrawCheckBox(BView* view, BRect bounds, const char* label, uint32 flags);
// A line under text drawn at (x, baseline), in the keyboard-navigation colour.
void DrawFocusLine(BView* view, float x, float width, float baseline);
// The frame of a box: etched (fancy), a line (plain) or nothing; top is where the label
// sits, the frame runs through its middle.
void DrawBoxFrame(BView* view, BRect frame, border_style style);
// The alert icons, 32 x 32 at left top.
void DrawAlertIcon(BView* view, BPoint leftTop, int32 alertType);

// Where text of the view's font sits vertically centred in rect: its baseline.
float CenteredBaseline(BView* view, BRect rect);

// -- Menus ----------------------------------------------------------------------------

// Room left of a column item's label for its mark; padding above and below a label, and
// left and right of a bar's title; room for a submenu's arrow; space before a shortcut.
inline constexpr float kMenuMarkWidth = 18;
inline constexpr float kMenuItemPadding = 3;
inline constexpr float kMenuBarItemPadding = 8;
inline constexpr float kMenuArrowWidth = 14;
inline constexpr float kMenuShortcutGap = 20;
inline constexpr float kMenuSeparatorHeight = 7;
// The raised edge of an open menu, one pixel wide.
inline constexpr float kMenuFrameWidth = 1;

void DrawMenuFrame(BView* view, BRect bounds);
void DrawMenuBarFrame(BView* view, BRect bounds);
void DrawMenuItemHighlight(BView* view, BRect frame);
rgb_color MenuTextColor(bool enabled);
void DrawMenuMark(BView* view, BRect box, bool enabled);
void DrawSubmenuArrow(BView* view, BRect box, bool enabled);
void DrawMenuSeparator(BView* view, BRect frame);
// The small triangle of a pop-up menu field, centred in box.
void DrawPopUpMarker(BView* view, BRect box, bool enabled);

// -- Fields ---------------------------------------------------------------------------

// The two-pixel sunken edge of a text field, a list or a palette, drawn just inside frame;
// kFocused draws the inner line in the keyboard-navigation colour.
void DrawSunkenFrame(BView* view, BRect frame, uint32 flags);

// -- Scroll bars ----------------------------------------------------------------------

enum scroll_part : int32 {
    kNoPart = 0,
    kFirstArrow,  // up or left
    kSecondArrow, // down or right
    kThumb,
    kTrough,
};

// The arrow buttons are squares at both ends of the bar.
BRect ScrollArrowBox(BRect bounds, orientation posture, bool first);
// thumb is invalid when the bar cannot scroll; pressed is the part held down.
void DrawScrollBar(BView* view, BRect bounds, orientation posture, BRect thumb, uint32 flags,
                   int32 pressed);

// -- Tabs -----------------------------------------------------------------------------

// A tab with its label centred; kMarked for the selected tab, which stands in front.
void DrawTab(BView* view, BRect frame, const char* label, uint32 flags);
// The raised box below the tabs, open under the selected tab.
void DrawTabFrame(BView* view, BRect box, BRect selectedTab);

// -- Lists ----------------------------------------------------------------------------

// The background of a selected list row: darker than the view, paler when the list does
// not have the keyboard.
rgb_color SelectionBackground(rgb_color viewColor, bool active);
// An outline item's disclosure triangle, pointing right (collapsed) or down, in box.
void DrawLatch(BView* view, BRect box, bool expanded, bool enabled);

} // namespace look
