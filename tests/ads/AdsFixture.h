#pragma once
// An engine for ad-layer tests, with the layer's static switches and built-in documents put back
// after every test. By default the remote configuration is off (built-in documents), so a test
// decides the order strings by setting them.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "ads/AdsRemoteConfig.h"
#include "ads/Logger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "platform/system/Locale.h"
#include "support/FakeAdNetwork.h"

namespace pw::test {

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        AdsRemoteConfig::EnableFirebase = false;
        Locale::SetRegionOverride("de");
    }
    ~AdsFixture() override {
        AdsRemoteConfig::EnableFirebase = true;
        AdsRemoteConfig::EnableNewInterstitialRuler = true;
        AdsRemoteConfig::local_banner_order_str = m_banner;
        AdsRemoteConfig::local_interstitial_order_str = m_inter;
        AdsRemoteConfig::local_rewarded_video_order_str = m_rewarded;
        AdsRemoteConfig::local_interstitial_ruler_str = m_ruler;
        AdsRemoteConfig::isFirebaseInitialized = false;
        Ads::InterBidding = Ads::RewardBidding = true;
        Ads::ShowWatchdogSeconds = m_watchdog;
        Ads::CanShowBanner = false;
        Ads::DEBUG = false;
        Logger::Enable = false;
        Locale::SetRegionOverride("");
    }

    /// Every format's built-in document answers `order` for every country.
    static std::string Everywhere(const std::string& order) { return "{\"default\": \"" + order + "\"}"; }

    /// Starts the remote configuration over `document` (a server answer) and waits until it is ready
    /// and the fetched values are active (bounded: the fetch reads a local file).
    void ServeRemote(const std::string& document, const std::filesystem::path& file) {
        { std::ofstream(file) << document; }
        engine.SetRemoteConfig(
            std::make_unique<RemoteConfigStandIn>(RemoteConfigStandIn::Options{.source = file.string()}));
        AdsRemoteConfig::EnableFirebase = true;
        AdsRemoteConfig::Init();
        for (int i = 0; i < 3000; ++i) {
            engine.Step();
            if (AdsRemoteConfig::isFirebaseInitialized && !engine.remoteConfig().ActiveValues().empty())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        FAIL() << "the remote document never became active";
    }

    LogCapture log;
    Engine engine;

private:
    std::string m_banner = AdsRemoteConfig::local_banner_order_str;
    std::string m_inter = AdsRemoteConfig::local_interstitial_order_str;
    std::string m_rewarded = AdsRemoteConfig::local_rewarded_video_order_str;
    std::string m_ruler = AdsRemoteConfig::local_interstitial_ruler_str;
    float m_watchdog = Ads::ShowWatchdogSeconds;
};

}  // namespace pw::test
