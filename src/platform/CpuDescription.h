// What /proc/cpuinfo says about the processor, turned into the system's codes. Pure: the
// system information feeds it the machine's own texts, the tests feed it samples.
#pragma once

#include "platform/SupportDefs.h"

#include <string>

struct CpuDescription {
    int32 type = 0;     // the cpu_type code, 0 when the machine has none
    int32 revision = 0; // x86: the stepping; ARM: the CPU revision
    int64 clockHz = 0;  // "cpu MHz" (x86) or "clock" (PowerPC); 0 when not given
};

// machine is uname's machine field ("x86_64", "aarch64", ...); when it is empty or unknown
// the architecture is told from the text itself. processor picks the block whose
// "processor" line has that number, else the first block.
CpuDescription DescribeCpu(const char* machine, const char* cpuinfo, int32 processor);
// A cpufreq frequency file's text, kilohertz ("3500000\n"), in hertz; 0 for anything else.
int64 ParseCpufreqHz(const std::string& text);
// A device-tree clock property: a big-endian cell of 4 or 8 bytes, in hertz; 0 for anything
// else and for values above INT64_MAX.
int64 ParseDeviceTreeClock(const std::string& cell);
