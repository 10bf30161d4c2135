// The sieve of the engine's test over 8190 flags: every flag set, then for each set flag a
// walk that writes nothing and the flag cleared after a walk that ran. A fixed number of
// passes, shared out among the loop's placements (PlainPlacement.h).
#include "PlainAlgorithms.h"
#include "PlainPlacement.h"

#include <cstdio>
#include <cstring>

#define SIZE 8190

static char flags[SIZE + 1];

template <int Shift>
__attribute__((noinline, aligned(64))) static void Sieve(long passes)
{
    PLACEMENT_SHIFT(Shift);
    for (long iter = 0; iter < passes; iter++) {
        memset(flags, 1, SIZE);
        for (int i = 0; i < SIZE; i++) {
            if (flags[i]) {
                int prime = i + i + 3;
                int k = i + prime;
                if (k <= SIZE) {
                    // The walk's end is never used: without this empty statement, which
                    // tells the compiler k may have changed, it would compute the end.
                    while (k <= SIZE) {
                        k += prime;
                        asm volatile("" : "+r"(k));
                    }
                    flags[i] = 0;
                }
            }
        }
    }
}

double PlainSieve(int32 passes)
{
    const double seconds = AtEveryPlacement(
        passes, [](auto shift, long share) { Sieve<decltype(shift)::value>(share); });
    fprintf(stderr, "sieve flag 2730 %d\n", flags[2730]);
    return seconds;
}
