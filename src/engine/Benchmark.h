// Benchmark: the run controller. A worker object (LibThread) that owns one run's Results
// and the test flags. Its Action runs every selected test once per processor
// configuration, from all processors down to one, switching the highest enabled processor
// off between configurations and all of them back on at the end. Before each test it sends
// 'BmkS' with "status" = "Testing <name> (cpu <enabled>/<count>)"; when Action returns,
// LibThread sends 'LThC'.
//
// Stopping: RequestStop(), or destroying the object, ends a run at its next safe point
// (between tests, between configurations, during the pause); the processors are switched
// back on in every case. The destructor waits for the thread, so the run never touches
// freed results.
#pragma once

#include "engine/BenchmarkCounts.h"
#include "engine/BenchmarkTests.h"
#include "engine/LibThread.h"
#include "foundation/LibString.h"
#include "results/Results.h"
#include "sysinfo/LibSysInfo.h"

#include <atomic>
#include <memory>
#include <string>

// The status message.
inline constexpr uint32 kBenchmarkStatusMessage = 'BmkS';

class Benchmark : public LibThread {
public:
    // Switches one processor on or off (_kset_cpu_state_ by default).
    typedef void (*cpu_switch_func)(int32 processor, bool enabled);
    // Runs the graphics tests into the benchmark's results.
    typedef void (*graphics_run_func)(Benchmark& benchmark, void* cookie);

    Benchmark();
    ~Benchmark() override;

    // Starts a run; a stop asked for an earlier run is forgotten.
    status_t Go(const char* name, BMessenger* messenger, const long& priority,
                const bool& wait) override;
    int32 Action() override;
    void UpdateStatus(const char* statusName);

    void RunGraphics();
    void RunStrings();
    void RunMemory();
    void RunSavage();
    void RunAckerman();
    void RunDhrystone();
    void RunFourier();
    void RunWhetstone();
    void RunSieve();
    void RunFileLifeCycle();
    void RunFileIO();

    int Ackerman(const int& m, const int& n);
    // The Savage chain, iterations times from a: in exact arithmetic a + iterations.
    static double Savage(double a, int32 iterations);
    // One sieve pass over kSieveFlags flags.
    static constexpr int32 kSieveFlags = 8190;
    static void SievePass(char* flags);

    // The test flags; they keep their values between runs.
    void SetTest(BenchmarkTest test, bool on);
    bool TestFlag(BenchmarkTest test) const;
    void SetAllTests(bool on);

    // The run's measurements. Read them only after the thread finished message.
    Results& GetResults() { return fResults; }

    // Asks a run in progress to stop at its next safe point.
    void RequestStop() { fStop.store(true); }
    bool StopRequested() const { return fStop.load(); }

    // What can be injected; the defaults are the product's.
    void SetCounts(const BenchmarkCounts& counts) { fCounts = counts; }
    const BenchmarkCounts& Counts() const { return fCounts; }
    // The folder of the disk tests' scratch files; empty (the default) means the private
    // temporary folder of this user.
    void SetScratchFolder(const char* path) { fScratchFolder = path ? path : ""; }
    // A machine to describe instead of this one: its processor count is the number of
    // configurations the run walks. Null restores this machine.
    void SetMachine(const LibSysInfo* machine);
    void SetCpuSwitch(cpu_switch_func cpuSwitch);
    // The clock the tests' timer and the sieve's stop check read; null: system_time.
    void SetClock(LibTimer::clock_func clock) { fResults.SetClock(clock); }
    void SetGraphicsRunner(graphics_run_func runner, void* cookie);
    // The folder whose proc and sys the run's trust warnings are read from ("/").
    void SetTrustRoot(const char* root) { fTrustRoot = root && *root ? root : "/"; }
    bool HasGraphics() const { return fGraphicsRunner != nullptr; }

private:
    // The folder the disk tests work in, open (the caller closes it), its path in path (for
    // messages). -1 with the reason in reason when there is no usable folder.
    int OpenScratchFolder(LibString& path, LibString& reason);
    void Pause(bigtime_t duration);

    int32 fCurrentProcessor;
    Results fResults;
    bool fTests[kTestCount];

    BenchmarkCounts fCounts;
    LibString fScratchFolder;
    // The random part of the disk tests' names, drawn once a run (see BenchmarkDisk.cpp).
    LibString fScratchTag;
    std::unique_ptr<LibSysInfo> fMachine;
    cpu_switch_func fCpuSwitch;
    graphics_run_func fGraphicsRunner;
    void* fGraphicsCookie;
    std::string fTrustRoot;
    std::atomic<bool> fStop;
    bool fStarted;
};
