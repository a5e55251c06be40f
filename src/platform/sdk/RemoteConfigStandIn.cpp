/*
 * Fetches a key-to-text document, keeps it pending, and swaps it in as the active values on
 * request. A fetch goes from FetchAsync through FetchNow, on the worker or, for local documents in
 * a fixed-step run, on the main loop, and ends in OnFetched, which saves it and calls the waiters.
 * The worker hands its result over through the mutex-guarded queue; the value maps, waiters and
 * listeners carry no lock and belong to the main loop. Nothing completes unless DeliverCompletions
 * keeps being called.
 */
#include "platform/sdk/RemoteConfigStandIn.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/sdk/HttpGet.h"
#include "platform/store/JsonReader.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/system/Threads.h"

namespace pw {
namespace {

constexpr const char* kFetchedKey = "fetched";
constexpr const char* kFetchedTimeKey = "fetched_time";
constexpr float kFramesPerSecond = 60;  // a fixed-step run's frames

// Writes every value as a JSON string, so ParseRemoteDocument gives back the same text: a number 5
// kept as the text 5 is stored in quotes and read as 5 again.
std::string ToText(const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) j[k] = v;
    return j.dump();
}

long long EpochSeconds(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

Result<std::map<std::string, std::string>> ParseRemoteDocument(const std::string& text) {
    using Parsed = Result<std::map<std::string, std::string>>;
    // Key order is kept: a document written inline keeps its member order, which the ruler relies on.
    const Result<nlohmann::ordered_json> j = TryParseJson(text, "the answer");
    if (!j) return Parsed::Fail(j.error);
    if (!j->is_object())
        return Parsed::Fail(std::string("the answer is a JSON ") + j->type_name() +
                            ", not an object of key -> value");
    std::map<std::string, std::string> values;
    // A string is taken without its quotes, anything else as dumped: {"a":"x","b":5,"c":[1, 2]}
    // gives x, 5 and [1,2].
    for (auto it = j->begin(); it != j->end(); ++it)
        values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return values;
}

namespace {

std::filesystem::path ShippedDocument() {
    return std::filesystem::path(PACKWISE_ASSET_DIR) / "remote_config.json";
}

}  // namespace

RemoteConfigStandIn::RemoteConfigStandIn() { m_options.assetFile = ShippedDocument(); }

RemoteConfigStandIn::RemoteConfigStandIn(Options options) { Configure(std::move(options)); }

RemoteConfigStandIn::~RemoteConfigStandIn() { StopWorker(); }

void RemoteConfigStandIn::StopWorker() {
    // Replacing the token expires the weak pointer each started fetch holds; this also covers an
    // answer that arrives with no worker left to join.
    m_fetchToken = std::make_shared<int>(0);  // an answer still under way is dropped
    if (!m_worker.joinable()) return;
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so the worker cannot test the flag, miss the notification and then
        // sleep out its whole latency.
        m_cancel = true;
    }
    m_wake.notify_all();
    m_worker.join();
    // Lowered only after the join; left up, it would make the next fetch give up at once.
    m_cancel = false;
}

void RemoteConfigStandIn::Configure(Options options) {
    StopWorker();
    {
        std::lock_guard lock(m_mutex);
        // Cleared once the worker has ended, so no answer from the old source can slip in
        // afterwards. Other undelivered completions go too, and their callbacks never run, like
        // those of the fetch waiters below.
        m_queue.clear();
    }
    m_fetchWaiters.clear();
    m_fetching = false;
    m_framesToLocalAnswer = 0;
    m_options = std::move(options);
    if (m_options.assetFile.empty()) m_options.assetFile = ShippedDocument();
    m_active.clear();
    m_fetched.reset();
    m_info = {};
    m_store.reset();
    if (m_options.storeFile.empty()) return;

    m_store = SqlitePrefStore::Open(m_options.storeFile, "remote-config");
    const std::string kept = m_store->GetString(kFetchedKey, "");
    if (kept.empty()) return;
    Result<std::map<std::string, std::string>> read = ParseRemoteDocument(kept);
    if (!read) {
        Log().error("remote-config: the values kept in {} are damaged ({}); starting without them",
                    m_options.storeFile.string(), read.error);
        m_active.clear();
        // Removes the damaged text so the next start does not stumble over it again; the time
        // beside it is read only when values were.
        m_store->DeleteKey(kFetchedKey);
        return;
    }
    m_active = std::move(*read);
    m_info.fetchTime = std::chrono::system_clock::time_point(
        std::chrono::seconds(std::atoll(m_store->GetString(kFetchedTimeKey, "0").c_str())));
}

std::string RemoteConfigStandIn::SourceName() const {
    if (m_options.source.empty()) return "shipped " + m_options.assetFile.string();
    if (IsHttpUrl(m_options.source)) return "server " + m_options.source;
    return "file " + m_options.source;
}

void RemoteConfigStandIn::Post(std::function<void()> fn) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(fn));
}

