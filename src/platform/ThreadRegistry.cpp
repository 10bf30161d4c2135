// Sections: spawning and the start gate; suspending; waiting, killing and naming; finding and
// describing threads; the end of a thread.
#include "platform/ThreadRegistry.h"

#include "platform/CpuSet.h"
#include "platform/SuspendSignals.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Ended threads that nobody waited for keep their exit value for a later wait; past this
// many the oldest are forgotten.
const size_t kMaxUnwaited = 1024;
// How long suspend_thread waits for a thread to park before it returns anyway (a thread
// that blocks the signal, or sits in the kernel, stops when it next can).
const int kParkPatienceMs = 1000;

// The calling thread's record; holding it keeps the record alive until the thread ends,
// when its destructor tells the registry.
struct ThreadAnchor {
    std::shared_ptr<ThreadRecord> record;
    ~ThreadAnchor()
    {
        if (record != nullptr)
            ThreadRegistry::Shared().Finish(record);
    }
};

thread_local ThreadAnchor tAnchor;
constinit thread_local ThreadRecord* tSelf = nullptr;
// The id of the calling thread once it has ended, for code that runs in its last moments.
constinit thread_local thread_id tEndedId = 0;

void CopyName(char* target, const char* name)
{
    std::snprintf(target, B_OS_NAME_LENGTH, "%s", name != nullptr ? name : "");
}

// The system keeps 15 bytes of a name; a thread of this process can be renamed through
// its comm file, whoever started it.
void SetSystemName(pid_t tid, const char* name)
{
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/self/task/%d/comm", int(tid));
    int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    size_t length = std::min<size_t>(std::strlen(name), 15);
    if (write(fd, name, length) < 0) {
        // An empty name is refused; the old one stays, which is fine.
    }
    close(fd);
}

void ApplyNice(pid_t tid, int32 priority)
{
    // Per thread on Linux. Raising without the right is refused: not an error.
    setpriority(PRIO_PROCESS, id_t(tid), nice_for_priority(priority));
}

} // namespace

ThreadRegistry& ThreadRegistry::Shared()
{
    // Never destroyed: threads may still end while the process exits.
    static ThreadRegistry* shared = new ThreadRegistry;
    return *shared;
}

// [SECTION] Spawning and the start gate

thread_id ThreadRegistry::Spawn(thread_func func, const char* name, int32 priority, void* data)
{
    if (func == nullptr)
        return B_BAD_VALUE;
    std::shared_ptr<ThreadRecord> record;
    {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        record = NewRecordLocked(ThreadRecord::Kind::Spawned);
        if (record == nullptr)
            return B_NO_MORE_THREADS;
        CopyName(record->name, name);
        record->priority = priority;
        record->func = func;
        record->data = data;
    }

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    auto* argument = new std::shared_ptr<ThreadRecord>(record);
    pthread_t handle;
    int result = CpuSet::Shared().CreateThread(&handle, &attributes, Start, argument);
    pthread_attr_destroy(&attributes);

    SuspendShield shield;
    std::unique_lock<std::mutex> lock(fLock);
    if (result != 0) {
        delete argument;
        fById.erase(record->id);
        return B_NO_MORE_THREADS;
    }
    // Its system id is known before the caller sees the thread, so that the team walk and
    // the thread calls agree from the start.
    record->changed.wait(lock, [&] { return record->tid != 0; });
    return record->id;
}

void* ThreadRegistry::Start(void* argument)
{
    auto* held = static_cast<std::shared_ptr<ThreadRecord>*>(argument);
    std::shared_ptr<ThreadRecord> record = *held;
    delete held;
    ThreadRegistry& registry = Shared();

    // Created under the spawner's shield, the thread inherited a blocked suspend signal.
    sigset_t suspendable;
    sigemptyset(&suspendable);
    sigaddset(&suspendable, SuspendSignal());
    pthread_sigmask(SIG_UNBLOCK, &suspendable, nullptr);

    pid_t tid = gettid();
    TaskStat stat;
    ReadTaskStat(tid, &stat);
    tAnchor.record = record;
    tSelf = record.get();
    SetParkWord(&record->parkCount);
    {
        SuspendShield shield;
        std::unique_lock<std::mutex> lock(registry.fLock);
        SetSystemName(tid, record->name);
        ApplyNice(tid, record->priority);
        record->tid = tid;
        record->startTime = stat.startTime;
        registry.fByTid[tid] = record;
        record->changed.notify_all();
        // The start gate.
        record->changed.wait(lock, [&] { return record->released || record->killed; });
        if (record->killed)
            return nullptr;
        record->phase = ThreadRecord::Phase::Running;
    }
    record->exitValue = record->func(record->data);
    return nullptr;
}

