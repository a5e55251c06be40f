#include "ads/BannerLoad.h"

#include <utility>

#include "ads/AdTask.h"

namespace pw {

bool BannerLoad::Join(AdTaskRef task) {
    const bool underWay = InFlight();
    if (task) m_waiting.push_back(std::move(task));
    return underWay;
}

void BannerLoad::Succeed(pw::Advertiser ad) {
    // Taken first: a task's answer may come back with a new request.
    std::vector<AdTaskRef> waiting = std::exchange(m_waiting, {});
    for (const AdTaskRef& t : waiting) t->OnAdCompletedSuccess(ad);
}

void BannerLoad::Fail() {
    std::vector<AdTaskRef> waiting = std::exchange(m_waiting, {});
    for (const AdTaskRef& t : waiting) t->ReqNextAd();
}

}  // namespace pw
