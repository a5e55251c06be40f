/*
 * Runs a single GET on the calling thread with a fresh curl handle and turns the outcome into a
 * status, a body and a worded error. A Transfer on the stack links HttpGet to its curl callbacks:
 * OnData gathers the body and enforces the size cap, OnProgress polls the caller's cancel flag.
 * Either can end the transfer through its return value, and the reason is worked out after
 * curl_easy_perform comes back.
 */
#include "platform/sdk/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include <spdlog/fmt/fmt.h>

namespace pw {
namespace {

struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// The cap is checked before appending, so the body never exceeds maxBytes: with a cap of 10 and 8
// bytes held, 2 more fit but 3 are refused whole.
size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;
}

// Only the text is lowercased, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

}  // namespace

bool IsHttpUrl(const std::string& text) {
    return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

HttpResponse HttpGet(const HttpRequest& request) {
    HttpResponse r;
    if (!IsHttpUrl(request.url)) {
        r.error = "not an http:// or https:// URL";
        return r;
    }
    // The global setup has to come before the first handle, and several workers may get here
    // together.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "libcurl could not start a transfer";
        return r;
    }
    Transfer t;
    t.maxBytes = request.maxBytes;
    t.cancel = request.cancel;
    // curl does not take 0 as an immediate timeout but as no limit, so tiny values are raised to 1
    // ms: 0.0004 s would truncate to 0.
    const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Redirects may not leave http(s) (a server must not point the game at a local file).
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we run on a worker thread
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // curl calls the progress callback only with this switched off, and cancelling depends on that
    // callback.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "packwise");
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(curl);

    r.body = std::move(t.body);
    // The flag is tested before the code because a refusal in OnData comes back as a plain write
    // error, which would hide the real cause.
    if (t.tooLarge) {
        r.error = fmt::format("the answer is larger than {} bytes", request.maxBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.error = "cancelled";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = fmt::format("no answer within {} s", request.timeoutSeconds);
    } else if (code != CURLE_OK) {
        r.error = curlError[0] ? curlError : curl_easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
        r.error = fmt::format("HTTP {}", r.status);
    } else {
        r.ok = true;
    }
    return r;
}

}  // namespace pw
