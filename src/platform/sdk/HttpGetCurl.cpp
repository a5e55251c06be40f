#include "platform/sdk/HttpGet.h"

#ifndef __EMSCRIPTEN__  // the web's transfers go through the browser (HttpGetFetch.cpp)
// libcurl is opened at the first request, not linked: with the two dozen libraries it brings, it
// cost every start (headless, --help) about 6 ms in the dynamic loader, and most runs never fetch.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <algorithm>

#include "platform/system/SharedLibrary.h"

namespace pw {
namespace {

struct Transfer {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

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

/// The libcurl functions used, from the library opened at the first request.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    decltype(&curl_easy_strerror) errorText = nullptr;
    std::string missing;  ///< why it is not there, empty when it is

    /// Opened once for the process and kept (its global state lives until exit).
    static const Curl& Get() {
        static const Curl curl = Open();
        return curl;
    }

private:
    static Curl Open() {
        Curl c;
        SharedLibrary lib("libcurl.so.4", "libcurl");
        lib.Get(c.globalInit, "curl_global_init");
        lib.Get(c.easyInit, "curl_easy_init");
        lib.Get(c.setopt, "curl_easy_setopt");
        lib.Get(c.perform, "curl_easy_perform");
        lib.Get(c.getinfo, "curl_easy_getinfo");
        lib.Get(c.cleanup, "curl_easy_cleanup");
        lib.Get(c.errorText, "curl_easy_strerror");
        c.missing = lib.missing();
        if (c.missing.empty()) c.globalInit(CURL_GLOBAL_DEFAULT);
        return c;
    }
};

}  // namespace

HttpResponse HttpGet(const HttpRequest& request) {
    HttpResponse r;
    if (!IsHttpUrl(request.url)) {
        r.error = http_failure::kNotHttp;
        return r;
    }
    const Curl& lib = Curl::Get();
    if (!lib.missing.empty()) {
        r.error = lib.missing;
        return r;
    }
    CURL* curl = lib.easyInit();
    if (!curl) {
        r.error = "libcurl could not start a transfer";
        return r;
    }
    Transfer t;
    t.maxBytes = request.maxBytes;
    t.cancel = request.cancel;
    const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000));
    lib.setopt(curl, CURLOPT_URL, request.url.c_str());
    // Redirects may not leave http(s) (a server must not point the game at a local file).
    lib.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.setopt(curl, CURLOPT_MAXREDIRS, 5L);
    lib.setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    lib.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    lib.setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we run on a worker thread
    lib.setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    lib.setopt(curl, CURLOPT_WRITEDATA, &t);
    lib.setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib.setopt(curl, CURLOPT_XFERINFODATA, &t);
    lib.setopt(curl, CURLOPT_USERAGENT, "packwise");
    char curlError[CURL_ERROR_SIZE] = {};
    lib.setopt(curl, CURLOPT_ERRORBUFFER, curlError);

    const CURLcode code = lib.perform(curl);
    lib.getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    lib.cleanup(curl);

    r.body = std::move(t.body);
    if (t.tooLarge) {
        r.error = http_failure::TooLarge(request.maxBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.error = http_failure::kCancelled;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        r.error = http_failure::TimedOut(request.timeoutSeconds);
    } else if (code != CURLE_OK) {
        r.error = curlError[0] ? curlError : lib.errorText(code);
    } else if (r.status < 200 || r.status > 299) {
        r.error = http_failure::Status(r.status);
    } else {
        r.ok = true;
    }
    return r;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the signature both targets share
void HttpGetAsync(const HttpRequest& request, std::function<void(HttpResponse)> done) {
    done(HttpGet(request));
}

}  // namespace pw
#endif
