// Sections: buttons and check boxes, boxes, alert icons, menus, fields, scroll bars,
// tabs, lists.
#include "kits/interface/ControlLook.h"

#include "kits/interface/Alert.h"
#include "kits/interface/View.h"

#include <algorithm>
#include <cmath>

namespace look {

namespace {

// Looked up at each call instead of being stored, so a changed panel colour shows at the next
// draw.
rgb_color Panel()
{
    return ui_color(B_PANEL_BACKGROUND_COLOR);
}

// Tints above 1 darken the panel colour and tints below 1 lighten it, so borders, bevels and
// greyed text follow the panel.
rgb_color Shade(float tint)
{
    return tint_color(Panel(), tint);
}

// Draws with the caller's pen size and drawing mode, so the caller sets both first. It opens a
// line array of its own and must not be called between another BeginLineArray and EndLineArray.
// Light above and left looks raised; swapping the two colours looks sunken.
void Outline(BView* view, BRect r, rgb_color topLeft, rgb_color bottomRight)
{
    view->BeginLineArray(4);
    view->AddLine(r.LeftBottom(), r.LeftTop(), topLeft);
    view->AddLine(r.LeftTop(), r.RightTop(), topLeft);
    view->AddLine(r.RightTop(), r.RightBottom(), bottomRight);
    view->AddLine(r.RightBottom(), r.LeftBottom(), bottomRight);
    view->EndLineArray();
}

} // namespace

// Height() is bottom minus top, so the 1 added gives the number of pixel rows. With top 0, bottom
// 19, ascent 9.3 and descent 2.4, the text counts as 10 + 3 = 13 rows; floor((20 - 13) / 2) = 3
// rows stay above it and the baseline is 0 + 3 + 10 = 13. Rounding keeps text on whole pixels if
// top is whole.
float CenteredBaseline(BView* view, BRect rect)
{
    font_height fh;
    view->GetFontHeight(&fh);
    float textHeight = std::ceil(fh.ascent) + std::ceil(fh.descent);
    return rect.top + std::floor((rect.Height() + 1 - textHeight) / 2) + std::ceil(fh.ascent);
}

// The width is taken as given and not measured, so pass the StringWidth of the text that was
// drawn. A baseline of 13 puts the line at 15.
void DrawFocusLine(BView* view, float x, float width, float baseline)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    view->SetHighColor(keyboard_navigation_color());
    view->StrokeLine(BPoint(x, baseline + 2), BPoint(x + width, baseline + 2));
    view->PopState();
}

