/*
 * Ties a palette to a swatch: a message from the palette gives the swatch the chosen colour and
 * logs its red, green and blue. The constructor builds both views, and once the page is attached
 * it makes itself the palette's target, so the picks reach its own MessageReceived and not the
 * window's.
 */
#include "ColoursPage.h"

#include "DemoLog.h"

#include "kits/app/Message.h"
#include "kits/interface/ColorControl.h"

namespace {

constexpr uint32 kPicked = 1000;

} // namespace

ColoursPage::ColoursPage(BRect frame) : DemoPage(frame, "Colours")
{
    fPalette = new BColorControl(BPoint(12, 12), B_CELLS_32x8, 8, "palette", new BMessage(kPicked));
    fPalette->SetValue(make_color(0, 0, 0));
    AddChild(fPalette);
    BRect palette = fPalette->Frame();
    // Measured from the palette's frame, since the control works out its own size: 12 to its
    // right, 60 across and just as tall.
    fSwatch = new BView(BRect(palette.right + 12, palette.top, palette.right + 72, palette.bottom),
                        "swatch", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
    fSwatch->SetViewColor(fPalette->ValueAsColor());
    AddChild(fSwatch);
    Reports("palette");
    Reports("swatch");
}

void ColoursPage::AttachedToWindow()
{
    fPalette->SetTarget(this);
}

void ColoursPage::MessageReceived(BMessage* message)
{
    if (message->what == kPicked) {
        rgb_color color = fPalette->ValueAsColor();
        fSwatch->SetViewColor(color);
        // A new view colour shows only when the view is next drawn, so a redraw is asked for.
        fSwatch->Invalidate();
        Log("color %d %d %d", color.red, color.green, color.blue);
        return;
    }
    DemoPage::MessageReceived(message);
}
