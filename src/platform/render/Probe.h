/*
 * Times stages of the program when PW_PROBE is set and prints each used slot's average to stderr
 * at normal exit. Each mark(i), with i in 0..7, charges slot i with the time since the last start
 * or mark.
 */
#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <epoxy/gl.h>
namespace pw::probe {
struct P {
    bool on = std::getenv("PW_PROBE") != nullptr;
    double acc[8] = {};
    long n[8] = {};
    std::chrono::steady_clock::time_point t = std::chrono::steady_clock::now();
    void mark(int i) {
        if (!on) return;
        /* Waits for queued GL work, so its time lands in this slot. */
        glFinish();
        auto now = std::chrono::steady_clock::now();
        acc[i] += std::chrono::duration<double, std::milli>(now - t).count();
        n[i]++;
        t = now;
    }
    void start() { if (on) { glFinish(); t = std::chrono::steady_clock::now(); } }
    ~P() {
        if (!on) return;
        const char* names[8] = {"3d", "filter", "stretch", "ui", "swap", "game", "x", "y"};
        for (int i = 0; i < 8; ++i)
            if (n[i]) std::fprintf(stderr, "probe %-8s %7.2f ms (%ld)\n", names[i], acc[i] / n[i], n[i]);
    }
};
inline P& get() { static P p; return p; }
}
