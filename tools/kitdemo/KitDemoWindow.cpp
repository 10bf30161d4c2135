// Sections: building, reporting, commands, messages.
#include "KitDemoWindow.h"

#include "ColoursPage.h"
#include "DemoLog.h"
#include "DemoPage.h"
#include "FilesPage.h"
#include "ListsPage.h"
#include "MenusPage.h"
#include "PicturesPage.h"
#include "PrimitivesView.h"
#include "TabsPage.h"
#include "TextPage.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/interface/Alert.h"
#include "kits/interface/Box.h"
#include "kits/interface/Button.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/FilePanel.h"
#include "kits/interface/ListView.h"
#include "kits/interface/MenuBar.h"
#include "kits/interface/MenuField.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/StringItem.h"
#include "kits/interface/StringView.h"
#include "kits/interface/TabView.h"
#include "kits/interface/display/WindowAccess.h"
#include "kits/support/EntryRef.h"
#include "kits/storage/File.h"
#include "kits/storage/Path.h"
#include "kits/storage/StorageDefs.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The numbered codes are printed as they are, as in "message 500", so changing a value changes the
// log that a test reads.
enum : uint32 {
    kGraphics = 2000,
    kStrings = 2001,
    kDisabled = 2002,
    kPress = 500,
    kAlert = 501,
    kDefault = 502,
    kReady = 'rdy?',
    kHello = 'hllo',
    kCheck = 'chck',
    kDeeper = 'deep',
    kPage = 'page',
    kSaved = 'save',
};

// The pages: a tab for each, switched with the mouse or the Page menu (Ctrl+1 to 8).
// The tabs take no keyboard focus themselves, so that Tab starts at a page's first
// control; the Tabs page has a tab view that does.
class PagesView final : public BTabView {
public:
    // B_NAVIGABLE is left out of the flags, and that is what keeps the keyboard focus off the
    // tabs.
    explicit PagesView(BRect frame)
        : BTabView(frame, "pages", B_WIDTH_FROM_LABEL, B_FOLLOW_ALL_SIDES,
                   B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE)
    {
    }
    void Select(int32 index) override
    {
        // Comparing the selection before and after means that choosing the current tab again
        // reports nothing.
        int32 before = Selection();
        BTabView::Select(index);
        // The cast holds because this class is private to this file and is created only by
        // KitDemoWindow.
        if (Selection() != before && Window() != nullptr)
            static_cast<KitDemoWindow*>(Window())->PageShown(index);
    }
};

} // namespace

// -- Building ----------------------------------------------------------------------------

KitDemoWindow::KitDemoWindow()
    : BWindow(BRect(40, 40, 699, 515), "KitDemo", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
              B_NOT_ZOOMABLE)
{
    // Must come first: the bar's height decides where the pages begin, and PageShown needs
    // fPageMenu as soon as a tab can be selected.
    BuildMenus();
    BRect below = Bounds();
    // A BRect includes its edges, so the next free row is one below the bar's bottom.
    below.top = fBar->Frame().bottom + 1;
    auto* background = new BView(below, "background", B_FOLLOW_ALL_SIDES, 0);
    background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    AddChild(background);
    fPages = new PagesView(background->Bounds());
    background->AddChild(fPages);

    BRect page = fPages->ContainerView()->Bounds();
    auto* controls = new DemoPage(page, "Controls");
    BuildControls(controls);
    fFiles = new FilesPage(page);
    // The order must match the labels in BuildMenus, because a page's index is also its place in
    // the Page menu: 5 is Colours in both.
    DemoPage* pages[] = {
        controls,           new MenusPage(page),   new ListsPage(page),    new TextPage(page),
        new TabsPage(page), new ColoursPage(page), new PicturesPage(page), fFiles};
    for (DemoPage* p : pages)
        fPages->AddTab(p);

    BMessenger self(this);
    // One panel serves for the life of the window: the last argument makes it hide when done
    // instead of closing. Its answers come to this window as B_SAVE_REQUESTED or B_CANCEL.
    fPanel = std::make_unique<BFilePanel>(B_SAVE_PANEL, &self, nullptr, B_FILE_NODE, false, nullptr,
                                          nullptr, false, true);
}

