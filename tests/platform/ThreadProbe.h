// Helpers for the thread tests: waiting for a condition without a timed assertion, and
// reading what the system says of a thread.
#pragma once

#include "platform/OS.h"
#include "platform/TaskStat.h"

#include <sched.h>

// Polls until the condition holds; false if it never did within a generous bound, so that
// a fault fails the test instead of hanging the suite.
template <typename Condition>
bool Eventually(Condition condition)
{
    for (int i = 0; i < 20000; i++) {
        if (condition())
            return true;
        if (i < 100)
            sched_yield();
        else
            snooze(500);
    }
    return condition();
}

// The system id of a thread the kits know, through the team walk (its cookie is that id).
inline pid_t SystemIdOf(thread_id thread)
{
    int32 cookie = 0;
    thread_info info;
    while (get_next_thread_info(B_CURRENT_TEAM, &cookie, &info) == B_OK) {
        if (info.thread == thread)
            return pid_t(cookie);
    }
    return 0;
}

// The system's state letter of a thread of this process, or 0 when it has gone.
inline char TaskState(pid_t tid)
{
    TaskStat stat;
    return ReadTaskStat(tid, &stat) ? stat.state : 0;
}
