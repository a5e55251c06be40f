/*
 * Formats the start timings as one line of milliseconds with one decimal, so 41.23 reads 41.2; a
 * negative length marks a phase that was not part of this start and prints as a dash.
 */
#include "app/StartPhases.h"

#include <cstdio>

namespace pw {

std::string StartPhases::Line() const {
    auto ms = [](double v) {
        char b[32];
        if (v < 0)
            std::snprintf(b, sizeof b, "-");
        else
            std::snprintf(b, sizeof b, "%.1f", v);
        return std::string(b);
    };
    return "start ms: window+context " + ms(windowMs) + " (context " + ms(contextMs) +
           ") / alongside: setup " + ms(setupMs) + ", assets " + ms(assetsMs) + ", scenes " + ms(scenesMs) +
           " (waited " + ms(waitedMs) + ") / first frame " + ms(launchMs) +
           " (launch screen) / first game frame " + ms(firstFrameMs) + " / total " + ms(totalMs);
}

}  // namespace pw
