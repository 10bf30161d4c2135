// Barriers that keep the timed loops honest. An optimising compiler may fold, hoist or
// drop work whose result is not used or whose inputs repeat; the tests time that work, so
// they pass their values through these. None of them emits an instruction: they only tell
// the compiler what it may no longer assume.
#pragma once

#include <type_traits>

// A procedure of a benchmark that must stay a real call, compiled as if it stood in a file
// of its own: not inlined, not cloned or specialised for its callers.
#if defined(__clang__)
#define BENCHMARK_CALL __attribute__((noinline))
#else
#define BENCHMARK_CALL __attribute__((noipa))
#endif

// The compiler must assume value changed here: computations on it are redone.
template <typename T>
inline void Launder(T& value)
{
    if constexpr (std::is_floating_point_v<T>) {
#if defined(__x86_64__) || defined(__i386__)
        asm volatile("" : "+x"(value));
#elif defined(__aarch64__)
        asm volatile("" : "+w"(value));
#else
        asm volatile("" : "+m"(value));
#endif
    } else {
        asm volatile("" : "+r"(value));
    }
}

template <typename T>
inline T Opaque(T value)
{
    Launder(value);
    return value;
}

// The memory behind pointer is read here, and any memory may have changed: stores into it
// stay, and loads after it are made again.
inline void Escape(const void* pointer)
{
    asm volatile("" : : "r"(pointer) : "memory");
}
