#include "app/PulsarionApp.h"

#include "app/AppTrace.h"
#include "app/PulsarionWin.h"
#include "compare/CompareWin.h"
#include "foundation/LibApplication.h"
#include "help/LibHelp.h"
#include "interface/LibAppIcon.h"
#include "kits/app/Message.h"
#include "kits/storage/AppFileInfo.h"

#include <cstdio>
#include <cstring>

PulsarionApp::PulsarionApp()
    : LibApp(kPulsarionSignature, "Pulsarion", "16 November 2000"), fMainWindow(nullptr),
      fAllowSavingComparisons(false)
{
    // Written at every start; an unchanged record leaves the file alone.
    if (!LibSetAppVersion(1, 2, 6, "Linux benchmark",
                          "1.2.6 by Kelvaris, 1999-2027", B_FINAL_VERSION, 0))
        fprintf(stderr, "Version not recorded in the application file\n");
    // The application-icon menu reads the icon from the file.
    if (!LibPackAppMiniIcon())
        fprintf(stderr, "Icon not recorded in the application file\n");
    // "Compare..." of the results window opens the comparison window.
    InstallCompareWindow();
}

PulsarionApp::~PulsarionApp() {}

void PulsarionApp::MessageReceived(BMessage* message)
{
    if (message->what == kShowHelp) {
        ShowHelpDocument();
        return;
    }
    LibApp::MessageReceived(message);
}

bool PulsarionApp::QuitRequested()
{
    // The main window stops a run and lets the results window close its own windows.
    if (fMainWindow != nullptr && fMainWindow->Lock()) {
        fMainWindow->QuitRequested();
        fMainWindow->Unlock();
    }
    // The help window only hides when it is closed; quitting closes it for good.
    Help().SetQuitting(true);
    Help().CloseWindow();
    return true;
}

void PulsarionApp::ArgvReceived(int32 argc, char** argv)
{
    if (argc == 2 && strcmp(argv[1], "-scmp") == 0) {
        fprintf(stderr, "Allowed to save comparisons\n");
        fAllowSavingComparisons = true;
    }
    LibApp::ArgvReceived(argc, argv);
}

BWindow* PulsarionApp::Window()
{
    fMainWindow = new PulsarionWin(fAllowSavingComparisons);
    fMainWindow->Run();
    fMainWindow->TraceLayout();
    return fMainWindow;
}

void PulsarionApp::ShowHelpDocument()
{
    LibHelp::Show("Pulsarion");
}
