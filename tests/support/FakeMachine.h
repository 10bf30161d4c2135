// One hand-built machine for every test that needs a snapshot, so that no test depends on
// the machine it runs on: "AT Clone (N-Intel Pentium@200/67MHz) 64MB RAM", revision 3,
// kernel built "Nov  5 2024, 12:00:00". Without a screen unless a test asks for one.
#pragma once

#include "kits/support/Rect.h"
#include "platform/OS.h"
#include "sysinfo/LibSysInfo.h"

#include <cstring>

namespace fake {

// The colour-space code of a 32-bit screen ("32 bit color").
inline constexpr int32 kColorSpace32 = 0x0008;
// A 1024 x 768 frame.
inline const BRect kScreenFrame(0, 0, 1023, 767);

// What the machine reports; a test changes the fields it is about.
inline system_info MachineInfo(int32 cpus = 2)
{
    system_info info;
    memset(&info, 0, sizeof(info));
    info.cpu_count = cpus;
    info.cpu_type = 0x1051;
    info.cpu_revision = 3;
    info.cpu_clock_speed = 200000000;
    info.bus_clock_speed = 66666666;
    info.platform_type = 2;
    info.max_pages = 16384;
    strcpy(info.kernel_build_date, "Nov  5 2024");
    strcpy(info.kernel_build_time, "12:00:00");
    return info;
}

// The machine as the command line sees it: no screen.
inline LibSysInfo Machine(int32 cpus = 2)
{
    return LibSysInfo(MachineInfo(cpus));
}

// The machine as the desktop sees it, on a 1024 x 768, 32-bit screen.
inline LibSysInfo MachineWithScreen(int32 cpus = 2)
{
    return LibSysInfo(MachineInfo(cpus), kColorSpace32, kScreenFrame);
}

} // namespace fake