// Defined here, where BFilePanel is a complete type, as the unique_ptr needs in order to delete
// it.
KitDemoWindow::~KitDemoWindow() = default;

void KitDemoWindow::BuildMenus()
{
    fBar = new BMenuBar(BRect(), "bar");
    auto* file = new BMenu("File");
    file->AddItem(new BMenuItem("Save as"
                                "\xe2\x80\xa6",
                                new BMessage(kShowSavePanel), 'S'));
    file->AddSeparatorItem();
    file->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q'));
    fBar->AddItem(file);

    // Edit commands go to whichever view has the keyboard.
    auto* edit = new BMenu("Edit");
    const struct {
        const char* label;
        uint32 what;
        char key;
    } kEdit[] = {{"Cut", B_CUT, 'X'},
                 {"Copy", B_COPY, 'C'},
                 {"Paste", B_PASTE, 'V'},
                 {"Select all", B_SELECT_ALL, 'A'}};
    for (const auto& e : kEdit) {
        auto* item = new BMenuItem(e.label, new BMessage(e.what), e.key);
        // A null handler with a looper means the looper's preferred handler, for a window its
        // focus view, found when the item is chosen and not now.
        item->SetTarget(nullptr, this);
        edit->AddItem(item);
    }
    fBar->AddItem(edit);

    auto* demo = new BMenu("Demo");
    demo->AddItem(new BMenuItem("Say hello", new BMessage(kHello), 'H'));
    demo->AddItem(new BMenuItem("Checked option", new BMessage(kCheck)));
    auto* more = new BMenu("More");
    more->AddItem(new BMenuItem("Deeper", new BMessage(kDeeper)));
    // Shares its code with the item above. The index that a menu item adds to its message tells
    // them apart: 0 for Deeper, 1 for Deepest.
    more->AddItem(new BMenuItem("Deepest", new BMessage(kDeeper)));
    demo->AddItem(more);
    demo->AddSeparatorItem();
    auto* disabled = new BMenuItem("Disabled item", new BMessage(kHello));
    disabled->SetEnabled(false);
    demo->AddItem(disabled);
    fBar->AddItem(demo);

    fPageMenu = new BMenu("Page");
    // Marking one item unmarks the others, which PageShown relies on.
    fPageMenu->SetRadioMode(true);
    const char* kPages[] = {"Controls", "Menus",   "Lists",    "Text",
                            "Tabs",     "Colours", "Pictures", "Files"};
    // The count must equal the number of labels above. The shortcut is the index plus one as a
    // digit, so index 7 gets '8'; a tenth page would run past '9'.
    for (int32 i = 0; i < 8; i++) {
        auto* message = new BMessage(kPage);
        message->AddInt32("index", i);
        fPageMenu->AddItem(new BMenuItem(kPages[i], message, char('1' + i)));
    }
    fPageMenu->ItemAt(0)->SetMarked(true);
    fBar->AddItem(fPageMenu);
    AddChild(fBar);
}

