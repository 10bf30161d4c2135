// The thread calls of OS.h, served by the registry.
#include "platform/OS.h"

#include "platform/ThreadRegistry.h"

thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data)
{
    return ThreadRegistry::Shared().Spawn(func, name, priority, data);
}

status_t resume_thread(thread_id thread)
{
    return ThreadRegistry::Shared().Resume(thread);
}

status_t suspend_thread(thread_id thread)
{
    return ThreadRegistry::Shared().Suspend(thread);
}

status_t wait_for_thread(thread_id thread, status_t* exitValue)
{
    return ThreadRegistry::Shared().Wait(thread, exitValue);
}

status_t kill_thread(thread_id thread)
{
    return ThreadRegistry::Shared().Kill(thread);
}

status_t rename_thread(thread_id thread, const char* name)
{
    return ThreadRegistry::Shared().Rename(thread, name);
}

status_t set_thread_priority(thread_id thread, int32 priority)
{
    return ThreadRegistry::Shared().SetPriority(thread, priority);
}

void exit_thread(status_t status)
{
    ThreadRegistry::Exit(status);
}

thread_id find_thread(const char* name)
{
    return ThreadRegistry::Shared().Find(name);
}

status_t get_thread_info(thread_id thread, thread_info* info)
{
    return ThreadRegistry::Shared().GetInfo(thread, info);
}

int32 nice_for_priority(int32 priority)
{
    // Normal (10) is nice 0; each step up to urgent display (20) is one nice step; the
    // real-time priorities share the top of the range, since the kits never use real-time
    // scheduling.
    if (priority <= 0)
        return 19;
    if (priority <= B_URGENT_DISPLAY_PRIORITY)
        return B_NORMAL_PRIORITY - priority;
    if (priority < B_REAL_TIME_DISPLAY_PRIORITY)
        return -10;
    if (priority < B_REAL_TIME_PRIORITY)
        return -15;
    return -20;
}
