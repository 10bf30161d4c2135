// Repeats a held button: posts a message to a target after a first delay and then at a
// steady rate, until stopped. Scroll bar arrows and troughs use it while the mouse is
// held on them.
#pragma once

#include "kits/app/Messenger.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class AutoRepeat {
public:
    AutoRepeat() = default;
    ~AutoRepeat() { Stop(); }
    AutoRepeat(const AutoRepeat&) = delete;
    AutoRepeat& operator=(const AutoRepeat&) = delete;

    // Restarts with the new target and message; delays in microseconds.
    void Start(BMessenger target, uint32 what, bigtime_t firstDelay = 300000,
               bigtime_t interval = 50000);
    // Returns once no more messages will be posted.
    void Stop();

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    bool fStopping = false;
    std::thread fThread;
};