void DrawButton(BView* view, BRect bounds, const char* label, uint32 flags)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    bool enabled = flags & kEnabled;
    bool pressed = flags & kPressed;
    BRect r = bounds;
    // The ring is taken out of the bounds and does not grow them: bounds of (0, 0, 80, 30) leave
    // the button (3, 3, 77, 27). What follows must use r, not bounds.
    if (flags & kDefault) {
        // The default button's ring: a dark frame around the button with room between.
        view->SetHighColor(view->ViewColor());
        // Clears the room between ring and button, which nothing drawn later covers.
        view->FillRect(r);
        view->SetHighColor(enabled ? Shade(B_DARKEN_4_TINT) : Shade(B_DARKEN_2_TINT));
        view->StrokeRoundRect(r, 2, 2);
        r.InsetBy(kDefaultRing, kDefaultRing);
    }
    rgb_color border = enabled ? Shade(B_DARKEN_4_TINT) : Shade(B_DARKEN_2_TINT);
    rgb_color face = pressed ? Shade(B_DARKEN_1_TINT) : Shade(B_LIGHTEN_1_TINT);
    // Pressing swaps the bevel, dark above and left and lighter below and right, and darkens the
    // face, so the button looks pushed in.
    rgb_color light = pressed ? Shade(B_DARKEN_2_TINT) : make_color(255, 255, 255);
    rgb_color dark = pressed ? Shade(B_LIGHTEN_1_TINT) : Shade(B_DARKEN_2_TINT);

    view->SetHighColor(face);
    // The fill stays one pixel inside r, and the border lines below stop short of the corners. The
    // four corner pixels therefore keep what was behind them, which makes the button look rounded.
    view->FillRect(r.InsetByCopy(1, 1));
    // The outer line with its corners cut, then the bevel inside it.
    view->BeginLineArray(4);
    view->AddLine(BPoint(r.left + 1, r.top), BPoint(r.right - 1, r.top), border);
    view->AddLine(BPoint(r.left + 1, r.bottom), BPoint(r.right - 1, r.bottom), border);
    view->AddLine(BPoint(r.left, r.top + 1), BPoint(r.left, r.bottom - 1), border);
    view->AddLine(BPoint(r.right, r.top + 1), BPoint(r.right, r.bottom - 1), border);
    view->EndLineArray();
    // A disabled button gets no bevel and looks flat.
    if (enabled)
        Outline(view, r.InsetByCopy(1, 1), light, dark);

    float width = view->StringWidth(label);
    // Centred by pixel columns: with r from 3 to 77 there are 75 columns, and a label 40 wide
    // starts at 3 + floor(35 / 2) = 20. A label wider than r gives a negative offset and sticks
    // out on both sides.
    float x = r.left + std::floor((r.Width() + 1 - width) / 2);
    float baseline = CenteredBaseline(view, r);
    // Text drawn with B_OP_COPY blends its smoothed edges with the low colour, so this must match
    // the face or the letters get a fringe.
    view->SetLowColor(face);
    view->SetHighColor(enabled ? ui_color(B_CONTROL_TEXT_COLOR) : Shade(B_DISABLED_LABEL_TINT));
    view->DrawString(label, BPoint(x, baseline));
    if (flags & kFocused) {
        view->SetHighColor(keyboard_navigation_color());
        // Two pixels in, so the focus rectangle lies just inside the bevel and does not overwrite
        // it.
        view->StrokeRect(r.InsetByCopy(2, 2));
        DrawFocusLine(view, x, width, baseline);
    }
    view->PopState();
}

void DrawCheckBox(BView* view, BRect bounds, const char* label, uint32 flags)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    bool enabled = flags & kEnabled;
    // Centres the box by rows: bounds 18 rows high leave floor((18 - 12) / 2) = 3 rows above it,
    // so it covers rows 3 to 14.
    float top = bounds.top + std::floor((bounds.Height() + 1 - kCheckBoxSize) / 2);
    // Edges are inclusive, so the far sides are the size less one from the near ones: left + 1 to
    // left + 12 is 12 columns.
    BRect box(bounds.left + 1, top, bounds.left + kCheckBoxSize, top + kCheckBoxSize - 1);

    // Sunken: dark above and left, light below and right, twice.
    Outline(view, box, Shade(B_DARKEN_2_TINT), make_color(255, 255, 255));
    Outline(view, box.InsetByCopy(1, 1), enabled ? Shade(B_DARKEN_4_TINT) : Shade(B_DARKEN_2_TINT),
            Panel());
    // The two outlines take two pixels on each side, leaving 8 x 8 of the 12 x 12 box.
    BRect inside = box.InsetByCopy(2, 2);
    // Pressed is tested first, so it decides the fill even when the box is disabled.
    view->SetHighColor((flags & kPressed) ? Shade(B_DARKEN_1_TINT)
                       : enabled          ? make_color(255, 255, 255)
                                          : Panel());
    view->FillRect(inside);
    if (flags & kMarked) {
        // A cross two pixels thick.
        rgb_color mark = enabled ? make_color(0, 0, 0) : Shade(B_DISABLED_LABEL_TINT);
        // One pixel of room around the cross leaves it 6 x 6. The second line of each stroke is
        // moved by a pixel and shortened by one, so it stays within m.
        BRect m = inside.InsetByCopy(1, 1);
        view->BeginLineArray(4);
        view->AddLine(m.LeftTop(), m.RightBottom(), mark);
        view->AddLine(m.LeftTop() + BPoint(1, 0), m.RightBottom() - BPoint(0, 1), mark);
        view->AddLine(m.LeftBottom(), m.RightTop(), mark);
        view->AddLine(m.LeftBottom() + BPoint(1, 0), m.RightTop() + BPoint(0, 1), mark);
        view->EndLineArray();
    }

    // Six pixels right of the box's last column, which is left + 18. The focus line below starts
    // at the same x to stay under the label.
    float x = box.right + 6;
    float baseline = CenteredBaseline(view, bounds);
    view->SetLowColor(view->ViewColor());
    view->SetHighColor(enabled ? ui_color(B_CONTROL_TEXT_COLOR) : Shade(B_DISABLED_LABEL_TINT));
    view->DrawString(label, BPoint(x, baseline));
    if (flags & kFocused)
        DrawFocusLine(view, x, view->StringWidth(label), baseline);
    view->PopState();
}

