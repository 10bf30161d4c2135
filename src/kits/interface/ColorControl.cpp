/*
 * Shows the 256 system colours as a grid of cells and keeps the chosen colour packed in the
 * control's int32 value. Mouse and arrow keys both end in Pick, which sets the value and sends the
 * message only if the colour changes. Drawing goes the other way: MarkedCell looks for the cell
 * nearest to the value, which need not be a palette colour. CellFrame and CellAt are each other's
 * inverse and must keep the same geometry.
 */
#include "kits/interface/ColorControl.h"

#include "kits/interface/ControlLook.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/ScreenMode.h"

#include <algorithm>
#include <cmath>

namespace {

// The sunken edge around the cells.
constexpr float kEdge = 2;

int32 Pack(rgb_color c)
{
    // Red is in the top byte and alpha in the lowest: 255, 128, 0 with alpha 255 gives 0xFF8000FF.
    // ValueAsColor unpacks in the same order.
    return int32((uint32(c.red) << 24) | (uint32(c.green) << 16) | (uint32(c.blue) << 8) | c.alpha);
}

} // namespace

BColorControl::BColorControl(BPoint leftTop, color_control_layout layout, float cellSide,
                             const char* name, BMessage* message, bool)
    : BControl(BRect(leftTop, leftTop), name, nullptr, message, B_FOLLOW_LEFT | B_FOLLOW_TOP,
               B_WILL_DRAW | B_NAVIGABLE),
      fLayout(layout), fCellSize(std::max(1.0f, std::round(cellSide)))
{
    // The base class was given an empty frame at leftTop; the real size follows from layout and
    // cell size.
    ResizeToPreferred();
    SetValueNoUpdate(Pack(make_color(0, 0, 0)));
}

BColorControl::~BColorControl() = default;

void BColorControl::GetPreferredSize(float* width, float* height)
{
    if (width != nullptr)
        *width = Columns() * fCellSize + 2 * kEdge - 1;
    if (height != nullptr)
        *height = Rows() * fCellSize + 2 * kEdge - 1;
}

void BColorControl::ResizeToPreferred()
{
    float width, height;
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
}

void BColorControl::SetCellSize(float size)
{
    // Whole sizes keep the cells on pixel borders, and the minimum of 1 keeps CellAt from dividing
    // by zero.
    fCellSize = std::max(1.0f, std::round(size));
    ResizeToPreferred();
    Invalidate();
}

void BColorControl::SetLayout(color_control_layout layout)
{
    fLayout = layout;
    ResizeToPreferred();
    Invalidate();
}

void BColorControl::SetValue(int32 value)
{
    BControl::SetValue(value);
}

void BColorControl::SetValue(rgb_color color)
{
    SetValue(Pack(color));
}

rgb_color BColorControl::ValueAsColor()
{
    uint32 v = uint32(Value());
    return make_color(uint8(v >> 24), uint8(v >> 16), uint8(v >> 8), uint8(v));
}

BRect BColorControl::CellFrame(int32 index) const
{
    // With 16 columns and cells of 8, index 18 is column 2, row 1, and its frame runs from 18 to
    // 25 across and from 10 to 17 down.
    float x = kEdge + (index % Columns()) * fCellSize;
    float y = kEdge + (index / Columns()) * fCellSize;
    return BRect(x, y, x + fCellSize - 1, y + fCellSize - 1);
}

int32 BColorControl::CellAt(BPoint where) const
{
    float x = where.x - kEdge, y = where.y - kEdge;
    // Tested before the cast, which rounds towards zero and would put a point just left of the
    // grid in column 0.
    if (x < 0 || y < 0)
        return -1;
    int32 column = int32(x / fCellSize), row = int32(y / fCellSize);
    if (column >= Columns() || row >= Rows())
        return -1;
    return row * Columns() + column;
}

int32 BColorControl::MarkedCell() const
{
    // By exact search: the 15-bit table maps some cells' own colours to a neighbour
    // (black to the darkest grey), which would mark and step from the wrong cell.
    uint32 v = uint32(Value());
    return display::NearestSystemIndex(int((v >> 24) & 0xff), int((v >> 16) & 0xff),
                                       int((v >> 8) & 0xff));
}

void BColorControl::Pick(int32 index)
{
    // CellAt's -1 for a point outside the grid ends here, so dragging off the cells keeps the last
    // colour.
    if (index < 0 || index > 255)
        return;
    rgb_color color = system_colors()->color_list[index];
    color.alpha = 255;
    // Without this test, each mouse move within one cell would send the message again.
    if (Pack(color) == Value())
        return;
    SetValue(color);
    Invoke();
}

void BColorControl::Draw(BRect)
{
    bool enabled = IsEnabled();
    for (int32 i = 0; i < 256; i++) {
        rgb_color color = system_colors()->color_list[i];
        color.alpha = 255;
        SetHighColor(enabled ? color : tint_color(color, B_LIGHTEN_2_TINT));
        FillRect(CellFrame(i));
    }
    // The marked cell: a white ring with a black one inside.
    BRect marked = CellFrame(MarkedCell());
    SetHighColor(255, 255, 255);
    StrokeRect(marked);
    // The inner ring needs room: cells of 4 have a Width of 3 and get only the white one.
    if (marked.Width() > 3) {
        SetHighColor(0, 0, 0);
        StrokeRect(marked.InsetByCopy(1, 1));
    }
    look::DrawSunkenFrame(this, Bounds(),
                          (enabled ? uint32(look::kEnabled) : 0) |
                              (ShowsFocus() ? uint32(look::kFocused) : 0));
}

void BColorControl::MouseDown(BPoint where)
{
    if (!IsEnabled())
        return;
    if ((Flags() & B_NAVIGABLE) && !IsFocus())
        MakeFocus(true);
    fTracking = true;
    // Asks for pointer events outside the view too, so that a release there still reaches MouseUp
    // and ends the tracking.
    SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
    Pick(CellAt(where));
}

void BColorControl::MouseMoved(BPoint where, uint32, const BMessage*)
{
    if (fTracking)
        Pick(CellAt(where));
}

void BColorControl::MouseUp(BPoint)
{
    fTracking = false;
}

void BColorControl::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes != 1 || !IsEnabled()) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    int32 cell = MarkedCell();
    // Arrows step from the marked cell and stop at the edges. A step that stays put changes
    // nothing if the value is already that cell's colour; otherwise Pick snaps the value to it.
    int32 column = cell % Columns(), row = cell / Columns();
    switch (bytes[0]) {
    case B_LEFT_ARROW:
        column = std::max(0, int(column) - 1);
        break;
    case B_RIGHT_ARROW:
        column = std::min(Columns() - 1, column + 1);
        break;
    case B_UP_ARROW:
        row = std::max(0, int(row) - 1);
        break;
    case B_DOWN_ARROW:
        row = std::min(Rows() - 1, row + 1);
        break;
    default:
        // Not BControl's: Space and Enter have nothing to toggle here.
        BView::KeyDown(bytes, numBytes);
        return;
    }
    Pick(row * Columns() + column);
}
