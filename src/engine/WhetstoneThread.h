// WhetstoneThread: one Whetstone benchmark on a thread of its own. Go() spawns the thread
// without starting it; the caller resumes it inside its timed interval and waits for it.
// Given a stop flag, the thread looks at it before each pass (a pass is 100 000 Whetstone
// instructions, well under a millisecond) and ends at the first pass after it is set.
#pragma once

#include "platform/OS.h"
#include "platform/SupportDefs.h"

#include <atomic>

class WhetstoneThread {
public:
    WhetstoneThread();
    virtual ~WhetstoneThread();

    // A thread "WhetstoneThread_<index>" at priority 100 that will run passes passes, or
    // fewer once *stop is true. The flag must outlive the thread.
    thread_id Go(const long& passes, const long& index, const std::atomic<bool>* stop = nullptr);
    thread_id Thread() const { return thread; }

    static int32 DoStaticWhetstone(void* object);

private:
    int32 DoWhetstone();

    int32 passes;
    thread_id thread;
    const std::atomic<bool>* fStop;
};
