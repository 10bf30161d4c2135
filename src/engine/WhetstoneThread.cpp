#include "engine/WhetstoneThread.h"

#include "engine/Whetstone.h"

#include <cstdio>

WhetstoneThread::WhetstoneThread() : passes(0), thread(0) {}

WhetstoneThread::~WhetstoneThread()
{
    // A thread that was spawned but never resumed must not start later on a dead object.
    if (thread > 0)
        kill_thread(thread);
}

thread_id WhetstoneThread::Go(const long& passesToRun, const long& index)
{
    passes = static_cast<int32>(passesToRun);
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
    whetstone.Run(passes);
    return 0;
}
