// pulsarion-bench-graphics: the command line's run with the graphics window.
#include "cli/BenchGraphics.h"
#include "graphics/GraphicsWin.h"

bool InstallBenchGraphics(Benchmark& benchmark)
{
    InstallGraphics(benchmark);
    return true;
}

void MarkBenchScreen(Results& results)
{
    MarkHeadlessScreen(results);
}
