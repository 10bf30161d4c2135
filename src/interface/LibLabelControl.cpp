/*
 * Builds the label and colon that a derived control places its own part beside. Either view may be
 * missing, in which case its pointer stays null and the methods below skip it. SetEnabled is
 * virtual so that a derived control can switch its own part along with the label.
 */
#include "interface/LibLabelControl.h"

#include "interface/LibGeometry.h"
#include "kits/interface/Font.h"
#include "kits/interface/StringView.h"

namespace {

BStringView* MakeLabel(BRect frame, const char* name, const char* text)
{
    BStringView* view = new BStringView(frame, name, text, B_FOLLOW_LEFT | B_FOLLOW_TOP);
    // Works on a copy, so setting the size does not alter the shared bold font.
    BFont font(be_bold_font);
    font.SetSize(12);
    view->SetFont(&font, B_FONT_ALL);
    view->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    return view;
}

} // namespace

LibLabelControl::LibLabelControl(BRect frame, const float& labelWidth, const char* name,
                                 const char* label, const float& bottomInset, const char* colon,
                                 unsigned long resizingMode)
    : BView(frame, name, uint32(resizingMode), B_WILL_DRAW)
{
    SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    float bottom = frame.Height() - bottomInset;
    if (label != nullptr) {
        // With a label width of 80 and a colon, the label ends at 68 and the colon takes 69 to 78.
        // Without a colon the label runs on to 78.
        float gap = colon != nullptr ? 12 : 2;
        fLabel = MakeLabel(BRect(0, 0, labelWidth - gap, bottom), "label", label);
        AddChild(fLabel);
    }
    if (colon != nullptr) {
        fColon = MakeLabel(BRect(labelWidth - 11, 0, labelWidth - 2, bottom), "colon", colon);
        AddChild(fColon);
    }
}

LibLabelControl::~LibLabelControl() = default;

void LibLabelControl::SetEnabled(bool enabled)
{
    rgb_color color =
        enabled ? lib_nearest_system_color(0, 0, 0) : lib_nearest_system_color(128, 128, 128);
    // The colour change does not repaint by itself, so the views that exist are invalidated too.
    for (BStringView* view : {fLabel, fColon}) {
        if (view == nullptr)
            continue;
        view->SetHighColor(color);
        view->Invalidate();
    }
}

const char* LibLabelControl::LabelText() const
{
    // Callers get an empty string, not null, when there is no label view.
    return fLabel != nullptr ? fLabel->Text() : "";
}

void LibLabelControl::SetLabel(const char* label)
{
    // Without a label view the text is dropped; none is created for it.
    if (fLabel != nullptr)
        fLabel->SetText(label);
}