void KitDemoWindow::BuildControls(DemoPage* page)
{
    auto* controls = new BBox(BRect(10, 10, 250, 190), "controls");
    controls->SetLabel("Controls");
    page->AddChild(controls);
    controls->AddChild(
        new BCheckBox(BRect(10, 20, 120, 38), "graphics", "Graphics", new BMessage(kGraphics)));
    controls->AddChild(
        new BCheckBox(BRect(10, 42, 120, 60), "strings", "Strings", new BMessage(kStrings)));
    auto* disabled =
        new BCheckBox(BRect(10, 64, 120, 82), "disabled", "Disabled", new BMessage(kDisabled));
    // Switched on as well as disabled, so that the page shows a mark in its greyed state.
    disabled->SetValue(B_CONTROL_ON);
    disabled->SetEnabled(false);
    controls->AddChild(disabled);
    controls->AddChild(
        new BButton(BRect(130, 20, 220, 44), "press", "Press", new BMessage(kPress)));
    controls->AddChild(
        new BButton(BRect(130, 54, 220, 78), "alert", "Alert...", new BMessage(kAlert)));
    auto* defaultButton =
        new BButton(BRect(133, 98, 217, 120), "default", "Default", new BMessage(kDefault));
    controls->AddChild(defaultButton);
    defaultButton->MakeDefault(true);
    // Starts in the minutes and seconds form that the button presses go on to write.
    fStatus = new BStringView(BRect(10, 150, 230, 164), "status", "0:00");
    controls->AddChild(fStatus);

    auto* plain = new BBox(BRect(10, 200, 250, 260), "plainbox", B_FOLLOW_LEFT | B_FOLLOW_TOP,
                           B_WILL_DRAW, B_PLAIN_BORDER);
    plain->SetLabel("Plain border");
    page->AddChild(plain);
    auto* centred = new BStringView(BRect(10, 25, 230, 39), "centred", "Centred text");
    centred->SetAlignment(B_ALIGN_CENTER);
    plain->AddChild(centred);

    auto* bare = new BBox(BRect(10, 270, 250, 320), "barebox", B_FOLLOW_LEFT | B_FOLLOW_TOP,
                          B_WILL_DRAW, B_NO_BORDER);
    page->AddChild(bare);
    auto* right = new BStringView(BRect(0, 10, 230, 24), "right", "Right-aligned text");
    right->SetAlignment(B_ALIGN_RIGHT);
    bare->AddChild(right);

    auto* tip = new BStringView(BRect(10, 395, 250, 409), "tip_help",
                                "Select <Shift><F1> for on-line help");
    tip->SetFontSize(10);
    page->AddChild(tip);
    page->AddChild(new PrimitivesView(BRect(260, 10, 629, 409)));
    // These must match the names given to the views above, since Report finds them by name.
    for (const char* name :
         {"graphics", "strings", "disabled", "press", "alert", "default", "status"})
        page->Reports(name);
}

bool KitDemoWindow::QuitRequested()
{
    // Closing the window ends the whole program, so the application is asked to quit too.
    if (be_app != nullptr)
        be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}

// -- Reporting ---------------------------------------------------------------------------

// The screen frames of what a test clicks, then "ready".
void KitDemoWindow::Report()
{
    Log("backend %s", display::BackendName());
    // The cast holds because the tabs are filled from an array of DemoPage pointers. Only the
    // selected page reports here; another does so when PageShown is called for it.
    static_cast<DemoPage*>(fPages->ViewForTab(fPages->Selection()))->Report();
    for (int32 i = 0; i < fBar->CountItems(); i++) {
        // Gives names such as "menu-File". An item's frame is in the bar's coordinates, so the bar
        // converts it to the screen.
        std::string name = std::string("menu-") + fBar->ItemAt(i)->Label();
        LogFrame(name.c_str(), fBar->ConvertToScreen(fBar->ItemAt(i)->Frame()));
    }
    for (int32 i = 0; i < fPages->CountTabs(); i++) {
        std::string name = std::string("tab-") + fPages->TabAt(i)->Label();
        LogFrame(name.c_str(), fPages->ConvertToScreen(fPages->TabFrame(i)));
    }
    BRect frame = Frame();
    Log("window %.0f %.0f %.0f %.0f", frame.left, frame.top, frame.right, frame.bottom);
    // Until now PageShown only marked the menu; from here on it logs as well, so selections made
    // while building leave no page lines.
    fReady = true;
    Log("ready");
}

void KitDemoWindow::PageShown(int32 index)
{
    // Keeps the Page menu in step whether the page was changed by a tab, the menu or a command.
    if (BMenuItem* item = fPageMenu->ItemAt(index))
        item->SetMarked(true);
    if (!fReady)
        return;
    Log("page %d %s", int(index), fPages->TabAt(index)->Label());
    static_cast<DemoPage*>(fPages->ViewForTab(index))->Report();
    // Closes the group, so that a reader knows the page's frames have all been logged.
    Log("page-ready %d", int(index));
}

// The items of the open menus, with their screen frames.
void KitDemoWindow::ReportMenus(BMenu* menu)
{
    // A closed menu has no window, and the menu bar's window is this one. Neither has its items
    // logged, but their submenus are still visited.
    BWindow* window = menu->Window();
    for (int32 i = 0; i < menu->CountItems(); i++) {
        BMenuItem* item = menu->ItemAt(i);
        if (window != nullptr && window != this) {
            std::string name = std::string("item-") + item->Label();
            // The frame is in the menu's coordinates and is moved by the corner of the menu's
            // window: an item with top 20 in a window at top 50 is logged with top 70.
            LogFrame(name.c_str(), item->Frame().OffsetByCopy(window->Frame().LeftTop()));
        }
        if (item->Submenu() != nullptr)
            ReportMenus(item->Submenu());
    }
}

