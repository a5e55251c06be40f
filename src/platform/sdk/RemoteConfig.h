#pragma once
// The remote-configuration service: string values by key, fetched from a source in the background,
// with in-app defaults until then, and a small event log. The engine owns one (Engine::remoteConfig);
// the implementation on these machines is RemoteConfigStandIn, which does everything below for real
// except that its "server" is whatever source it is given.
//
// Where values come from (Options::source):
//   - an http:// or https:// URL: fetched with libcurl on a worker thread, bounded by a timeout;
//   - any other text: a file path, read on the worker thread;
//   - empty: the shipped assets/remote_config.json stands for the server and is "fetched" on the
//     worker thread after a short simulated latency, so the game takes the same asynchronous path
//     every time.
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
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pw {

/// Result of the dependency check; only Available lets the service start.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus s);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
/// How an asynchronous operation ended.
enum class TaskOutcome { Completed, Faulted, Canceled };

/// What the service knows about its last fetch.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    /// Until when fetching is throttled (never: there is one source and one fetch per run).
    std::chrono::system_clock::time_point throttledEndTime{};
    /// When the active values were fetched (epoch when none were).
    std::chrono::system_clock::time_point fetchTime{};
    /// Why the last fetch failed, in words; empty otherwise.
    std::string failure;
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    /// The source in words: "server URL", "file PATH" or "shipped PATH".
    virtual std::string SourceName() const = 0;
    /// The dependency check; `done` gets the status on the main loop.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    /// Registers in-app defaults (replacing earlier ones); they apply when `done` runs.
    virtual void SetDefaultsAsync(std::vector<std::pair<std::string, std::string>> defaults,
                                  std::function<void(TaskOutcome)> done) = 0;
    /// Asks the source now (cache expiry zero). `done` gets Completed on success, Faulted on failure;
    /// Info() tells the details. A second request while one is under way waits for the same answer.
    virtual void FetchAsync(std::function<void(TaskOutcome)> done) = 0;
    /// Makes the last fetched values active; `done` (optional) gets whether anything changed.
    virtual void ActivateAsync(std::function<void(bool)> done = {}) = 0;

    /// The active value of `key`, else its in-app default, else the empty string.
    virtual std::string GetString(const std::string& key) const = 0;
    /// Where GetString's answer comes from: "remote", "default" or "static" (neither).
    virtual const char* ValueSource(const std::string& key) const = 0;
    /// The active values (fetched and activated), by key.
    virtual const std::map<std::string, std::string>& ActiveValues() const = 0;
    virtual const ConfigInfo& Info() const = 0;
    virtual bool FetchInFlight() const = 0;

    /// Calls `fn` on the main loop after every activation that changed the active values; answers
    /// an id for RemoveActivationListener. Values kept from the last run are active before any
    /// listener can be added, so they are not announced.
    virtual int AddActivationListener(std::function<void()> fn) = 0;
    /// Forgets a listener (unknown ids are ignored); safe from inside a listener.
    virtual void RemoveActivationListener(int id) = 0;

    /// Appends a named event to the service's event log (bounded: the oldest go first).
    virtual void LogEvent(const std::string& name) = 0;
    virtual const std::vector<std::string>& Events() const = 0;
    static constexpr size_t kEventCapacity = 256;

    /// Runs the completions that arrived since the last call. The engine calls it once per frame.
    virtual void DeliverCompletions() = 0;
};

}  // namespace pw
