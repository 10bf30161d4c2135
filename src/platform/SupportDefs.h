// Basic types and error codes shared by the kits and the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

// The same width as thread_id and team_id, so a function returning an id can return a negative
// error code through it unchanged.
typedef int32 status_t;
typedef int64 bigtime_t;
typedef uint32 type_code;
typedef int32 thread_id;
typedef int32 team_id;

// Error codes. B_OK is 0; every error is negative, as callers test with "< B_OK".
enum : status_t {
    B_OK = 0,
    B_NO_ERROR = 0,
    // The lowest int32. Codes count upwards from here, so adding the group offsets below cannot
    // overflow and the results stay far under zero.
    B_GENERAL_ERROR_BASE = INT32_MIN,
    B_NO_MEMORY = B_GENERAL_ERROR_BASE,
    // Entries without a value take the previous one plus 1, so inserting a code in the middle
    // renumbers the rest of its run.
    B_IO_ERROR,
    B_PERMISSION_DENIED,
    B_BAD_INDEX,
    B_BAD_TYPE,
    B_BAD_VALUE,
    B_MISMATCHED_VALUES,
    B_NAME_NOT_FOUND,
    B_NAME_IN_USE,
    B_TIMED_OUT,
    B_INTERRUPTED,
    B_WOULD_BLOCK,
    B_CANCELED,
    B_NO_INIT,
    B_BUSY,
    B_NOT_ALLOWED,
    B_BAD_DATA,
    // Set apart from the run above. An entry added right after it without a value of its own would
    // become 0, the same as B_OK.
    B_ERROR = -1,

    B_OS_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x1000,
    B_BAD_SEM_ID = B_OS_ERROR_BASE,
    B_NO_MORE_SEMS,
    // Lies 0x1100 above the general base, leaving room for 0x100 codes in the semaphore group
    // before the two would meet.
    B_BAD_THREAD_ID = B_OS_ERROR_BASE + 0x100,
    B_NO_MORE_THREADS,
    B_BAD_THREAD_STATE,
    B_BAD_TEAM_ID,
    B_NO_MORE_TEAMS,
    B_BAD_PORT_ID = B_OS_ERROR_BASE + 0x200,
    B_NO_MORE_PORTS,

    B_APP_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x3000,
    B_BAD_REPLY = B_APP_ERROR_BASE,
    B_DUPLICATE_REPLY,
    B_MESSAGE_TO_SELF,
    B_BAD_HANDLER,
    B_ALREADY_RUNNING,
    B_LAUNCH_FAILED,
    B_AMBIGUOUS_APP_LAUNCH,
    B_UNKNOWN_MIME_TYPE,
    B_BAD_SCRIPT_SYNTAX,
    B_LAUNCH_FAILED_NO_RESOLVE_LINK,
    B_LAUNCH_FAILED_EXECUTABLE,
    B_LAUNCH_FAILED_APP_NOT_FOUND,
    B_LAUNCH_FAILED_APP_IN_TRASH,
    B_LAUNCH_FAILED_NO_PREFERRED_APP,
    B_LAUNCH_FAILED_FILES_APP_NOT_FOUND,

    B_STORAGE_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x6000,
    B_FILE_ERROR = B_STORAGE_ERROR_BASE,
    B_FILE_NOT_FOUND,
    B_FILE_EXISTS,
    B_ENTRY_NOT_FOUND,
    B_NAME_TOO_LONG,
    B_NOT_A_DIRECTORY,
    B_DIRECTORY_NOT_EMPTY,
    B_DEVICE_FULL,
    B_READ_ONLY_DEVICE,
    B_IS_A_DIRECTORY,
    B_NO_MORE_FDS,
    B_CROSS_DEVICE_LINK,
    B_LINK_LIMIT,
    B_BUSTED_PIPE,
    B_UNSUPPORTED,
    B_PARTITION_TOO_SMALL,
};

// The largest int64: adding a positive time to it overflows, so test for it before computing a
// deadline.
const bigtime_t B_INFINITE_TIMEOUT = INT64_MAX;

#ifndef B_MAX
// The chosen argument is evaluated twice: with i at 5, B_MAX(i++, 3) gives 6 and leaves i at 7.
// Pass expressions without side effects.
#define B_MAX(a, b) ((a) > (b) ? (a) : (b))
#define B_MIN(a, b) ((a) < (b) ? (a) : (b))
#endif

// An invariant check that stays on in release builds: the kits rely on it.
#define PULSARION_ASSERT(cond)                                                                     \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::pulsarion_assert_failed(#cond, __FILE__, __LINE__);                                  \
    } while (0)

// Must not return: code after a PULSARION_ASSERT may rely on its condition being true.
[[noreturn]] void pulsarion_assert_failed(const char* expr, const char* file, int line);
