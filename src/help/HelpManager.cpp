/*
 * Turns a help request into a key such as Main/a/b and hands it to a single help window, which is
 * built on the first request and then reused. The help name has to be set before that request,
 * because the window receives it only when it is constructed.
 */
#include "help/HelpManager.h"

#include "foundation/LibAppResource.h"
#include "help/HelpWindow.h"
#include "interface/LibWindow.h"
#include "kits/app/Message.h"
#include "kits/storage/Entry.h"

#include <cstdio>

namespace {

// The help window stands at the screen's right middle.
constexpr LibWindow::ScreenPosition kHelpPosition = LibWindow::kMiddleRight;

} // namespace

HelpManager::HelpManager() : fWindow(nullptr), fQuitting(false) {}

// The window is the application's to quit at shutdown, with its other windows.
HelpManager::~HelpManager() = default;

void HelpManager::SetSignature(const char* signature)
{
    fHelpName = signature != nullptr ? signature : "";
    fHelpName.FromLast('/', 1);
}

LibString HelpManager::ViewKey(const BMessage& request)
{
    // A window "Main" with the views "a" and "b" gives "Main/a/b". Without a window name the key
    // starts at the first "/".
    const char* window = nullptr;
    LibString key(request.FindString("window", &window) == B_OK ? window : "");
    const char* view = nullptr;
    for (int32 i = 0; request.FindString("view", i, &view) == B_OK; i++) {
        key.Concat("/");
        key.Concat(view);
    }
    return key;
}

void HelpManager::MessageReceived(BMessage* message)
{
    if (message == nullptr || message->what != kLibHelpRequest)
        return;
    if (fWindow == nullptr) {
        fWindow = new HelpWindow(fHelpName, this);
        fWindow->Run();
        fWindow->SetPosition(kHelpPosition, nullptr);
    }
    LibString key = ViewKey(*message);
    fWindow->HelpForInterface(key);
    // The window's thread has been running since Run(), so its state is read and changed only
    // under its lock.
    if (fWindow->Lock()) {
        if (fWindow->IsHidden())
            fWindow->Pop();
        fWindow->Unlock();
    }
}

bool HelpManager::AddHelpFile(const char* path)
{
    if (path == nullptr || !BEntry(path).Exists()) {
        fprintf(stderr, "%s does not exist\n", path != nullptr ? path : "");
        return false;
    }
    LibAppResource resources(2);
    bool ok = resources.AddEntry(path, kHelpResourceId, kHelpResourceName, 9);
    fprintf(stderr, ok ? "%s added to application\n" : "%s failed to add to application\n", path);
    return ok;
}

void HelpManager::CloseWindow()
{
    if (fWindow == nullptr)
        return;
    // Quit() must be called with the lock held and deletes the window, so no Unlock() follows and
    // the pointer is dropped.
    if (fWindow->Lock())
        fWindow->Quit();
    fWindow = nullptr;
}
