#include "results/LibTimer.h"

#include "platform/OS.h"

LibTimer::LibTimer() : fStart(0), fStop(0) {}

LibTimer::~LibTimer() {}

void LibTimer::Start()
{
    fStart = system_time();
}

float LibTimer::Stop()
{
    fStop = system_time();
    return static_cast<float>(static_cast<double>(fStop - fStart) / 1000000.0);
}

float LibTimer::Elapsed() const
{
    return static_cast<float>(static_cast<double>(system_time() - fStart) / 1000000.0);
}
