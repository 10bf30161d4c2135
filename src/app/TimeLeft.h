// TimeLeft: how long the rest of a run will take, from how long its finished processor
// configurations took. The estimate of the main window comes from a fixed table that a
// modern machine is far from; once a configuration has finished the run itself knows better.
#pragma once

#include "foundation/LibString.h"
#include "platform/SupportDefs.h"

class TimeLeft {
public:
    TimeLeft();

    void Start(bigtime_t now);
    // Takes in the run controller's status ("Testing Strings (cpu 3/16)"): the
    // configuration it names.
    void Status(const char* status, bigtime_t now);
    // "Status", and once a configuration has finished the time left: "Status — about
    // 1:20 left". (The status itself is too wide for the main window with the time beside.)
    LibString Label(bigtime_t now) const;
    // Seconds left, or -1 before the first configuration has finished.
    int32 SecondsLeft(bigtime_t now) const;

private:
    bigtime_t fRunStart;
    bigtime_t fConfigurationStart;
    int32 fCurrent;
    int32 fCount;
};

// "%d:%2.2d" of whole seconds.
LibString MinutesAndSeconds(int32 seconds);
