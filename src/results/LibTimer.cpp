/*
 * Subtracts raw readings of a replaceable clock and converts only the difference to seconds.
 */
#include "results/LibTimer.h"

#include "platform/OS.h"

LibTimer::LibTimer() : fClock(system_time), fStart(0), fStop(0) {}

void LibTimer::SetClock(clock_func clock)
{
    fClock = clock ? clock : system_time;
}

LibTimer::~LibTimer() {}

void LibTimer::Start()
{
    fStart = fClock();
}

float LibTimer::Stop()
{
    fStop = fClock();
    // The division is done in double, so rounding to float comes last: 1500000 gives 1.5.
    return static_cast<float>(static_cast<double>(fStop - fStart) / 1000000.0);
}

float LibTimer::Elapsed() const
{
    return static_cast<float>(static_cast<double>(fClock() - fStart) / 1000000.0);
}
