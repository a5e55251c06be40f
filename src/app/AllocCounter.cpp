#include "app/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocs{0};

[[maybe_unused]] void Note() {  // unused where the sanitizer keeps its own new
    if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

namespace pw {

void AllocCounter::Start() {
    g_allocs = 0;
    g_counting = true;
}

long AllocCounter::Stop() {
    g_counting = false;
    return g_allocs.load();
}

long AllocCounter::Count() { return g_allocs.load(); }

}  // namespace pw

#ifndef __SANITIZE_ADDRESS__  // the sanitizer pairs its own new and delete
// Memory comes from malloc / aligned_alloc, as the library's own operator new takes it, so the
// library's operator delete (free) still matches. operator new[] and the nothrow forms call these.
void* operator new(std::size_t n) {
    Note();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t n, std::align_val_t al) {
    Note();
    const auto a = static_cast<std::size_t>(al);
    // aligned_alloc wants a size that is a non-zero multiple of the alignment.
    const std::size_t size = n == 0 ? a : (n + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, size)) return p;
    throw std::bad_alloc();
}

bool pw::AllocCounter::Supported() { return true; }
#else
bool pw::AllocCounter::Supported() { return false; }
#endif
