#pragma once
// Counts heap allocations of the program it is linked into (the game's window figures and the
// benchmarks). AllocCounter.cpp replaces the global operator new (plain and aligned; the array and
// nothrow forms go through them), so every C++ allocation made while counting is on is seen, wherever
// it comes from (the C libraries below, GL and SDL, allocate with malloc and are not counted). Under
// Address or ThreadSanitizer the sanitizer keeps its own operator new and nothing is counted
// (Supported() is false).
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
    /// False when the counting operator new is not installed (sanitizer builds).
    static bool Supported();
};

}  // namespace pw
