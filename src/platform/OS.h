// Kernel services: threads, the clock, system information, processors, processes.
// Implemented on Linux with POSIX threads, /proc and /sys.
#pragma once

#include "platform/SupportDefs.h"

#define B_OS_NAME_LENGTH 32
#define B_FILE_NAME_LENGTH 256
#define B_PATH_NAME_LENGTH 1024

// Thread priorities. They map to scheduling niceness where the system allows it;
// a refusal is not an error.
enum {
    B_LOW_PRIORITY = 5,
    B_NORMAL_PRIORITY = 10,
    B_DISPLAY_PRIORITY = 15,
    B_URGENT_DISPLAY_PRIORITY = 20,
    B_REAL_TIME_DISPLAY_PRIORITY = 100,
    B_URGENT_PRIORITY = 110,
    B_REAL_TIME_PRIORITY = 120,
};

enum thread_state {
    B_THREAD_RUNNING = 1,
    B_THREAD_READY,
    B_THREAD_RECEIVING,
    B_THREAD_ASLEEP,
    B_THREAD_SUSPENDED,
    B_THREAD_WAITING,
};

typedef int32 (*thread_func)(void* data);

struct thread_info {
    thread_id thread;
    team_id team;
    char name[B_OS_NAME_LENGTH];
    thread_state state;
    int32 priority;
    bigtime_t user_time;   // microseconds
    bigtime_t kernel_time; // microseconds
};

struct team_info {
    team_id team;
    int32 thread_count;
    char args[64];
};

// Threads. A spawned thread waits at a start gate until resume_thread or
// wait_for_thread lets it go. Ids are positive; errors are negative.
thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data);
status_t resume_thread(thread_id thread);
status_t suspend_thread(thread_id thread);
status_t wait_for_thread(thread_id thread, status_t* exitValue);
status_t kill_thread(thread_id thread);
status_t rename_thread(thread_id thread, const char* name);
status_t set_thread_priority(thread_id thread, int32 priority);
[[noreturn]] void exit_thread(status_t status);
// The id of the thread with that name, or of the calling thread for a null name.
thread_id find_thread(const char* name);
status_t get_thread_info(thread_id thread, thread_info* info);

// Processes ("teams"): a team id is a process id. The cookie starts at 0.
status_t get_team_info(team_id team, team_info* info);
status_t get_next_thread_info(team_id team, int32* cookie, thread_info* info);

// The clock: microseconds from a monotonic source; it never goes back.
bigtime_t system_time();
status_t snooze(bigtime_t microseconds);

// System information.
enum platform_type {
    B_BEBOX_PLATFORM = 0,
    B_MAC_PLATFORM,
    B_AT_CLONE_PLATFORM,
};

struct system_info {
    int32 cpu_count;         // the CPUs this process could use at start
    int32 cpu_type;          // vendor base + family * 16 + model, see SystemInfo.cpp
    int32 cpu_revision;
    int64 cpu_clock_speed;   // hertz
    int64 bus_clock_speed;   // hertz; 0 where the machine does not tell
    int32 platform_type;
    int32 max_pages;         // 4096-byte pages of physical memory
    int32 used_pages;
    bigtime_t boot_time;
    char kernel_name[B_FILE_NAME_LENGTH];
    char kernel_build_date[B_OS_NAME_LENGTH]; // empty when the kernel's version text has none
    char kernel_build_time[B_OS_NAME_LENGTH];
};

status_t get_system_info(system_info* info);

// Processor switching. Processor k is the k-th CPU the process could use at start.
// Off takes it out of the affinity of every thread of the process; threads spawned
// later get the current set. Processor 0 is never switched.
void _kset_cpu_state_(int32 processor, bool enabled);
bool _kget_cpu_state_(int32 processor);
