// Sections: the panel's own views, building, showing and folders, replies, messages.
#include "kits/interface/FilePanelWindow.h"

#include "kits/app/AppDefs.h"
#include "kits/app/Message.h"
#include "kits/interface/Alert.h"
#include "kits/interface/Button.h"
#include "kits/interface/ControlLook.h"
#include "kits/interface/ListView.h"
#include "kits/interface/MenuField.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/PopUpMenu.h"
#include "kits/interface/Screen.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/ScrollView.h"
#include "kits/interface/StringItem.h"
#include "kits/interface/StringView.h"
#include "kits/interface/TextView.h"
#include "kits/interface/display/WindowHost.h"
#include "kits/storage/Directory.h"
#include "kits/storage/Entry.h"
#include "kits/storage/MimeType.h"
#include "kits/storage/NodeInfo.h"
#include "kits/storage/Path.h"
#include "kits/storage/StorageDefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <strings.h>
#include <unistd.h>

namespace {

// Codes the window's own controls send to it; MessageReceived turns them into actions.
enum : uint32 {
    kMsgSelected = 'fpsl',
    kMsgInvoked = 'fpiv',
    kMsgGoTo = 'fpgo',
    kMsgParent = 'fppa',
    kMsgDefault = 'fpdf',
    kMsgCancel = 'fpcn',
    kMsgNameChanged = 'fpnc',
    kMsgReplace = 'fprp',
};

// The size in pixels. BRect edges are inclusive, so the constructor subtracts 1 from both.
constexpr float kWidth = 420;
constexpr float kHeight = 320;

// -- The panel's own views ---------------------------------------------------------------

// A row of the list: a folder or a file, with a small mark of which.
class FileItem final : public BStringItem {
public:
    FileItem(const char* name, bool folder) : BStringItem(name), fFolder(folder) {}

    bool IsFolder() const { return fFolder; }

    void DrawItem(BView* owner, BRect frame, bool complete) override
    {
        // The text moves 14 pixels right to make room for the mark. The base class then paints the
        // background of the shifted frame alone, which is why the strip from left to left + 13 is
        // filled below.
        BStringItem::DrawItem(owner, frame.OffsetByCopy(14, 0), complete);
        // The colours set from here on must not leak into the drawing of the next row.
        owner->PushState();
        if (IsSelected() || complete) {
            bool active = owner->IsFocus() && owner->Window()->IsActive();
            owner->SetHighColor(IsSelected() ? look::SelectionBackground(owner->ViewColor(), active)
                                             : owner->ViewColor());
            owner->FillRect(BRect(frame.left, frame.top, frame.left + 13, frame.bottom));
        }
        // Rounded down so that the mark lies on whole pixels: a row from 20 to 37 has its middle
        // at 28.5, giving 28 and a mark from 24 to 32.
        float middle = std::floor((frame.top + frame.bottom) / 2);
        BRect mark(frame.left + 4, middle - 4, frame.left + 13, middle + 4);
        if (fFolder) {
            // A folder: a tab on a box.
            owner->SetHighColor(230, 190, 90);
            owner->FillRect(mark);
            owner->FillRect(BRect(mark.left, mark.top - 1, mark.left + 3, mark.top));
            owner->SetHighColor(150, 110, 30);
            owner->StrokeRect(mark);
        } else {
            // A page with its corner turned.
            BRect page(mark.left + 1, mark.top - 1, mark.right - 1, mark.bottom);
            owner->SetHighColor(255, 255, 255);
            owner->FillRect(page);
            owner->SetHighColor(120, 120, 120);
            owner->StrokeRect(page);
            owner->StrokeLine(BPoint(page.right - 2, page.top), BPoint(page.right, page.top + 2));
        }
        owner->PopState();
    }

private:
    bool fFolder;
};

// The list of the folder: Backspace goes up.
class FileList final : public BListView {
public:
    explicit FileList(BRect frame, list_view_type type)
        : BListView(frame, "files", type, B_FOLLOW_ALL_SIDES)
    {
    }

