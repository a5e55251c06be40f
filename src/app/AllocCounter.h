#pragma once
// Counts heap allocations of the program it is linked into (the game's window figures and the
// benchmarks). AllocCounter.cpp replaces the global operator new (plain and aligned; the array and
// nothrow forms go through them), so every C++ allocation made while counting is on is seen, wherever
// it comes from. With glibc it also puts itself in front of the C heap (malloc, calloc, realloc and
// the aligned forms, handed on to glibc's own allocator), which the C libraries below allocate from:
// the GL driver, SDL, FreeType; those are counted apart (MallocCount). Under Address or
// ThreadSanitizer the sanitizer keeps its own allocator and nothing is counted (Supported() is false).
//
// Finding an allocation: with PACKWISE_ALLOC_TRAP=N (or N-M) in the environment, the Nth (to Mth)
// allocation counted since Start() prints a backtrace to stderr (addresses resolve with addr2line -e
// on the binary). Read once, at the first Start().
namespace pw {

class AllocCounter {
public:
    /// Zeroes the count and starts counting.
    static void Start();
    /// Stops counting; returns the allocations counted since Start().
    static long Stop();
    /// Allocations counted so far.
    static long Count();
    /// C heap allocations (not through operator new: the GL driver, SDL, the C libraries) counted
    /// since Start(), on every thread; still readable after Stop().
    static long MallocCount();
    /// False when the counting operator new is not installed (sanitizer builds).
    static bool Supported();
    /// False where the C heap is not counted (not glibc, or a sanitizer build).
    static bool MallocSupported();
};

}  // namespace pw
