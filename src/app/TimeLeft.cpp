/*
 * Estimates the rest of a run from the pace of its finished configurations. Start records the
 * time, Status moves on to the next configuration as messages arrive, and Label puts the result of
 * SecondsLeft into words. The caller passes in the time, in microseconds, so nothing here reads a
 * clock.
 */
#include "app/TimeLeft.h"

#include <cstdio>
#include <cstring>

TimeLeft::TimeLeft() : fRunStart(0), fConfigurationStart(0), fCurrent(0), fCount(0) {}

void TimeLeft::Start(bigtime_t now)
{
    fRunStart = fConfigurationStart = now;
    fCurrent = fCount = 0;
}

void TimeLeft::Status(const char* status, bigtime_t now)
{
    const char* where = status != nullptr ? strstr(status, "(cpu ") : nullptr;
    int current = 0, count = 0;
    if (where == nullptr || sscanf(where, "(cpu %d/%d)", &current, &count) != 2 || count <= 0 ||
        current <= 0 || current > count)
        return;
    // The configurations count down from all processors to one.
    if (fCount == 0) {
        fCount = count;
        fCurrent = current;
    } else if (count == fCount && current < fCurrent) {
        // Further statuses within one configuration leave its start time alone.
        fCurrent = current;
        fConfigurationStart = now;
    }
}

LibString TimeLeft::Label(bigtime_t now) const
{
    LibString text("Status");
    const int32 left = SecondsLeft(now);
    if (left >= 0) {
        text.Concat(" \xe2\x80\x94 about ");
        text.Concat(MinutesAndSeconds(left));
        text.Concat(" left");
    }
    return text;
}

int32 TimeLeft::SecondsLeft(bigtime_t now) const
{
    const int32 done = fCount - fCurrent;
    if (fCount == 0 || done <= 0)
        return -1;
    // If cpu 14/16 begins 20 s into the run, 2 are done at 10 s each; 5 s later 14 * 10 - 5 = 135
    // s are left, shown as 2:15.
    const double perConfiguration = double(fConfigurationStart - fRunStart) / done;
    double left = perConfiguration * fCurrent - double(now - fConfigurationStart);
    if (left < 0)
        left = 0;
    return int32(left / 1000000 + 0.5);
}

LibString MinutesAndSeconds(int32 seconds)
{
    if (seconds < 0)
        seconds = 0;
    LibString text;
    text.Formatted("%d:%2.2d", int(seconds / 60), int(seconds % 60));
    return text;
}
