// Copying and comparing a 45-character sentence, as one would time the C library's strcpy
// and strcmp: the sentence copied and compared over and over between two arrays at fixed
// places, the start of a page and two cache lines on, where the linker cannot move them
// near the end of a page (the library's routines take a slower path there) or one onto
// the other's place in a page (a store there delays the next load of the other). The
// empty statement in each loop tells the compiler that memory may have changed, so that
// no copy or comparison is dropped or taken out of the loop; it emits no instruction.
// Each loop is timed at every placement (PlainPlacement.h).
#include "PlainAlgorithms.h"
#include "PlainPlacement.h"

#include <cstring>

static const char SENTENCE[] = "Pulsarion tests system resources of the BeOS.";

alignas(4096) static char page[4096];
static char* const source = page;
static char* const destination = page + 128;
static volatile int result;

template <int Shift>
__attribute__((noinline, aligned(64))) static void Copy(long copies)
{
    PLACEMENT_SHIFT(Shift);
    for (long i = 0; i < copies; i++) {
        strcpy(destination, source);
        asm volatile("" : : : "memory");
    }
}

template <int Shift>
__attribute__((noinline, aligned(64))) static int Compare(long comparisons)
{
    PLACEMENT_SHIFT(Shift);
    int last = 0;
    for (long i = 0; i < comparisons; i++) {
        last = strcmp(destination, source);
        asm volatile("" : "+r"(last) : : "memory");
    }
    return last;
}

double PlainStringsCopy(long copies)
{
    strcpy(source, SENTENCE);
    return AtEveryPlacement(copies,
                            [](auto shift, long share) { Copy<decltype(shift)::value>(share); });
}

double PlainStringsCompare(long comparisons)
{
    strcpy(source, SENTENCE);
    strcpy(destination, SENTENCE);
    return AtEveryPlacement(comparisons, [](auto shift, long share) {
        result = Compare<decltype(shift)::value>(share);
    });
}

long PlainSentenceLength()
{
    return long(strlen(SENTENCE));
}
