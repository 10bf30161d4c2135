/*
 * Reports a failed assertion on standard error, then aborts the process.
 */
#include "platform/SupportDefs.h"

#include <cstdio>
#include <cstdlib>

void pulsarion_assert_failed(const char* expr, const char* file, int line)
{
    std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expr, file, line);
    std::abort();
}
