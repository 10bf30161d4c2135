// Where the linker happens to put a tight loop moves its rate by up to a sixth, from one
// build to the next with no change to the loop (its branches and heads fall differently
// across 64-byte lines). One placement would tell of that build's luck, not of what a
// plain program runs at, so the plain loops are built at eight placements, each copy eight
// bytes further into its cache line than the one before, and the work is shared out among
// them: their time together gives the rate of a placement taken at random.
#pragma once

#include <type_traits>
#include <utility>

// First in a loop's function (itself on a cache line boundary): padding that runs once a
// call and moves all that follows by shift bytes.
#define PLACEMENT_SHIFT(shift)                                                                     \
    do {                                                                                           \
        if constexpr ((shift) > 0)                                                                 \
            asm volatile(".skip %c0, 0x90" : : "i"(shift));                                        \
    } while (0)

// loop(std::integral_constant<int, shift>, count) for each placement, count shared out so
// that the counts add up to the whole.
template <typename Loop>
void AtEveryPlacement(long count, Loop&& loop)
{
    [&]<int... Shifts>(std::integer_sequence<int, Shifts...>) {
        const long placements = sizeof...(Shifts);
        (loop(std::integral_constant<int, Shifts>{},
              count / placements + (Shifts / 8 < count % placements ? 1 : 0)),
         ...);
    }(std::integer_sequence<int, 0, 8, 16, 24, 32, 40, 48, 56>{});
}
