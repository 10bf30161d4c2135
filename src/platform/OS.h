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
    char args[64]; // the command line, its arguments joined by blanks, cut to fit
};

// Threads. Ids are positive and never reused while the process lives; errors are
// negative, and a wrong or finished thread's id gives B_BAD_THREAD_ID. Threads the kits did
// not spawn (main, library threads) get an id when first asked about (find_thread(NULL),
// get_next_thread_info).
//
// A spawned thread waits at a start gate, reported as B_THREAD_SUSPENDED, until
// resume_thread or wait_for_thread lets it go. It starts with the processors that are
// switched on at that moment, and at the niceness its priority maps to.
thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data);
// Opens the start gate, or wakes a suspended thread. B_BAD_THREAD_STATE for a thread that
// is neither.
status_t resume_thread(thread_id thread);
// Stops a thread of this process where it is, until resume_thread: a signal handler parks
// it, and the call returns once it is parked (for a thread the kits have not seen run, once
// the signal is sent). Suspension is not counted: one resume undoes any number of suspends.
// A thread parked while it holds a lock (malloc's included) holds it until resumed, as on
// any system that suspends threads from outside. Uses the signals SIGRTMIN+6 and SIGRTMIN+7.
status_t suspend_thread(thread_id thread);
// Starts the thread if it is still at its gate, waits for its end and stores its exit
// value (when exitValue is not NULL). Every waiter gets the value; once a wait has
// returned, the id is gone. A thread that ended unwaited keeps its value for a later
// wait (the most recent 1024 such threads are kept). B_NOT_ALLOWED for the calling
// thread itself and for threads the kits did not see start.
status_t wait_for_thread(thread_id thread, status_t* exitValue);
// A POSIX thread cannot be stopped safely in the middle of C++ code, so this drops a
// thread that has not started yet (it never runs; its id is gone) and refuses a running
// one with B_NOT_ALLOWED: objects that must be stoppable stop cooperatively.
status_t kill_thread(thread_id thread);
// The kits keep up to B_OS_NAME_LENGTH - 1 bytes; the system sees the first 15.
status_t rename_thread(thread_id thread, const char* name);
// Returns the previous priority. The niceness follows nice_for_priority(); a refusal by the
// system (raising without the right) is not an error. Real-time scheduling is never used:
// a busy real-time thread can lock the machine.
status_t set_thread_priority(thread_id thread, int32 priority);
int32 nice_for_priority(int32 priority);
// Ends the calling thread with that exit value; its stack unwinds (destructors run), so
// do not call it from a noexcept function.
[[noreturn]] void exit_thread(status_t status);
// The id of a thread of this process with that name, B_NAME_NOT_FOUND if none, or the id of
// the calling thread for a null name.
thread_id find_thread(const char* name);
// Name, state, priority, and user and kernel time. The state is B_THREAD_SUSPENDED at the
// gate or when suspended, B_THREAD_ASLEEP in snooze, B_THREAD_RUNNING when the system
// runs it or may run it, B_THREAD_WAITING when it is blocked otherwise. The kits have no
// receive_data, so B_THREAD_RECEIVING is never reported, nor is B_THREAD_READY: Linux
// does not tell a thread waiting for a processor from a running one.
status_t get_thread_info(thread_id thread, thread_info* info);

// Processes ("teams"): a team id is a process id; B_CURRENT_TEAM is the calling one. Only
// the calling process can be asked (its own /proc/self); other teams give B_BAD_TEAM_ID.
#define B_CURRENT_TEAM 0
status_t get_team_info(team_id team, team_info* info);
// Walks the threads of the process in the order of their system ids; the cookie starts at
// 0. B_BAD_VALUE after the last one.
status_t get_next_thread_info(team_id team, int32* cookie, thread_info* info);

// The clock: microseconds from a monotonic source; it never goes back.
bigtime_t system_time();
status_t snooze(bigtime_t microseconds);

// System information.
enum platform_type {
    B_UNKNOWN_PLATFORM = -1, // a machine the platform names do not cover (ARM, RISC-V, ...)
    B_BEBOX_PLATFORM = 0,
    B_MAC_PLATFORM,      // PowerPC machines
    B_AT_CLONE_PLATFORM, // x86 PCs
};

struct system_info {
    int32 cpu_count;       // the CPUs this process could use at start
    int32 cpu_type;        // see below
    int32 cpu_revision;    // x86: the stepping; ARM: the CPU revision; else 0
    int64 cpu_clock_speed; // hertz
    int64 bus_clock_speed; // hertz; 0 where the machine does not tell
    int32 platform_type;
    int32 max_pages; // 4096-byte pages of physical memory
    int32 used_pages;
    bigtime_t boot_time;
    char kernel_name[B_FILE_NAME_LENGTH];
    char kernel_build_date[B_OS_NAME_LENGTH]; // empty when the kernel's version text has none
    char kernel_build_time[B_OS_NAME_LENGTH];
};

// cpu_type for x86: the vendor's base (0x1000 Intel, 0x1100 AMD, 0x1200 Cyrix, 0x1300 IDT,
// 0x1400 Rise) plus family * 16 plus model, when both are below 16 and the code names a
// known processor; the base alone otherwise; 0x000F for another vendor. Other machines take
// their own code (0x0016 Arm, 0x0012 Alpha, ...), or 0. The clock comes from cpufreq's
// maximum, else from /proc/cpuinfo; the kernel build date and time from its version text
// (a date reads "Nov  5 2024", a time "12:00:00"; each empty when the text has none).
status_t get_system_info(system_info* info);

// The display text of a processor-type code, or NULL for a code without one.
const char* cpu_type_name(int32 code);

// Processor switching. Processor k is the k-th CPU the process could use at start.
// Off takes it out of the affinity of every thread of the process; threads spawned
// later get the current set. Processor 0 is never switched and always reads on; numbers
// outside 0 to cpu_count - 1 are ignored and read off. Nothing outlives the process.
void _kset_cpu_state_(int32 processor, bool enabled);
bool _kget_cpu_state_(int32 processor);
