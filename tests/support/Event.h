// A one-shot event for tests: one thread signals, others wait. Waits have no time limit: a
// lost signal shows as a hung test, which CTest's time-out ends.
#pragma once

#include <condition_variable>
#include <mutex>

namespace test {

class Event {
public:
    void Signal()
    {
        std::lock_guard lock(fMutex);
        fSet = true;
        fChanged.notify_all();
    }
    void Wait()
    {
        std::unique_lock lock(fMutex);
        fChanged.wait(lock, [this] { return fSet; });
    }
    bool IsSet()
    {
        std::lock_guard lock(fMutex);
        return fSet;
    }

private:
    std::mutex fMutex;
    std::condition_variable fChanged;
    bool fSet = false;
};

} // namespace test
