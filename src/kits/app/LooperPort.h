// The shared half of a looper: its queue, its lock and the facts the registry reports.
// Messengers hold it weakly and queued work never points at the looper itself, so a
// looper can die while others still hold its address: they find the port closed.
// Internal to the application kit.
#pragma once

#include "platform/OS.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class BLooper;
class BMessage;

// Handler tokens with a meaning of their own.
constexpr int32 kNullToken = -1;
constexpr int32 kPreferredToken = -2;

struct QueuedMessage {
    std::unique_ptr<BMessage> message;
    int32 handlerToken;
};

// The deadline a timeout in microseconds gives; false for no deadline.
bool DeadlineFor(bigtime_t timeout, std::chrono::steady_clock::time_point* deadline);

class LooperPort {
public:
    LooperPort(BLooper* looper, int32 token);
    ~LooperPort();
    LooperPort(const LooperPort&) = delete;
    LooperPort& operator=(const LooperPort&) = delete;

    const int32 token;

    // The looper while it lives.
    BLooper* Looper() const;
    void ForgetLooper();
    thread_id Thread() const;
    void SetThread(thread_id thread);
    bool IsWindow() const;
    void MarkAsWindow();
    // Set when the looper is deleted by another thread while its loop runs: the loop then
    // ends without touching the looper.
    void SetDetached();
    bool IsDetached() const;

    // The queue. Post fails with B_BAD_PORT_ID once the port is closed.
    status_t Post(std::unique_ptr<BMessage> message, int32 handlerToken);
    // Waits for messages, a task or a pulse; false when the loop is to end.
    bool WaitForWork(std::vector<QueuedMessage>* batch, bool* task, bool* pulse);
    void RequestTask();
    void SetPulse(bigtime_t interval);
    bigtime_t Pulse() const;
    // Refuses new messages, ends the loop and hands back what was queued (to be deleted
    // by the caller, outside any lock: deleting may answer waiting senders).
    std::vector<QueuedMessage> Close();
    bool IsClosed() const;
    // Messages waiting to be taken by the loop.
    int32 CountQueued() const;

    // The looper's recursive lock. Threads get it in the order they asked, the loop
    // included, so neither a busy queue nor threads that lock over and over starve the
    // other side. Lock fails with B_BAD_VALUE once the port is closed (except for the
    // thread that holds it) and with B_TIMED_OUT when the timeout passes.
    status_t Lock(thread_id me, bigtime_t timeout);
    // The loop's own locking, which also works on a closed port.
    void LockForLoop(thread_id me);
    bool Unlock(thread_id me);
    // Releases every lock the thread holds; returns how many.
    int32 UnlockAll(thread_id me);
    void ReleaseAll();
    bool IsLockedBy(thread_id thread) const;
    thread_id Owner() const;
    int32 Count() const;

private:
    mutable std::mutex fMutex;
    std::condition_variable fWork;
    std::condition_variable fLockChanged;

    BLooper* fLooper;
    thread_id fThread = B_ERROR;
    bool fIsWindow = false;
    bool fDetached = false;

    std::vector<QueuedMessage> fQueue;
    bool fClosed = false;
    bool fTaskRequested = false;
    bigtime_t fPulseInterval = 0;
    std::chrono::steady_clock::time_point fNextPulse;

    thread_id fOwner = B_ERROR;
    int32 fCount = 0;
    // Tickets of the threads waiting for the lock, first come first served.
    std::deque<uint64> fTurns;
    uint64 fNextTicket = 0;
};
