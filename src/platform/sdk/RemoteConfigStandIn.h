#pragma once
// The remote-configuration service as it runs on these machines (see RemoteConfig.h for the calls).
//
// Where values come from (Options::source):
//   - an http:// or https:// URL: fetched with libcurl on a worker thread, bounded by a timeout (on
//     the web, where there are no threads, by the browser's fetch, answering on the main thread);
//   - any other text: a file path, read on the worker thread;
//   - empty: the shipped assets/remote_config.json stands for the server and is "fetched" on the
//     worker thread after a short simulated latency, so the game takes the same asynchronous path
//     every time.
// In a fixed-step run (Options::fixedStep: headless, every frame 1/60 s) a local document (the
// shipped one or a file) is read on the main loop instead, in the frame its latency ends counted in
// frames, so it lands on the same frame of every run, however loaded the machine. A window keeps the
// real-time latency; an http source answers when the server does.
// The source's answer is a JSON object of key -> value. String values are taken as they are; any
// other JSON value is kept as its compact JSON text. A source that is down, slow, answers non-2xx or
// garbage fails the fetch with one log line naming the source and the reason; values stay as they were.
//
// Lifecycle, as a phone service has it: a successful fetch is kept in the store file (SQLite, in the
// data folder) and becomes active once activated, or at the next start, whichever comes first. A
// read answers the active value, else the in-app default, else the empty string.
//
// Threads: only the worker touches the source; every completion is handed back through a queue that
// the engine drains once per frame (DeliverCompletions), so callbacks always run on the main loop,
// never inside the call that started them. Destroying the service cancels a fetch under way and
// waits for its worker (a transfer stops within a fraction of a second).
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/Result.h"
#include "platform/sdk/RemoteConfig.h"

namespace pw {

class PrefStore;

class RemoteConfigStandIn : public RemoteConfig {
public:
    struct Options {
        /// URL, file path, or empty for the shipped document (see above).
        std::string source{};
        /// The shipped document standing for the server.
        std::filesystem::path assetFile{};
        /// Where fetched values are kept between runs; empty: nowhere (tests, tools).
        std::filesystem::path storeFile{};
        /// Simulated latency of the shipped document, in real seconds (in frames of 1/60 s when
        /// fixedStep: 0.3 s is 18 frames).
        float assetLatency = 0.3f;
        /// The run steps fixed 1/60 s frames (headless): local documents answer after a number of
        /// frames, read on the main loop, never after wall time.
        bool fixedStep = false;
        /// Bound of an http(s) fetch, in real seconds.
        float timeoutSeconds = 5;
        /// A longer answer fails the fetch.
        size_t maxDocumentBytes = 1 << 20;
        /// What the dependency check reports (a build or test may script it unavailable).
        DependencyStatus dependencies = DependencyStatus::Available;
    };

    /// The shipped document, after its latency; nothing persisted.
    RemoteConfigStandIn();
    /// Configured at once (see Configure).
    explicit RemoteConfigStandIn(Options options);
    ~RemoteConfigStandIn() override;
    RemoteConfigStandIn(const RemoteConfigStandIn&) = delete;
    RemoteConfigStandIn& operator=(const RemoteConfigStandIn&) = delete;

    /// Replaces the options and reloads the kept values from the store file (call before the first
    /// fetch; a fetch under way is cancelled). Activated values of the last run are active at once.
    void Configure(Options options);
    const Options& options() const { return m_options; }
    /// The source in words: "server URL", "file PATH" or "shipped PATH".
    std::string SourceName() const override;

    /// The dependency check; `done` gets the scripted status on the main loop.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    /// Registers in-app defaults (replacing earlier ones); they apply when `done` runs.
    void SetDefaultsAsync(std::vector<std::pair<std::string, std::string>> defaults,
                          std::function<void(TaskOutcome)> done) override;
    /// Asks the source now (cache expiry zero). `done` gets Completed on success, Faulted on failure;
    /// Info() tells the details. A second request while one is under way waits for the same answer.
    void FetchAsync(std::function<void(TaskOutcome)> done) override;
    /// Makes the last fetched values active; `done` (optional) gets whether anything changed.
    void ActivateAsync(std::function<void(bool)> done) override;

    /// The active value of `key`, else its in-app default, else the empty string.
    std::string GetString(const std::string& key) const override;
    /// Where GetString's answer comes from: "remote", "default" or "static" (neither).
    const char* ValueSource(const std::string& key) const override;
    /// The active values (fetched and activated), by key.
    const std::map<std::string, std::string>& ActiveValues() const override { return m_active; }
    const ConfigInfo& Info() const override { return m_info; }
    bool FetchInFlight() const override { return m_fetching; }

    /// Appends a named event to the service's event log (bounded: the oldest go first).
    int AddActivationListener(std::function<void()> fn) override;
    void RemoveActivationListener(int id) override;
    void LogEvent(const std::string& name) override;
    const std::vector<std::string>& Events() const override { return m_events; }

    /// Runs the completions that arrived since the last call. The engine calls it once per frame.
    void DeliverCompletions() override;

private:
    using FetchResult = Result<std::map<std::string, std::string>>;

    void Post(std::function<void()> fn);  // from any thread, runs in the next DeliverCompletions
    void StopWorker();
    // On the worker: reads the source and hands `done` the result (an http answer may come later).
    void FetchNow(std::function<void(FetchResult)> done) const;
    void OnFetched(FetchResult result);

    Options m_options;
    std::unique_ptr<PrefStore> m_store;
    std::map<std::string, std::string> m_defaults;
    std::map<std::string, std::string> m_active;
    std::optional<std::map<std::string, std::string>> m_fetched;  // not yet activated
    std::chrono::system_clock::time_point m_fetchedTime{};
    ConfigInfo m_info;
    std::vector<std::string> m_events;
    std::vector<std::function<void(TaskOutcome)>> m_fetchWaiters;
    bool m_fetching = false;
    int m_framesToLocalAnswer = 0;  // fixed step: frames until a local document is read; 0: none due
    std::map<int, std::function<void()>> m_listeners;
    int m_nextListener = 1;

    std::mutex m_mutex;  // guards m_queue and the worker's wake-up
    std::condition_variable m_wake;
    std::vector<std::function<void()>> m_queue;
    std::atomic<bool> m_cancel{false};
    std::thread m_worker;
    std::shared_ptr<int> m_fetchToken = std::make_shared<int>(0);  // replaced when fetches are dropped
};

/// Parses a source's answer: a JSON object of key -> value, or the message naming the fault.
Result<std::map<std::string, std::string>> ParseRemoteDocument(const std::string& text);

}  // namespace pw
