// Reads arbitrary bytes as a result record (first byte other than 'F') or as a results file
// (first byte 'F'). Whatever is read must keep the reader's bounds (no metric holds more
// times than the set's processor count), and writing it back must stay within the fixed
// record buffer and agree with the growing form.
#include "results/ResultList.h"
#include "results/Results.h"
#include "support/FakeMachine.h"
#include "sysinfo/LibSysInfo.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The fixed machine of the tests: what is read must not depend on the machine fuzzed on.
const LibSysInfo& Machine()
{
    static const LibSysInfo machine = fake::Machine(2);
    return machine;
}

void Check(Results& set)
{
    if (set.NbrCpus() < 0 || set.NbrCpus() > kMaxRecordCpus)
        __builtin_trap();
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        if (metric->Count() > set.NbrCpus())
            __builtin_trap();
        int entry = 0;
        metric->MaxRate(entry);
        float bound = 3.4e38f;
        while (metric->NextSmallestRate(bound) >= 0) {
        }
    }

    LibString whole;
    set.Write(whole);
    std::vector<char> buffer(kRecordBufferSize);
    const bool fits = set.Write(buffer.data());
    const size_t length = strlen(buffer.data());
    if (length > static_cast<size_t>(kRecordBufferSize - 1))
        __builtin_trap();
    if (fits != (whole.Length() <= kRecordBufferSize - 1))
        __builtin_trap();
    if (fits && strcmp(buffer.data(), whole) != 0)
        __builtin_trap();
    if (!fits) {
        // Cut after a whole entry, or inside a description too long for the buffer.
        const bool prefix = strncmp(buffer.data(), whole, length) == 0;
        const bool cutDescription = length == static_cast<size_t>(kRecordBufferSize - 1) &&
                                    strncmp(buffer.data(), whole, length - 1) == 0 &&
                                    buffer[length - 1] == '\t';
        if (!prefix && !cutDescription)
            __builtin_trap();
    }

    Results again(false, Machine());
    again.Read(buffer.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool fileMode = data[0] == 'F';
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

    if (!fileMode) {
        Results set(false, Machine());
        // A record is taken whole or not at all.
        const bool taken = set.Read(body.c_str());
        if (set.Devices().Size() > static_cast<int32>(body.size()) ||
            (!taken && (set.Size() != 0 || set.Devices().Size() != 0)) ||
            (taken && set.Size() == 0))
            __builtin_trap();
        Check(set);
        return 0;
    }

    FILE* file = fmemopen(const_cast<char*>(body.data()), body.size(), "r");
    if (!file)
        return 0;
    ResultList list;
    const int32 added = list.ReadResultsFile(file, Machine());
    fclose(file);
    // A refused file (-1) adds nothing.
    if (added != list.Size() && !(added < 0 && list.Size() == 0))
        __builtin_trap();
    for (Results* set = list.First(); set; set = list.Next())
        Check(*set);
    return 0;
}
