// Sets TZ for one test and puts the previous value back, so that local-time results do
// not depend on the machine's zone. POSIX zone strings ("<+0530>-5:30") need no tzdata.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        const char* previous = getenv("TZ");
        fHadZone = previous != nullptr;
        if (fHadZone)
            fPrevious = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (fHadZone)
            setenv("TZ", fPrevious.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool fHadZone;
    std::string fPrevious;
};
