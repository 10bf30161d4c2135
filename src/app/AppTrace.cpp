/*
 * Prints trace lines to standard output if the environment asked for them at the first call.
 */
#include "app/AppTrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

bool AppTraceOn()
{
    static const bool on = [] {
        const char* value = getenv("PULSARION_APP_TRACE");
        return value != nullptr && strcmp(value, "1") == 0;
    }();
    return on;
}

void AppTrace(const char* format, ...)
{
    if (!AppTraceOn())
        return;
    static std::mutex lock;
    // Text, newline and flush share one lock, so lines from different threads do not mix.
    std::lock_guard guard(lock);
    va_list args;
    va_start(args, format);
    vfprintf(stdout, format, args);
    va_end(args);
    fputc('\n', stdout);
    fflush(stdout);
}
