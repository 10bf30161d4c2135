/*
 * Builds the contents list from the help file's CONTENTS tag and fills the pane with one PAGE at a
 * time. Each list item carries the page name and view keys of its entry. A view key is matched to
 * an item, selecting that item sends the selection message, and its handler looks the page up in
 * the file. Pages are not kept in memory, so the parser has to stay open as long as the window.
 * The list, the pane and the parser's position are shared, so the lookups hold the window's lock.
 */
#include "help/HelpWindow.h"

#include "foundation/LibAppResource.h"
#include "foundation/LibStorage.h"
#include "help/HelpManager.h"
#include "help/xmlTag.h"
#include "interface/LibTextView.h"
#include "interface/MetaStringItem.h"
#include "kits/interface/Font.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/OutlineListView.h"
#include "kits/interface/ScrollBar.h"
#include "kits/interface/ScrollView.h"
#include "kits/storage/Entry.h"
#include "kits/storage/FindDirectory.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr float kWidth = 450;
constexpr float kHeight = 200;
constexpr float kContentsWidth = 170;
constexpr float kFontSize = 10;

} // namespace

// The list has to exist before ReadInContents() runs, as that adds items to it. The pane is made
// read-only but stylable, since SetXml() fills it from a tag.
HelpWindow::HelpWindow(const char* helpName, HelpManager* manager)
    : LibWindow(BRect(0, 0, kWidth - 1, kHeight - 1), "HelpWindow", B_TITLED_WINDOW_LOOK,
                B_NORMAL_WINDOW_FEEL, B_NOT_ZOOMABLE),
      fManager(manager), fContents(nullptr), fPane(nullptr), fUnpacked(false)
{
    SetTitle("Help");
    BRect bounds = Bounds();
    auto* background = new BView(bounds, "view", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    background->SetViewColor(216, 216, 216);
    AddChild(background);

    // The scroll view grows around its target by the bar and the border: the list's own
    // frame leaves room for both inside the left column.
    BRect listFrame(2, 2, kContentsWidth - B_V_SCROLL_BAR_WIDTH - 2, bounds.bottom - 2);
    fContents = new BOutlineListView(listFrame, "content_list", B_SINGLE_SELECTION_LIST,
                                     B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM);
    BFont font(be_plain_font);
    font.SetSize(kFontSize);
    fContents->SetFont(&font);
    // No target is set, so the message goes to the window that holds the list and arrives in
    // MessageReceived().
    fContents->SetSelectionMessage(new BMessage(kHelpSelectionChanged));
    auto* contentScroll = new BScrollView("content_scroll", fContents,
                                          B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, 0, false, true);
    background->AddChild(contentScroll);

    float left = contentScroll->Frame().right + 2;
    BRect paneFrame(left + 2, 2, bounds.right - B_V_SCROLL_BAR_WIDTH - 2, bounds.bottom - 2);
    fPane = new LibTextView(paneFrame, "help_pane");
    fPane->SetFontSize(kFontSize);
    fPane->MakeEditable(false);
    fPane->MakeSelectable(false);
    fPane->SetStylable(true);
    fPane->SetWordWrap(true);
    auto* helpScroll = new BScrollView("help_scroll", fPane, B_FOLLOW_ALL_SIDES, 0, false, true);
    background->AddChild(helpScroll);

    ReadInContents(helpName);
}

HelpWindow::~HelpWindow()
{
    // The parser may still have this file open. On a POSIX system unlink() removes only the name,
    // and the data goes once Close() releases it.
    if (fUnpacked && fHelpPath.Path() != nullptr)
        unlink(fHelpPath.Path());
    fParser.Close();
    // The list does not delete its items: they are taken out of it first, so that it
    // never sees a deleted one.
    if (fContents != nullptr) {
        // The items are collected before MakeEmpty(), because afterwards the list can no longer
        // name them. The full list is walked so that items under collapsed entries are included.
        std::vector<BListItem*> items;
        for (int32 i = 0; i < fContents->FullListCountItems(); i++)
            items.push_back(fContents->FullListItemAt(i));
        fContents->MakeEmpty();
        for (BListItem* item : items)
            delete item;
    }
}

// Each place is tried only when the one before has no file. The path is kept in fHelpPath even if
// nothing is found, and the window then simply has an empty contents list.
void HelpWindow::ReadInContents(const char* helpName)
{
    LibString fileName(helpName != nullptr ? helpName : "");
    fileName.Concat(".help");
    fileName.PrintToStream();

    BPath path;
    LibGetWorkingDirectory(path);
    path.Append(fileName);
    if (!LibExists(path.Path())) {
        fprintf(stderr, "Help not in working directory <%s>\n",
                path.Path() != nullptr ? path.Path() : "");
        path.Unset();
        // The packed help is unpacked to this same path, so it is worked out before the
        // application file is tried. Path() can be null here, hence the tests around each use.
        if (find_directory(B_COMMON_TEMP_DIRECTORY, &path) == B_OK)
            path.Append(fileName);
        if (!LibExists(path.Path())) {
            fprintf(stderr, "Help not in tmp directory <%s>\n",
                    path.Path() != nullptr ? path.Path() : "");
            if (path.Path() != nullptr && ExtractFromApp(path.Path()))
                fUnpacked = true;
            else
                fprintf(stderr, "HelpWindow::ReadInContents: No help in attrs\n");
        }
    }
    fHelpPath = path;

    bool open = path.Path() != nullptr && fParser.Open(path.Path());
    fprintf(stderr, "parser %d\n", open ? 1 : 0);
    if (!open)
        return;
    // FindTag() only searches forward from the current position, so the search for the contents
    // starts at the top of the file.
    fParser.Rewind();
    xmlTag contents;
    if (!fParser.FindTag("CONTENTS", contents))
        return;
    LinkList<xmlTag>& entries = contents.Children();
    for (int32 i = 0; i < entries.Size(); i++) {
        xmlTag* entry = entries.Get(static_cast<long>(i));
        BListItem* item = AddContent(entry, nullptr);
        if (item != nullptr)
            AddContents(*entry, item);
    }
}

// Returns null, with nothing added to the list, for a null entry or when memory runs out. Callers
// then leave out the entry's children as well, since they would have no parent.
BListItem* HelpWindow::AddContent(xmlTag* entry, BListItem* parent)
{
    if (entry == nullptr)
        return nullptr;
    auto* item = new (std::nothrow) MetaStringItem(entry->Contents());
    if (item == nullptr) {
        fprintf(stderr, "Error allocating MetaStringItem\n");
        return nullptr;
    }
    const xmlTagModifiers& modifiers = entry->Modifiers();
    const char* value = nullptr;
    // An entry opens one page, so only the first PAGE is taken, but it may document several views,
    // so every VIEW is copied. EntryFor() searches these copies, not the file.
    if (modifiers.FindString("PAGE", 0, &value) == B_OK)
        item->Meta().AddString("PAGE", value);
    for (int32 i = 0; modifiers.FindString("VIEW", i, &value) == B_OK; i++)
        item->Meta().AddString("VIEW", value);
    if (parent != nullptr) {
        // The parent must already be in the list, which holds because AddContents() descends only
        // into items that were added. Collapsing after each child leaves just the top entries
        // visible at first.
        fContents->AddUnder(item, parent);
        fContents->Collapse(parent);
    } else {
        fContents->AddItem(item);
    }
    return item;
}

void HelpWindow::AddContents(xmlTag& entry, BListItem* item)
{
    LinkList<xmlTag>& children = entry.Children();
    for (int32 i = 0; i < children.Size(); i++) {
        xmlTag* child = children.Get(static_cast<long>(i));
        // A null child yields a null item, so the dereference below is reached only for a real
        // tag.
        BListItem* added = AddContent(child, item);
        if (added != nullptr)
            AddContents(*child, added);
    }
}

void HelpWindow::HelpForInterface(const char* viewKey)
{
    if (viewKey == nullptr || !Lock())
        return;
    // A view without an entry of its own (one of many made per processor or device, or a
    // part of a control) is documented by the nearest enclosing view that has one.
    int32 target = -1;
    // For "Main/a/b/c" the keys tried are "Main/a/b/c", "Main/b/c" and "Main/c": each round cuts
    // the first view after the window name. In the first round the slashes are at 4 and 6, so
    // erase(4, 2) removes "/a". With one view left the search ends, so "Main" alone is tried only
    // when it is the whole key.
    std::string key = viewKey;
    while (target < 0) {
        target = EntryFor(key.c_str());
        const size_t window = key.find('/');
        const size_t view = window == std::string::npos ? window : key.find('/', window + 1);
        if (target >= 0 || view == std::string::npos)
            break;
        key.erase(window, view - window);
    }
    if (target < 0) {
        fprintf(stderr, "No help for %s\n", viewKey);
        Unlock();
        return;
    }
    // In the full list a parent comes before its children, so enclosing entries are expanded from
    // the outside in. Entries with children that stand before the target are opened too.
    for (int32 i = 0; i <= target; i++) {
        BListItem* super = fContents->Superitem(fContents->FullListItemAt(i));
        if (super != nullptr && !super->IsExpanded())
            fContents->Expand(super);
    }
    BListItem* item = fContents->FullListItemAt(target);
    // The target is an index into the full list, while Select() counts only visible items.
    // IndexOf() converts it, and is right only after the expansion above has made the item
    // visible.
    fContents->Select(fContents->IndexOf(item));
    fContents->ScrollToSelection();
    Unlock();
}

// Walks the full list, so entries under collapsed parents are found too. If two entries carry the
// same key, the first in list order wins. The caller holds the window's lock.
int32 HelpWindow::EntryFor(const char* viewKey) const
{
    for (int32 i = 0; i < fContents->FullListCountItems(); i++) {
        auto* item = dynamic_cast<MetaStringItem*>(fContents->FullListItemAt(i));
        const char* view = nullptr;
        for (int32 k = 0; item != nullptr && item->Meta().FindString("VIEW", k, &view) == B_OK;
             k++) {
            if (strcmp(view, viewKey) == 0)
                return i;
        }
    }
    return -1;
}

void HelpWindow::HelpForContent(const char* pageName)
{
    if (pageName == nullptr || !Lock())
        return;
    fParser.Rewind();
    xmlTag page;
    bool shown = false;
    // FindTag() reads a page with its contents and leaves the file after it, so the next round
    // continues from there. Of two pages with the same name the first is shown; a page without a
    // NAME is passed over.
    while (!shown && fParser.FindTag("PAGE", page)) {
        const char* name = nullptr;
        if (page.Modifiers().FindString("NAME", 0, &name) == B_OK && strcmp(name, pageName) == 0) {
            fPane->SetXml(page);
            shown = true;
        }
    }
    if (!shown)
        fPane->SetText("");
    Unlock();
}

void HelpWindow::HelpForSelectedContent()
{
    if (!Lock())
        return;
    // With nothing selected CurrentSelection() is negative, ItemAt() gives null and the cast keeps
    // it null. HelpForContent() is then called with null and leaves the pane as it was.
    auto* item = dynamic_cast<MetaStringItem*>(fContents->ItemAt(fContents->CurrentSelection()));
    const char* page = nullptr;
    if (item == nullptr || item->Meta().FindString("PAGE", 0, &page) != B_OK)
        page = nullptr;
    // The name is copied: showing a page does not touch the item, but keep no pointer
    // into a message across another call.
    LibString name(page != nullptr ? page : "");
    // Keeps an entry without a PAGE apart from one whose page name is empty, which the copied
    // string alone could not do.
    bool has = page != nullptr;
    Unlock();
    HelpForContent(has ? static_cast<const char*>(name) : nullptr);
}

void HelpWindow::MessageReceived(BMessage* message)
{
    if (message->what == kHelpSelectionChanged) {
        HelpForSelectedContent();
        return;
    }
    LibWindow::MessageReceived(message);
}

// Returning false keeps the window alive, so the manager's pointer stays valid and the next
// request can show it again. HelpManager::CloseWindow() calls Quit() directly and does not pass
// through here.
bool HelpWindow::QuitRequested()
{
    Hide();
    return fManager != nullptr && fManager->IsQuitting();
}

bool HelpWindow::ExtractFromApp(const char* path)
{
    if (path == nullptr)
        return false;
    LibAppResource resources(0);
    if (!resources.ExtractEntry(kHelpResourceId, path, true))
        return false;
    // Success is judged by the file itself, since the caller goes on to open it.
    return BEntry(path).Exists();
}
