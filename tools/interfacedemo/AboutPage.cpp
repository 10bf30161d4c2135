// The about page: the program's about box, with the version and icon the application
// records in its own file.
#include "DemoPages.h"

#include "foundation/LibApplication.h"
#include "interface/LibAboutWindow.h"
#include "interface/LibAppIcon.h"
#include "kits/app/Application.h"
#include "kits/interface/View.h"
#include "kits/storage/AppFileInfo.h"

#include <cstdio>

void DemoPackIdentity()
{
    // As the application does at start-up, once: its version record and its icon. The
    // menus and about pages both want them.
    static bool packed = false;
    if (packed)
        return;
    packed = true;
    if (!LibSetAppVersion(1, 2, 6, "Pulsarion", "Pulsarion for Linux", B_FINAL_VERSION, 0))
        fprintf(stderr, "interfacedemo: version not recorded\n");
    if (!LibPackAppMiniIcon())
        fprintf(stderr, "interfacedemo: icon not packed\n");
}

void ShowAboutPage()
{
    DemoPackIdentity();
    auto* about = new LibAboutWindow(be_app, "Pulsarion", "December 2026");
    about->Show();
    if (about->Lock()) {
        DemoLogWindow("about", about);
        if (BView* url = about->FindView("url"))
            DemoLogFrame("url", url);
        about->Unlock();
    }
}
