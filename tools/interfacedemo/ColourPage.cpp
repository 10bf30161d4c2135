// The colour page: a swatch window whose colour comes from the colour chooser; closing the
// chooser hands the chosen colour back and hides it.
#include "DemoPages.h"

#include "interface/LibColorChooser.h"
#include "interface/LibGeometry.h"
#include "interface/LibWindow.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/ColorControl.h"
#include "kits/interface/StringView.h"

namespace {

// The close box of a window manager sends this; the button stands in where there is none.
constexpr uint32 kCloseChooser = 'clch';

class SwatchView : public BView {
public:
    explicit SwatchView(BRect frame) : BView(frame, "swatch", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
    {
        SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    }
    void Draw(BRect) override
    {
        SetHighColor(fColour);
        FillRect(BRect(10, 30, 110, 70));
        SetHighColor(0, 0, 0);
        StrokeRect(BRect(10, 30, 110, 70));
    }
    rgb_color fColour = {255, 203, 0, 255};
};

// The chooser's target: it runs on the chooser's thread, so it takes its own lock.
class SwatchWindow : public LibWindow {
public:
    SwatchWindow()
        : LibWindow(LibRect(0, 0, 240, 90), "colourdemo", B_TITLED_WINDOW_LOOK,
                    B_NORMAL_WINDOW_FEEL, B_NOT_ZOOMABLE)
    {
        fSwatch = new SwatchView(Bounds());
        AddChild(fSwatch);
        fSwatch->AddChild(new BStringView(LibRect(10, 6, 220, 16), "hint",
                                          "Close the chooser to keep its colour."));
        fSwatch->AddChild(new BButton(LibRect(130, 36, 100, 24), "close_chooser", "Close chooser",
                                      new BMessage(kCloseChooser)));
    }
    void MessageReceived(BMessage* message) override
    {
        if (message->what == kCloseChooser) {
            fChooser->PostMessage(B_QUIT_REQUESTED);
            return;
        }
        if (message->what != kLibColorChooserClosed) {
            LibWindow::MessageReceived(message);
            return;
        }
        rgb_color colour = fChooser->Color();
        fChooser->Hide();
        if (Lock()) {
            fSwatch->fColour = colour;
            fSwatch->Invalidate();
            Unlock();
        }
        DemoLog("colour %d %d %d", colour.red, colour.green, colour.blue);
    }
    SwatchView* fSwatch;
    LibColorChooser* fChooser = nullptr;
};

} // namespace

void ShowColourPage()
{
    auto* window = new SwatchWindow();
    window->SetTitle("Colour");
    window->MoveTo(460, 240);
    window->Show();
    auto* chooser = new LibColorChooser(window);
    window->fChooser = chooser;
    chooser->SetColor(rgb_color{255, 203, 0, 255});
    chooser->MoveTo(460, 370);
    chooser->Show();
    if (chooser->Lock()) {
        DemoLogWindow("chooser", chooser);
        DemoLogFrame("palette", chooser->ChooserView()->Palette());
        chooser->Unlock();
    }
    if (window->Lock()) {
        DemoLogFrame("close_chooser", window->FindView("close_chooser"));
        window->Unlock();
    }
}
