// The processors the process runs on. Processor k is the k-th CPU the process could use at
// start; switching one off takes it out of the affinity of every thread of the process.
// One place keeps the current set, so that switching and spawning agree.
#pragma once

#include "platform/SupportDefs.h"

#include <mutex>
#include <pthread.h>
#include <vector>

class CpuSet {
public:
    static CpuSet& Shared();

    // The processors at start: cpu_count.
    int32 Count() const;
    // The system's number of processor k, or -1.
    int CpuOf(int32 processor) const;
    bool IsEnabled(int32 processor) const;
    // Processor 0 and numbers out of range are left alone. Takes effect for every thread of
    // the process before it returns.
    void Enable(int32 processor, bool on);
    // The system numbers of the processors switched on.
    std::vector<int> EnabledCpus() const;
    // pthread_create with the processors switched on now, under the lock that switching
    // takes: a new thread either exists before a switch walks the threads or starts with
    // the set after it.
    int CreateThread(pthread_t* thread, pthread_attr_t* attributes, void* (*entry)(void*),
                     void* argument);

private:
    CpuSet();
    void ApplyLocked();

    mutable std::mutex fLock;
    std::vector<int> fCpus; // system numbers, ascending
    std::vector<bool> fEnabled;
};