void DrawBoxFrame(BView* view, BRect frame, border_style style)
{
    // Returns before PushState, so there is nothing to pop.
    if (style == B_NO_BORDER)
        return;
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    if (style == B_PLAIN_BORDER) {
        view->SetHighColor(Shade(B_DARKEN_3_TINT));
        view->StrokeRect(frame);
    } else {
        // Etched: a dark line with a light one beside it.
        view->SetHighColor(Shade(B_DARKEN_2_TINT));
        view->StrokeRect(BRect(frame.left, frame.top, frame.right - 1, frame.bottom - 1));
        view->SetHighColor(make_color(255, 255, 255));
        // The light rectangle is the dark one moved a pixel right and down. It is drawn second and
        // so covers the dark one at the two points where they cross.
        view->StrokeRect(BRect(frame.left + 1, frame.top + 1, frame.right, frame.bottom));
    }
    view->PopState();
}

void DrawAlertIcon(BView* view, BPoint lt, int32 type)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    // Adds to the present origin instead of replacing it, so the icon lands at lt in the caller's
    // coordinates. The shapes below can then use fixed coordinates from 0 to 31, and PopState puts
    // the origin back.
    view->SetOrigin(view->Origin() + lt);
    switch (type) {
    case B_INFO_ALERT:
        view->SetHighColor(70, 110, 210);
        view->FillEllipse(BRect(0, 0, 31, 31));
        view->SetHighColor(30, 50, 130);
        view->StrokeEllipse(BRect(0, 0, 31, 31));
        view->SetHighColor(255, 255, 255);
        // The letter i in four pieces: the dot, the stem, a serif to the left of the stem's top,
        // and the foot.
        view->FillEllipse(BRect(13, 5, 18, 10));
        view->FillRect(BRect(14, 13, 17, 25));
        view->FillRect(BRect(12, 13, 17, 14));
        view->FillRect(BRect(12, 24, 19, 25));
        break;
    case B_IDEA_ALERT:
        view->SetHighColor(255, 222, 70);
        view->FillEllipse(BRect(5, 0, 26, 21));
        // The neck begins at row 18, inside the bulb that ends at row 21, so the two yellow shapes
        // join without a gap.
        view->FillRect(BRect(11, 18, 20, 23));
        view->SetHighColor(120, 90, 0);
        view->StrokeEllipse(BRect(5, 0, 26, 21));
        view->SetHighColor(150, 150, 150);
        view->FillRect(BRect(11, 23, 20, 29));
        view->SetHighColor(80, 80, 80);
        view->StrokeLine(BPoint(11, 25), BPoint(20, 25));
        view->StrokeLine(BPoint(11, 27), BPoint(20, 27));
        view->StrokeLine(BPoint(13, 30), BPoint(18, 30));
        break;
    case B_WARNING_ALERT:
        view->SetHighColor(255, 203, 0);
        view->FillTriangle(BPoint(15, 1), BPoint(30, 29), BPoint(0, 29));
        view->SetHighColor(0, 0, 0);
        view->StrokeTriangle(BPoint(15, 1), BPoint(30, 29), BPoint(0, 29));
        // The exclamation mark: both parts span columns 14 to 16, centred under the triangle's tip
        // at 15, with two rows free between them.
        view->FillRect(BRect(14, 10, 16, 20));
        view->FillRect(BRect(14, 23, 16, 25));
        break;
    case B_STOP_ALERT: {
        // A 32 x 32 square with 9 pixels cut from each corner, as 31 - 9 = 22. The points run
        // clockwise from the top left so that the polygon does not cross itself.
        const BPoint octagon[8] = {BPoint(9, 0),   BPoint(22, 0), BPoint(31, 9), BPoint(31, 22),
                                   BPoint(22, 31), BPoint(9, 31), BPoint(0, 22), BPoint(0, 9)};
        view->SetHighColor(215, 35, 35);
        view->FillPolygon(octagon, 8);
        view->SetHighColor(120, 0, 0);
        view->StrokePolygon(octagon, 8);
        view->SetHighColor(255, 255, 255);
        view->FillRect(BRect(6, 13, 25, 18));
        break;
    }
    // An unknown type draws nothing but still reaches PopState.
    default:
        break;
    }
    view->PopState();
}

