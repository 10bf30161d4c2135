// The system's release file: arbitrary bytes read for the PRETTY_NAME the about-system
// window shows. A name found is one line, not empty, and no longer than the text it came
// from.
#include "sysinfo/LibSysInfo.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    LibString name("unchanged");
    if (!ParseOsRelease(text, name)) {
        if (strcmp(name, "unchanged") != 0)
            __builtin_trap();
        return 0;
    }
    const size_t length = strlen(name);
    if (length == 0 || length > size || strchr(name, '\n') != nullptr)
        __builtin_trap();
    return 0;
}
