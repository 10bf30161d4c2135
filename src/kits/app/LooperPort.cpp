/*
 * Keeps a looper's queue, wake-up flags and recursive lock consistent between the loop and other
 * threads, under one mutex held only for short bookkeeping. Posts, task requests and pulse changes
 * wake the loop through fWork, and WaitForWork hands it everything queued in one batch. The
 * recursive lock is plain state (an owner, a count and a line of tickets), and threads waiting for
 * it sleep on fLockChanged. Closing is final: it wakes both sides, so the loop stops waiting and
 * callers of Lock() give up.
 */
#include "kits/app/LooperPort.h"

#include "kits/app/Message.h"

#include <algorithm>

using Clock = std::chrono::steady_clock;

// When this returns false the deadline is left unset, so the caller must wait without one. A
// timeout of 250000 ends a quarter of a second from now; a negative one counts as 0 and has
// already run out.
bool DeadlineFor(bigtime_t timeout, Clock::time_point* deadline)
{
    // Anything beyond a century is forever; it also keeps the addition from overflowing.
    constexpr bigtime_t kForever = 100LL * 365 * 24 * 3600 * 1000000;
    if (timeout >= kForever)
        return false;
    *deadline = Clock::now() + std::chrono::microseconds(timeout < 0 ? 0 : timeout);
    return true;
}

LooperPort::LooperPort(BLooper* looper, int32 token) : token(token), fLooper(looper) {}

LooperPort::~LooperPort() = default;

BLooper* LooperPort::Looper() const
{
    std::lock_guard lock(fMutex);
    return fLooper;
}

void LooperPort::ForgetLooper()
{
    std::lock_guard lock(fMutex);
    fLooper = NULL;
}

thread_id LooperPort::Thread() const
{
    std::lock_guard lock(fMutex);
    return fThread;
}

void LooperPort::SetThread(thread_id thread)
{
    std::lock_guard lock(fMutex);
    fThread = thread;
}

bool LooperPort::IsWindow() const
{
    std::lock_guard lock(fMutex);
    return fIsWindow;
}

void LooperPort::MarkAsWindow()
{
    std::lock_guard lock(fMutex);
    fIsWindow = true;
}

void LooperPort::SetDetached()
{
    std::lock_guard lock(fMutex);
    fDetached = true;
}

bool LooperPort::IsDetached() const
{
    std::lock_guard lock(fMutex);
    return fDetached;
}

status_t LooperPort::Post(std::unique_ptr<BMessage> message, int32 handlerToken)
{
    {
        std::lock_guard lock(fMutex);
        if (!fClosed) {
            fQueue.push_back({std::move(message), handlerToken});
            fWork.notify_one();
            return B_OK;
        }
    }
    // The refused message dies here, outside the lock.
    return B_BAD_PORT_ID;
}

bool LooperPort::WaitForWork(std::vector<QueuedMessage>* batch, bool* task, bool* pulse)
{
    std::unique_lock lock(fMutex);
    for (;;) {
        // Closing wins over work that is still pending, so a closed port hands out no further
        // batch.
        if (fClosed)
            return false;
        Clock::time_point now = Clock::now();
        // The next pulse is timed from when this one is taken: with an interval of 500000, a pulse
        // due at 1.0 s but taken at 1.8 s puts the next at 2.3 s.
        bool pulseDue = fPulseInterval > 0 && now >= fNextPulse;
        if (!fQueue.empty() || fTaskRequested || pulseDue) {
            // The swap leaves the batch's old contents in the queue, so the caller must pass an
            // empty vector.
            batch->swap(fQueue);
            *task = fTaskRequested;
            fTaskRequested = false;
            *pulse = pulseDue;
            // A slow pulse handler delays the next pulse rather than queueing a burst.
            if (pulseDue)
                fNextPulse = now + std::chrono::microseconds(fPulseInterval);
            return true;
        }
        if (fPulseInterval > 0)
            fWork.wait_until(lock, fNextPulse);
        else
            fWork.wait(lock);
    }
}

void LooperPort::RequestTask()
{
    std::lock_guard lock(fMutex);
    fTaskRequested = true;
    fWork.notify_one();
}

