#pragma once
// The analytics SDK as the game sees it: progression, design, resource and ad events, named timers,
// one custom dimension and the remote values it fetches in the background. The engine owns one
// (Engine::analytics()); the stand-in is AnalyticsSdkStandIn.
//
// Texts of each event kind (AnalyticsEvent::texts):
//   progression: one to three progression texts; value: the score when one is given
//   design:      the event id, parts separated by colons
//   resource:    currency, item type, item id; value: the amount
//   ad:          ad format, network name, placement; value: the duration in ms when one is given
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pw {

class AnalyticsQueue;

class AnalyticsSdk {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    enum class ResourceFlow { Source, Sink };
    enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
    enum class AdFormat { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

    virtual ~AnalyticsSdk() = default;

    /// Starts a session; events sent before it are still queued.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    /// `texts` holds one to three texts; more are refused with a log line.
    virtual void AddProgressionEvent(ProgressionStatus status, const std::vector<std::string>& texts,
                                     std::optional<int> score = std::nullopt) = 0;
    virtual void AddDesignEvent(const std::string& eventId) = 0;
    virtual void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void AddAdEvent(AdAction action, AdFormat format, const std::string& network,
                            const std::string& placement,
                            std::optional<int64_t> durationMs = std::nullopt) = 0;

    /// Named timers in real milliseconds. Starting a running key restarts it; a paused timer does not
    /// count; Stop answers the time counted and forgets the key (0 for a key never started).
    virtual void StartTimer(const std::string& key) = 0;
    virtual void PauseTimer(const std::string& key) = 0;
    virtual void ResumeTimer(const std::string& key) = 0;
    virtual int64_t StopTimer(const std::string& key) = 0;

    /// The first custom dimension, attached to every later event.
    virtual void SetCustomDimension01(const std::string& value) = 0;

    /// True once the remote values have been fetched (or read from the last fetch).
    virtual bool IsRemoteConfigsReady() const = 0;
    /// The remote text under `key`, or `fallback` when there is none (or not ready).
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                      const std::string& fallback) const = 0;
    /// Calls `fn` on the main loop each time the remote values change; answers an id for Remove.
    virtual int AddRemoteConfigsListener(std::function<void()> fn) = 0;
    virtual void RemoveRemoteConfigsListener(int id) = 0;

    /// The on-device queue of events not yet sent, when this SDK keeps a readable one (else null).
    virtual const AnalyticsQueue* queue() const { return nullptr; }
    /// Id of this process run's session.
    virtual const std::string& session() const = 0;

    static const char* Name(ProgressionStatus s);
    static const char* Name(ResourceFlow f);
    static const char* Name(AdAction a);
    static const char* Name(AdFormat f);
};

}  // namespace pw