// -- Menus ----------------------------------------------------------------------------

namespace {

// Changes the high colour and leaves it changed; callers wrap it in PushState and PopState and set
// the pen size for the outline.
void Triangle(BView* view, BPoint a, BPoint b, BPoint c, rgb_color color)
{
    view->SetHighColor(color);
    view->FillTriangle(a, b, c);
    // The outline too: small filled triangles lose their tips otherwise.
    view->StrokeTriangle(a, b, c);
}

} // namespace

void DrawMenuFrame(BView* view, BRect bounds)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    // Light above and left, dark below and right: the menu looks raised.
    Outline(view, bounds, make_color(255, 255, 255), Shade(B_DARKEN_3_TINT));
    view->PopState();
}

void DrawMenuBarFrame(BView* view, BRect bounds)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    // Top and bottom lines alone; the left and right ends of the bar stay open.
    view->BeginLineArray(2);
    view->AddLine(bounds.LeftTop(), bounds.RightTop(), make_color(255, 255, 255));
    view->AddLine(bounds.LeftBottom(), bounds.RightBottom(), Shade(B_DARKEN_2_TINT));
    view->EndLineArray();
    view->PopState();
}

// Fills the whole frame opaquely, so it has to be called before the item's label and marks are
// drawn.
void DrawMenuItemHighlight(BView* view, BRect frame)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetHighColor(ui_color(B_MENU_SELECTION_BACKGROUND_COLOR));
    view->FillRect(frame);
    view->PopState();
}

// The tick, the submenu arrow and the pop-up marker take their colour from here as well, so they
// grey together with text that uses it.
rgb_color MenuTextColor(bool enabled)
{
    return enabled ? ui_color(B_MENU_ITEM_TEXT_COLOR) : Shade(B_DISABLED_LABEL_TINT);
}

void DrawMenuMark(BView* view, BRect box, bool enabled)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    // A tick two pixels thick, fitted to a square in the middle of box.
    float side = std::min(std::min(box.Width(), box.Height()), 8.0f);
    // For a box at (0, 0) of Width 18 and Height 14, side is 8, left is 5 and top is 3. The tick
    // then runs from a (5, 7) down to b (7.67, 11) and up to c (13, 3). In a smaller box side
    // shrinks to fit.
    float left = std::floor(box.left + (box.Width() - side) / 2);
    float top = std::floor(box.top + (box.Height() - side) / 2);
    BPoint a(left, top + side / 2), b(left + side / 3, top + side), c(left + side, top);
    rgb_color mark = MenuTextColor(enabled);
    view->BeginLineArray(4);
    view->AddLine(a, b, mark);
    // Repeats the stroke one pixel higher, which gives the thickness.
    view->AddLine(a + BPoint(0, -1), b + BPoint(0, -1), mark);
    view->AddLine(b, c, mark);
    view->AddLine(b + BPoint(0, -1), c + BPoint(0, -1), mark);
    view->EndLineArray();
    view->PopState();
}

void DrawSubmenuArrow(BView* view, BRect box, bool enabled)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    // Rounded down so that the triangle's corners fall on whole pixels and both halves look alike.
    // A box from (0, 0) to (14, 16) gives the centre (7, 8) and the corners (5, 4), (9, 8) and (5,
    // 12).
    float cx = std::floor((box.left + box.right) / 2);
    float cy = std::floor((box.top + box.bottom) / 2);
    Triangle(view, BPoint(cx - 2, cy - 4), BPoint(cx + 2, cy), BPoint(cx - 2, cy + 4),
             MenuTextColor(enabled));
    view->PopState();
}

