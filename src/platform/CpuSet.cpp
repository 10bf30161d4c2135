#include "platform/CpuSet.h"

#include "platform/OS.h"

#include "platform/SuspendSignals.h"
#include "platform/TaskStat.h"

#include <algorithm>
#include <cerrno>
#include <sched.h>

namespace {

// A CPU mask sized for the machine, which may have more than CPU_SETSIZE processors.
class CpuMask {
public:
    explicit CpuMask(int cpus) : fCount(std::max(cpus, 1)), fSet(CPU_ALLOC(fCount))
    {
        PULSARION_ASSERT(fSet != nullptr);
        CPU_ZERO_S(Size(), fSet);
    }
    ~CpuMask() { CPU_FREE(fSet); }
    CpuMask(const CpuMask&) = delete;
    CpuMask& operator=(const CpuMask&) = delete;

    size_t Size() const { return CPU_ALLOC_SIZE(fCount); }
    cpu_set_t* Set() const { return fSet; }
    int Count() const { return fCount; }
    void Add(int cpu) { CPU_SET_S(cpu, Size(), fSet); }
    bool Has(int cpu) const { return CPU_ISSET_S(cpu, Size(), fSet); }

private:
    int fCount;
    cpu_set_t* fSet;
};

// Touches the set during start-up, so that "at start" means before main() runs.
const bool kTakenAtStart = (CpuSet::Shared(), true);

} // namespace

CpuSet& CpuSet::Shared()
{
    // Never destroyed: threads may still switch while the process exits.
    static CpuSet* shared = new CpuSet;
    return *shared;
}

CpuSet::CpuSet()
{
    (void)kTakenAtStart;
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
        CpuMask mask(cpus);
        if (sched_getaffinity(0, mask.Size(), mask.Set()) == 0) {
            for (int cpu = 0; cpu < mask.Count(); cpu++) {
                if (mask.Has(cpu))
                    fCpus.push_back(cpu);
            }
            break;
        }
        if (errno != EINVAL)
            break;
    }
    // A process always runs somewhere; if the system would not say where, the processor
    // it runs on now stands for the set.
    if (fCpus.empty())
        fCpus.push_back(std::max(sched_getcpu(), 0));
    fEnabled.assign(fCpus.size(), true);
}

int32 CpuSet::Count() const
{
    return int32(fCpus.size());
}

int CpuSet::CpuOf(int32 processor) const
{
    if (processor < 0 || processor >= Count())
        return -1;
    return fCpus[processor];
}

bool CpuSet::IsEnabled(int32 processor) const
{
    if (processor < 0 || processor >= Count())
        return false;
    SuspendShield shield;
    std::lock_guard<std::mutex> lock(fLock);
    return fEnabled[processor];
}

void CpuSet::Enable(int32 processor, bool on)
{
    if (processor <= 0 || processor >= Count())
        return;
    SuspendShield shield;
    std::lock_guard<std::mutex> lock(fLock);
    fEnabled[processor] = on;
    // Applied even when nothing changed: it also mends a thread whose mask drifted.
    ApplyLocked();
}

std::vector<int> CpuSet::EnabledCpus() const
{
    SuspendShield shield;
    std::lock_guard<std::mutex> lock(fLock);
    std::vector<int> cpus;
    for (size_t i = 0; i < fCpus.size(); i++) {
        if (fEnabled[i])
            cpus.push_back(fCpus[i]);
    }
    return cpus;
}

int CpuSet::CreateThread(pthread_t* thread, pthread_attr_t* attributes, void* (*entry)(void*),
                         void* argument)
{
    SuspendShield shield;
    std::lock_guard<std::mutex> lock(fLock);
    CpuMask mask(fCpus.back() + 1);
    for (size_t i = 0; i < fCpus.size(); i++) {
        if (fEnabled[i])
            mask.Add(fCpus[i]);
    }
    int result = EINVAL;
    if (pthread_attr_setaffinity_np(attributes, mask.Size(), mask.Set()) == 0)
        result = pthread_create(thread, attributes, entry, argument);
    if (result == EINVAL) {
        // The system no longer lets us use one of the start-up processors (a cgroup
        // changed): the thread runs where its creator may.
        pthread_attr_t plain;
        pthread_attr_init(&plain);
        int detach = PTHREAD_CREATE_JOINABLE;
        pthread_attr_getdetachstate(attributes, &detach);
        pthread_attr_setdetachstate(&plain, detach);
        result = pthread_create(thread, &plain, entry, argument);
        pthread_attr_destroy(&plain);
    }
    return result;
}

void CpuSet::ApplyLocked()
{
    CpuMask mask(fCpus.back() + 1);
    for (size_t i = 0; i < fCpus.size(); i++) {
        if (fEnabled[i])
            mask.Add(fCpus[i]);
    }
    // Threads started by code other than spawn_thread inherit their creator's mask, which a
    // pass may have set already or not: repeat until a pass finds no thread it has not set.
    std::vector<pid_t> done;
    for (;;) {
        bool found = false;
        for (pid_t tid : ListProcessThreads()) {
            if (std::find(done.begin(), done.end(), tid) != done.end())
                continue;
            found = true;
            done.push_back(tid);
            // A thread that ended meanwhile is no concern.
            sched_setaffinity(tid, mask.Size(), mask.Set());
        }
        if (!found)
            break;
    }
}

void _kset_cpu_state_(int32 processor, bool enabled)
{
    CpuSet::Shared().Enable(processor, enabled);
}

bool _kget_cpu_state_(int32 processor)
{
    return CpuSet::Shared().IsEnabled(processor);
}