void RemoteConfigStandIn::DeliverCompletions() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(m_mutex);
        // Swapping lets the callbacks run with the mutex free, since they may call Post
        // themselves; what they post waits for the next call.
        ready.swap(m_queue);
    }
    for (auto& fn : ready) fn();
    // Counted after the queue has run, so a fetch started by one of those callbacks already uses
    // up one frame in this same call.
    if (m_framesToLocalAnswer > 0 && --m_framesToLocalAnswer == 0)
        FetchNow([this](FetchResult result) { OnFetched(std::move(result)); });
}

void RemoteConfigStandIn::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    Post([this, done = std::move(done)] {
        if (done) done(m_options.dependencies);
    });
}

void RemoteConfigStandIn::SetDefaultsAsync(std::vector<std::pair<std::string, std::string>> defaults,
                                           std::function<void(TaskOutcome)> done) {
    Post([this, defaults = std::move(defaults), done = std::move(done)] {
        // Done at delivery, so reads before that still see the earlier defaults. Of duplicate keys
        // the last one wins.
        m_defaults.clear();
        for (const auto& [k, v] : defaults) m_defaults[k] = v;
        if (done) done(TaskOutcome::Completed);
    });
}

// Reads m_options without a lock, which holds because Configure joins the worker before changing
// them.
void RemoteConfigStandIn::FetchNow(std::function<void(FetchResult)> done) const {
    if (IsHttpUrl(m_options.source)) {
        HttpGetAsync({.url = m_options.source,
                      .timeoutSeconds = m_options.timeoutSeconds,
                      .maxBytes = m_options.maxDocumentBytes,
                      .cancel = &m_cancel},
                     [done = std::move(done)](const HttpResponse& http) {
                         done(http.ok ? ParseRemoteDocument(http.body) : FetchResult::Fail(http.error));
                     });
        return;
    }
    const std::filesystem::path file =
        m_options.source.empty() ? m_options.assetFile : std::filesystem::path(m_options.source);
    // The lambda is called on the spot, so whichever return is taken, `done` gets exactly one
    // result.
    done([&]() -> FetchResult {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        if (ec) return FetchResult::Fail("cannot read it: " + ec.message());
        // Checked before reading, so an oversized file is never loaded; one of exactly the limit,
        // 1048576 bytes by default, still passes.
        if (size > m_options.maxDocumentBytes)
            return FetchResult::Fail("it is larger than " + std::to_string(m_options.maxDocumentBytes) +
                                     " bytes");
        std::ifstream in(file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        if (!in) return FetchResult::Fail("cannot read it");
        return ParseRemoteDocument(ss.str());
    }());
}

void RemoteConfigStandIn::FetchAsync(std::function<void(TaskOutcome)> done) {
    if (done) m_fetchWaiters.push_back(std::move(done));
    // The caller has joined the waiters above and shares the answer under way; OnFetched lowers
    // this flag before calling them.
    if (m_fetching) return;
    m_fetching = true;
    m_info.lastFetchStatus = LastFetchStatus::Pending;
    if (m_options.fixedStep && !IsHttpUrl(m_options.source)) {
        // Counted in frames and read here: the frame it lands on never depends on the machine.
        const float latency = m_options.source.empty() ? m_options.assetLatency : 0;
        // A latency of 0.3 s gives 0.3 * 60 = 18 calls of DeliverCompletions. A file has latency 0
        // and is raised to 1, because 0 means that no read is due.
        m_framesToLocalAnswer = std::max(1, static_cast<int>(std::lround(latency * kFramesPerSecond)));
        return;
    }
    if (m_worker.joinable()) m_worker.join();  // an earlier fetch's worker has already posted its answer
    // Where there are no threads the body runs here and an http answer arrives later: the token
    // tells it whether this service (and this fetch) still waits for it.
    std::weak_ptr<int> waiting = m_fetchToken;
    m_worker = StartWorker([this, waiting] {
        // Waits only on a real worker thread; without threads this body runs inside FetchAsync and
        // would stall the main loop.
        if (kHasThreads && m_options.source.empty() && m_options.assetLatency > 0) {
            // The shipped document answers after a pause, as a server would; cancelling cuts it short.
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::duration<float>(m_options.assetLatency),
                            [this] { return m_cancel.load(); });
        }
        if (m_cancel) return;
        FetchNow([this, waiting](FetchResult result) {
            // The token is tested first: once it has expired, the service itself may be gone, and
            // m_cancel with it.
            if (waiting.expired() || m_cancel) return;
            Post([this, result = std::move(result)]() mutable { OnFetched(std::move(result)); });
        });
    });
}

