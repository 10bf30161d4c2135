// resultswin-demo: a short run (token amounts of work) shown in the results window, to look
// at under a real or a virtual X server.
//
//   resultswin-demo [CPUS]
//
// With CPUS the run walks that many made-up processor configurations without switching
// any processor; without it, this machine's own. The tests: the graphics tests (in their
// window, a few shapes each), Strings, Memory and Ackerman.
#include "engine/Benchmark.h"
#include "export/ResultsWin.h"
#include "graphics/GraphicsWin.h"
#include "kits/app/Application.h"
#include "sysinfo/LibSysInfo.h"

#include <cstdlib>
#include <memory>

namespace {

class ResultsDemo : public BApplication {
public:
    explicit ResultsDemo(int cpus)
        : BApplication("application/x-vnd.Kelvaris-ResultsDemo"), fCpus(cpus)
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
    }

private:
    int fCpus;
    Benchmark fBenchmark;
    std::unique_ptr<LibSysInfo> fMachine;
};

} // namespace

int main(int argc, char** argv)
{
    ResultsDemo app(argc > 1 ? atoi(argv[1]) : 0);
    app.Run();
    return 0;
}