void DrawMenuSeparator(BView* view, BRect frame)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    // In a frame with top 0 and bottom 6 the dark line is at 3 and the light one at 4, which looks
    // like a groove. Both stop two pixels short of the sides.
    float y = std::floor((frame.top + frame.bottom) / 2);
    view->BeginLineArray(2);
    view->AddLine(BPoint(frame.left + 2, y), BPoint(frame.right - 2, y), Shade(B_DARKEN_2_TINT));
    view->AddLine(BPoint(frame.left + 2, y + 1), BPoint(frame.right - 2, y + 1),
                  make_color(255, 255, 255));
    view->EndLineArray();
    view->PopState();
}

void DrawPopUpMarker(BView* view, BRect box, bool enabled)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    float cx = std::floor((box.left + box.right) / 2);
    float cy = std::floor((box.top + box.bottom) / 2);
    // Seven pixels wide at the top, narrowing to a tip three rows lower; the box does not scale
    // it.
    Triangle(view, BPoint(cx - 3, cy - 1), BPoint(cx + 3, cy - 1), BPoint(cx, cy + 2),
             MenuTextColor(enabled));
    view->PopState();
}

// -- Fields ---------------------------------------------------------------------------

void DrawSunkenFrame(BView* view, BRect frame, uint32 flags)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    bool enabled = flags & kEnabled;
    Outline(view, frame, Shade(B_DARKEN_2_TINT), make_color(255, 255, 255));
    // Focus is tested before enabled, so a field with kFocused shows the navigation colour even
    // without kEnabled.
    rgb_color inner = (flags & kFocused) ? keyboard_navigation_color()
                      : enabled          ? Shade(B_DARKEN_4_TINT)
                                         : Shade(B_DARKEN_2_TINT);
    // The focus colour goes round all four sides. Without focus the lower and right lines take the
    // panel colour, which keeps the sunken look.
    if (flags & kFocused)
        Outline(view, frame.InsetByCopy(1, 1), inner, inner);
    else
        Outline(view, frame.InsetByCopy(1, 1), inner, Panel());
    view->PopState();
}

// -- Scroll bars ----------------------------------------------------------------------

BRect ScrollArrowBox(BRect bounds, orientation posture, bool first)
{
    // The bar's thickness sets the length of its buttons. A vertical bar from (0, 0) to (14, 200)
    // has side 14, so the first button covers rows 0 to 14 and the second rows 186 to 200.
    if (posture == B_VERTICAL) {
        float side = bounds.Width();
        return first ? BRect(bounds.left, bounds.top, bounds.right, bounds.top + side)
                     : BRect(bounds.left, bounds.bottom - side, bounds.right, bounds.bottom);
    }
    float side = bounds.Height();
    return first ? BRect(bounds.left, bounds.top, bounds.left + side, bounds.bottom)
                 : BRect(bounds.right - side, bounds.top, bounds.right, bounds.bottom);
}

