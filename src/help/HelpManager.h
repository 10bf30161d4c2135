// The application's help desk: it turns Shift+F1 requests ('help', with the window's name
// and the names of the view under the pointer and its enclosing views) into the help
// window at the entry for that view, and packs a help file into the application file.
// It is not a handler of its own: the application forwards its messages.
#pragma once

#include "foundation/LibString.h"

class BMessage;
class HelpWindow;

// The packed help: resource ('RAWT', 2002) named "kv:help" of the application file.
inline constexpr long kHelpResourceId = 2002;
inline constexpr const char* kHelpResourceName = "kv:help";

class HelpManager {
public:
    HelpManager();
    virtual ~HelpManager();

    // The help file is the part of signature after its last '/', followed by ".help".
    void SetSignature(const char* signature);
    const LibString& HelpName() const { return fHelpName; }

    // Handles 'help'; every other message is ignored.
    void MessageReceived(BMessage* message);
    // Packs the file at path into the application file (the member keeps its leaf, so the
    // file must be named as the help file is). False when it does not exist or fails.
    bool AddHelpFile(const char* path);
    // Quits the help window, when there is one, and forgets it.
    void CloseWindow();

    // The window, or null before the first request.
    HelpWindow* Window() const { return fWindow; }

    // The application sets this while it quits: until then closing the help window only
    // hides it.
    void SetQuitting(bool quitting) { fQuitting = quitting; }
    bool IsQuitting() const { return fQuitting; }

    // The key of a help request: the window's name, then "/" and each "view" in order.
    static LibString ViewKey(const BMessage& request);

private:
    LibString fHelpName;
    HelpWindow* fWindow;
    bool fQuitting;
};
