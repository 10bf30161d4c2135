// LibInterfaceApp: the application layer that serves the windows' help requests (Shift+F1)
// and tool tips, and packs a help file into the application file from the command line.
#pragma once

#include "foundation/LibString.h"
#include "help/HelpManager.h"
#include "interface/LibTipManager.h"
#include "kits/app/Application.h"

class LibInterfaceApp : public BApplication {
public:
    explicit LibInterfaceApp(const char* signature);
    virtual ~LibInterfaceApp();

    void MessageReceived(BMessage* message) override;
    void Pulse() override;
    void ArgvReceived(int32 argc, char** argv) override;

    // A window's help request (Shift+F1): the help window at the entry of the view it names.
    virtual void HelpRequested(BMessage* request);
    // Packs the help file at path into the application file; true when it is there.
    virtual bool AddHelpFile(const char* path);

    // The help file's base name: the signature after its last '/'.
    const LibString& HelpName() const { return fHelp.HelpName(); }
    LibTipManager& TipManager() { return fTips; }
    HelpManager& Help() { return fHelp; }
    // What main returns: 0, or 1 when "-help FILE" could not pack the file.
    int ExitStatus() const { return fExitStatus; }

protected:
    int fExitStatus;

private:
    HelpManager fHelp;
    LibTipManager fTips;
};