status_t ThreadRegistry::Resume(thread_id id)
{
    pid_t tid;
    {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        std::shared_ptr<ThreadRecord> record = FindLocked(id);
        if (record == nullptr)
            return B_BAD_THREAD_ID;
        if (record->phase == ThreadRecord::Phase::Gated && !record->released) {
            record->released = true;
            record->changed.notify_all();
            return B_OK;
        }
        if (!record->suspended)
            return B_BAD_THREAD_STATE;
        record->suspended = false;
        tid = record->tid;
    }
    tgkill(getpid(), tid, ResumeSignal());
    return B_OK;
}

// [SECTION] Suspending

status_t ThreadRegistry::Suspend(thread_id id)
{
    InstallSuspendHandlers();
    std::shared_ptr<ThreadRecord> record;
    pid_t tid;
    int parks;
    bool discovered;
    {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        record = FindLocked(id);
        if (record == nullptr)
            return B_BAD_THREAD_ID;
        // A thread at its gate is suspended already.
        if (record->phase == ThreadRecord::Phase::Gated && !record->released)
            return B_OK;
        if (record->suspended)
            return B_OK;
        record->suspended = true;
        tid = record->tid;
        parks = record->parkCount.load();
        discovered = record->kind == ThreadRecord::Kind::Discovered;
    }
    // Outside the lock: a thread that suspends itself parks right here.
    if (tgkill(getpid(), tid, SuspendSignal()) != 0) {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        record->suspended = false;
        if (discovered)
            ForgetLocked(record);
        return B_BAD_THREAD_ID;
    }
    // A thread found only in /proc has no park count to wait on.
    if (record.get() == tSelf || discovered)
        return B_OK;
    for (int waited = 0; waited < kParkPatienceMs && record->parkCount.load() == parks; waited++) {
        FutexWait(&record->parkCount, parks, 1);
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        if (!record->suspended || record->phase == ThreadRecord::Phase::Finished)
            break;
    }
    return B_OK;
}

// [SECTION] Waiting, killing and naming

status_t ThreadRegistry::Wait(thread_id id, status_t* exitValue)
{
    std::shared_ptr<ThreadRecord> record;
    {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        auto found = fById.find(id);
        if (found == fById.end())
            return B_BAD_THREAD_ID;
        record = found->second;
        if (record.get() == tSelf || record->kind == ThreadRecord::Kind::Discovered)
            return B_NOT_ALLOWED;
        if (record->phase == ThreadRecord::Phase::Gated && !record->released) {
            record->released = true;
            record->changed.notify_all();
        }
        record->waiters++;
    }
    // Without the lock or the shield: a waiting thread can be suspended like any other.
    while (record->finishedWord.load(std::memory_order_acquire) == 0)
        FutexWait(&record->finishedWord, 0, -1);
    {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        record->waiters--;
        auto found = fById.find(id);
        if (found != fById.end() && found->second == record)
            fById.erase(found);
    }
    if (exitValue != nullptr)
        *exitValue = record->exitValue;
    return B_OK;
}

status_t ThreadRegistry::Kill(thread_id id)
{
    SuspendShield shield;
    std::lock_guard<std::mutex> lock(fLock);
    std::shared_ptr<ThreadRecord> record = FindLocked(id);
    if (record == nullptr)
        return B_BAD_THREAD_ID;
    if (record->phase != ThreadRecord::Phase::Gated || record->released)
        return B_NOT_ALLOWED;
    // Never started: it leaves its gate without running and its id is gone.
    record->killed = true;
    record->changed.notify_all();
    fById.erase(id);
    return B_OK;
}

status_t ThreadRegistry::Rename(thread_id id, const char* name)
{
    if (name == nullptr)
        return B_BAD_VALUE;
    SuspendShield shield;
    std::lock_guard<std::mutex> lock(fLock);
    std::shared_ptr<ThreadRecord> record = FindLocked(id);
    if (record == nullptr)
        return B_BAD_THREAD_ID;
    CopyName(record->name, name);
    SetSystemName(record->tid, record->name);
    return B_OK;
}

status_t ThreadRegistry::SetPriority(thread_id id, int32 priority)
{
    SuspendShield shield;
    std::lock_guard<std::mutex> lock(fLock);
    std::shared_ptr<ThreadRecord> record = FindLocked(id);
    if (record == nullptr)
        return B_BAD_THREAD_ID;
    int32 previous = record->priority;
    record->priority = priority;
    ApplyNice(record->tid, priority);
    return previous;
}

