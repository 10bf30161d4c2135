// resultswin-demo: a short run (token amounts of work) shown in the results window, to look
// at under a real or a virtual X server.
//
//   resultswin-demo [CPUS] [bars]
//
// With CPUS the run walks that many made-up processor configurations without switching
// any processor; without it (or with 0), this machine's own. The tests: the graphics tests
// (in their window, a few shapes each), Strings, Memory and Ackerman. With "bars" a second
// window draws the run's bars as the comparison chart does, one group per metric.
#include "engine/Benchmark.h"
#include "export/ResultsWin.h"
#include "graphics/GraphicsWin.h"
#include "kits/app/Application.h"
#include "kits/interface/View.h"
#include "results/CpuColors.h"
#include "results/Results.h"
#include "sysinfo/LibSysInfo.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Every metric of the set in turn made current and drawn, the set selected.
class BarsView : public BView {
public:
    BarsView(BRect frame, Results& set)
        : BView(frame, "bars", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fSet(set),
          fColours(CpuColors(set.NbrCpus()))
    {
    }
    void Draw(BRect) override
    {
        std::vector<Metric*> metrics;
        for (Metric* metric = fSet.First(); metric; metric = fSet.Next())
            metrics.push_back(metric);
        float y = 4;
        for (Metric* metric : metrics) {
            fSet.Get(metric);
            int entry = 0;
            const float scale = metric->MaxRate(entry) * 1.05f;
            fSet.Draw(this, scale, 260, fColours.data(), y, true, 0.0f);
        }
    }

private:
    Results& fSet;
    std::vector<rgb_color> fColours;
};

class ResultsDemo : public BApplication {
public:
    ResultsDemo(int cpus, bool bars)
        : BApplication("application/x-vnd.Kelvaris-ResultsDemo"), fCpus(cpus), fBars(bars)
    {
    }

    void ReadyToRun() override
    {
        InstallGraphics(fBenchmark);
        BenchmarkCounts counts = BenchmarkCounts::Tiny();
        counts.graphicsIterations = 200;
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
        for (BenchmarkTest test : {kTestGraphics, kTestStrings, kTestMemory, kTestAckerman})
            fBenchmark.SetTest(test, true);
        fBenchmark.Go("benchmark", nullptr, 20, true);

        Results& results = fBenchmark.GetResults();
        ResultsWin* window = new ResultsWin(results.NbrCpus());
        window->Update(results, false);
        window->Lock();
        window->SetPosition(LibWindow::kCentre, nullptr);
        window->Unlock();
        window->Show();

        if (fBars) {
            fCopy.reset(new Results(false));
            *fCopy = results;
            BWindow* chart = new BWindow(BRect(20, 30, 719, 399), "Bars", B_TITLED_WINDOW, 0);
            BView* view = new BarsView(chart->Bounds(), *fCopy);
            view->SetViewColor(255, 255, 255);
            chart->AddChild(view);
            chart->Show();
        }
    }

private:
    int fCpus;
    bool fBars;
    Benchmark fBenchmark;
    std::unique_ptr<Results> fCopy;
    std::unique_ptr<LibSysInfo> fMachine;
};

} // namespace

int main(int argc, char** argv)
{
    ResultsDemo app(argc > 1 ? atoi(argv[1]) : 0, argc > 2 && strcmp(argv[2], "bars") == 0);
    app.Run();
    return 0;
}
