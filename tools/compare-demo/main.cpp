// compare-demo: a short run (token amounts of work) in the results window, whose
// "Compare..." opens the comparison window, to look at and to drive under a real or a
// virtual X server.
//
//   compare-demo [CPUS] [-scmp] [--commands FILE]
//
// With CPUS the run walks that many made-up processor configurations without switching
// any processor; without it (or with 0), this machine's own. "-scmp" gives the comparison
// window its Save button, as it does the program. The tests: Strings, Memory, Ackerman.
//
// It reads commands on standard input (or from FILE, a FIFO say, for a shell that gives
// its background jobs no input) and answers on standard output:
//   frames       "frame NAME left top right bottom" (screen) for the results window's
//                "compare" button and, once it is open, the comparison window's "window",
//                "choices", "ratio", "chart", each set's "icon-N" and the items of an open
//                test menu ("item-LABEL"); then "frames-ready"
//   state        "state sets N selected N test NAME scale S ratio 0|1 percent 0|1"
//   compare      presses "Compare..." (as a click does)
//   drop PATH    drops the file on the comparison window as the desktop would
//   png PATH     writes the comparison window's picture
//   quit         ends it
#include "compare/CompareResultsView.h"
#include "compare/CompareWin.h"
#include "engine/Benchmark.h"
#include "export/ResultsWin.h"
#include "interface/LibMenuButton.h"
#include "kits/app/Application.h"
#include "kits/app/Message.h"
#include "kits/interface/CheckBox.h"
#include "kits/interface/Menu.h"
#include "kits/interface/MenuItem.h"
#include "kits/interface/Window.h"
#include "kits/interface/display/WindowAccess.h"
#include "results/ResultList.h"
#include "results/Results.h"
#include "sysinfo/LibSysInfo.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace {

const uint32 kCommand = 'cmd ';

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    printf("\n");
    fflush(stdout);
}

void Frame(const std::string& name, BRect r)
{
    std::string word = name;
    for (char& c : word)
        if (c == ' ')
            c = '_';
    Say("frame %s %.0f %.0f %.0f %.0f", word.c_str(), r.left, r.top, r.right, r.bottom);
}

class CompareDemo : public BApplication {
public:
    CompareDemo(int cpus, bool maySave, std::string commands)
        : BApplication("application/x-vnd.Kelvaris-CompareDemo"), fCpus(cpus), fMaySave(maySave),
          fCommands(std::move(commands))
    {
    }

    void ReadyToRun() override
    {
        InstallCompareWindow();
        // Token work, repeated long enough to give rates of the usual size.
        BenchmarkCounts counts = BenchmarkCounts::Tiny();
        counts.minTime = 20000;
        fBenchmark.SetCounts(counts);
        if (fCpus > 0) {
            system_info info;
            get_system_info(&info);
            info.cpu_count = fCpus;
            fMachine = std::make_unique<LibSysInfo>(info);
            fBenchmark.SetMachine(fMachine.get());
            fBenchmark.SetCpuSwitch([](int32, bool) {});
        }
        fBenchmark.SetAllTests(false);
        for (BenchmarkTest test : {kTestStrings, kTestMemory, kTestAckerman})
            fBenchmark.SetTest(test, true);
        fBenchmark.Go("benchmark", nullptr, 20, true);

        Results& results = fBenchmark.GetResults();
        fResults = new ResultsWin(results.NbrCpus());
        fResults->Update(results, fMaySave);
        fResults->Lock();
        fResults->SetPosition(LibWindow::kTopLeft, nullptr);
        fResults->Unlock();
        fResults->Show();

        BMessenger self(this);
        std::thread([self, path = fCommands] {
            std::ifstream file;
            if (!path.empty())
                file.open(path);
            std::istream& in = path.empty() ? std::cin : file;
            std::string line;
            while (std::getline(in, line)) {
                BMessage command(kCommand);
                command.AddString("line", line.c_str());
                self.SendMessage(&command);
            }
            self.SendMessage(B_QUIT_REQUESTED);
        }).detach();
        Say("ready");
    }

