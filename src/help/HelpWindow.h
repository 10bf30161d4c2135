// The help window: the table of contents of the help file on the left, the chosen page on
// the right. The help file is looked for in the working directory, then in the private
// temporary folder, then in the help packed into the application file; it is read once,
// when the window is built, and the parser keeps it open for the pages.
#pragma once

#include "help/HelpParser.h"
#include "interface/LibWindow.h"
#include "kits/storage/Path.h"

class BListItem;
class BOutlineListView;
class HelpManager;
class LibTextView;
class xmlTag;

// The contents list's selection message.
inline constexpr uint32 kHelpSelectionChanged = 1000;

class HelpWindow : public LibWindow {
public:
    HelpWindow(const char* helpName, HelpManager* manager);
    ~HelpWindow() override;

    void MessageReceived(BMessage* message) override;
    // Closing only hides the window, until the application quits.
    bool QuitRequested() override;

    void ReadInContents(const char* helpName);
    // One list item for an entry tag, under parent (collapsed) or at the top.
    BListItem* AddContent(xmlTag* entry, BListItem* parent);
    // The entry's children and theirs, depth first, under item.
    void AddContents(xmlTag& entry, BListItem* item);

    // Selects the entry that documents the view key, expanding what hides it: the view's
    // own, else that of the nearest enclosing view with one.
    void HelpForInterface(const char* viewKey);
    // The index in the full contents list of the entry with exactly this VIEW key, or -1.
    int32 EntryFor(const char* viewKey) const;
    // Shows the page of that name; nothing for a null name, an empty pane for a name
    // without a page.
    void HelpForContent(const char* pageName);
    void HelpForSelectedContent();
    // Unpacks the help packed into the application file into the temporary folder; true
    // when the help file then lies at path.
    bool ExtractFromApp(const char* path);

    BOutlineListView* ContentsList() const { return fContents; }
    LibTextView* HelpPane() const { return fPane; }
    const BPath& HelpPath() const { return fHelpPath; }

private:
    HelpManager* fManager;
    BPath fHelpPath;
    BOutlineListView* fContents;
    LibTextView* fPane;
    HelpParser fParser;
    // Set when the file in the temporary folder is the copy this window unpacked, which
    // is then removed with the window; a file the user put there is left alone.
    bool fUnpacked;
};
