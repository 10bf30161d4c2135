// The microsecond clock and sleeping.
#include "platform/OS.h"

#include "platform/ThreadRegistry.h"

#include <cerrno>
#include <ctime>

bigtime_t system_time()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return bigtime_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

status_t snooze(bigtime_t microseconds)
{
    if (microseconds <= 0)
        return B_OK;
    // An absolute deadline, so that a signal (a suspension, for one) does not shorten the
    // sleep nor stretch it beyond what the suspension took.
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const bigtime_t kMaxSeconds = INT64_MAX / 2;
    bigtime_t seconds = microseconds / 1000000;
    if (seconds > kMaxSeconds - deadline.tv_sec)
        seconds = kMaxSeconds - deadline.tv_sec;
    deadline.tv_sec += time_t(seconds);
    deadline.tv_nsec += long(microseconds % 1000000) * 1000;
    if (deadline.tv_nsec >= 1000000000) {
        deadline.tv_sec++;
        deadline.tv_nsec -= 1000000000;
    }
    ThreadRegistry::SetSnoozing(true);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
    ThreadRegistry::SetSnoozing(false);
    return B_OK;
}
