// LibTimer: a stopwatch on the microsecond system clock that answers in seconds. The
// readings stay 64-bit microseconds; only the answer is single precision.
#pragma once

#include "platform/SupportDefs.h"

class LibTimer {
public:
    // A microsecond clock; system_time by default.
    typedef bigtime_t (*clock_func)();

    LibTimer();
    virtual ~LibTimer();

    void Start();
    // Seconds from Start to now; the reading is kept as the stop time.
    float Stop();
    // Seconds from Start to now, leaving the stop time alone.
    float Elapsed() const;

    // The clock readings of the last Start and Stop, in microseconds.
    bigtime_t StartTime() const { return fStart; }
    bigtime_t StopTime() const { return fStop; }

    // The clock the stopwatch reads; null restores system_time. Tests inject one.
    void SetClock(clock_func clock);
    bigtime_t Now() const { return fClock(); }

private:
    clock_func fClock;
    bigtime_t fStart;
    bigtime_t fStop;
};
