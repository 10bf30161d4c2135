// Where the linker happens to put a tight loop moves its rate by up to a sixth, from one
// build to the next with no change to the loop (its branches and heads fall differently
// across 64-byte lines). One placement would tell of that build's luck, not of what a
// plain program runs at, so the plain loops are built at eight placements, each copy eight
// bytes further into its cache line than the one before, the work is shared out among them
// and each is timed for itself. The median placement's rate stands for what most builds
// get (a mean would let the one or two placements that run a tenth slower speak for all).
#pragma once

#include "platform/OS.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

// First in a loop's function (itself on a cache line boundary): padding of no-operations
// that runs once a call and moves all that follows by shift bytes.
#if defined(__x86_64__) || defined(__i386__)
#define PLACEMENT_PADDING ".skip %c0, 0x90"
#else
#define PLACEMENT_PADDING ".rept %c0 / 4\n\tnop\n\t.endr"
#endif
#define PLACEMENT_SHIFT(shift)                                                                     \
    do {                                                                                           \
        if constexpr ((shift) > 0)                                                                 \
            asm volatile(PLACEMENT_PADDING : : "i"(shift));                                        \
    } while (0)

// loop(std::integral_constant<int, shift>, count) for each placement, count shared out so
// that the counts add up to the whole; the seconds the whole count takes at the median
// placement's rate.
template <typename Loop>
double AtEveryPlacement(long count, Loop&& loop)
{
    std::vector<double> secondsPerItem;
    [&]<int... Shifts>(std::integer_sequence<int, Shifts...>) {
        const long placements = sizeof...(Shifts);
        auto timed = [&](auto shift) {
            const long share = count / placements + (shift / 8 < count % placements ? 1 : 0);
            const bigtime_t begin = system_time();
            loop(shift, share);
            const bigtime_t end = system_time();
            if (share > 0)
                secondsPerItem.push_back((end - begin) / 1e6 / double(share));
        };
        (timed(std::integral_constant<int, Shifts>{}), ...);
    }(std::integer_sequence<int, 0, 8, 16, 24, 32, 40, 48, 56>{});
    if (secondsPerItem.empty())
        return 0;
    std::sort(secondsPerItem.begin(), secondsPerItem.end());
    const size_t n = secondsPerItem.size();
    const double median = n % 2 ? secondsPerItem[n / 2]
                                : (secondsPerItem[n / 2 - 1] + secondsPerItem[n / 2]) / 2;
    return median * double(count);
}
