#pragma once
// A scriptable ad-network adapter for tests: each format fails at once, serves, or hangs (shows and
// never reports the end), as the test says. It records every call it gets ("ShowInterstitial 0",
// "ShowRewardedVideo Coin 1") and keeps the task it is serving, so a test can report on it later.
#include <algorithm>
#include <string>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "ads/AdBase.h"
#include "ads/AdTask.h"
#include "ads/Ads.h"
#include "platform/core/GameObject.h"

namespace pw::test {

class FakeAdNetwork : public AdBase {
public:
    enum class Mode { Fail, Serve, Hang };

    explicit FakeAdNetwork(pw::Advertiser kind) : m_kind(kind) {}

    Mode banner = Mode::Fail;
    Mode interstitial = Mode::Fail;
    Mode rewarded = Mode::Fail;
    /// A served rewarded video reports the reward earned.
    bool rewardEarned = true;
    /// What IsRewardedVideoReady answers.
    bool rewardedReady = false;

    std::vector<std::string> calls;
    AdTaskRef current;

    pw::Advertiser Advertiser() const override { return m_kind; }
    void InitSdkParams() override { calls.push_back("InitSdkParams"); }
    Routine Init() override {
        calls.push_back("Init");
        co_return;
    }
    bool ShowBanner(AdTaskRef task, int idIdx) override {
        return Answer(banner, std::move(task), fmt::format("ShowBanner {}", idIdx), false);
    }
    void HideBanner() override { calls.push_back("HideBanner"); }
    bool ShowInterstitial(AdTaskRef task, int idIdx) override {
        return Answer(interstitial, std::move(task), fmt::format("ShowInterstitial {}", idIdx), false);
    }
    bool ShowRewardedVideo(AdTaskRef task, int idIdx) override {
        const std::string call = fmt::format("ShowRewardedVideo {} {}", ToString(task->Placement), idIdx);
        return Answer(rewarded, std::move(task), call, true);
    }
    bool IsRewardedVideoReady(AdPlacement placement) override {
        calls.push_back(fmt::format("IsRewardedVideoReady {}", ToString(placement)));
        return rewardedReady;
    }
    void OnDestroy() override { calls.push_back("OnDestroy"); }

    /// How many recorded calls start with `prefix`.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }

private:
    bool Answer(Mode mode, AdTaskRef task, std::string call, bool rewardedFormat) {
        calls.push_back(std::move(call));
        current = task;
        switch (mode) {
            case Mode::Fail:
                task->ReqNextAd();
                return false;
            case Mode::Serve:
                if (rewardedFormat)
                    task->OnAdCompletedSuccess(rewardEarned, m_kind);
                else
                    task->OnAdCompletedSuccess(m_kind);
                return true;
            case Mode::Hang:
                return true;
        }
        return false;
    }

    pw::Advertiser m_kind;
};

/// Builds the facade on a fresh object with fake adapters for `kinds` (every other kind is absent),
/// the given rewarded placements, and nothing disabled unless the test says so afterwards.
inline Ads* MakeFakeAds(const std::vector<pw::Advertiser>& kinds, std::vector<AdPlacement> placements,
                        std::vector<FakeAdNetwork*>* made = nullptr) {
    GameObject* go = GameObject::Create("Ads");
    go->SetActive(false);
    Ads* ads = go->AddComponent<Ads>();
    ads->adDisabled.clear();
    ads->bannerDisabled.clear();
    ads->rewardedVideoPlacements = std::move(placements);
    ads->adapterFactory = [kinds, made](pw::Advertiser kind) -> std::unique_ptr<AdBase> {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return nullptr;
        auto fake = std::make_unique<FakeAdNetwork>(kind);
        if (made) made->push_back(fake.get());
        return fake;
    };
    go->SetActive(true);
    return ads;
}

}  // namespace pw::test