void RemoteConfigStandIn::OnFetched(FetchResult result) {
    m_fetching = false;
    if (result) {
        m_fetched = std::move(result.value);
        m_fetchedTime = std::chrono::system_clock::now();
        m_info.lastFetchStatus = LastFetchStatus::Success;
        m_info.failure.clear();
        if (m_store) {
            // Saved before any activation, which is how a fetched but never activated document
            // becomes active at the next start.
            m_store->SetString(kFetchedKey, ToText(*m_fetched));
            m_store->SetString(kFetchedTimeKey, std::to_string(EpochSeconds(m_fetchedTime)));
        }
    } else {
        m_info.lastFetchStatus = LastFetchStatus::Failure;
        m_info.lastFetchFailureReason = FetchFailureReason::Error;
        m_info.failure = result.error;
        Log().warn("remote-config: fetch from {} failed: {}; the game goes on with the values it has",
                   SourceName(), result.error);
    }
    // The list is taken out before the calls, as a waiter may start another fetch and so add to
    // m_fetchWaiters during the loop.
    auto waiters = std::move(m_fetchWaiters);
    m_fetchWaiters.clear();
    for (auto& w : waiters) w(result ? TaskOutcome::Completed : TaskOutcome::Faulted);
}

void RemoteConfigStandIn::ActivateAsync(std::function<void(bool)> done) {
    Post([this, done = std::move(done)] {
        bool changed = false;
        if (m_fetched) {
            // Compared before the move empties the fetched map. Equal values still renew the fetch
            // time but wake no listener, and a second activation without a new fetch reports
            // false.
            changed = *m_fetched != m_active;
            m_active = std::move(*m_fetched);
            m_fetched.reset();
            m_info.fetchTime = m_fetchedTime;
        }
        if (done) done(changed);
        if (!changed) return;
        // A copy: a listener may add or remove listeners.
        auto listeners = m_listeners;
        // Each id is looked up again in the live map, so a listener removed by an earlier one is
        // skipped; one added meanwhile waits for the next change.
        for (auto& [id, fn] : listeners)
            if (m_listeners.count(id)) fn();
    });
}

int RemoteConfigStandIn::AddActivationListener(std::function<void()> fn) {
    // Ids count up and are not reused, so a stale id cannot remove a later listener.
    const int id = m_nextListener++;
    m_listeners[id] = std::move(fn);
    return id;
}

void RemoteConfigStandIn::RemoveActivationListener(int id) { m_listeners.erase(id); }

std::string RemoteConfigStandIn::GetString(const std::string& key) const {
    // Presence decides, not content: an active empty string still hides the default.
    if (auto it = m_active.find(key); it != m_active.end()) return it->second;
    if (auto it = m_defaults.find(key); it != m_defaults.end()) return it->second;
    return {};
}

const char* RemoteConfigStandIn::ValueSource(const std::string& key) const {
    if (m_active.count(key)) return "remote";
    if (m_defaults.count(key)) return "default";
    return "static";
}

void RemoteConfigStandIn::LogEvent(const std::string& name) {
    // Dropping the oldest first keeps the log at 256 entries: the 257th event pushes out the
    // first.
    if (m_events.size() >= kEventCapacity) m_events.erase(m_events.begin());
    m_events.push_back(name);
    Log().debug("remote-config: event {}", name);
}

}  // namespace pw
