// pulsarion-bench itself has no graphics window: it links no display.
#include "cli/BenchGraphics.h"

bool InstallBenchGraphics(Benchmark&)
{
    return false;
}

void MarkBenchScreen(Results&) {}
