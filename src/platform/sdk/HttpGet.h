#pragma once
// One HTTP(S) GET, bounded in time and size and cancellable, so a slow or hostile server can neither
// hang a worker nor fill memory. Natively through libcurl, blocking (for the outside services'
// worker threads, never the main loop); on the web through the browser's fetch, answering later on
// the main thread (HttpGetAsync).
#include <atomic>
#include <functional>
#include <string>

namespace pw {

struct HttpResponse {
    bool ok = false;    ///< a 2xx answer arrived whole
    long status = 0;    ///< HTTP status, 0 when none arrived
    std::string body;   ///< the answer's body (also for non-2xx answers, up to the size cap)
    std::string error;  ///< why it failed, in words ("timed out after 5 s", "HTTP 500"), empty when ok
};

struct HttpRequest {
    std::string url{};                          ///< http:// or https:// only; other schemes are refused
    float timeoutSeconds = 5;                   ///< whole transfer, connecting included
    size_t maxBytes = 1 << 20;                  ///< a longer body fails the request
    const std::atomic<bool>* cancel = nullptr;  ///< when it turns true the transfer stops at once
};

/// Performs the request and waits for its end (or its timeout, or the cancel flag). Not on the web.
HttpResponse HttpGet(const HttpRequest& request);

/// Performs the request and hands the answer to `done`: natively before it returns (HttpGet on this
/// thread), on the web later, from the browser's event loop on the main thread. The web does not
/// watch `cancel` (its owner may be gone by then): a caller there drops an answer it no longer wants.
void HttpGetAsync(const HttpRequest& request, std::function<void(HttpResponse)> done);

/// True for an http:// or https:// URL (scheme case-insensitive).
bool IsHttpUrl(const std::string& text);

/// The failures in words, the same from every transport.
namespace http_failure {
inline constexpr const char* kNotHttp = "not an http:// or https:// URL";
inline constexpr const char* kCancelled = "cancelled";
std::string TooLarge(size_t maxBytes);
std::string TimedOut(float seconds);
std::string Status(long status);
}  // namespace http_failure

}  // namespace pw
