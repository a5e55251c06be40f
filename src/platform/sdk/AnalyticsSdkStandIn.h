#pragma once
// The analytics SDK stand-in: events go into the durable on-device queue (AnalyticsQueue) with this
// run's session id, a sequence number, the wall time and the game time; timers count real time;
// remote values are the active values of the game's remote-configuration service
// (Engine::remoteConfig(), the same service the ad layer reads), unless a test sets its own source.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsQueue.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace pw {

class RemoteConfig;

class AnalyticsSdkStandIn : public AnalyticsSdk {
public:
    /// Where remote values come from. `ready` answers whether a fetch (or a cached one) is there;
    /// `value` answers the text under a key, or none.
    struct RemoteSource {
        std::function<bool()> ready;
        std::function<std::optional<std::string>(const std::string& key)> value;
    };

    /// Sends into `queue`. `clockMs` is the real-time clock of the timers in milliseconds (when empty:
    /// the engine's unscaled time, which a paused time scale does not stop; tests pass their own).
    explicit AnalyticsSdkStandIn(std::unique_ptr<AnalyticsQueue> queue,
                                 std::function<int64_t()> clockMs = {});
    ~AnalyticsSdkStandIn() override;

    void Initialize() override;
    bool IsInitialized() const override { return m_initialized; }

    void AddProgressionEvent(ProgressionStatus status, const std::vector<std::string>& texts,
                             std::optional<int> score = std::nullopt) override;
    void AddDesignEvent(const std::string& eventId) override;
    void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;
    void AddAdEvent(AdAction action, AdFormat format, const std::string& network,
                    const std::string& placement, std::optional<int64_t> durationMs = std::nullopt) override;

    void StartTimer(const std::string& key) override;
    void PauseTimer(const std::string& key) override;
    void ResumeTimer(const std::string& key) override;
    int64_t StopTimer(const std::string& key) override;

    void SetCustomDimension01(const std::string& value) override;
    const std::string& customDimension01() const { return m_dimension; }

    bool IsRemoteConfigsReady() const override;
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& fallback) const override;
    int AddRemoteConfigsListener(std::function<void()> fn) override;
    void RemoveRemoteConfigsListener(int id) override;

    /// Replaces the remote-configuration service as the source of remote values (tests); an empty
    /// source goes back to the service.
    void SetRemoteSource(RemoteSource source);
    /// The source calls this on the main loop when its values changed; every listener is told.
    void RemoteConfigsUpdated();

    const AnalyticsQueue* queue() const override { return m_queue.get(); }
    const std::string& session() const override { return m_session; }

private:
    struct Timer {
        int64_t counted = 0;    // ms counted before the current run
        int64_t startedAt = 0;  // clock when the current run began
        bool paused = false;
    };

    void Send(std::string kind, std::string status, std::vector<std::string> texts,
              std::optional<double> value);

    std::unique_ptr<AnalyticsQueue> m_queue;
    std::function<int64_t()> m_clockMs;
    std::string m_session;
    int64_t m_seq = 0;
    bool m_initialized = false;
    std::string m_dimension;
    std::map<std::string, Timer> m_timers;
    RemoteSource m_remote;
    std::map<int, std::function<void()>> m_listeners;
    RemoteConfig* m_service = nullptr;  // the service whose activations are passed on
    int m_serviceListener = 0;
    int m_nextListener = 1;
};

}  // namespace pw
