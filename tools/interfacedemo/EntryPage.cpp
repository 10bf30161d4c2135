// The entry page: framed entry fields that refuse and re-case what is typed, one limited to
// eight characters, and one that is not editable.
#include "DemoPages.h"

#include "interface/LibEditEntry.h"
#include "interface/LibEditFrame.h"
#include "interface/LibGeometry.h"
#include "interface/LibWindow.h"
#include "kits/app/Message.h"
#include "kits/interface/StringView.h"

namespace {

// The fields' edit commands, by which MessageReceived tells which of the two was edited.
constexpr uint32 kNameEdited = 'ednm', kCodeEdited = 'edcd';

class EntryWindow : public LibWindow {
public:
    EntryWindow()
        : LibWindow(LibRect(0, 0, 330, 150), "entrydemo", B_TITLED_WINDOW_LOOK,
                    B_NORMAL_WINDOW_FEEL, B_NOT_ZOOMABLE)
    {
    }
    // Finds the edited field by its view name and logs the text it holds now. The two names have
    // to match those ShowEntryPage gives to AddField.
    void MessageReceived(BMessage* message) override
    {
        if (message->what == kNameEdited || message->what == kCodeEdited) {
            auto* entry = dynamic_cast<LibEditEntry*>(
                FindView(message->what == kNameEdited ? "name" : "code"));
            DemoLog("edit %s %s", entry->Name(), entry->Text());
            return;
        }
        LibWindow::MessageReceived(message);
    }
};

// Only the frame is added to the background; the entry goes in by way of the frame. Position
// across, width and label space are the same for all fields, so they line up. The entry is
// returned for the caller to set its rules.
LibEditEntry* AddField(BView* back, float y, const char* name, const char* label)
{
    auto* entry = new LibEditEntry(BPoint(92, y), 200, name);
    back->AddChild(new LibEditFrame(entry, "frame", label, 80));
    return entry;
}

} // namespace

void ShowEntryPage()
{
    auto* window = new EntryWindow();
    window->SetTitle("Entry fields");
    auto* back = new BView(window->Bounds(), "back", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    back->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    window->AddChild(back);

    // Words capitalised, no digits.
    LibEditEntry* name = AddField(back, 14, "name", "City");
    name->SetCase(kCaseWordsUpper);
    name->DisallowNumbers();
    name->SetEditCommand(kNameEdited);
    // Upper case, no symbols, at most eight characters.
    LibEditEntry* code = AddField(back, 44, "code", "Code");
    code->SetCase(kCaseUpper);
    code->DisallowAllSymbols();
    code->SetMaxChars(8, 'W');
    code->SetEditCommand(kCodeEdited);
    // This field gets no edit command, since the window looks up only the two above.
    LibEditEntry* fixed = AddField(back, 74, "fixed", "Fixed");
    fixed->SetText("not editable");
    fixed->SetEditable(false);
    back->AddChild(new BStringView(LibRect(10, 104, 310, 16), "hint",
                                   "City: no digits, Words Capitalised. Code: A-Z 0-9, 8 max."));
    window->MoveTo(460, 50);
    window->Show();
    // Once shown, the window runs on its own thread, so its views are touched under its lock. The
    // logged frames are screen positions and therefore come after MoveTo.
    if (window->Lock()) {
        DemoLogWindow("entry", window);
        DemoLogFrame("name", name);
        DemoLogFrame("code", code);
        name->MakeFocus(true);
        window->Unlock();
    }
}
