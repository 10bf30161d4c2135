// resultswin-demo: a short run (token amounts of work) shown in the results window, to look
// at under a real or a virtual X server.
//
//   resultswin-demo [CPUS] [bars] [--devices=known|unknown] [--no-tar] [--warnings=made-up|none]
//
// With CPUS the run walks that many made-up processor configurations without switching
// any processor; without it (or with 0), this machine's own. The tests: the graphics tests
// (in their window, a few shapes each), Strings, Memory and Ackerman. With "bars" a second
// window draws the run's bars as the comparison chart does, one group per metric.
//
// "Save..." saves as the program does. --devices hands the window a made-up PCI inventory
// instead of this machine's: all known (no unknown-devices form), or with unknown devices
// (the form comes first); --no-tar packs as on a machine without tar. --warnings replaces
// the run's own trust warnings (this machine's governor, load, ...) with three made-up
// ones, one of them long enough to wrap, or with none. Once the results
// window is up the demo prints "frame results LEFT TOP RIGHT BOTTOM" and "ready".
#include "engine/Benchmark.h"
#include "export/ResultsWin.h"
#include "graphics/GraphicsWin.h"
#include "kits/app/Application.h"
#include "kits/interface/View.h"
#include "results/CpuColors.h"
#include "results/Results.h"
#include "sysinfo/LibDeviceInfo.h"
#include "sysinfo/LibSysInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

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

pciDevice* Device(unsigned short vendor, unsigned short id, const char* vendorShort,
                  const char* vendorLong, const char* description)
{
    pciDevice* device = new pciDevice;
    device->VendorId(vendor);
    device->DeviceId(id);
    device->VendorShort(vendorShort);
    device->VendorLong(vendorLong);
    device->Description(description);
    return device;
}

// A made-up inventory: a bridge the tables know, and with unknown a display class with an
// unknown device (vendor 0x00A0) and a sound card whose description is unknown.
std::unique_ptr<LibDeviceInfo> MadeUpInventory(bool unknown)
{
    auto inventory = std::make_unique<LibDeviceInfo>();
    inventory->Items().Clear();
    pciItem* bridge = new pciItem(6);
    bridge->Type("Bridge");
    bridge->Devices().Insert(Device(0x8086, 0x7110, "Intel", "Intel Corporation", "PIIX4"));
    inventory->Items().Insert(bridge);
    if (!unknown)
        return inventory;
    pciItem* display = new pciItem(3);
    display->Type("Display");
    display->Devices().Insert(Device(0x1002, 0x4758, "ATI", "ATI Technologies", "Mach64 GX"));
    display->Devices().Insert(Device(0x00A0, 0x0ABC, "Unknown", "Unknown", "Unknown"));
    inventory->Items().Insert(display);
    pciItem* sound = new pciItem(4);
    sound->Type("Multimedia");
    sound->Devices().Insert(Device(0x1102, 0x0002, "Creative", "Creative Labs", "Unknown"));
    inventory->Items().Insert(sound);
    return inventory;
}

struct DemoOptions {
    int cpus = 0;
    bool bars = false;
    std::string devices;
    bool noTar = false;
    std::string warnings;
};

class ResultsDemo : public BApplication {
public:
    explicit ResultsDemo(const DemoOptions& options)
        : BApplication("application/x-vnd.Kelvaris-ResultsDemo"), fCpus(options.cpus),
          fBars(options.bars), fOptions(options)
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
        if (fOptions.warnings == "none")
            results.Warnings({});
        else if (fOptions.warnings == "made-up")
            results.Warnings({"frequency governor \"powersave\", not performance",
                              "load average 3.40 before the run (above 0.5)",
                              "a hypervisor stole 2.5 % of the processor time during the run"});
        ResultsWin* window = new ResultsWin(results.NbrCpus());
        window->Update(results, false);
        if (!fOptions.devices.empty())
            window->SetInventory(MadeUpInventory(fOptions.devices == "unknown"));
        if (fOptions.noTar) {
            PackTools tools = PackTools::Find();
            tools.tar.clear();
            window->SetPackTools(tools);
        }
        window->Lock();
        window->SetPosition(LibWindow::kCentre, nullptr);
        BRect frame = window->Frame();
        window->Unlock();
        window->Show();
        printf("frame results %d %d %d %d\nready\n", int(frame.left), int(frame.top),
               int(frame.right), int(frame.bottom));
        fflush(stdout);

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
    DemoOptions fOptions;
    Benchmark fBenchmark;
    std::unique_ptr<Results> fCopy;
    std::unique_ptr<LibSysInfo> fMachine;
};

} // namespace

int main(int argc, char** argv)
{
    DemoOptions options;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "bars") == 0)
            options.bars = true;
        else if (strncmp(argv[i], "--devices=", 10) == 0)
            options.devices = argv[i] + 10;
        else if (strncmp(argv[i], "--warnings=", 11) == 0)
            options.warnings = argv[i] + 11;
        else if (strcmp(argv[i], "--no-tar") == 0)
            options.noTar = true;
        else
            options.cpus = atoi(argv[i]);
    }
    ResultsDemo app(options);
    app.Run();
    return 0;
}