namespace {

// Shared by the arrow buttons and the thumb. It changes the high colour and does not restore it,
// so DrawScrollBar saves the state around it.
void RaisedFace(BView* view, BRect r, bool pressed, bool enabled)
{
    view->SetHighColor(pressed   ? Shade(B_DARKEN_2_TINT)
                       : enabled ? Shade(B_LIGHTEN_1_TINT)
                                 : Panel());
    view->FillRect(r.InsetByCopy(1, 1));
    view->SetHighColor(Shade(B_DARKEN_3_TINT));
    view->StrokeRect(r);
    // Leaving out the bevel, together with the darker fill, is what makes a held button look
    // pressed.
    if (!pressed)
        Outline(view, r.InsetByCopy(1, 1), make_color(255, 255, 255), Shade(B_DARKEN_1_TINT));
}

void ArrowButton(BView* view, BRect box, orientation posture, bool first, bool pressed,
                 bool enabled)
{
    RaisedFace(view, box, pressed, enabled);
    float cx = std::floor((box.left + box.right) / 2);
    float cy = std::floor((box.top + box.bottom) / 2);
    rgb_color color = enabled ? make_color(0, 0, 0) : Shade(B_DARKEN_2_TINT);
    if (posture == B_VERTICAL) {
        // Rows grow downwards, so the smaller number is the upper one. With cy 7 the first arrow
        // has its base at 8 and its tip at 5, pointing up; the second has its base at 6 and its
        // tip at 9, pointing down. The horizontal case does the same with columns.
        float tip = first ? cy - 2 : cy + 2;
        float base = first ? cy + 1 : cy - 1;
        Triangle(view, BPoint(cx - 3, base), BPoint(cx + 3, base), BPoint(cx, tip), color);
    } else {
        float tip = first ? cx - 2 : cx + 2;
        float base = first ? cx + 1 : cx - 1;
        Triangle(view, BPoint(base, cy - 3), BPoint(base, cy + 3), BPoint(tip, cy), color);
    }
}

} // namespace

void DrawScrollBar(BView* view, BRect bounds, orientation posture, BRect thumb, uint32 flags,
                   int32 pressed)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    // An invalid thumb overrides kEnabled, so a bar with nothing to scroll is drawn grey and
    // without a thumb.
    bool enabled = (flags & kEnabled) && thumb.IsValid();
    view->SetHighColor(Shade(B_DARKEN_3_TINT));
    view->StrokeRect(bounds);
    view->SetHighColor(enabled ? Shade(B_DARKEN_1_TINT) : Panel());
    // The trough is filled from end to end first; the arrows and the thumb are then painted over
    // it, so this order must stay.
    view->FillRect(bounds.InsetByCopy(1, 1));
    ArrowButton(view, ScrollArrowBox(bounds, posture, true), posture, true, pressed == kFirstArrow,
                enabled);
    ArrowButton(view, ScrollArrowBox(bounds, posture, false), posture, false,
                pressed == kSecondArrow, enabled);
    if (enabled) {
        // Drawn as not pressed whatever part is held: pressed changes the look of the two arrows
        // alone.
        RaisedFace(view, thumb, false, true);
        // Three grip lines across the middle.
        rgb_color grip = Shade(B_DARKEN_2_TINT);
        float cx = std::floor((thumb.left + thumb.right) / 2);
        float cy = std::floor((thumb.top + thumb.bottom) / 2);
        view->BeginLineArray(3);
        // The lines lie across the direction of travel, two pixels apart: a vertical thumb with cy
        // 50 gets them at 48, 50 and 52. A thumb whose length is 10 or less gets none, as they
        // would crowd its edges.
        for (int i = -1; i <= 1; i++) {
            if (posture == B_VERTICAL && thumb.Height() > 10)
                view->AddLine(BPoint(thumb.left + 4, cy + 2 * i),
                              BPoint(thumb.right - 4, cy + 2 * i), grip);
            else if (posture == B_HORIZONTAL && thumb.Width() > 10)
                view->AddLine(BPoint(cx + 2 * i, thumb.top + 4),
                              BPoint(cx + 2 * i, thumb.bottom - 4), grip);
        }
        view->EndLineArray();
    }
    view->PopState();
}

// -- Tabs -----------------------------------------------------------------------------

