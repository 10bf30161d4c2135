// The kernel's build date and time, read from its version text (uname -v). Pure, so that
// tests feed it the texts of other distributions.
#pragma once

#include "platform/OS.h"

struct KernelBuild {
    char date[B_OS_NAME_LENGTH] = {}; // "Nov  5 2024", as a compiler writes its build date
    char time[B_OS_NAME_LENGTH] = {}; // "12:00:00"
};

// "#1 SMP Tue Nov 5 12:00:00 UTC 2024" has both; "#1 SMP PREEMPT_DYNAMIC Debian 6.1.115-1
// (2024-11-01)" a date only; a text without them leaves both empty.
KernelBuild ParseKernelVersion(const char* version);