void KitDemoWindow::ReportPanel()
{
    BWindow* panel = fPanel->Window();
    // The panel's window has its own thread, so its views are read under its lock. If that fails,
    // "panel-ready" is not logged.
    if (!panel->Lock())
        return;
    auto* list = static_cast<BListView*>(panel->FindView("files"));
    for (int32 i = 0; i < list->CountItems(); i++) {
        // One line for each file row, such as "panel-row-notes.txt". The cast relies on the
        // panel's list holding string items.
        std::string name =
            std::string("panel-row-") + static_cast<BStringItem*>(list->ItemAt(i))->Text();
        LogFrame(name.c_str(), list->ConvertToScreen(list->ItemFrame(i)));
    }
    for (const char* view : {"default", "cancel", "name", "folder"}) {
        BView* found = panel->FindView(view);
        std::string name = std::string("panel-") + view;
        LogFrame(name.c_str(), found->ConvertToScreen(found->Bounds()));
    }
    panel->Unlock();
    Log("panel-ready");
}

// -- Commands ----------------------------------------------------------------------------

void KitDemoWindow::Command(const char* line)
{
    std::string text = line;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The space belongs to it, and substr(5) then leaves just the path.
    if (text.rfind("drop ", 0) == 0) {
        // As the desktop drops a file: through the display server's entry for events.
        display::InputEvent drop;
        drop.type = display::EventType::kFilesDropped;
        drop.where = BPoint(400, 200);
        drop.paths.push_back(text.substr(5));
        display::InjectEvent(this, drop);
    } else if (text.rfind("png ", 0) == 0) {
        // The rest of the line is the output path, spaces included; "png " is 4 characters long.
        Log("png %s %s", text.substr(4).c_str(),
            display::WriteWindowPng(this, text.substr(4).c_str()) ? "written" : "failed");
    } else if (text.rfind("page ", 0) == 0) {
        // Text that is not a number counts as 0, so "page x" means the first page, while "page 5"
        // means Colours.
        int32 index = std::atoi(text.c_str() + 5);
        // Select says nothing when the page stays the same, so PageShown is called directly and
        // the sender still gets its "page-ready" line.
        if (index == fPages->Selection())
            PageShown(index);
        else
            fPages->Select(index);
    } else if (text == "menuframes") {
        ReportMenus(fBar);
        // A menu field has a menu bar of its own that the window's bar does not lead to. On a
        // missing view the cast gives null and the name is passed over.
        for (const char* name : {"cpu", "bare"})
            if (auto* field = dynamic_cast<BMenuField*>(FindView(name)))
                ReportMenus(field->MenuBar());
        Log("menus-ready");
    } else if (text == "panelframes") {
        ReportPanel();
    } else if (text == "quit") {
        // Posted, not called, so that quitting takes the same way through QuitRequested as closing
        // the window.
        PostMessage(B_QUIT_REQUESTED);
    }
}

// -- Messages ----------------------------------------------------------------------------

void KitDemoWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    // The message is handled first, so a change of focus that it causes is seen in the comparison
    // below and logged once.
    BWindow::DispatchMessage(message, handler);
    if (CurrentFocus() != fLastFocus) {
        fLastFocus = CurrentFocus();
        Log("focus %s", fLastFocus != nullptr ? fLastFocus->Name() : "none");
    }
}

