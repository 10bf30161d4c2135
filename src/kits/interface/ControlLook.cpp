#include "kits/interface/ControlLook.h"

#include "kits/interface/Alert.h"
#include "kits/interface/View.h"

#include <cmath>

namespace look {

namespace {

rgb_color Panel()
{
    return ui_color(B_PANEL_BACKGROUND_COLOR);
}

rgb_color Shade(float tint)
{
    return tint_color(Panel(), tint);
}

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

float CenteredBaseline(BView* view, BRect rect)
{
    font_height fh;
    view->GetFontHeight(&fh);
    float textHeight = std::ceil(fh.ascent) + std::ceil(fh.descent);
    return rect.top + std::floor((rect.Height() + 1 - textHeight) / 2) + std::ceil(fh.ascent);
}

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
    if (flags & kDefault) {
        // The default button's ring: a dark frame around the button with room between.
        view->SetHighColor(view->ViewColor());
        view->FillRect(r);
        view->SetHighColor(enabled ? Shade(B_DARKEN_4_TINT) : Shade(B_DARKEN_2_TINT));
        view->StrokeRoundRect(r, 2, 2);
        r.InsetBy(kDefaultRing, kDefaultRing);
    }
    rgb_color border = enabled ? Shade(B_DARKEN_4_TINT) : Shade(B_DARKEN_2_TINT);
    rgb_color face = pressed ? Shade(B_DARKEN_1_TINT) : Shade(B_LIGHTEN_1_TINT);
    rgb_color light = pressed ? Shade(B_DARKEN_2_TINT) : make_color(255, 255, 255);
    rgb_color dark = pressed ? Shade(B_LIGHTEN_1_TINT) : Shade(B_DARKEN_2_TINT);

    view->SetHighColor(face);
    view->FillRect(r.InsetByCopy(1, 1));
    // The outer line with its corners cut, then the bevel inside it.
    view->BeginLineArray(4);
    view->AddLine(BPoint(r.left + 1, r.top), BPoint(r.right - 1, r.top), border);
    view->AddLine(BPoint(r.left + 1, r.bottom), BPoint(r.right - 1, r.bottom), border);
    view->AddLine(BPoint(r.left, r.top + 1), BPoint(r.left, r.bottom - 1), border);
    view->AddLine(BPoint(r.right, r.top + 1), BPoint(r.right, r.bottom - 1), border);
    view->EndLineArray();
    if (enabled)
        Outline(view, r.InsetByCopy(1, 1), light, dark);

    float width = view->StringWidth(label);
    float x = r.left + std::floor((r.Width() + 1 - width) / 2);
    float baseline = CenteredBaseline(view, r);
    view->SetLowColor(face);
    view->SetHighColor(enabled ? ui_color(B_CONTROL_TEXT_COLOR) : Shade(B_DISABLED_LABEL_TINT));
    view->DrawString(label, BPoint(x, baseline));
    if (flags & kFocused) {
        view->SetHighColor(keyboard_navigation_color());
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
    float top = bounds.top + std::floor((bounds.Height() + 1 - kCheckBoxSize) / 2);
    BRect box(bounds.left + 1, top, bounds.left + kCheckBoxSize, top + kCheckBoxSize - 1);

    // Sunken: dark above and left, light below and right, twice.
    Outline(view, box, Shade(B_DARKEN_2_TINT), make_color(255, 255, 255));
    Outline(view, box.InsetByCopy(1, 1), enabled ? Shade(B_DARKEN_4_TINT) : Shade(B_DARKEN_2_TINT),
            Panel());
    BRect inside = box.InsetByCopy(2, 2);
    view->SetHighColor((flags & kPressed) ? Shade(B_DARKEN_1_TINT)
                       : enabled          ? make_color(255, 255, 255)
                                          : Panel());
    view->FillRect(inside);
    if (flags & kMarked) {
        // A cross two pixels thick.
        rgb_color mark = enabled ? make_color(0, 0, 0) : Shade(B_DISABLED_LABEL_TINT);
        BRect m = inside.InsetByCopy(1, 1);
        view->BeginLineArray(4);
        view->AddLine(m.LeftTop(), m.RightBottom(), mark);
        view->AddLine(m.LeftTop() + BPoint(1, 0), m.RightBottom() - BPoint(0, 1), mark);
        view->AddLine(m.LeftBottom(), m.RightTop(), mark);
        view->AddLine(m.LeftBottom() + BPoint(1, 0), m.RightTop() + BPoint(0, 1), mark);
        view->EndLineArray();
    }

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
        view->StrokeRect(BRect(frame.left + 1, frame.top + 1, frame.right, frame.bottom));
    }
    view->PopState();
}

void DrawAlertIcon(BView* view, BPoint lt, int32 type)
{
    view->PushState();
    view->SetDrawingMode(B_OP_COPY);
    view->SetPenSize(1);
    view->SetOrigin(view->Origin() + lt);
    switch (type) {
    case B_INFO_ALERT:
        view->SetHighColor(70, 110, 210);
        view->FillEllipse(BRect(0, 0, 31, 31));
        view->SetHighColor(30, 50, 130);
        view->StrokeEllipse(BRect(0, 0, 31, 31));
        view->SetHighColor(255, 255, 255);
        view->FillEllipse(BRect(13, 5, 18, 10));
        view->FillRect(BRect(14, 13, 17, 25));
        view->FillRect(BRect(12, 13, 17, 14));
        view->FillRect(BRect(12, 24, 19, 25));
        break;
    case B_IDEA_ALERT:
        view->SetHighColor(255, 222, 70);
        view->FillEllipse(BRect(5, 0, 26, 21));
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
        view->FillRect(BRect(14, 10, 16, 20));
        view->FillRect(BRect(14, 23, 16, 25));
        break;
    case B_STOP_ALERT: {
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
    default:
        break;
    }
    view->PopState();
}

} // namespace look
