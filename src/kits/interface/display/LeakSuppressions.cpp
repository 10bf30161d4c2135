/*
 * Gives LeakSanitizer its list of libraries to ignore in address-sanitizer builds; in other builds
 * only the empty function remains.
 */
#include "kits/interface/display/LeakSuppressions.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libX11.so\n"
           "leak:libXi.so\n"
           "leak:libxcb.so\n"
           "leak:libdbus-1.so\n"
           "leak:libSDL2-2.0.so\n";
}
#endif

namespace display {

void KeepLeakSuppressions() {}

} // namespace display
