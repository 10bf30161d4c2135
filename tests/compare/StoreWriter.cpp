// compare_store_writer: a comparison window on the headless display that loads one
// results file over and over, each load rewriting the comparison store, until it is
// killed. "ready" on standard output once the window is up; the store test kills it at
// random moments and looks at what it left.
//
//   compare_store_writer RESULTS-FILE [LOADS]
#include "compare/CompareWin.h"

#include <cstdio>
#include <cstdlib>

namespace {

class SilentCompareWin : public CompareWin {
public:
    SilentCompareWin() : CompareWin(nullptr, false) {}

protected:
    void Tell(const char* text) override { fprintf(stderr, "%s\n", text); }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    setenv("PULSARION_DISPLAY", "headless", 1);
    const long loads = argc > 2 ? atol(argv[2]) : -1;
    SilentCompareWin* window = new SilentCompareWin();
    window->Run();
    printf("ready\n");
    fflush(stdout);
    for (long i = 0; loads < 0 || i < loads; i++) {
        if (window->LoadResults(argv[1]) <= 0)
            return 1;
    }
    if (window->Lock())
        window->Quit();
    return 0;
}
