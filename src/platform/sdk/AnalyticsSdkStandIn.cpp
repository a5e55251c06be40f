#include "platform/sdk/AnalyticsSdkStandIn.h"

#include <chrono>
#include <cmath>
#include <random>

#include <spdlog/fmt/fmt.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/RemoteConfig.h"

namespace pw {

namespace {

// The engine's real time: the frames' real seconds in a window, a fixed 1/60 s per frame headless, so a
// headless run measures the same durations every time. Without an engine, the monotonic clock.
int64_t EngineRealMs() {
    if (Engine::Exists())
        return static_cast<int64_t>(std::llround(Engine::Get().time().unscaledTime * 1000.0));
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t WallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Unique per run without any shared state: two runs on one device never share a session.
std::string NewSessionId() {
    std::random_device rd;
    const uint64_t hi = (static_cast<uint64_t>(rd()) << 32) | rd();
    return fmt::format("{:016x}", hi ^ static_cast<uint64_t>(WallMs()));
}

}  // namespace

AnalyticsSdkStandIn::AnalyticsSdkStandIn(std::unique_ptr<AnalyticsQueue> queue,
                                         std::function<int64_t()> clockMs)
    : m_queue(std::move(queue)),
      m_clockMs(clockMs ? std::move(clockMs) : EngineRealMs),
      m_session(NewSessionId()) {}

AnalyticsSdkStandIn::~AnalyticsSdkStandIn() {
    // Only while the service this SDK listens to is still the engine's (a replaced one is gone).
    if (m_service && Engine::Exists() && Engine::Get().hasRemoteConfig() &&
        &Engine::Get().remoteConfig() == m_service)
        m_service->RemoveActivationListener(m_serviceListener);
}

void AnalyticsSdkStandIn::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    Log().debug("analytics: session {} started ({})", m_session,
                m_queue->IsPersistent() ? "queue on disk" : "queue in memory");
}

void AnalyticsSdkStandIn::Send(std::string kind, std::string status, std::vector<std::string> texts,
                               std::optional<double> value) {
    AnalyticsEvent e;
    e.session = m_session;
    e.seq = ++m_seq;
    e.wallMs = WallMs();
    e.gameTime = Engine::Exists() ? Engine::Get().time().time : 0.0;
    e.kind = std::move(kind);
    e.status = std::move(status);
    e.texts = std::move(texts);
    e.value = value;
    e.dimension = m_dimension;
    m_queue->Append(e);
}

void AnalyticsSdkStandIn::AddProgressionEvent(ProgressionStatus status, const std::vector<std::string>& texts,
                                              std::optional<int> score) {
    if (texts.empty() || texts.size() > 3) {
        Log().error("analytics: a progression event needs one to three texts, not {}", texts.size());
        return;
    }
    Send("progression", Name(status), texts, score ? std::optional<double>(*score) : std::nullopt);
}

void AnalyticsSdkStandIn::AddDesignEvent(const std::string& eventId) {
    Send("design", "", {eventId}, std::nullopt);
}

void AnalyticsSdkStandIn::AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                           const std::string& itemType, const std::string& itemId) {
    Send("resource", Name(flow), {currency, itemType, itemId}, amount);
}

void AnalyticsSdkStandIn::AddAdEvent(AdAction action, AdFormat format, const std::string& network,
                                     const std::string& placement, std::optional<int64_t> durationMs) {
    Send("ad", Name(action), {Name(format), network, placement},
         durationMs ? std::optional<double>(static_cast<double>(*durationMs)) : std::nullopt);
}

void AnalyticsSdkStandIn::StartTimer(const std::string& key) { m_timers[key] = Timer{0, m_clockMs(), false}; }

void AnalyticsSdkStandIn::PauseTimer(const std::string& key) {
    auto it = m_timers.find(key);
    if (it == m_timers.end() || it->second.paused) return;
    it->second.counted += m_clockMs() - it->second.startedAt;
    it->second.paused = true;
}

void AnalyticsSdkStandIn::ResumeTimer(const std::string& key) {
    auto it = m_timers.find(key);
    if (it == m_timers.end() || !it->second.paused) return;
    it->second.startedAt = m_clockMs();
    it->second.paused = false;
}

int64_t AnalyticsSdkStandIn::StopTimer(const std::string& key) {
    auto it = m_timers.find(key);
    if (it == m_timers.end()) return 0;
    const Timer t = it->second;
    m_timers.erase(it);
    return t.counted + (t.paused ? 0 : m_clockMs() - t.startedAt);
}

void AnalyticsSdkStandIn::SetCustomDimension01(const std::string& value) { m_dimension = value; }

bool AnalyticsSdkStandIn::IsRemoteConfigsReady() const {
    if (m_remote.ready) return m_remote.ready();
    if (!Engine::Exists()) return false;
    // Ready once values were activated: fetched this run, or kept from the last one.
    const RemoteConfig& rc = Engine::Get().remoteConfig();
    return !rc.ActiveValues().empty() || rc.Info().fetchTime != std::chrono::system_clock::time_point{};
}

std::string AnalyticsSdkStandIn::GetRemoteConfigsValueAsString(const std::string& key,
                                                               const std::string& fallback) const {
    if (!IsRemoteConfigsReady()) return fallback;
    if (m_remote.value) return m_remote.value(key).value_or(fallback);
    // Only the service's own values: the ad layer's in-app defaults are not this SDK's.
    const auto& active = Engine::Get().remoteConfig().ActiveValues();
    const auto it = active.find(key);
    return it == active.end() ? fallback : it->second;
}

int AnalyticsSdkStandIn::AddRemoteConfigsListener(std::function<void()> fn) {
    // The service announces its activations; this SDK passes them on to its own listeners.
    if (!m_service && Engine::Exists()) {
        m_service = &Engine::Get().remoteConfig();
        m_serviceListener = m_service->AddActivationListener([this] { RemoteConfigsUpdated(); });
    }
    m_listeners.emplace(m_nextListener, std::move(fn));
    return m_nextListener++;
}

void AnalyticsSdkStandIn::RemoveRemoteConfigsListener(int id) { m_listeners.erase(id); }

void AnalyticsSdkStandIn::SetRemoteSource(RemoteSource source) { m_remote = std::move(source); }

void AnalyticsSdkStandIn::RemoteConfigsUpdated() {
    // A listener may remove itself while being told.
    const auto listeners = m_listeners;
    for (const auto& [id, fn] : listeners)
        if (m_listeners.count(id)) fn();
}

}  // namespace pw