    void MessageReceived(BMessage* message) override
    {
        const char* line = nullptr;
        if (message->what == kCommand && message->FindString("line", &line) == B_OK)
            Command(line);
        else
            BApplication::MessageReceived(message);
    }

private:
    CompareWin* Comparison()
    {
        CompareWin* window = nullptr;
        if (fResults->Lock()) {
            window = fResults->CompareWindow();
            fResults->Unlock();
        }
        return window;
    }

    void Frames()
    {
        if (fResults->Lock()) {
            BView* button = fResults->FindView("compare");
            if (button != nullptr)
                Frame("compare", button->ConvertToScreen(button->Bounds()));
            fResults->Unlock();
        }
        CompareWin* window = Comparison();
        if (window != nullptr && window->Lock()) {
            Frame("window", window->Frame());
            for (const char* name : {"choices", "ratio", "DrawView", "save"}) {
                if (BView* view = window->FindView(name))
                    Frame(strcmp(name, "DrawView") == 0 ? "chart" : name,
                          view->ConvertToScreen(view->Bounds()));
            }
            CompareResultsView* chart = window->Chart();
            ResultList& list = chart->List();
            int index = 0;
            for (Results* set = list.First(); set; set = list.Next(), index++)
                Frame("icon-" + std::to_string(index), chart->ConvertToScreen(set->IconFrame()));
            BMenu* menu = window->TestMenu()->MenuField()->Menu();
            BWindow* open = menu->Window();
            if (open != nullptr && open != window) {
                for (int32 i = 0; i < menu->CountItems(); i++) {
                    BMenuItem* item = menu->ItemAt(i);
                    Frame(std::string("item-") + item->Label(),
                          item->Frame().OffsetByCopy(open->Frame().LeftTop()));
                }
            }
            window->Unlock();
        }
        Say("frames-ready");
    }

    void State()
    {
        CompareWin* window = Comparison();
        if (window == nullptr || !window->Lock()) {
            Say("state none");
            return;
        }
        CompareResultsView* chart = window->Chart();
        ResultList& list = chart->List();
        int selected = -1, index = 0;
        for (Results* set = list.First(); set; set = list.Next(), index++) {
            if (set == chart->Selected())
                selected = index;
        }
        std::string test = window->TestMenu()->Text();
        for (char& c : test)
            if (c == ' ')
                c = '_';
        Say("state sets %d selected %d test %s scale %g ratio %d percent %d",
            static_cast<int>(list.Size()), selected, test.c_str(),
            static_cast<double>(chart->MaxScale()), chart->Ratio() ? 1 : 0,
            chart->RatioBase() > 0 ? 1 : 0);
        window->Unlock();
    }

    void Command(const std::string& text)
    {
        CompareWin* window = Comparison();
        if (text == "frames") {
            Frames();
        } else if (text == "state") {
            State();
        } else if (text.rfind("drop ", 0) == 0 && window != nullptr) {
            // As the desktop drops a file: through the display server's entry for events.
            display::InputEvent drop;
            drop.type = display::EventType::kFilesDropped;
            drop.where = BPoint(300, 150);
            drop.paths.push_back(text.substr(5));
            display::InjectEvent(window, drop);
            Say("dropped");
        } else if (text.rfind("png ", 0) == 0 && window != nullptr) {
            display::Settle(window);
            Say("png %s",
                display::WriteWindowPng(window, text.substr(4).c_str()) ? "written" : "failed");
        } else if (text == "compare") {
            fResults->PostMessage(kResultsCompare);
        } else if (text == "quit") {
            PostMessage(B_QUIT_REQUESTED);
        } else {
            Say("unknown %s", text.c_str());
        }
    }

    int fCpus;
    bool fMaySave;
    std::string fCommands;
    Benchmark fBenchmark;
    std::unique_ptr<LibSysInfo> fMachine;
    ResultsWin* fResults = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    int cpus = 0;
    bool maySave = false;
    std::string commands;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--commands") == 0 && i + 1 < argc)
            commands = argv[++i];
        else if (strcmp(argv[i], "-scmp") == 0)
            maySave = true;
        else
            cpus = atoi(argv[i]);
    }
    CompareDemo app(cpus, maySave, commands);
    app.Run();
    return 0;
}