void LooperPort::SetPulse(bigtime_t interval)
{
    std::lock_guard lock(fMutex);
    fPulseInterval = interval > 0 ? interval : 0;
    if (fPulseInterval > 0)
        fNextPulse = Clock::now() + std::chrono::microseconds(fPulseInterval);
    // The loop may be in an untimed wait or waiting for the old deadline; waking it makes it wait
    // by the new interval.
    fWork.notify_one();
}

bigtime_t LooperPort::Pulse() const
{
    std::lock_guard lock(fMutex);
    return fPulseInterval;
}

std::vector<QueuedMessage> LooperPort::Close()
{
    std::vector<QueuedMessage> rest;
    std::lock_guard lock(fMutex);
    fClosed = true;
    rest.swap(fQueue);
    fWork.notify_all();
    fLockChanged.notify_all();
    return rest;
}

bool LooperPort::IsClosed() const
{
    std::lock_guard lock(fMutex);
    return fClosed;
}

int32 LooperPort::CountQueued() const
{
    std::lock_guard lock(fMutex);
    return static_cast<int32>(fQueue.size());
}

status_t LooperPort::Lock(thread_id me, bigtime_t timeout)
{
    std::unique_lock lock(fMutex);
    if (fOwner == me) {
        fCount++;
        return B_OK;
    }
    if (fClosed)
        return B_BAD_VALUE;
    uint64 ticket = fNextTicket++;
    fTurns.push_back(ticket);
    // Being woken is not enough: with tickets 5 and 6 waiting, a release wakes both, but only 5,
    // at the front, may take the lock.
    auto ready = [&] { return fClosed || (fOwner == B_ERROR && fTurns.front() == ticket); };
    Clock::time_point deadline;
    bool got = true;
    if (DeadlineFor(timeout, &deadline))
        got = fLockChanged.wait_until(lock, deadline, ready);
    else
        fLockChanged.wait(lock, ready);
    if (!got || fClosed) {
        // Leaving the line may make someone else's turn.
        fTurns.erase(std::find(fTurns.begin(), fTurns.end(), ticket));
        fLockChanged.notify_all();
        return got ? B_BAD_VALUE : B_TIMED_OUT;
    }
    fTurns.pop_front();
    fOwner = me;
    fCount = 1;
    return B_OK;
}

void LooperPort::LockForLoop(thread_id me)
{
    std::unique_lock lock(fMutex);
    if (fOwner == me) {
        fCount++;
        return;
    }
    uint64 ticket = fNextTicket++;
    fTurns.push_back(ticket);
    // Unlike Lock(), this waits on through a close, so it returns only with the lock held.
    fLockChanged.wait(lock, [&] { return fOwner == B_ERROR && fTurns.front() == ticket; });
    fTurns.pop_front();
    fOwner = me;
    fCount = 1;
}

bool LooperPort::Unlock(thread_id me)
{
    std::lock_guard lock(fMutex);
    if (fOwner != me || fCount <= 0)
        return false;
    if (--fCount == 0) {
        fOwner = B_ERROR;
        // All waiters are woken because a single notification could reach a thread whose turn it
        // is not; that thread would sleep again and leave the lock free with others in line.
        fLockChanged.notify_all();
    }
    return true;
}

int32 LooperPort::UnlockAll(thread_id me)
{
    std::lock_guard lock(fMutex);
    if (fOwner != me)
        return 0;
    int32 count = fCount;
    fOwner = B_ERROR;
    fCount = 0;
    fLockChanged.notify_all();
    return count;
}

void LooperPort::ReleaseAll()
{
    std::lock_guard lock(fMutex);
    fOwner = B_ERROR;
    fCount = 0;
    fLockChanged.notify_all();
}

bool LooperPort::IsLockedBy(thread_id thread) const
{
    std::lock_guard lock(fMutex);
    // The count check keeps B_ERROR, the owner value of a free lock, from passing as a holder.
    return fOwner == thread && fCount > 0;
}

thread_id LooperPort::Owner() const
{
    std::lock_guard lock(fMutex);
    return fOwner;
}

int32 LooperPort::Count() const
{
    std::lock_guard lock(fMutex);
    return fCount;
}