    void KeyDown(const char* bytes, int32 numBytes) override
    {
        if (numBytes == 1 && bytes[0] == B_BACKSPACE) {
            // Posted, not done here: going up empties the list and deletes its items, which should
            // not happen while the list is still handling a key.
            Window()->PostMessage(kMsgParent);
            return;
        }
        BListView::KeyDown(bytes, numBytes);
    }
};

// The one-line name field: Enter and Escape go on to the window (the Save button and
// Cancel), and every change is reported so that Save follows the name.
class NameField final : public BTextView {
public:
    explicit NameField(BRect frame)
        : BTextView(frame, "name", BRect(3, 2, 1000, frame.Height() - 2),
                    B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, B_WILL_DRAW | B_NAVIGABLE)
    {
        // With wrapping off and newlines refused the text stays on one line. The text rectangle
        // reaches to 1000, wider than the field at its first size, so a long name runs on instead
        // of breaking.
        SetWordWrap(false);
        DisallowChar('\n');
        // B_FILE_NAME_LENGTH counts the terminating zero, so one byte less can be typed.
        SetMaxBytes(B_FILE_NAME_LENGTH - 1);
    }

    void Draw(BRect updateRect) override
    {
        BTextView::Draw(updateRect);
        uint32 flags = look::kEnabled;
        if (IsFocus() && Window()->IsActive())
            flags |= look::kFocused;
        // Drawn after the text, so that the frame covers whatever the text view painted along the
        // edge.
        look::DrawSunkenFrame(this, Bounds(), flags);
    }

    void KeyDown(const char* bytes, int32 numBytes) override
    {
        if (numBytes == 1 && (bytes[0] == B_ENTER || bytes[0] == B_ESCAPE || bytes[0] == B_TAB)) {
            // Skips BTextView, which would take these keys as editing input; BView passes them on,
            // and Tab can move the focus.
            BView::KeyDown(bytes, numBytes);
            return;
        }
        BTextView::KeyDown(bytes, numBytes);
    }

protected:
    void InsertText(const char* text, int32 length, int32 offset,
                    const text_run_array* runs) override
    {
        BTextView::InsertText(text, length, offset, runs);
        // The field has no window until it is attached, and text may be put in before that. The
        // change is posted, so the button is updated after the edit is complete.
        if (Window() != nullptr)
            Window()->PostMessage(kMsgNameChanged);
    }
    void DeleteText(int32 from, int32 to) override
    {
        BTextView::DeleteText(from, to);
        if (Window() != nullptr)
            Window()->PostMessage(kMsgNameChanged);
    }
};

// The name as it will be saved under: white space around it is a slip of the keyboard
// (the program strips it too, so the checks below must see the same name).
std::string Trimmed(const char* name)
{
    // For "  a.txt " first is 2 and last is 6, so five characters from 2 are kept: "a.txt". Null,
    // empty and all-blank names give an empty string, which callers take as no name.
    std::string text = name != nullptr ? name : "";
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Clean(const std::string& path)
{
    // BPath brings the path into its normal form; a path it does not accept is returned as it
    // came.
    BPath clean(path.c_str());
    return clean.InitCheck() == B_OK ? clean.Path() : path;
}

} // namespace

// -- Building ----------------------------------------------------------------------------

FilePanelWindow::FilePanelWindow(BFilePanel* panel, file_panel_mode mode, const BMessenger& target,
                                 const std::string& directory, uint32 nodeFlavors, bool multiple,
                                 const BMessage* message, BRefFilter* filter, bool modal,
                                 bool hideWhenDone)
    : BWindow(BRect(0, 0, kWidth - 1, kHeight - 1), mode == B_SAVE_PANEL ? "Save" : "Open",
              B_TITLED_WINDOW_LOOK, modal ? B_MODAL_APP_WINDOW_FEEL : B_NORMAL_WINDOW_FEEL,
              B_NOT_ZOOMABLE),
      fTarget(target), fFilter(filter), fHideWhenDone(hideWhenDone), fPanel(panel), fMode(mode),
      fFlavors(nodeFlavors == 0 ? uint32(B_FILE_NODE) : nodeFlavors)
{
    // Copied, because the caller keeps its own message and may delete it.
    if (message != nullptr)
        fMessage = std::make_unique<BMessage>(*message);
    SetSizeLimits(300, 4000, 220, 4000);
    BRect screen = BScreen().Frame();
    // Centred across, and a third of the free height from the top. A 1920 x 1080 screen has
    // Width() 1919 and Height() 1079, so the window goes to 749, 253.
    MoveTo(std::floor((screen.Width() - kWidth) / 2), std::floor((screen.Height() - kHeight) / 3));
    // Must come before EnterFolder, which fills the list and the folder menu made here.
    Build(multiple);
    // A folder that is not there gives way to the working directory, then to the root.
    EnterFolder(directory);
    // fFolder is set only by a successful EnterFolder, so empty means that the attempt above
    // failed.
    if (fFolder.empty()) {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd)) != nullptr)
            EnterFolder(cwd);
    }
    if (fFolder.empty())
        EnterFolder("/");
}

