/*
 * Each Start runs a thread that waits on a condition variable and posts the message whenever the
 * wait times out; Stop sets the flag, wakes the thread and joins it.
 */
#include "kits/interface/AutoRepeat.h"

#include <chrono>

void AutoRepeat::Start(BMessenger target, uint32 what, bigtime_t firstDelay, bigtime_t interval)
{
    Stop();
    fStopping = false;
    fThread = std::thread([this, target, what, firstDelay, interval] {
        std::unique_lock<std::mutex> lock(fLock);
        bigtime_t delay = firstDelay;
        while (!fChanged.wait_for(lock, std::chrono::microseconds(delay),
                                  [this] { return fStopping; })) {
            // The lock is not held while sending, so Stop can set its flag meanwhile.
            lock.unlock();
            target.SendMessage(what);
            lock.lock();
            delay = interval;
        }
    });
}

void AutoRepeat::Stop()
{
    {
        std::lock_guard<std::mutex> lock(fLock);
        fStopping = true;
        fChanged.notify_all();
    }
    if (fThread.joinable())
        fThread.join();
}
