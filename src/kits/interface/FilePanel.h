// A file panel: a window of its own for choosing a file to open or a name to save under.
// It shows a folder's entries (folders first), a menu of the folders above it to go up
// to, and in save mode a name field with the proposed name; double clicking a folder, or
// Enter on it, goes in, Alt+Up and Backspace in the list go up.
//
// Save sends the target the panel's message (B_SAVE_REQUESTED without one) with
// "directory" (the folder's entry_ref, its directory_path set) and "name" (as typed, less
// the white space around it; a blank name cannot be saved).
// A name with "/" is refused, and an existing file is replaced only after the user says
// so. Open sends B_REFS_RECEIVED (or the panel's message) with a "refs" entry_ref for each
// chosen entry. Cancel, Escape and the close box send B_CANCEL with "old_what" (the
// message the panel would have sent) and "source" (the panel). The panel is not modal
// unless asked, and hides when done unless asked not to; its window lives as long as it.
//
// The target is be_app_messenger unless given; target and message are copied. Every call
// may come from any thread: the panel locks its window itself.
#pragma once

#include "kits/app/Messenger.h"
#include "kits/support/EntryRef.h"
#include "platform/SupportDefs.h"

#include <sys/stat.h>

class BDirectory;
class BEntry;
class BMessage;
class BNode;
class BWindow;
class FilePanelWindow;

enum file_panel_mode { B_OPEN_PANEL, B_SAVE_PANEL };
enum file_panel_button { B_CANCEL_BUTTON, B_DEFAULT_BUTTON };

// The save panel's message. Not in the application kit's codes yet: it belongs with the
// panel that sends it.
enum : uint32 { B_SAVE_REQUESTED = '_SVR' };

// Decides which entries an open panel lists; folders are always listed.
class BRefFilter {
public:
    virtual ~BRefFilter() = default;
    virtual bool Filter(const entry_ref* ref, BNode* node, struct stat* st,
                        const char* mimeType) = 0;
};

class BFilePanel {
public:
    BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = nullptr,
               const entry_ref* directory = nullptr, uint32 nodeFlavors = 0,
               bool allowMultipleSelection = true, BMessage* message = nullptr,
               BRefFilter* filter = nullptr, bool modal = false, bool hideWhenDone = true);
    virtual ~BFilePanel();

    void Show();
    void Hide();
    bool IsShowing() const;

    // Hooks: the panel has just hidden; the list's selection changed.
    virtual void WasHidden();
    virtual void SelectionChanged();
    // Sends the panel's reply; the default posts it to the target.
    virtual void SendMessage(const BMessenger* target, BMessage* message);

    BWindow* Window() const;
    BMessenger Messenger() const;
    BRefFilter* RefFilter() const;
    file_panel_mode PanelMode() const { return fMode; }

    void SetTarget(BMessenger target);
    void SetMessage(BMessage* message);
    void SetRefFilter(BRefFilter* filter);
    // The proposed name, its stem selected for typing over.
    void SetSaveText(const char* text);
    void SetButtonLabel(file_panel_button button, const char* label);
    void SetPanelDirectory(const BEntry* entry);
    void SetPanelDirectory(const BDirectory* directory);
    void SetPanelDirectory(const entry_ref* ref);
    void SetPanelDirectory(const char* path);
    void GetPanelDirectory(entry_ref* ref) const;
    void SetHideWhenDone(bool on);
    bool HidesWhenDone() const;
    // Reads the folder again.
    void Refresh();
    // The entries chosen in an open panel, one by one after Rewind; B_ENTRY_NOT_FOUND
    // after the last.
    void Rewind();
    status_t GetNextSelectedRef(entry_ref* ref);

private:
    BFilePanel(const BFilePanel&) = delete;
    BFilePanel& operator=(const BFilePanel&) = delete;

    file_panel_mode fMode;
    FilePanelWindow* fWindow;
    // Tells whether the window still lives: the application may quit it first.
    BMessenger fMessenger;
    int32 fNextSelected = 0;
};
