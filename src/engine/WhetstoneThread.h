// WhetstoneThread: one Whetstone benchmark on a thread of its own. Go() spawns the thread
// without starting it; the caller resumes it inside its timed interval and waits for it.
#pragma once

#include "platform/OS.h"
#include "platform/SupportDefs.h"

class WhetstoneThread {
public:
    WhetstoneThread();
    virtual ~WhetstoneThread();

    // A thread "WhetstoneThread_<index>" at priority 100 that will run passes passes.
    thread_id Go(const long& passes, const long& index);
    thread_id Thread() const { return thread; }

    static int32 DoStaticWhetstone(void* object);

private:
    int32 DoWhetstone();

    int32 passes;
    thread_id thread;
};
