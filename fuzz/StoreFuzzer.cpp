// The comparison store as it comes off the disk: arbitrary bytes in a regular file, read
// the way the store reads itself, and every stored record rebuilt as the comparison window
// rebuilds it. A store that reads flattens back to the same bytes; every set rebuilt keeps
// the record reader's bounds.
#include "foundation/ComparisonStore.h"
#include "kits/app/Message.h"
#include "results/Results.h"
#include "support/FakeMachine.h"
#include "sysinfo/LibSysInfo.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The fixed machine of the tests: what is read must not depend on the machine fuzzed on.
const LibSysInfo& Machine()
{
    static const LibSysInfo machine = fake::Machine(2);
    return machine;
}

// One file in memory for the whole run, rewritten for each input.
int StoreFile()
{
    static const int fd = memfd_create("store", MFD_CLOEXEC);
    return fd;
}

bool Fill(int fd, const uint8_t* data, size_t size)
{
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0)
        return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t wrote = write(fd, data + done, size - done);
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return lseek(fd, 0, SEEK_SET) == 0;
}

void CheckSet(Results& set)
{
    if (set.NbrCpus() < 0 || set.NbrCpus() > kMaxRecordCpus || set.Size() > kMaxRecordEntries ||
        set.Devices().Size() > kMaxRecordEntries)
        __builtin_trap();
    for (Metric* metric = set.First(); metric; metric = set.Next()) {
        if (metric->Count() > set.NbrCpus() || metric->Description()[0] == '\0' ||
            metric->NbrCycles() < 0)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = StoreFile();
    if (fd < 0 || !Fill(fd, data, size))
        return 0;
    BMessage store;
    const bool read = ComparisonStore::ReadFrom(fd, store);
    if (!read) {
        if (store.CountNames(B_ANY_TYPE) != 0 || store.what != 0)
            __builtin_trap();
        return 0;
    }
    // What reads is the file's message, byte for byte (what follows its size is not).
    std::string flat;
    if (store.Flatten(&flat) != B_OK || flat.size() > size ||
        memcmp(flat.data(), data, flat.size()) != 0)
        __builtin_trap();

    const char* record = nullptr;
    for (int32 i = 0; store.FindString("results", i, &record) == B_OK; i++) {
        Results set(false, Machine());
        const bool taken = set.Read(record);
        if (!taken && (set.Size() != 0 || set.Devices().Size() != 0))
            __builtin_trap();
        CheckSet(set);
        if (!taken)
            continue;
        // A set taken writes a record that reads back as the same set.
        LibString again;
        set.Write(again);
        Results copy(false, Machine());
        if (!copy.Read(again) || copy.Size() != set.Size() ||
            copy.Devices().Size() != set.Devices().Size())
            __builtin_trap();
        LibString twice;
        copy.Write(twice);
        if (!(again == twice))
            __builtin_trap();
    }
    return 0;
}
