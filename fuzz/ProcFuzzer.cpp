// The kernel's texts that the machine snapshot and the run's fairness check read: the
// first byte picks the reader, the rest is the text. Each reader gives a value in its range
// or nothing, whatever the text.
#include "platform/CpuDescription.h"
#include "platform/KernelBuild.h"
#include "platform/OS.h"
#include "platform/TaskStat.h"
#include "sysinfo/CpuModel.h"
#include "sysinfo/TrustCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool Terminated(const char* text, size_t size)
{
    return memchr(text, '\0', size) != nullptr;
}

void CheckCpuinfo(const std::string& text, uint8_t selector)
{
    static const char* const kMachines[] = {"x86_64",  "i686",    "aarch64", "armv7l",
                                            "ppc64le", "sparc64", "riscv64", ""};
    const char* machine = kMachines[selector % 8];
    const CpuDescription cpu = DescribeCpu(machine, text.c_str(), selector / 8 % 4);
    // A type is a code of the table, or a vendor's code for its other x86 processors
    // (IDT's has no text of its own).
    const bool known = cpu.type == 0 || cpu.type == 0x1300 || cpu_type_name(cpu.type);
    if (cpu.revision < 0 || cpu.clockHz < 0 || !known)
        __builtin_trap();
    const CpuModel model = ParseCpuModel(text);
    if (model.family < -1 || model.model < -1 || model.stepping < -1 || model.implementer < -1 ||
        model.variant < -1)
        __builtin_trap();
    const std::string line = CpuModelText(model);
    if (model.Known() == line.empty())
        __builtin_trap();
}

void CheckTaskStat(const std::string& text)
{
    TaskStat stat;
    if (ParseTaskStat(text.c_str(), &stat) && !Terminated(stat.name, sizeof(stat.name)))
        __builtin_trap();
    StateForTask(stat.state, false);
}

void CheckKernelVersion(const std::string& text)
{
    const KernelBuild build = ParseKernelVersion(text.c_str());
    if (!Terminated(build.date, sizeof(build.date)) || !Terminated(build.time, sizeof(build.time)))
        __builtin_trap();
    const size_t time = strlen(build.time);
    if (time != 0 && time != 8)
        __builtin_trap();
}

void CheckCounters(const std::string& text)
{
    unsigned long long total = 0;
    unsigned long long steal = 0;
    if (ParseProcStat(text, &total, &steal) && steal > total)
        __builtin_trap();
    double load = -1;
    if (ParseLoadAverage(text, &load) && !(std::isfinite(load) && load >= 0))
        __builtin_trap();
    unsigned long long counter = 0;
    ParseCounter(text, &counter);
    if (ParseCpufreqHz(text) < 0 || ParseDeviceTreeClock(text) < 0)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        CheckCpuinfo(text, data[0] / 4);
        break;
    case 1:
        CheckTaskStat(text);
        break;
    case 2:
        CheckKernelVersion(text);
        break;
    default:
        CheckCounters(text);
        break;
    }
    return 0;
}