FilePanelWindow::~FilePanelWindow() = default;

void FilePanelWindow::Build(bool multiple)
{
    BRect bounds = Bounds();
    auto* background = new BView(bounds, "background", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    background->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
    AddChild(background);

    fFolderMenu = new BPopUpMenu("folder");
    fFolderField = new BMenuField(BRect(10, 10, bounds.right - 10, 34), "folder",
                                  "Folder:", fFolderMenu, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
    background->AddChild(fFolderField);

    // The bottom edge of the list: 44 pixels are left for the buttons and 32 more for the name row
    // in save mode. With bounds.bottom at 319 that is 275 when opening and 243 when saving.
    float bottom = bounds.bottom - 44 - (fMode == B_SAVE_PANEL ? 32 : 0);
    // A save panel has one name, so it takes single selection whatever the caller asked for. The
    // width leaves room for the scroll bar that BScrollView puts beside the list.
    fList = new FileList(BRect(12, 44, bounds.right - 12 - B_V_SCROLL_BAR_WIDTH, bottom),
                         multiple && fMode == B_OPEN_PANEL ? B_MULTIPLE_SELECTION_LIST
                                                           : B_SINGLE_SELECTION_LIST);
    fList->SetSelectionMessage(new BMessage(kMsgSelected));
    fList->SetInvocationMessage(new BMessage(kMsgInvoked));
    fList->SetTarget(this);
    background->AddChild(
        new BScrollView("files_scroll", fList, B_FOLLOW_ALL_SIDES, 0, false, true, B_FANCY_BORDER));

    if (fMode == B_SAVE_PANEL) {
        float top = bottom + 10;
        background->AddChild(new BStringView(BRect(10, top + 3, 55, top + 19), "name_label",
                                             "Name:", B_FOLLOW_LEFT | B_FOLLOW_BOTTOM));
        // fName stays null in an open panel, and other methods test it to tell whether there is a
        // name to deal with.
        fName = new NameField(BRect(60, top, bounds.right - 10, top + 21));
        background->AddChild(fName);
    }

    float top = bounds.bottom - 34;
    fDefault = new BButton(BRect(bounds.right - 90, top, bounds.right - 10, top + 24), "default",
                           fMode == B_SAVE_PANEL ? "Save" : "Open", new BMessage(kMsgDefault),
                           B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
    fCancel = new BButton(BRect(bounds.right - 180, top, bounds.right - 100, top + 24), "cancel",
                          "Cancel", new BMessage(kMsgCancel), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
    background->AddChild(fCancel);
    background->AddChild(fDefault);
    // Makes Enter press this button when the focused view passes the key on.
    fDefault->MakeDefault(true);
    // Sets the first state of the button: the name is still empty, so Save starts disabled. Does
    // nothing in an open panel.
    NameChanged();
}

// -- Showing and folders -----------------------------------------------------------------

void FilePanelWindow::ShowPanel()
{
    // A panel already on screen is just brought forward, keeping its list and selection as they
    // are.
    if (!IsHidden()) {
        Activate();
        return;
    }
    // The folder may have changed while the panel was hidden.
    Reload();
    Show();
    // Save: the name to type over; open: the list to choose in.
    if (fName != nullptr) {
        fName->MakeFocus(true);
    } else {
        fList->MakeFocus(true);
    }
}

void FilePanelWindow::HidePanel()
{
    // WasHidden must report a real change, so hiding a hidden panel stops here without calling the
    // hook.
    if (IsHidden())
        return;
    Hide();
    fPanel->WasHidden();
}

std::string FilePanelWindow::PathOf(const std::string& name) const
{
    // The root already ends in a slash: "/" and "etc" give "/etc", while "/home" and "etc" give
    // "/home/etc".
    return Clean(fFolder == "/" ? "/" + name : fFolder + "/" + name);
}

bool FilePanelWindow::EnterFolder(const std::string& path)
{
    // The path is checked in full before any member changes, so a refusal leaves folder, list and
    // menu in agreement. The entry follows links, so a link to a folder may be entered. Listing
    // needs read permission, and reaching the entries needs search permission.
    std::string clean = Clean(path);
    BEntry entry(clean.c_str(), true);
    // A folder that cannot be listed would show as empty, and saving there fails later.
    if (!entry.IsDirectory() || access(clean.c_str(), R_OK | X_OK) != 0)
        return false;
    // Set first, since Reload and FillFolderMenu both work from fFolder.
    fFolder = clean;
    Reload();
    FillFolderMenu();
    return true;
}

bool FilePanelWindow::GoInto(const std::string& path)
{
    if (EnterFolder(path))
        return true;
    BPath shown(path.c_str());
    // The alert names the last part of the path, or the whole path when there is no leaf.
    std::string text = std::string("The folder \"") +
                       (shown.Leaf() != nullptr ? shown.Leaf() : path.c_str()) +
                       "\" cannot be opened.";
    auto* alert =
        new BAlert("", text.c_str(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
    // Go with an invoker, here null, returns at once, so the window's thread is not held up while
    // the alert is open.
    alert->Go(nullptr);
    return false;
}

void FilePanelWindow::Reload()
{
    // The list holds bare pointers to items owned by fItems. It must let go of them before clear
    // deletes them, or it would be left with dangling pointers.
    fList->MakeEmpty();
    fItems.clear();
    fEntries.clear();
    BDirectory folder(fFolder.c_str());
    BEntry entry;
    while (folder.GetNextEntry(&entry) == B_OK) {
        char name[B_FILE_NAME_LENGTH];
        // Names that begin with a dot are left out of the list, folders as well as files.
        if (entry.GetName(name) != B_OK || name[0] == '.')
            continue;
        // Links count as what they lead to.
        BEntry target(entry.AbsolutePath().c_str(), true);
        // Whether a row is a folder is decided on the resolved target, so a link to a folder sorts
        // and opens like one.
        bool isFolder = target.IsDirectory();
        // Folders skip the filter, so that the user can still move through the tree. The test does
        // not look at the panel's mode.
        if (!isFolder && fFilter != nullptr) {
            // What the filter is given is built from the entry as found in the folder, not from
            // the target resolved above.
            entry_ref ref;
            entry.GetRef(&ref);
            BNode node(&entry);
            struct stat st;
            entry.GetStat(&st);
            // Starts as an empty string, so the filter gets a terminated one even if no type is
            // filled in.
            char type[B_MIME_TYPE_LENGTH] = "";
            BNodeInfo(&node).GetType(type);
            if (!fFilter->Filter(&ref, &node, &st, type))
                continue;
        }
        fEntries.push_back(Entry{name, isFolder});
    }
    // Folders come first, then names without regard to ASCII case: files "b.txt" and "A.txt" with
    // a folder "zoo" come out as zoo, A.txt, b.txt.
    std::sort(fEntries.begin(), fEntries.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder)
            return a.folder;
        return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    // Adds the rows in sorted order, so row i of fList, fItems[i] and fEntries[i] are the same
    // entry. Selection code uses list indices directly on fEntries, so the three must be changed
    // together.
    for (const Entry& e : fEntries) {
        fItems.push_back(std::make_unique<FileItem>(e.name.c_str(), e.folder));
        fList->AddItem(fItems.back().get());
    }
}

void FilePanelWindow::FillFolderMenu()
{
    // The true deletes the old items too, so the menu can be rebuilt on each change of folder.
    fFolderMenu->RemoveItems(0, fFolderMenu->CountItems(), true);
    // The folder itself first, then each folder above it up to the root.
    std::string path = fFolder;
    // For "/home/user" the items are user, home and "/". The loop ends when GetParent fails, which
    // happens at the root.
    while (true) {
        BPath here(path.c_str());
        const char* leaf = here.Leaf();
        auto* go = new BMessage(kMsgGoTo);
        // The label shows just the leaf, so the full path travels in the message for
        // MessageReceived to enter.
        go->AddString("path", path.c_str());
        // The root has no leaf to show, so it is labelled "/".
        auto* item = new BMenuItem(leaf != nullptr && leaf[0] != '\0' ? leaf : "/", go);
        item->SetTarget(this);
        fFolderMenu->AddItem(item);
        BPath parent;
        if (here.GetParent(&parent) != B_OK)
            break;
        path = parent.Path();
    }
    // Item 0 exists because the loop adds one before it can break. Marking it makes the menu field
    // show the current folder.
    fFolderMenu->ItemAt(0)->SetMarked(true);
}

void FilePanelWindow::SetSaveText(const char* text)
{
    if (fName == nullptr)
        return;
    // Kept apart from the field, so that TrySave can put the proposal back after a typed folder
    // name has been entered.
    fProposed = text != nullptr ? text : "";
    fName->SetText(text);
    // The stem, without the extension, is what a user types over.
    std::string name = fName->Text();
    // The last dot ends the stem: "archive.tar.gz" has it at 11, so "archive.tar" is selected. A
    // leading dot is no extension, so ".profile" is selected whole, as is a name without a dot.
    size_t dot = name.rfind('.');
    fName->Select(0, dot != std::string::npos && dot > 0 ? int32(dot) : int32(name.size()));
    NameChanged();
}

void FilePanelWindow::SetButtonLabel(file_panel_button button, const char* label)
{
    (button == B_CANCEL_BUTTON ? fCancel : fDefault)->SetLabel(label);
}

std::vector<entry_ref> FilePanelWindow::SelectedRefs() const
{
    std::vector<entry_ref> refs;
    // CurrentSelection(i) gives the row of the i-th selected item and a negative number past the
    // last.
    for (int32 i = 0; fList->CurrentSelection(i) >= 0; i++) {
        const Entry& e = fEntries[fList->CurrentSelection(i)];
        // Chosen folders count only when the panel was made to pick folders.
        if (e.folder && !(fFlavors & B_DIRECTORY_NODE))
            continue;
        entry_ref ref;
        // An entry for which no ref can be made is left out, so the result may be shorter than the
        // selection, or empty.
        if (get_ref_for_path(PathOf(e.name).c_str(), &ref) == B_OK)
            refs.push_back(ref);
    }
    return refs;
}

// -- Replies -----------------------------------------------------------------------------

BMessage FilePanelWindow::Reply(uint32 standard) const
{
    // Returns a copy, so fields added to one reply do not pile up in fMessage for the next.
    return fMessage != nullptr ? BMessage(*fMessage) : BMessage(standard);
}

void FilePanelWindow::NameChanged()
{
    // Judges the trimmed name, the same one Default passes to TrySave, so a name of blanks leaves
    // Save disabled.
    if (fName != nullptr)
        fDefault->SetEnabled(!Trimmed(fName->Text()).empty());
}

void FilePanelWindow::Default()
{
    if (fMode == B_SAVE_PANEL) {
        TrySave(Trimmed(fName->Text()));
        return;
    }
    int32 selected = fList->CurrentSelection();
    // A lone folder is entered when folders cannot be the answer; CurrentSelection(1) below 0
    // means that no second row is selected. With several rows, Open replies with the files among
    // them. When folders may be chosen, the folder itself is the reply.
    if (selected >= 0 && fEntries[selected].folder && !(fFlavors & B_DIRECTORY_NODE) &&
        fList->CurrentSelection(1) < 0) {
        GoInto(PathOf(fEntries[selected].name));
        return;
    }
    Open();
}

void FilePanelWindow::TrySave(const std::string& name)
{
    // An empty name would make PathOf yield the folder itself.
    if (name.empty())
        return;
    // A "/" would save somewhere else than the folder shown, or nowhere.
    if (name.find('/') != std::string::npos) {
        auto* alert = new BAlert("", "A file name cannot contain \"/\".", "OK", nullptr, nullptr,
                                 B_WIDTH_AS_USUAL, B_WARNING_ALERT);
        alert->Go(nullptr);
        return;
    }
    std::string path = PathOf(name);
    BEntry entry(path.c_str());
    // Tested before Exists, because a folder exists too and the user would be asked about
    // replacing it. This entry follows links, so the name of a link to a folder also leads inside.
    if (BEntry(path.c_str(), true).IsDirectory()) {
        // The name of a folder: go into it, with the proposed name back in the field.
        if (GoInto(path))
            SetSaveText(fProposed.c_str());
        return;
    }
    if (entry.Exists()) {
        std::string text =
            "\"" + name + "\" already exists in this folder. Do you want to replace it?";
        auto* alert = new BAlert("", text.c_str(), "Cancel", "Replace", nullptr, B_WIDTH_AS_USUAL,
                                 B_WARNING_ALERT);
        // Ties Escape to button 0, Cancel, so that dismissing the alert cannot replace the file.
        alert->SetShortcut(0, B_ESCAPE);
        // The name goes along with the question, because the field can change while the alert is
        // open. The save uses the name the user was asked about.
        auto* answer = new BMessage(kMsgReplace);
        answer->AddString("name", name.c_str());
        // Returns at once; the answer arrives later as kMsgReplace in MessageReceived, which
        // finishes the save.
        alert->Go(new BInvoker(answer, this));
        return;
    }
    Save(name);
}

void FilePanelWindow::Save(const std::string& name)
{
    // Work on a copy of the panel's message, to which the two fields are added.
    BMessage reply = Reply(B_SAVE_REQUESTED);
    entry_ref folder;
    // Without a ref for the folder there is nothing useful to send, so the panel stays open.
    if (get_ref_for_path(fFolder.c_str(), &folder) != B_OK)
        return;
    reply.AddRef("directory", &folder);
    reply.AddString("name", name.c_str());
    // Goes through the virtual hook, so a subclass can inspect or replace the reply. It runs
    // before Done, while the panel is still showing.
    fPanel->SendMessage(&fTarget, &reply);
    Done();
}

void FilePanelWindow::Open()
{
    std::vector<entry_ref> refs = SelectedRefs();
    // Nothing usable is selected, so no message is sent and the panel stays.
    if (refs.empty())
        return;
    BMessage reply = Reply(B_REFS_RECEIVED);
    for (const entry_ref& ref : refs)
        reply.AddRef("refs", &ref);
    fPanel->SendMessage(&fTarget, &reply);
    Done();
}

void FilePanelWindow::Cancel()
{
    BMessage cancel(B_CANCEL);
    uint32 standard = fMode == B_SAVE_PANEL ? uint32(B_SAVE_REQUESTED) : uint32(B_REFS_RECEIVED);
    // Reply is called just for its code: the caller's own when a message was set, otherwise the
    // standard one for the mode.
    cancel.AddInt32("old_what", int32(Reply(standard).what));
    cancel.AddPointer("source", fPanel);
    fPanel->SendMessage(&fTarget, &cancel);
    // Hides without asking fHideWhenDone, which matters just for a completed open or save.
    HidePanel();
}

void FilePanelWindow::Done()
{
    if (fHideWhenDone)
        HidePanel();
}

// -- Messages ----------------------------------------------------------------------------

void FilePanelWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    // The close box only cancels: the panel keeps its window for the next time.
    if (message->what == display::kMsgCloseBox && handler == this) {
        // Returning without the base class keeps the close request from quitting the window, which
        // BFilePanel still points to.
        Cancel();
        return;
    }
    BWindow::DispatchMessage(message, handler);
}

void FilePanelWindow::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kMsgSelected: {
        int32 selected = fList->CurrentSelection();
        // Clicking a file offers its name for saving. A folder or an emptied selection leaves what
        // was typed alone.
        if (fName != nullptr && selected >= 0 && !fEntries[selected].folder) {
            fName->SetText(fEntries[selected].name.c_str());
            fName->SelectAll();
        }
        // Called for any change, including one that leaves nothing selected.
        fPanel->SelectionChanged();
        return;
    }
    case kMsgInvoked: {
        int32 selected = fList->CurrentSelection();
        if (selected < 0)
            return;
        // A double click goes into a folder even when folders may be chosen; to choose one, the
        // user selects it and presses the button. In save mode a file goes through TrySave and so
        // asks before replacing.
        if (fEntries[selected].folder)
            GoInto(PathOf(fEntries[selected].name));
        else if (fMode == B_SAVE_PANEL)
            TrySave(fEntries[selected].name);
        else
            Open();
        return;
    }
    case kMsgGoTo: {
        const char* path = nullptr;
        // Uses EnterFolder, not GoInto, so a folder that has become unreadable leaves the panel
        // where it is without an alert.
        if (message->FindString("path", &path) == B_OK)
            EnterFolder(path);
        return;
    }
    case kMsgParent: {
        BPath parent;
        // At the root there is no parent, so the request is ignored.
        if (BPath(fFolder.c_str()).GetParent(&parent) == B_OK)
            EnterFolder(parent.Path());
        return;
    }
    case kMsgDefault:
        Default();
        return;
    case kMsgCancel:
        Cancel();
        return;
    case kMsgNameChanged:
        NameChanged();
        return;
    case kMsgReplace: {
        // Stays -1 if the answer is missing, which counts as no. Button 1 is Replace.
        int32 which = -1;
        const char* name = nullptr;
        message->FindInt32("which", &which);
        // Calls Save directly, since TrySave would find the file again and repeat the question.
        if (which == 1 && message->FindString("name", &name) == B_OK)
            Save(name);
        return;
    }
    case B_KEY_DOWN: {
        // Preset to an empty string, so the tests below have something to read when the message
        // has no bytes.
        const char* bytes = "";
        int32 mods = 0;
        message->FindString("bytes", &bytes);
        message->FindInt32("modifiers", &mods);
        // The zero after it makes sure that the key produced this one byte and is not the start of
        // a longer sequence.
        if (bytes[0] == B_ESCAPE && bytes[1] == '\0') {
            Cancel();
            return;
        }
        // The arrow needs the B_OPTION_KEY modifier; without it the key falls through to BWindow.
        if (bytes[0] == B_UP_ARROW && bytes[1] == '\0' && (mods & B_OPTION_KEY)) {
            PostMessage(kMsgParent);
            return;
        }
        break;
    }
    default:
        break;
    }
    // Reached by unknown messages and by keys not used above, so the normal handling of BWindow
    // still applies.
    BWindow::MessageReceived(message);
}
