/*
 * Wraps an entry field in a view that draws a bevel and a focus line round it. The constructor
 * takes over the entry's place in the layout, makes the entry its child and links itself to it.
 * From then on the entry drives the frame, calling FocusChange and SetEditable when its own state
 * changes. The caller adds the frame to the window, not the entry, which must have no parent
 * beforehand.
 */
#include "interface/LibEditFrame.h"

#include "interface/LibEditEntry.h"
#include "interface/LibGeometry.h"
#include "kits/interface/Font.h"
#include "kits/interface/StringView.h"

namespace {

rgb_color Unfocused()
{
    return lib_nearest_system_color(72, 72, 72);
}

BRect FrameAround(const LibEditEntry* entry, float labelWidth)
{
    // An entry at 100, 20, 200, 36 with a label width of 60 gives a frame of 38, 18, 202, 38.
    BRect f = entry->Frame();
    return BRect(f.left - 2 - labelWidth, f.top - 2, f.right + 2, f.bottom + 2);
}

} // namespace

LibEditFrame::LibEditFrame(LibEditEntry* entry, const char* name, const char* label,
                           const float& labelWidth, border_style border)
    : BView(FrameAround(entry, labelWidth), name, entry->ResizingMode(),
            B_WILL_DRAW | B_FRAME_EVENTS),
      fBevelDark(lib_nearest_system_color(160, 160, 160)),
      fBevelLight(lib_nearest_system_color(240, 240, 240)), fFocusColor(Unfocused())
{
    // The base class has already read the entry's old position, so it can now move to frame
    // coordinates. In the example above it goes to 62, 2, which is the same spot in the window as
    // before.
    entry->MoveTo(2 + labelWidth, 2);
    AddChild(entry);
    entry->SetParent(this);
    // The box begins after the label and leaves two pixels round the entry, the outer for the
    // bevel and the inner for the focus line.
    fBox = BRect(labelWidth, 0, Bounds().Width(), Bounds().Height());
    // Label and colon are created together or not at all. Without them the view colour is left as
    // it was.
    if (label != nullptr) {
        fLabel = new BStringView(BRect(0, 4, labelWidth - 8, 19), "prefix", label,
                                 B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
        fColon = new BStringView(BRect(labelWidth - 8, 4, labelWidth - 4, 19), "colon", ":",
                                 B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
        fLabel->SetFont(be_bold_font);
        fColon->SetFont(be_bold_font);
        AddChild(fLabel);
        AddChild(fColon);
        SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    }
}

LibEditFrame::~LibEditFrame() {}

void LibEditFrame::SetEditable(const bool& editable)
{
    // Testing the label covers the colon too, since both exist or neither does.
    if (fLabel == nullptr)
        return;
    rgb_color colour = editable ? rgb_color{0, 0, 0, 255} : rgb_color{128, 128, 128, 255};
    fLabel->SetHighColor(colour);
    fColon->SetHighColor(colour);
    fLabel->Invalidate();
    fColon->Invalidate();
}

void LibEditFrame::FocusChange(const bool& focused)
{
    // The navigation colour is read again at each change. Off a window the colour is just stored,
    // and Draw uses it later.
    fFocusColor = focused ? keyboard_navigation_color() : Unfocused();
    if (Window() != nullptr)
        DrawFocus();
}

BRect LibEditFrame::DrawFocus()
{
    // A box of 60, 0, 164, 20 gives a focus line at 61, 1, 163, 19, just outside an entry that
    // starts at 62, 2.
    BRect r = fBox.InsetByCopy(1, 1);
    BeginLineArray(4);
    AddLine(r.RightTop(), r.RightBottom(), fFocusColor);
    AddLine(r.LeftBottom(), r.RightBottom(), fFocusColor);
    AddLine(r.LeftTop(), r.RightTop(), fFocusColor);
    AddLine(r.LeftTop(), r.LeftBottom(), fFocusColor);
    EndLineArray();
    return r;
}

void LibEditFrame::Draw(BRect updateRect)
{
    DrawFocus();
    BRect box = fBox;
    // The count is the most lines the array may hold, so it must grow with any AddLine added here.
    BeginLineArray(4);
    AddLine(box.RightTop(), box.RightBottom(), fBevelLight);
    AddLine(box.LeftBottom(), box.RightBottom(), fBevelLight);
    AddLine(box.LeftTop(), box.RightTop(), fBevelDark);
    AddLine(box.LeftTop(), box.LeftBottom(), fBevelDark);
    EndLineArray();
    BView::Draw(updateRect);
}

void LibEditFrame::FrameResized(float width, float height)
{
    // The left edge stays at the label width, so a wider view lengthens the box and not the label.
    fBox.right = width;
    Invalidate();
}
