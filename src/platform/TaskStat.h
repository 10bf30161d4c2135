// One line of /proc/PID/task/TID/stat: what the thread and team calls report of a thread
// that the kits do not track themselves. Parsing is pure so that tests feed it odd lines.
#pragma once

#include "platform/OS.h"

#include <sys/types.h>
#include <vector>

struct TaskStat {
    char name[B_OS_NAME_LENGTH] = {}; // the system's name (comm), at most 15 bytes
    char state = '?';                 // R, S, D, T, t, Z, X, I, ...
    int64 userTicks = 0;
    int64 kernelTicks = 0;
    int32 nice = 0;
    uint64 startTime = 0; // in ticks since boot: with the task id, names one thread for good
};

bool ParseTaskStat(const char* line, TaskStat* stat);
// Reads the stat line of a thread of this process; false when it has gone.
bool ReadTaskStat(pid_t tid, TaskStat* stat);
// The kits' state for a task in the given system state; 0 for a task that has ended.
// snoozing says the thread sleeps in snooze().
int32 StateForTask(char state, bool snoozing);
// Clock ticks to microseconds.
bigtime_t TicksToMicroseconds(int64 ticks);
// The system ids of the threads of this process, ascending.
std::vector<pid_t> ListProcessThreads();
