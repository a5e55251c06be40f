#pragma once
// One blocking HTTP(S) GET through libcurl, for the outside services' worker threads (never call it
// on the main loop). Bounded in time and size, and cancellable, so a slow or hostile server can
// neither hang a worker nor fill memory.
#include <atomic>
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

/// Performs the request and waits for its end (or its timeout, or the cancel flag).
HttpResponse HttpGet(const HttpRequest& request);

/// True for an http:// or https:// URL (scheme case-insensitive).
bool IsHttpUrl(const std::string& text);

}  // namespace pw