void DrawTab(BView* view, BRect frame, const char* label, uint32 flags)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    bool selected = flags & kMarked;
    bool enabled = flags & kEnabled;
    // The selected tab has the panel colour and so blends with a box of that colour below; the
    // others are darker and seem to lie behind.
    rgb_color face = selected ? Panel() : Shade(B_DARKEN_1_TINT);
    view->SetHighColor(face);
    // Runs down to frame.bottom, and no bottom line is drawn, so the selected tab has no edge
    // between it and the box.
    view->FillRect(BRect(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom));
    // Light on the left and top, with the corners cut; dark on the right.
    view->BeginLineArray(5);
    view->AddLine(BPoint(frame.left, frame.bottom), BPoint(frame.left, frame.top + 2),
                  make_color(255, 255, 255));
    // Start and end are the same point: a single pixel that joins the side to the top across the
    // cut corner.
    view->AddLine(BPoint(frame.left + 1, frame.top + 1), BPoint(frame.left + 1, frame.top + 1),
                  make_color(255, 255, 255));
    view->AddLine(BPoint(frame.left + 2, frame.top), BPoint(frame.right - 2, frame.top),
                  make_color(255, 255, 255));
    view->AddLine(BPoint(frame.right - 1, frame.top + 1), BPoint(frame.right - 1, frame.top + 1),
                  Shade(B_DARKEN_3_TINT));
    view->AddLine(BPoint(frame.right, frame.top + 2), BPoint(frame.right, frame.bottom),
                  Shade(B_DARKEN_3_TINT));
    view->EndLineArray();
    // Without a label the tab is still drawn, but the focus line is left out, since it belongs
    // under the text.
    if (label != nullptr) {
        float width = view->StringWidth(label);
        float x = frame.left + std::floor((frame.Width() + 1 - width) / 2);
        float baseline = CenteredBaseline(view, frame);
        // Set to the tab's own face, which differs between selected and other tabs, so that the
        // text's edges blend with it.
        view->SetLowColor(face);
        view->SetHighColor(enabled ? ui_color(B_CONTROL_TEXT_COLOR) : Shade(B_DISABLED_LABEL_TINT));
        view->DrawString(label, BPoint(x, baseline));
        if (flags & kFocused)
            DrawFocusLine(view, x, width, baseline);
    }
    view->PopState();
}

void DrawTabFrame(BView* view, BRect box, BRect selectedTab)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    rgb_color light = make_color(255, 255, 255);
    // The number is an upper limit; at most five lines are added.
    view->BeginLineArray(6);
    // With a box from 0 to 200 and a tab from 40 to 90, the top edge is drawn from 0 to 40 and
    // from 90 to 200. A tab flush with one side of the box leaves out the piece on that side.
    if (selectedTab.IsValid()) {
        // The top edge is open where the selected tab joins the box.
        if (selectedTab.left > box.left)
            view->AddLine(box.LeftTop(), BPoint(selectedTab.left, box.top), light);
        if (selectedTab.right < box.right)
            view->AddLine(BPoint(selectedTab.right, box.top), box.RightTop(), light);
    } else {
        // With no selected tab the top edge is closed.
        view->AddLine(box.LeftTop(), box.RightTop(), light);
    }
    view->AddLine(box.LeftTop(), box.LeftBottom(), light);
    view->AddLine(box.LeftBottom(), box.RightBottom(), Shade(B_DARKEN_3_TINT));
    view->AddLine(box.RightTop(), box.RightBottom(), Shade(B_DARKEN_3_TINT));
    view->EndLineArray();
    view->PopState();
}

// -- Lists ----------------------------------------------------------------------------

rgb_color SelectionBackground(rgb_color viewColor, bool active)
{
    // Tinted from the colour passed in and not from the panel, so a list with a background of its
    // own gets a matching selection.
    return tint_color(viewColor, active ? B_HIGHLIGHT_BACKGROUND_TINT : B_DARKEN_1_TINT);
}

void DrawLatch(BView* view, BRect box, bool expanded, bool enabled)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    // Both triangles are built around this centre, so the latch stays in place when it turns. With
    // a centre of (8, 8) the expanded one has the corners (4, 6), (12, 6) and (8, 10), the
    // collapsed one (6, 4), (10, 8) and (6, 12).
    float cx = std::floor((box.left + box.right) / 2);
    float cy = std::floor((box.top + box.bottom) / 2);
    rgb_color color = enabled ? Shade(B_DARKEN_MAX_TINT) : Shade(B_DARKEN_2_TINT);
    if (expanded)
        Triangle(view, BPoint(cx - 4, cy - 2), BPoint(cx + 4, cy - 2), BPoint(cx, cy + 2), color);
    else
        Triangle(view, BPoint(cx - 2, cy - 4), BPoint(cx + 2, cy), BPoint(cx - 2, cy + 4), color);
    view->PopState();
}

} // namespace look
