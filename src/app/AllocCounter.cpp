#include "app/AllocCounter.h"

#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <execinfo.h>  // the web has no backtrace(): the trap names the allocation only
#endif

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

// Address and thread sanitizers bring their own operator new. GCC says so with macros, clang (before
// 16) only through __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PACKWISE_SANITIZER_NEW 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PACKWISE_SANITIZER_NEW 1
#endif
#endif

namespace {

// Process-wide like the operator new they count: a figure of the whole process, kept by no engine.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocs{0};
std::atomic<long> g_mallocs{0};
// Counted allocations [g_trapFirst, g_trapLast] print a backtrace (0: none).
long g_trapFirst = 0, g_trapLast = 0;

void Trap(long n) {
    thread_local bool inTrap = false;  // backtrace() may allocate the first time it runs
    if (inTrap) return;
    inTrap = true;
    char head[64];
    const int len = std::snprintf(head, sizeof head, "alloc trap: allocation %ld\n", n);
    if (write(STDERR_FILENO, head, static_cast<size_t>(len)) < 0) {
    }
#ifndef __EMSCRIPTEN__
    void* frames[32];
    backtrace_symbols_fd(frames, backtrace(frames, 32), STDERR_FILENO);
#endif
    inTrap = false;
}

[[maybe_unused]] void Note() {  // unused where the sanitizer keeps its own new
    if (!g_counting.load(std::memory_order_relaxed)) return;
    const long n = g_allocs.fetch_add(1, std::memory_order_relaxed) + 1;
    if (g_trapFirst && n >= g_trapFirst && n <= g_trapLast) Trap(n);
}

[[maybe_unused]] void NoteMalloc() {
    if (g_counting.load(std::memory_order_relaxed)) g_mallocs.fetch_add(1, std::memory_order_relaxed);
}

void ReadTrap() {
    static const bool once = [] {
        if (const char* v = std::getenv("PACKWISE_ALLOC_TRAP")) {
            char* end = nullptr;
            g_trapFirst = std::strtol(v, &end, 10);
            g_trapLast = *end == '-' ? std::strtol(end + 1, nullptr, 10) : g_trapFirst;
            if (g_trapFirst <= 0 || g_trapLast < g_trapFirst) {
                g_trapFirst = g_trapLast = 0;
                std::fprintf(stderr,
                             "alloc trap: PACKWISE_ALLOC_TRAP='%s' is not N or N-M (N >= 1): ignored\n", v);
            }
        }
        return true;
    }();
    (void)once;
}

}  // namespace

namespace pw {

void AllocCounter::Start() {
    ReadTrap();
    g_allocs = 0;
    g_mallocs = 0;
    g_counting = true;
}

long AllocCounter::Stop() {
    g_counting = false;
    return g_allocs.load();
}

long AllocCounter::Count() { return g_allocs.load(); }

long AllocCounter::MallocCount() { return g_mallocs.load(); }

}  // namespace pw

#ifndef PACKWISE_SANITIZER_NEW  // the sanitizer pairs its own new and delete

#ifdef __GLIBC__
// The C heap, counted and handed on to glibc's allocator under its own names: a definition in the
// program comes before the C library's for every library loaded (the GL driver's too). Memory
// still comes from and goes back to the one allocator, so free, malloc_usable_size and the rest
// stay glibc's. Nothing here may allocate.
extern "C" {
void* __libc_malloc(std::size_t n);                       // NOLINT(bugprone-reserved-identifier)
void* __libc_calloc(std::size_t count, std::size_t n);    // NOLINT(bugprone-reserved-identifier)
void* __libc_realloc(void* p, std::size_t n);             // NOLINT(bugprone-reserved-identifier)
void* __libc_memalign(std::size_t align, std::size_t n);  // NOLINT(bugprone-reserved-identifier)

void* malloc(std::size_t n) noexcept {
    NoteMalloc();
    return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) noexcept {
    NoteMalloc();
    return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) noexcept {
    NoteMalloc();
    return __libc_realloc(p, n);
}
void* memalign(std::size_t align, std::size_t n) noexcept {
    NoteMalloc();
    return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) noexcept {
    NoteMalloc();
    return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) noexcept {
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    NoteMalloc();
    void* p = __libc_memalign(align, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {
// The C++ heap's own count is Note(): its memory is taken past the C heap's count.
void* RawMalloc(std::size_t n) { return __libc_malloc(n); }
void* RawAligned(std::size_t a, std::size_t n) { return __libc_memalign(a, n); }
}  // namespace
bool pw::AllocCounter::MallocSupported() { return true; }
#else
namespace {
void* RawMalloc(std::size_t n) { return std::malloc(n); }
void* RawAligned(std::size_t a, std::size_t n) { return std::aligned_alloc(a, n); }
}  // namespace
bool pw::AllocCounter::MallocSupported() { return false; }
#endif

// Memory comes from the C heap, as the library's own operator new takes it, so the library's
// operator delete (free) still matches. operator new[] and the nothrow forms call these.
void* operator new(std::size_t n) {
    Note();
    if (void* p = RawMalloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t n, std::align_val_t al) {
    Note();
    const auto a = static_cast<std::size_t>(al);
    // aligned_alloc wants a size that is a non-zero multiple of the alignment.
    const std::size_t size = n == 0 ? a : (n + a - 1) / a * a;
    if (void* p = RawAligned(a, size)) return p;
    throw std::bad_alloc();
}

bool pw::AllocCounter::Supported() { return true; }
#else
bool pw::AllocCounter::Supported() { return false; }
bool pw::AllocCounter::MallocSupported() { return false; }
#endif
