// The window of a file panel: the folder menu, the list of the folder's entries, the name
// field of a save panel and the two buttons, and what they do. BFilePanel is its face to
// the program; it calls in with the window locked.
#pragma once

#include "kits/app/Messenger.h"
#include "kits/interface/FilePanel.h"
#include "kits/interface/Window.h"

#include <memory>
#include <string>
#include <vector>

class BButton;
class BListItem;
class BListView;
class BMenuField;
class BPopUpMenu;
class BTextView;

class FilePanelWindow final : public BWindow {
public:
    FilePanelWindow(BFilePanel* panel, file_panel_mode mode, const BMessenger& target,
                    const std::string& directory, uint32 nodeFlavors, bool multiple,
                    const BMessage* message, BRefFilter* filter, bool modal, bool hideWhenDone);
    ~FilePanelWindow() override;

    void DispatchMessage(BMessage* message, BHandler* handler) override;
    void MessageReceived(BMessage* message) override;

    // With the window locked.
    void ShowPanel();
    void HidePanel();
    // False, staying where it is, for what is no folder or one that cannot be listed.
    bool EnterFolder(const std::string& path);
    const std::string& Folder() const { return fFolder; }
    void Reload();
    void SetSaveText(const char* text);
    void SetButtonLabel(file_panel_button button, const char* label);
    // The chosen entries of the list, in list order.
    std::vector<entry_ref> SelectedRefs() const;

    BMessenger fTarget;
    std::unique_ptr<BMessage> fMessage;
    BRefFilter* fFilter;
    bool fHideWhenDone;

private:
    struct Entry {
        std::string name;
        bool folder;
    };

    void Build(bool multiple);
    void FillFolderMenu();
    // A folder the user chose: a word when it cannot be opened.
    bool GoInto(const std::string& path);
    // The panel's message, or the standard one, for a reply.
    BMessage Reply(uint32 standard) const;
    // The name field's text changed: Save is possible with a name only.
    void NameChanged();
    void Default();
    void TrySave(const std::string& name);
    void Save(const std::string& name);
    void Open();
    void Cancel();
    void Done();
    std::string PathOf(const std::string& name) const;

    BFilePanel* fPanel;
    file_panel_mode fMode;
    uint32 fFlavors;
    std::string fFolder;
    std::string fProposed;
    std::vector<Entry> fEntries;
    std::vector<std::unique_ptr<BListItem>> fItems;

    BMenuField* fFolderField = nullptr;
    BPopUpMenu* fFolderMenu = nullptr;
    BListView* fList = nullptr;
    BTextView* fName = nullptr;
    BButton* fCancel = nullptr;
    BButton* fDefault = nullptr;
};
