#include "engine/WhetstoneThread.h"

#include "engine/Whetstone.h"

#include <cstdio>

WhetstoneThread::WhetstoneThread() : passes(0), thread(0), fStop(nullptr) {}

WhetstoneThread::~WhetstoneThread()
{
    // A thread that was spawned but never resumed must not start later on a dead object.
    if (thread > 0)
        kill_thread(thread);
}

thread_id WhetstoneThread::Go(const long& passesToRun, const long& index,
                              const std::atomic<bool>* stop)
{
    passes = static_cast<int32>(passesToRun);
    fStop = stop;
    char name[B_OS_NAME_LENGTH];
    snprintf(name, sizeof(name), "WhetstoneThread_%d", static_cast<int>(index));
    thread = spawn_thread(DoStaticWhetstone, name, B_REAL_TIME_DISPLAY_PRIORITY, this);
    return thread;
}

int32 WhetstoneThread::DoStaticWhetstone(void* object)
{
    return static_cast<WhetstoneThread*>(object)->DoWhetstone();
}

int32 WhetstoneThread::DoWhetstone()
{
    Whetstone whetstone;
    if (!fStop) {
        whetstone.Run(passes);
        return 0;
    }
    // Run(n) is n passes one after the other: pass by pass it is the same work, with a
    // safe point between the passes.
    for (int32 done = 0; done < passes && !fStop->load(std::memory_order_relaxed); done++)
        whetstone.Run(1);
    return 0;
}
