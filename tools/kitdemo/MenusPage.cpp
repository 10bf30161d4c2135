/*
 * Shows two menu fields and a button that opens a context menu, and logs what is chosen. Each
 * choice carries its label in its message, so the handler need not look up the menu item. The
 * constructor builds the menus, attaching makes the page their target, and MessageReceived writes
 * the log line and puts the label in the status text.
 */
#include "MenusPage.h"

#include "DemoLog.h"

#include "kits/app/Message.h"
#include "kits/interface/Button.h"
#include "kits/interface/MenuField.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/PopUpMenu.h"
#include "kits/interface/StringView.h"

namespace {

enum : uint32 {
    kChoice = 'mchc',
    kPopUp = 'mpop',
    kPopUpChoice = 'mppc',
};

// Builds a menu whose items share one message code; the "field" string tells the menus apart, so
// "4 CPUs" in the first logs "field cpu 4 CPUs". The items own their messages and the menu its
// items, and the caller takes the menu.
BPopUpMenu* Choices(const char* title, const char* field, std::initializer_list<const char*> labels)
{
    auto* menu = new BPopUpMenu(title);
    for (const char* label : labels) {
        auto* message = new BMessage(kChoice);
        message->AddString("field", field);
        message->AddString("label", label);
        menu->AddItem(new BMenuItem(label, message));
    }
    return menu;
}

} // namespace

MenusPage::MenusPage(BRect frame) : DemoPage(frame, "Menus")
{
    BPopUpMenu* cpus = Choices("cpus", "cpu", {"1 CPU", "2 CPUs", "4 CPUs", "8 CPUs"});
    // Marks "2 CPUs" as the starting choice. The second menu has no mark, so its field shows the
    // title "Choose" until something is picked.
    cpus->ItemAt(1)->SetMarked(true);
    AddChild(new BMenuField(BRect(10, 10, 250, 34), "cpu", "Processors:", cpus));
    AddChild(new BMenuField(BRect(10, 44, 160, 68), "bare", nullptr,
                            Choices("Choose", "bare", {"Alpha", "Beta", "Gamma"})));
    AddChild(new BButton(BRect(10, 84, 150, 108), "popup", "Pop-up menu...", new BMessage(kPopUp)));
    fStatus = new BStringView(BRect(10, 120, 400, 134), "menu_status", "Choose something");
    AddChild(fStatus);

    // The two false flags turn off radio marking and taking the label from the marked item: these
    // are commands, not a lasting choice.
    fPopUp = new BPopUpMenu("context", false, false);
    for (const char* label : {"Open", "Rename", "", "Delete"}) {
        // An empty label stands for a separator and gets no message.
        if (label[0] == '\0') {
            fPopUp->AddSeparatorItem();
            continue;
        }
        auto* message = new BMessage(kPopUpChoice);
        message->AddString("label", label);
        fPopUp->AddItem(new BMenuItem(label, message));
    }
    Reports("cpu");
    Reports("bare");
    Reports("popup");
    Reports("menu_status");
}

MenusPage::~MenusPage()
{
    // The context menu is never added as a child view, so the page has to delete it itself.
    delete fPopUp;
}

void MenusPage::AttachedToWindow()
{
    // The views are looked up by name, so these names must match those given in the constructor.
    for (const char* name : {"cpu", "bare"})
        static_cast<BMenuField*>(FindView(name))->Menu()->SetTargetForItems(this);
    static_cast<BButton*>(FindView("popup"))->SetTarget(this);
    fPopUp->SetTargetForItems(this);
}

void MenusPage::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kChoice: {
        const char* field = "";
        const char* label = "";
        message->FindString("field", &field);
        message->FindString("label", &label);
        Log("field %s %s", field, label);
        fStatus->SetText(label);
        return;
    }
    case kPopUp: {
        // Opens at the button's lower left corner; the choice comes back as a message.
        BView* button = FindView("popup");
        // One pixel below the button's bottom edge, in screen coordinates, which Go() expects.
        BPoint where = button->ConvertToScreen(button->Bounds().LeftBottom()) + BPoint(0, 1);
        // The flags ask for the chosen item's message to be sent, for the menu to stay open after
        // the click, and for the call to return at once. So "popup open" is logged before the
        // choice is handled.
        fPopUp->Go(where, true, true, true);
        Log("popup open");
        return;
    }
    case kPopUpChoice: {
        const char* label = "";
        message->FindString("label", &label);
        Log("popup %s", label);
        fStatus->SetText(label);
        return;
    }
    default:
        DemoPage::MessageReceived(message);
    }
}