// [SECTION] Finding and describing threads

thread_id ThreadRegistry::Find(const char* name)
{
    if (name == nullptr)
        return tEndedId != 0 ? tEndedId : Self()->id;
    for (int pass = 0; pass < 2; pass++) {
        if (pass == 1) {
            // Threads started elsewhere are known only once looked for.
            for (pid_t tid : ListProcessThreads()) {
                TaskStat stat;
                if (ReadTaskStat(tid, &stat)) {
                    SuspendShield shield;
                    std::lock_guard<std::mutex> lock(fLock);
                    DiscoverLocked(tid, stat);
                }
            }
        }
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        thread_id found = B_NAME_NOT_FOUND;
        for (const auto& [id, record] : fById) {
            if (record->phase != ThreadRecord::Phase::Finished && !record->killed &&
                std::strcmp(record->name, name) == 0 && (found < 0 || id < found))
                found = id;
        }
        if (found >= 0)
            return found;
    }
    return B_NAME_NOT_FOUND;
}

status_t ThreadRegistry::GetInfo(thread_id id, thread_info* info)
{
    if (info == nullptr)
        return B_BAD_VALUE;
    std::shared_ptr<ThreadRecord> record;
    {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        record = FindLocked(id);
    }
    if (record == nullptr)
        return B_BAD_THREAD_ID;
    return FillInfo(record, info);
}

status_t ThreadRegistry::GetNextInfo(int32* cookie, thread_info* info)
{
    if (cookie == nullptr || info == nullptr)
        return B_BAD_VALUE;
    std::vector<pid_t> threads = ListProcessThreads();
    if (*cookie == 0) {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        PruneLocked(threads);
    }
    for (pid_t tid : threads) {
        if (tid <= *cookie)
            continue;
        TaskStat stat;
        if (!ReadTaskStat(tid, &stat))
            continue;
        std::shared_ptr<ThreadRecord> record;
        {
            SuspendShield shield;
            std::lock_guard<std::mutex> lock(fLock);
            record = DiscoverLocked(tid, stat);
        }
        if (record == nullptr || FillInfo(record, info) != B_OK)
            continue;
        *cookie = int32(tid);
        return B_OK;
    }
    return B_BAD_VALUE;
}

status_t ThreadRegistry::FillInfo(const std::shared_ptr<ThreadRecord>& record, thread_info* info)
{
    pid_t tid;
    uint64 startTime;
    bool stopped, discovered;
    thread_info result = {};
    {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        tid = record->tid;
        startTime = record->startTime;
        stopped =
            record->suspended || (record->phase == ThreadRecord::Phase::Gated && !record->released);
        discovered = record->kind == ThreadRecord::Kind::Discovered;
        result.thread = record->id;
        result.priority = record->priority;
        std::memcpy(result.name, record->name, sizeof(result.name));
    }
    TaskStat stat;
    if (!ReadTaskStat(tid, &stat) || stat.startTime != startTime ||
        StateForTask(stat.state, false) == 0) {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        if (discovered)
            ForgetLocked(record);
        return B_BAD_THREAD_ID;
    }
    // The system's name is the only one a thread started elsewhere has, and it may change.
    if (discovered)
        std::memcpy(result.name, stat.name, sizeof(result.name));
    result.team = getpid();
    result.state = thread_state(stopped ? B_THREAD_SUSPENDED
                                        : StateForTask(stat.state, record->snoozing.load()));
    result.user_time = TicksToMicroseconds(stat.userTicks);
    result.kernel_time = TicksToMicroseconds(stat.kernelTicks);
    *info = result;
    return B_OK;
}

ThreadRecord* ThreadRegistry::Self()
{
    if (tSelf != nullptr)
        return tSelf;
    PULSARION_ASSERT(tEndedId == 0);
    pid_t tid = gettid();
    TaskStat stat;
    ReadTaskStat(tid, &stat);
    std::shared_ptr<ThreadRecord> record;
    {
        SuspendShield shield;
        std::lock_guard<std::mutex> lock(fLock);
        record = DiscoverLocked(tid, stat);
        if (record == nullptr) {
            // Only an ended thread's lingering task can be refused, never a running one;
            // a thread whose start time cannot be read is adopted all the same.
            fRetired.erase(tid);
            record = DiscoverLocked(tid, stat);
        }
        PULSARION_ASSERT(record != nullptr);
        record->kind = ThreadRecord::Kind::Adopted;
    }
    tAnchor.record = record;
    tSelf = record.get();
    SetParkWord(&record->parkCount);
    return tSelf;
}