void KitDemoWindow::Saved(BMessage* reply)
{
    entry_ref directory;
    const char* name = nullptr;
    // Both fields are needed to form a path; without either, nothing is written or logged.
    if (reply->FindRef("directory", &directory) != B_OK || reply->FindString("name", &name) != B_OK)
        return;
    BPath path(&directory);
    path.Append(name);
    // Creates the file if it is missing and empties it if it exists, so no old content is left
    // behind the new.
    BFile file(path.Path(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
    const char kContent[] = "Saved by kitdemo\n";
    // The size of the array counts the closing NUL, so 18 - 1 = 17 bytes are written. A file that
    // did not open or a short write is logged as "failed".
    bool written = file.InitCheck() == B_OK &&
                   file.Write(kContent, sizeof(kContent) - 1) == ssize_t(sizeof(kContent) - 1);
    Log("saved %s %s", path.Path(), written ? "written" : "failed");
    fFiles->SetSaved(path.Path());
}

void KitDemoWindow::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kReady:
        Report();
        return;
    // Commands come in as messages and so run in the window's own thread, where its views may be
    // used without further locking.
    case 'cmd ': {
        const char* line = nullptr;
        if (message->FindString("line", &line) == B_OK)
            Command(line);
        return;
    }
    case kGraphics:
    case kStrings:
    case kDisabled: {
        int32 value = -1;
        // The control adds this field itself when it is used: 1 for on and 0 for off.
        message->FindInt32("be:value", &value);
        Log("message %u value %d", unsigned(message->what), int(value));
        return;
    }
    case kPress:
    case kDefault:
        Log("message %u", unsigned(message->what));
        fPresses++;
        // Both buttons feed one count, shown as if it were seconds: 7 gives "0:07", 60 gives
        // "1:00" and 75 gives "1:15". The extra "0" keeps two digits after the colon.
        fStatus->SetText((std::to_string(fPresses / 60) + ":" + (fPresses % 60 < 10 ? "0" : "") +
                          std::to_string(fPresses % 60))
                             .c_str());
        return;
    case kAlert: {
        auto* alert = new BAlert("",
                                 "To properly test the graphics portion, the screen should "
                                 "be set to 8 Bits/Pixel, and a resolution of 1024x768",
                                 "Abort", "Continue", nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
        alert->SetShortcut(0, 'a');
        // Go returns the index of the button pressed, 0 for Abort and 1 for Continue, and this
        // handler waits until then. The alert deletes itself, so it must not be used afterwards.
        Log("alert chose %d", int(alert->Go()));
        return;
    }
    case kHello:
        Log("menu hello");
        return;
    case kCheck: {
        BMenuItem* item = fBar->FindItem(kCheck);
        // Choosing a plain menu item does not change its mark, so it is flipped here, and the log
        // gives the new state.
        item->SetMarked(!item->IsMarked());
        Log("menu check %d", item->IsMarked() ? 1 : 0);
        return;
    }
    case kDeeper: {
        int32 index = -1;
        message->FindInt32("index", &index);
        Log("menu deeper %d", int(index));
        return;
    }
    case kPage: {
        int32 index = 0;
        message->FindInt32("index", &index);
        // Goes through Select, so the tab, the menu mark and the log change together, as they do
        // after a click on a tab.
        fPages->Select(index);
        return;
    }
    case kShowSavePanel:
        // Set before each showing, so a name typed last time does not come back.
        fPanel->SetSaveText("kitdemo.txt");
        fPanel->Show();
        Log("panel shown");
        return;
    case B_SAVE_REQUESTED:
        Saved(message);
        return;
    case B_CANCEL:
        Log("panel cancelled");
        return;
    case B_KEY_DOWN: {
        int32 key = 0;
        int32 mods = 0;
        const char* bytes = "";
        message->FindInt32("key", &key);
        message->FindInt32("modifiers", &mods);
        message->FindString("bytes", &bytes);
        // A key with no text has an empty string, whose first byte logs as 0x00. The cast to
        // unsigned char stops a byte such as 0xe9 from being printed as 0xffffffe9 where char is
        // signed.
        Log("key-down key %d modifiers 0x%x byte 0x%02x%s", int(key), unsigned(mods),
            unsigned(static_cast<unsigned char>(bytes[0])),
            (mods & B_SHIFT_KEY) && key == B_F1_KEY ? " help" : "");
        // Breaks where the other cases return, so that the key also reaches BWindow after it is
        // logged.
        break;
    }
    case B_SIMPLE_DATA: {
        entry_ref ref;
        // Counts up until no reference is left, so three dropped files give three lines.
        for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++)
            Log("refs %s %s dropped %s", ref.name, ref.directory_path,
                message->WasDropped() ? "yes" : "no");
        return;
    }
    default:
        break;
    }
    BWindow::MessageReceived(message);
}
