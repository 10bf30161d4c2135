#include "engine/Benchmark.h"

#include "kits/app/Message.h"
#include "kits/app/Messenger.h"
#include "kits/storage/FindDirectory.h"
#include "sysinfo/TrustCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Benchmark::Benchmark()
    : fCurrentProcessor(0), fResults(false), fTests(), fCpuSwitch(_kset_cpu_state_),
      fGraphicsRunner(nullptr), fGraphicsCookie(nullptr), fTrustRoot("/"), fStop(false),
      fStarted(false)
{
}

Benchmark::~Benchmark()
{
    // The run stops at its next safe point and is waited for before the results go.
    RequestStop();
    WaitForAction();
    if (fStarted) {
        // The run restores the processors itself; this covers a thread that never got to.
        int32 count = fResults.NbrCpus();
        for (int32 processor = count - 1; processor > 0; processor--)
            fCpuSwitch(processor, true);
    }
}

status_t Benchmark::Go(const char* name, BMessenger* messenger, const long& priority,
                       const bool& wait)
{
    // The previous run, if any, has ended before its stop request is forgotten.
    WaitForAction();
    fStop.store(false);
    fScratchTag = "";
    fStarted = true;
    return LibThread::Go(name, messenger, priority, wait);
}

void Benchmark::SetTest(BenchmarkTest test, bool on)
{
    if (test >= 0 && test < kTestCount)
        fTests[test] = on;
}

bool Benchmark::TestFlag(BenchmarkTest test) const
{
    return test >= 0 && test < kTestCount && fTests[test];
}

void Benchmark::SetAllTests(bool on)
{
    for (bool& flag : fTests)
        flag = on;
}

void Benchmark::SetMachine(const LibSysInfo* machine)
{
    fMachine.reset(machine ? new LibSysInfo(*machine) : nullptr);
}

void Benchmark::SetCpuSwitch(cpu_switch_func cpuSwitch)
{
    fCpuSwitch = cpuSwitch ? cpuSwitch : _kset_cpu_state_;
}

void Benchmark::SetGraphicsRunner(graphics_run_func runner, void* cookie)
{
    fGraphicsRunner = runner;
    fGraphicsCookie = cookie;
}

int32 Benchmark::Action()
{
    typedef void (Benchmark::*test_operation)();
    static const test_operation kOperations[kTestCount] = {
        &Benchmark::RunGraphics, &Benchmark::RunStrings,       &Benchmark::RunMemory,
        &Benchmark::RunSavage,   &Benchmark::RunAckerman,      &Benchmark::RunDhrystone,
        &Benchmark::RunFourier,  &Benchmark::RunWhetstone,     &Benchmark::RunSieve,
        &Benchmark::RunFileIO,   &Benchmark::RunFileLifeCycle,
    };

    if (fMachine)
        fResults.Reset(*fMachine);
    else
        fResults.Reset();
    const int32 count = fResults.NbrCpus();
    fCurrentProcessor = count - 1;
    TrustCheck trust(fTrustRoot.c_str());
    trust.Start();

    while (!StopRequested() && fResults.CycleCpu()) {
        for (const BenchmarkTestInfo& info : kBenchmarkDispatch) {
            if (!fTests[info.test])
                continue;
            if (StopRequested())
                break;
            UpdateStatus(info.statusName);
            (this->*kOperations[info.test])();
        }
        if (StopRequested())
            break;
        // Every metric has an entry for this configuration, measured or 0.0.
        fResults.PadConfiguration();
        if (fCurrentProcessor != 0) {
            fCpuSwitch(fCurrentProcessor, false);
            fCurrentProcessor--;
            Pause(fCounts.configurationPause);
        }
    }

    // Processor 0 is never switched; all the others come back on, whatever their state.
    for (fCurrentProcessor = count - 1; fCurrentProcessor > 0; fCurrentProcessor--)
        fCpuSwitch(fCurrentProcessor, true);

    trust.End();
    fResults.Warnings(trust.Warnings());
    if (!StopRequested())
        fResults.FillTheseDevices();
    return 0;
}

void Benchmark::UpdateStatus(const char* statusName)
{
    BMessenger* messenger = Messenger();
    if (!messenger)
        return;
    char status[128];
    snprintf(status, sizeof(status), "Testing %s (cpu %d/%d)", statusName,
             static_cast<int>(fCurrentProcessor + 1), static_cast<int>(fResults.NbrCpus()));
    BMessage message(kBenchmarkStatusMessage);
    message.AddString("status", status);
    messenger->SendMessage(&message, static_cast<BHandler*>(NULL), B_INFINITE_TIMEOUT);
}

void Benchmark::RunGraphics()
{
    if (fGraphicsRunner)
        fGraphicsRunner(*this, fGraphicsCookie);
    else
        fprintf(stderr, "Graphics tests not run: no graphics window in this program\n");
}

void Benchmark::Pause(bigtime_t duration)
{
    // In slices, so that a stop does not wait for the whole second.
    const bigtime_t kSlice = 50000;
    bigtime_t end = system_time() + duration;
    for (bigtime_t now = system_time(); now < end && !StopRequested(); now = system_time())
        snooze(end - now < kSlice ? end - now : kSlice);
}

int Benchmark::OpenScratchFolder(LibString& path, LibString& reason)
{
    int folder;
    if (fScratchFolder.Length() > 0) {
        path = fScratchFolder;
        folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } else {
        // The user's private scratch folder, used through the descriptor it was checked
        // with: a shared folder would let another user plant files or links, and a path
        // could be renamed to somewhere else between the check and the use.
        char buffer[B_PATH_NAME_LENGTH];
        folder = open_temp_directory(buffer, sizeof(buffer));
        path = buffer[0] != '\0' ? buffer : "the private temporary folder";
    }
    if (folder < 0)
        reason.Formatted("cannot open %s: %s", static_cast<const char*>(path), strerror(errno));
    return folder;
}
