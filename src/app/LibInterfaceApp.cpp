/*
 * Routes help and tip messages from the windows to the help manager and the tip manager, and
 * handles the "-help FILE" start. Each pulse lets the tip manager post what is pending. Other
 * messages go on to BApplication.
 */
#include "app/LibInterfaceApp.h"

#include "interface/LibWindow.h"
#include "kits/app/Message.h"

#include <cstdio>
#include <cstring>

LibInterfaceApp::LibInterfaceApp(const char* signature)
    : BApplication(signature), fExitStatus(0), fHelp(), fTips()
{
    fHelp.SetSignature(signature);
}

LibInterfaceApp::~LibInterfaceApp() {}

void LibInterfaceApp::MessageReceived(BMessage* message)
{
    switch (message->what) {
    case kLibHelpRequest:
        HelpRequested(message);
        break;
    case kLibShowTip:
        fTips.MessageReceived(message);
        break;
    case kLibToggleTips:
        fTips.ToggleTips();
        break;
    default:
        BApplication::MessageReceived(message);
    }
}

void LibInterfaceApp::Pulse()
{
    fTips.PostPending();
}

void LibInterfaceApp::ArgvReceived(int32 argc, char** argv)
{
    // Other arguments are left alone, so a derived class can read its own and still call this.
    if (argc < 2 || strcmp(argv[1], "-help") != 0)
        return;
    // The count includes the program name and "-help" itself, so exactly one file is accepted.
    if (argc != 3) {
        fprintf(stderr, "Help file requred\n");
        return;
    }
    // Packing is all this start is for: the program ends before any window.
    fExitStatus = AddHelpFile(argv[2]) ? 0 : 1;
    Quit();
}

void LibInterfaceApp::HelpRequested(BMessage* request)
{
    fHelp.MessageReceived(request);
}

bool LibInterfaceApp::AddHelpFile(const char* path)
{
    return fHelp.AddHelpFile(path);
}
