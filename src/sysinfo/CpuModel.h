// CpuModel: which processor this is, from the kernel's processor list (proc/cpuinfo under a
// root folder, "/" for this machine), so that two machines of the same processor count can
// be told apart. x86 reports a model name with family, model and stepping; ARM reports an
// implementer, architecture, variant, part and revision, and a model name only sometimes.
#pragma once

#include <string>

struct CpuModel {
    std::string name;     // "model name" (x86, some ARM), else "Processor"/"Hardware", else ""
    int family = -1;      // x86 "cpu family"; ARM "CPU architecture"
    int model = -1;       // x86 "model"; ARM "CPU part"
    int stepping = -1;    // x86 "stepping"; ARM "CPU revision"
    int implementer = -1; // ARM "CPU implementer"; -1 on x86
    int variant = -1;     // ARM "CPU variant"

    bool Known() const { return !name.empty() || family >= 0 || model >= 0; }
};

// The first processor's entry of a processor list's text.
CpuModel ParseCpuModel(const std::string& cpuinfo);
// Reads root/proc/cpuinfo; an empty model when it cannot be read.
CpuModel ReadCpuModel(const char* root = "/");
// The device line: "AMD EPYC 7B13, family 25 model 1 stepping 1", or for ARM
// "ARM, implementer 0x41 architecture 8 variant 0x3 part 0xd0c revision 1" (the model name
// in place of "ARM" where there is one); "" when unknown.
std::string CpuModelText(const CpuModel& model);
