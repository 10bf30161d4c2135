// interfacedemo: the program's window library, one page per argument
// ("interfacedemo dialog tips"), to look at and to drive under a real or virtual X server.
//
// It logs on standard output what the pages report ("button 1001", "alert error 0",
// "help window W view a b c", "tip shown", "tip hidden", "menu 2 Memory"), with
// "frame NAME left top right bottom" lines for what a test points at and "ready" once
// every page is up; "quit" on standard input ends it.
#include "DemoPages.h"

#include "interface/LibTipManager.h"
#include "interface/LibTipWin.h"
#include "interface/LibWindow.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/interface/View.h"
#include "kits/interface/Window.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const DemoPage kPages[] = {
    // Windows, dialogs and alerts; tool tips; labelled controls and menu fields
    {"dialog", "a dialog with a three-button strip", ShowDialogPage},
    {"alerts", "the four alerts, one after the other", ShowAlertsPage},
    {"positions", "windows at the nine positions around a reference window", ShowPositionsPage},
    {"help", "Shift+F1 over nested views posts a help request", ShowHelpPage},
    {"tips", "a tip that comes up when the pointer rests", ShowTipsPage},
    {"labels", "labelled menu buttons stepped with the keyboard", ShowLabelsPage},
    // Menus, toolbar, entry fields, text, tab, colour and about views
    {"menus", "a menu bar with the icon menu, a cascade and a radio group", ShowMenusPage},
    {"toolbar", "a toolbar of picture buttons with tips, one disabled", ShowToolbarPage},
    {"entry", "entry fields that refuse and re-case characters", ShowEntryPage},
    {"colour", "the colour chooser handing back a colour", ShowColourPage},
    {"text", "a help page, a text view and tabs", ShowTextPage},
    {"about", "the about box with its web link", ShowAboutPage},
};

std::mutex gLogMutex;
LibTipManager* gTipManager = nullptr;

class InterfaceDemo : public BApplication {
public:
    explicit InterfaceDemo(std::vector<const DemoPage*> pages)
        : BApplication("application/x-vnd.Kelvaris-InterfaceDemo"), fPages(std::move(pages))
    {
        gTipManager = &fTips;
    }

    void ReadyToRun() override
    {
        for (const DemoPage* page : fPages)
            page->show();
        DemoLog("ready");
        std::thread([] {
            std::string line;
            // Without a reader on standard input the demo stays up until it is closed.
            while (std::getline(std::cin, line)) {
                if (line == "quit") {
                    be_app->PostMessage(B_QUIT_REQUESTED);
                    return;
                }
            }
        }).detach();
    }

    void MessageReceived(BMessage* message) override
    {
        switch (message->what) {
        case kLibShowTip:
            fTips.MessageReceived(message);
            break;
        case kDemoPollTip:
            PollTip();
            break;
        case kLibToggleTips:
            fTips.ToggleTips();
            break;
        case kLibHelpRequest: {
            std::string line = "help";
            const char* text = nullptr;
            if (message->FindString("window", &text) == B_OK)
                line += std::string(" window ") + text;
            line += " view";
            for (int32 i = 0; message->FindString("view", i, &text) == B_OK; i++)
                line += std::string(" ") + text;
            BMessage inserts;
            if (message->FindMessage("inserts", &inserts) == B_OK)
                line += " inserts";
            DemoLog("%s", line.c_str());
            break;
        }
        default:
            BApplication::MessageReceived(message);
        }
    }

    void Pulse() override { fTips.PostPending(); }

    bool QuitRequested() override
    {
        // The demo's windows go with it.
        return true;
    }

private:
    void PollTip()
    {
        LibTipWin* window = fTips.TipWindow();
        if (window == nullptr || !window->Lock())
            return;
        bool shown = !window->IsHidden();
        BRect frame = window->Frame();
        window->Unlock();
        if (shown == fTipShown)
            return;
        fTipShown = shown;
        if (shown)
            DemoLog("tip shown %d %d %d %d", int(frame.left), int(frame.top), int(frame.right),
                    int(frame.bottom));
        else
            DemoLog("tip hidden");
    }

    std::vector<const DemoPage*> fPages;
    bool fTipShown = false;
    LibTipManager fTips;
};

void Usage()
{
    std::fprintf(stderr, "usage: interfacedemo PAGE...\npages:\n");
    for (const DemoPage& page : kPages)
        std::fprintf(stderr, "  %-10s %s\n", page.name, page.description);
}

} // namespace

void DemoLog(const char* format, ...)
{
    std::lock_guard lock(gLogMutex);
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
}

void DemoLogFrame(const char* name, BView* view)
{
    BRect r = view->ConvertToScreen(view->Bounds());
    DemoLog("frame %s %d %d %d %d", name, int(r.left), int(r.top), int(r.right), int(r.bottom));
}

void DemoLogWindow(const char* name, BWindow* window)
{
    BRect r = window->Frame();
    DemoLog("frame %s %d %d %d %d", name, int(r.left), int(r.top), int(r.right), int(r.bottom));
}

LibTipManager* DemoTipManager()
{
    return gTipManager;
}

int main(int argc, char** argv)
{
    std::vector<const DemoPage*> pages;
    for (int i = 1; i < argc; i++) {
        const DemoPage* found = nullptr;
        for (const DemoPage& page : kPages)
            if (std::strcmp(page.name, argv[i]) == 0)
                found = &page;
        if (found == nullptr) {
            std::fprintf(stderr, "interfacedemo: no page \"%s\"\n", argv[i]);
            Usage();
            return 2;
        }
        pages.push_back(found);
    }
    if (pages.empty()) {
        Usage();
        return 2;
    }
    InterfaceDemo app(pages);
    app.Run();
    return 0;
}
