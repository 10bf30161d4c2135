// The classic grey look of the controls, drawn in one place: buttons, check boxes, box
// frames, focus marks and the alert icons. Every function draws into the given view
// with its current font and leaves its drawing state as it found it.
#pragma once

#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/Rect.h"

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

} // namespace look
