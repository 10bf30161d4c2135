#include "engine/BenchmarkTests.h"

#include <strings.h>

// The estimates are the main window's; the Dhrystone test, which the window does not
// offer, runs for well under a second on any machine that runs this program.
const BenchmarkTestInfo kBenchmarkDispatch[kTestCount] = {
    {kTestGraphics, "Graphics", "Graphics", 80},
    {kTestStrings, "Strings", "Strings", 4},
    {kTestMemory, "Memory", "Memory", 2},
    {kTestSavage, "Savage", "Savage", 2},
    {kTestAckerman, "Ackerman", "Ackerman", 2},
    {kTestDhrystone, "Dhrystone", "Dhrystone", 1},
    {kTestFourier, "Fourier", "Fourier", 4},
    {kTestWhetstone, "Whetstone", "Whetstone", 2},
    {kTestSieve, "Sieve", "Sieve", 4},
    {kTestDiskLifeCycle, "Disk LifeCycle", "LifeCycle", 11},
    {kTestDiskIO, "Disk Input/Output", "Input/Output", 8},
};

const BenchmarkTestInfo* BenchmarkTestFind(BenchmarkTest test)
{
    for (const BenchmarkTestInfo& info : kBenchmarkDispatch) {
        if (info.test == test)
            return &info;
    }
    return nullptr;
}

const BenchmarkTestInfo* BenchmarkTestByLabel(const char* name)
{
    if (!name)
        return nullptr;
    for (const BenchmarkTestInfo& info : kBenchmarkDispatch) {
        if (strcasecmp(info.label, name) == 0)
            return &info;
    }
    return nullptr;
}
