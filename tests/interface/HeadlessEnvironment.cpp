// The suite runs on the headless backend whatever the machine has: this runs before
// main, before anything can start the display server.
#include <cstdlib>

namespace {

const bool kHeadless = [] {
    setenv("PULSARION_DISPLAY", "headless", 1);
    return true;
}();

} // namespace
