/*
 * Forwards an application's calls on a file panel to its FilePanelWindow, which holds the state
 * and does the work. Calls that read or change that window go through Locked, which takes the
 * window's lock through fMessenger, so a window that has already quit turns the call into a no-op
 * and getters return their preset value. Replies travel the other way: the window calls the
 * virtual hooks SendMessage, WasHidden and SelectionChanged on this object. The iteration over
 * chosen entries keeps its position here, in fNextSelected.
 */
#include "kits/interface/FilePanel.h"

#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/interface/FilePanelWindow.h"
#include "kits/storage/Directory.h"
#include "kits/storage/Entry.h"
#include "kits/storage/Path.h"

#include <climits>
#include <unistd.h>

namespace {

// An empty string stands for both a null ref and one that gives no path; callers test for it.
std::string PathOfRef(const entry_ref* ref)
{
    std::string path;
    if (ref != nullptr && storage::PathFromRef(*ref, &path) == B_OK)
        return path;
    return "";
}

std::string WorkingDirectory()
{
    char cwd[PATH_MAX];
    return getcwd(cwd, sizeof(cwd)) != nullptr ? cwd : "/";
}

// Runs f with the panel's window locked; nothing when the window has gone (the
// application quit it).
template <class F>
void Locked(FilePanelWindow* window, const BMessenger& messenger, F f)
{
    // The window pointer may dangle by now, so the messenger is asked first and f runs after the
    // lock is held.
    if (!messenger.LockTarget())
        return;
    f();
    window->Unlock();
}

} // namespace

BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory,
                       uint32 nodeFlavors, bool allowMultipleSelection, BMessage* message,
                       BRefFilter* filter, bool modal, bool hideWhenDone)
    : fMode(mode)
{
    std::string folder = PathOfRef(directory);
    // No usable start folder was given, so the panel begins where the process runs.
    if (folder.empty())
        folder = WorkingDirectory();
    fWindow = new FilePanelWindow(this, mode, target != nullptr ? *target : be_app_messenger,
                                  folder, nodeFlavors, allowMultipleSelection, message, filter,
                                  modal, hideWhenDone);
    // Running (hidden) from the start, so that any thread can lock it.
    fWindow->Run();
    fMessenger = BMessenger(fWindow);
}

BFilePanel::~BFilePanel()
{
    // A successful lock proves that the window still exists. Quit needs that lock and ends the
    // window, so no Unlock follows.
    if (fMessenger.LockTarget())
        fWindow->Quit();
}

void BFilePanel::Show()
{
    Locked(fWindow, fMessenger, [&] { fWindow->ShowPanel(); });
}

void BFilePanel::Hide()
{
    Locked(fWindow, fMessenger, [&] { fWindow->HidePanel(); });
}

bool BFilePanel::IsShowing() const
{
    // Stays false when the window has gone, since the lambda then does not run.
    bool showing = false;
    Locked(fWindow, fMessenger, [&] { showing = !fWindow->IsHidden(); });
    return showing;
}

void BFilePanel::WasHidden() {}

void BFilePanel::SelectionChanged() {}

void BFilePanel::SendMessage(const BMessenger* target, BMessage* message)
{
    if (target != nullptr && message != nullptr)
        target->SendMessage(message);
}

BWindow* BFilePanel::Window() const
{
    return fWindow;
}

BMessenger BFilePanel::Messenger() const
{
    BMessenger target;
    Locked(fWindow, fMessenger, [&] { target = fWindow->fTarget; });
    return target;
}

BRefFilter* BFilePanel::RefFilter() const
{
    BRefFilter* filter = nullptr;
    Locked(fWindow, fMessenger, [&] { filter = fWindow->fFilter; });
    return filter;
}

void BFilePanel::SetTarget(BMessenger target)
{
    Locked(fWindow, fMessenger, [&] { fWindow->fTarget = target; });
}

void BFilePanel::SetMessage(BMessage* message)
{
    Locked(fWindow, fMessenger, [&] {
        // The caller keeps its message. Null clears the stored one, so replies go back to the
        // standard codes.
        fWindow->fMessage = message != nullptr ? std::make_unique<BMessage>(*message) : nullptr;
    });
}

void BFilePanel::SetRefFilter(BRefFilter* filter)
{
    Locked(fWindow, fMessenger, [&] {
        fWindow->fFilter = filter;
        // The listed files were chosen with the old filter, so the folder is read again under the
        // same lock.
        fWindow->Reload();
    });
}

void BFilePanel::SetSaveText(const char* text)
{
    Locked(fWindow, fMessenger, [&] { fWindow->SetSaveText(text); });
}

void BFilePanel::SetButtonLabel(file_panel_button button, const char* label)
{
    Locked(fWindow, fMessenger, [&] { fWindow->SetButtonLabel(button, label); });
}

void BFilePanel::SetPanelDirectory(const BEntry* entry)
{
    if (entry != nullptr)
        SetPanelDirectory(entry->AbsolutePath().c_str());
}

void BFilePanel::SetPanelDirectory(const BDirectory* directory)
{
    // The overloads narrow down to the path version: a directory becomes an entry, an entry or a
    // ref becomes a path.
    BEntry entry;
    if (directory != nullptr && directory->GetEntry(&entry) == B_OK)
        SetPanelDirectory(&entry);
}

void BFilePanel::SetPanelDirectory(const entry_ref* ref)
{
    std::string path = PathOfRef(ref);
    if (!path.empty())
        SetPanelDirectory(path.c_str());
}

void BFilePanel::SetPanelDirectory(const char* path)
{
    if (path == nullptr)
        return;
    std::string folder = path;
    Locked(fWindow, fMessenger, [&] { fWindow->EnterFolder(folder); });
}

void BFilePanel::GetPanelDirectory(entry_ref* ref) const
{
    if (ref == nullptr)
        return;
    // The ref is left untouched when the window has gone.
    Locked(fWindow, fMessenger, [&] { get_ref_for_path(fWindow->Folder().c_str(), ref); });
}

void BFilePanel::SetHideWhenDone(bool on)
{
    Locked(fWindow, fMessenger, [&] { fWindow->fHideWhenDone = on; });
}

bool BFilePanel::HidesWhenDone() const
{
    bool hides = true;
    Locked(fWindow, fMessenger, [&] { hides = fWindow->fHideWhenDone; });
    return hides;
}

void BFilePanel::Refresh()
{
    Locked(fWindow, fMessenger, [&] { fWindow->Reload(); });
}

void BFilePanel::Rewind()
{
    fNextSelected = 0;
}

status_t BFilePanel::GetNextSelectedRef(entry_ref* ref)
{
    if (ref == nullptr)
        return B_BAD_VALUE;
    status_t status = B_ENTRY_NOT_FOUND;
    Locked(fWindow, fMessenger, [&] {
        // The selection is collected afresh on each call and fNextSelected indexes into it. With
        // two entries chosen, calls return refs[0] and refs[1]; the third finds 2 < 2 false and
        // reports B_ENTRY_NOT_FOUND. A selection changed midway shifts what the index means, so
        // call Rewind after a change.
        std::vector<entry_ref> refs = fWindow->SelectedRefs();
        if (fNextSelected < int32(refs.size())) {
            *ref = refs[size_t(fNextSelected++)];
            status = B_OK;
        }
    });
    return status;
}
