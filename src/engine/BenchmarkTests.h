// The tests a run can perform: their flags (in the order Benchmark stores them), and the
// dispatch order in which a run performs them within each processor configuration, with
// the status names, the labels of the main window's check boxes and its time estimates.
#pragma once

#include "platform/SupportDefs.h"

// The flags, in storage order. The two disk tests are stored in the opposite order to
// the one they run in.
enum BenchmarkTest : int32 {
    kTestGraphics = 0,
    kTestStrings,
    kTestMemory,
    kTestSavage,
    kTestAckerman,
    kTestDhrystone,
    kTestFourier,
    kTestWhetstone,
    kTestSieve,
    kTestDiskIO,
    kTestDiskLifeCycle,
    kTestCount
};

struct BenchmarkTestInfo {
    BenchmarkTest test;
    // The name in the status text "Testing %s (cpu %d/%d)".
    const char* statusName;
    // The check box label ("LifeCycle", "Input/Output"); the Dhrystone test has no check
    // box and goes by its status name.
    const char* label;
    // Estimated seconds per processor configuration.
    float estimate;
};

// All eleven tests, in dispatch order.
extern const BenchmarkTestInfo kBenchmarkDispatch[kTestCount];

// The row of a test; never null for a valid test.
const BenchmarkTestInfo* BenchmarkTestFind(BenchmarkTest test);
// The row whose label is name, compared without regard to case; null when none is.
const BenchmarkTestInfo* BenchmarkTestByLabel(const char* name);