void ThreadRegistry::SetSnoozing(bool snoozing)
{
    if (tSelf != nullptr)
        tSelf->snoozing.store(snoozing);
}

void ThreadRegistry::Exit(status_t status)
{
    if (tSelf != nullptr)
        tSelf->exitValue = status;
    // Unwinds the stack: the anchor then publishes the value.
    pthread_exit(nullptr);
}

std::shared_ptr<ThreadRecord> ThreadRegistry::FindLocked(thread_id id)
{
    auto found = fById.find(id);
    if (found == fById.end() || found->second->phase == ThreadRecord::Phase::Finished)
        return nullptr;
    return found->second;
}

std::shared_ptr<ThreadRecord> ThreadRegistry::DiscoverLocked(pid_t tid, const TaskStat& stat)
{
    auto known = fByTid.find(tid);
    if (known != fByTid.end()) {
        if (known->second->startTime == stat.startTime)
            return known->second;
        // The system reused the id of a thread that ended unseen.
        ForgetLocked(known->second);
    }
    auto retired = fRetired.find(tid);
    if (retired != fRetired.end()) {
        if (retired->second == stat.startTime)
            return nullptr;
        fRetired.erase(retired);
    }
    std::shared_ptr<ThreadRecord> record = NewRecordLocked(ThreadRecord::Kind::Discovered);
    if (record == nullptr)
        return nullptr;
    CopyName(record->name, stat.name);
    record->tid = tid;
    record->startTime = stat.startTime;
    record->phase = ThreadRecord::Phase::Running;
    record->released = true;
    fByTid[tid] = record;
    return record;
}

std::shared_ptr<ThreadRecord> ThreadRegistry::NewRecordLocked(ThreadRecord::Kind kind)
{
    // Ids are never reused; a process would need two thousand million threads to run out.
    if (fNextId > INT32_MAX)
        return nullptr;
    auto record = std::make_shared<ThreadRecord>();
    record->id = thread_id(fNextId++);
    record->kind = kind;
    fById[record->id] = record;
    return record;
}

void ThreadRegistry::ForgetLocked(const std::shared_ptr<ThreadRecord>& record)
{
    auto byTid = fByTid.find(record->tid);
    if (byTid != fByTid.end() && byTid->second == record)
        fByTid.erase(byTid);
    auto byId = fById.find(record->id);
    if (byId != fById.end() && byId->second == record)
        fById.erase(byId);
}

void ThreadRegistry::PruneLocked(const std::vector<pid_t>& alive)
{
    auto gone = [&](pid_t tid) { return !std::binary_search(alive.begin(), alive.end(), tid); };
    std::erase_if(fRetired, [&](const auto& entry) { return gone(entry.first); });
    std::vector<std::shared_ptr<ThreadRecord>> lost;
    for (const auto& [tid, record] : fByTid) {
        if (record->kind == ThreadRecord::Kind::Discovered && gone(tid))
            lost.push_back(record);
    }
    for (const auto& record : lost)
        ForgetLocked(record);
}

// [SECTION] The end of a thread

void ThreadRegistry::Finish(const std::shared_ptr<ThreadRecord>& record)
{
    // A suspend that comes now would park an ending thread for good: let it lapse instead.
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SuspendSignal());
    sigaddset(&block, ResumeSignal());
    pthread_sigmask(SIG_BLOCK, &block, nullptr);
    SetParkWord(nullptr);
    tSelf = nullptr;
    tEndedId = record->id;

    std::lock_guard<std::mutex> lock(fLock);
    record->phase = ThreadRecord::Phase::Finished;
    auto byTid = fByTid.find(record->tid);
    if (byTid != fByTid.end() && byTid->second == record)
        fByTid.erase(byTid);
    if (record->tid != 0)
        fRetired[record->tid] = record->startTime;
    if (!record->killed && record->waiters == 0) {
        fUnwaited.push_back(record->id);
        while (fUnwaited.size() > kMaxUnwaited) {
            auto oldest = fById.find(fUnwaited.front());
            if (oldest != fById.end() && oldest->second->phase == ThreadRecord::Phase::Finished)
                fById.erase(oldest);
            fUnwaited.pop_front();
        }
    }
    record->finishedWord.store(1, std::memory_order_release);
    FutexWakeAll(&record->finishedWord);
}
