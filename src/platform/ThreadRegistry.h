// Every thread the kits know, by id and by system id. The thread calls of OS.h are its
// operations; one lock guards it, and no thread is parked by suspend_thread while it holds
// that lock (see SuspendShield).
#pragma once

#include "platform/TaskStat.h"
#include "platform/ThreadRecord.h"

#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

class ThreadRegistry {
public:
    static ThreadRegistry& Shared();

    thread_id Spawn(thread_func func, const char* name, int32 priority, void* data);
    status_t Resume(thread_id id);
    status_t Suspend(thread_id id);
    status_t Wait(thread_id id, status_t* exitValue);
    status_t Kill(thread_id id);
    status_t Rename(thread_id id, const char* name);
    status_t SetPriority(thread_id id, int32 priority);
    thread_id Find(const char* name);
    status_t GetInfo(thread_id id, thread_info* info);
    // The thread after the one with system id *cookie; *cookie becomes its system id.
    status_t GetNextInfo(int32* cookie, thread_info* info);

    // For the calling thread: its record, adopting a thread started elsewhere.
    ThreadRecord* Self();
    // Marks the calling thread as sleeping in snooze, when the kits know it.
    static void SetSnoozing(bool snoozing);
    [[noreturn]] static void Exit(status_t status);

    // The calling thread has ended: publishes its exit value and wakes its waiters.
    void Finish(const std::shared_ptr<ThreadRecord>& record);

private:
    ThreadRegistry() = default;
    static void* Start(void* argument);

    std::shared_ptr<ThreadRecord> FindLocked(thread_id id);
    std::shared_ptr<ThreadRecord> DiscoverLocked(pid_t tid, const TaskStat& stat);
    std::shared_ptr<ThreadRecord> NewRecordLocked(ThreadRecord::Kind kind);
    void ForgetLocked(const std::shared_ptr<ThreadRecord>& record);
    void PruneLocked(const std::vector<pid_t>& alive);
    status_t FillInfo(const std::shared_ptr<ThreadRecord>& record, thread_info* info);

    std::mutex fLock;
    int64 fNextId = 1;
    std::unordered_map<thread_id, std::shared_ptr<ThreadRecord>> fById;
    std::unordered_map<pid_t, std::shared_ptr<ThreadRecord>> fByTid; // threads not finished
    std::unordered_map<pid_t, uint64> fRetired; // ended threads whose tasks may linger
    std::deque<thread_id> fUnwaited;            // ended threads nobody has waited for yet
};
