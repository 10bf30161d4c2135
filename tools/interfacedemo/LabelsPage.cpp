// The labels page: labelled menu buttons, one stepped from the keyboard, one disabled.
#include "DemoPages.h"

#include "interface/LibGeometry.h"
#include "interface/LibMenuButton.h"
#include "interface/LibWindow.h"
#include "kits/app/Message.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/StringView.h"

namespace {

constexpr uint32 kChoice = 'chos';

class LabelsWindow : public LibWindow {
public:
    LabelsWindow()
        : LibWindow(LibRect(0, 0, 380, 150), "labelsdemo", B_TITLED_WINDOW_LOOK,
                    B_NORMAL_WINDOW_FEEL, B_NOT_ZOOMABLE)
    {
        SetTitle("Up, Down, Home and End step the test");
        auto* back = new BView(Bounds(), "back", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
        back->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
        AddChild(back);
        fTest = new LibMenuButton(BPoint(20, 20), "test", "Test", 80, 200,
                                  B_FOLLOW_LEFT | B_FOLLOW_TOP, 12, true);
        // The null entry becomes the separator line, so Savage is the fourth entry here but the
        // third test.
        const char* kTests[] = {"Strings", "Memory", nullptr, "Savage", "Dhrystone", "Fourier"};
        for (const char* name : kTests) {
            if (name == nullptr) {
                fTest->AddSeparatorItem();
                continue;
            }
            auto* message = new BMessage(kChoice);
            message->AddString("name", name);
            fTest->AddItem(name, message);
        }
        back->AddChild(fTest);
        auto* unit = new LibMenuButton(BPoint(20, 60), "unit", "Unit", 80, 200,
                                       B_FOLLOW_LEFT | B_FOLLOW_TOP, 12, true);
        // These items have no message, so even if the button were enabled a choice would bring no
        // kChoice to log.
        unit->AddItem("Operations per second", nullptr);
        unit->AddItem("Seconds", nullptr);
        unit->SetEnabled(false);
        back->AddChild(unit);
        back->AddChild(new BStringView(LibRect(20, 105, 340, 16), "hint",
                                       "The lower one is disabled: its label is grey."));
    }
    void MessageReceived(BMessage* message) override
    {
        // Position and text come from the button itself, not from the name stored in the message.
        // After logging, the message still goes on to the base class.
        if (message->what == kChoice)
            DemoLog("menu %ld %s", fTest->CurrentSelection(), fTest->Text());
        LibWindow::MessageReceived(message);
    }
    // Gives ShowLabelsPage the button without a search by name. Once the window is shown, use it
    // under the window's lock.
    LibMenuButton* Test() const { return fTest; }

private:
    LibMenuButton* fTest;
};

} // namespace

void ShowLabelsPage()
{
    auto* window = new LabelsWindow();
    // Set before Show, so that the window first appears in its place and the frame logged below
    // belongs to it.
    window->SetPosition(LibWindow::kTopRight, nullptr);
    window->Show();
    if (window->Lock()) {
        // Keys go to the view that has the focus; without this the stepping keys named in the
        // title would not reach the button at first.
        window->Test()->MakeFocus(true);
        DemoLogFrame("test", window->Test());
        window->Unlock();
    }
}
