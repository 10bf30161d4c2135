// helpdemo: the help window, the manual and the about-system window as the desktop
// program uses them, behind stand-ins of its main window and results window that carry
// the real windows' names and control names. To look at and to drive under a real or
// virtual X server.
//
//   helpdemo              the two stand-in windows; Shift+F1 over a control opens its help,
//                         "Help..." opens the manual, "System..." the about-system window
//   helpdemo -help FILE   packs the help file FILE into this program and ends
//   helpdemo system       the same, with the about-system window open from the start
//
// It logs on standard output "frame NAME left top right bottom" for the controls a test
// points at, "ready", "help KEY" for each request, "system open" and "system closed", and
// "help shown FIRST-LINE" whenever the help window shows another page ("(hidden)" once it
// is closed), "manual asked"; on standard input "close-help" closes the help window as
// its close box does, "quit" ends it.
#include "help/HelpManager.h"
#include "help/HelpWindow.h"
#include "help/LibHelp.h"
#include "interface/ActionView.h"
#include "interface/DialogWindow.h"
#include "interface/LibTextView.h"
#include "interface/LibWindow.h"
#include "interface/MainMenuBar.h"
#include "interface/ScreenProvider.h"
#include "kits/app/AppDefs.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/interface/Box.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/Font.h"
#include "kits/interface/InterfaceDefs.h"
#include "kits/interface/StringView.h"
#include "kits/interface/View.h"
#include "sysinfo/AboutSysWindow.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

const char kSignature[] = "application/x-vnd.Kelvaris.Pulsarion";
const uint32 kShowSystem = 'ssys';
const uint32 kShowManual = 'Help';
// What the help window's close box sends it, asked for on standard input (a virtual X
// server has no window manager to draw close boxes).
const uint32 kCloseHelp = 'hcls';

std::mutex gLogMutex;

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char* format, ...)
{
    std::lock_guard lock(gLogMutex);
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::putchar('\n');
    std::fflush(stdout);
}

void LogFrame(const char* name, BView* view)
{
    BRect r = view->ConvertToScreen(view->Bounds());
    Log("frame %s %d %d %d %d", name, int(r.left), int(r.top), int(r.right), int(r.bottom));
}

// The main window's controls, names and places as the desktop program has them.
class MainStandIn : public LibWindow {
public:
    MainStandIn()
        : LibWindow(BRect(50, 50, 294, 284), "PulsarionWin", B_TITLED_WINDOW_LOOK,
                    B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_CLOSABLE)
    {
        SetTitle("Pulsarion");
        auto* bar = new MainMenuBar(this, true, false);
        bar->MakeAppIconMenuCurrent();
        bar->AddMenuItem("Help...", kShowManual, 0, 0, be_app);
        bar->AddMenuItem("System...", kShowSystem, 0, 0, be_app);
        bar->AddSeparator();
        bar->AddMenuItem("Quit", B_QUIT_REQUESTED, 'Q', 0, be_app);
        bar->AddMenu("Pulsarion");
        bar->AddMenuItem("Test", 100, 'T');
        bar->AddMenuItem("All", 200, 'A');
        AddChild(bar);

        BRect b = Bounds();
        auto* back = new BView(BRect(0, bar->yHi(), b.right, b.bottom), "bgview",
                               B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
        back->SetViewColor(216, 216, 216);
        AddChild(back);

        auto* cpu = new BBox(BRect(10, 5, 234, 100), "cpubox");
        cpu->SetLabel("Architecture");
        back->AddChild(cpu);
        const char* const kCpu[][2] = {{"cpugraphics", "Graphics"},   {"cpustring", "Strings"},
                                       {"cpumemory", "Memory"},       {"cpusavage", "Savage"},
                                       {"cpuackerman", "Ackerman"},   {"cpufourier", "Fourier"},
                                       {"cpuwhetstone", "Whetstone"}, {"cpusieve", "Sieve"}};
        for (int i = 0; i < 8; i++) {
            float left = i < 4 ? 15 : 120, top = 15 + 20 * (i % 4);
            cpu->AddChild(new BCheckBox(BRect(left, top, left + 89, top + 17), kCpu[i][0],
                                        kCpu[i][1], new BMessage(2000 + i)));
        }
        auto* disk = new BBox(BRect(10, 105, 234, 140), "diskbox");
        disk->SetLabel("Disk");
        back->AddChild(disk);
        disk->AddChild(new BCheckBox(BRect(15, 13, 104, 30), "disklifecycle", "LifeCycle",
                                     new BMessage(3001)));
        disk->AddChild(
            new BCheckBox(BRect(120, 13, 209, 30), "disio", "Input/Output", new BMessage(3000)));
        auto* time = new BBox(BRect(10, 145, 234, 180), "timebox");
        time->SetLabel("Estimated Test Time");
        back->AddChild(time);
        time->AddChild(new BStringView(BRect(10, 14, 200, 30), "est_time", "0:00"));
        auto* tip = new BStringView(BRect(10, 185, 234, 198), "tip_help",
                                    "Select <Shift><F1> for on-line help");
        BFont small(be_plain_font);
        small.SetSize(10);
        tip->SetFont(&small);
        back->AddChild(tip);
    }
};

// The results window's buttons, as the desktop program has them.
class ResultsStandIn : public DialogWindow {
public:
    ResultsStandIn() : DialogWindow(BRect(0, 0, 364, 299), "ResultsWin", 3, 75, B_HORIZONTAL)
    {
        SetTitle("Results");
        Actions()->CreateButton(0, "cancel", "Cancel", 500);
        Actions()->CreateButton(1, "compare", "Compare...", 501);
        Actions()->CreateButton(2, "save", "Save...", 502);
        Actions()->MakeDefault();
        ContentView()->AddChild(new BStringView(BRect(15, 3, 74, 16), "banner1", "Test"));
        ContentView()->AddChild(new BStringView(BRect(198, 3, 257, 16), "banner2", "Units"));
    }
};

class HelpDemo : public BApplication {
public:
    explicit HelpDemo(bool system) : BApplication(kSignature), fOpenSystem(system)
    {
        fHelp.SetSignature(kSignature);
    }

