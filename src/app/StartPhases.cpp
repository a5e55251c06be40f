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
    return "start ms: setup " + ms(setupMs) + " / window+context " + ms(windowMs) + " (context " +
           ms(contextMs) + ")" + " / assets " + ms(assetsMs) + " (waited " + ms(assetsWaitedMs) +
           ") / scenes " + ms(scenesMs) + " / first frame " + ms(firstFrameMs) + " / total " + ms(totalMs);
}

}  // namespace pw