    void ReadyToRun() override
    {
        InstallScreenProvider();
        fMain = new MainStandIn;
        fResults = new ResultsStandIn;
        // Where the desktop program puts its results window.
        fResults->SetPosition(LibWindow::kBottomCentre, nullptr);
        fResults->Show();
        fMain->Show();
        if (fMain->Lock()) {
            LogFrame("menubar", fMain->FindView("MainMenuBar"));
            LogFrame("whetstone", fMain->FindView("cpuwhetstone"));
            fMain->Unlock();
        }
        if (fResults->Lock()) {
            LogFrame("save", fResults->FindView("save"));
            fResults->Unlock();
        }
        if (fOpenSystem)
            ShowSystem();
        Log("ready");
        SetPulseRate(50000);
        std::thread([] {
            std::string line;
            while (std::getline(std::cin, line)) {
                if (line == "quit") {
                    be_app->PostMessage(B_QUIT_REQUESTED);
                    return;
                }
                if (line == "close-help")
                    be_app->PostMessage(kCloseHelp);
            }
        }).detach();
    }

    // Reports what the help window shows, so that a test knows the page is there.
    void Pulse() override
    {
        HelpWindow* window = fHelp.Window();
        if (window == nullptr || !window->Lock())
            return;
        std::string text = window->IsHidden() ? "(hidden)" : window->HelpPane()->Text();
        window->Unlock();
        text = text.substr(0, text.find('\n'));
        if (text != fShown) {
            fShown = text;
            Log("help shown %s", text.c_str());
        }
    }

    void MessageReceived(BMessage* message) override
    {
        switch (message->what) {
        case kLibHelpRequest:
            Log("help %s", static_cast<const char*>(HelpManager::ViewKey(*message)));
            fHelp.MessageReceived(message);
            break;
        case kShowSystem:
            ShowSystem();
            break;
        case kAboutSysClosed:
            fSystem = nullptr;
            Log("system closed");
            break;
        case kCloseHelp:
            if (fHelp.Window() != nullptr)
                fHelp.Window()->PostMessage(B_QUIT_REQUESTED);
            break;
        case kShowManual:
            LibHelp::Show("Pulsarion");
            Log("manual asked");
            break;
        default:
            BApplication::MessageReceived(message);
        }
    }

    bool QuitRequested() override
    {
        fHelp.SetQuitting(true);
        fHelp.CloseWindow();
        return true;
    }

private:
    // One about-system window at a time: a second request brings it to the front.
    void ShowSystem()
    {
        if (fSystem == nullptr) {
            fSystem = new AboutSysWindow(this);
            fSystem->Run();
            Log("system open");
        }
        fSystem->Pop();
        if (fSystem->Lock()) {
            LogFrame("system", fSystem->FindView("tab_view"));
            fSystem->Unlock();
        }
    }

    bool fOpenSystem;
    HelpManager fHelp;
    MainStandIn* fMain = nullptr;
    ResultsStandIn* fResults = nullptr;
    AboutSysWindow* fSystem = nullptr;
    std::string fShown;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "-help") == 0) {
        HelpManager help;
        return help.AddHelpFile(argv[2]) ? 0 : 1;
    }
    bool system = argc == 2 && std::strcmp(argv[1], "system") == 0;
    if (argc > 1 && !system) {
        std::fprintf(stderr, "usage: helpdemo [system | -help FILE]\n");
        return 2;
    }
    HelpDemo app(system);
    app.Run();
    return 0;
}
