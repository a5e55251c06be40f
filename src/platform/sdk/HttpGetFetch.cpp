#include "platform/sdk/HttpGet.h"

#ifdef __EMSCRIPTEN__  // natively libcurl carries the transfers (HttpGetCurl.cpp)
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace pw {
namespace {

// One transfer under way; it lives until the browser's last word on it.
struct Transfer {
    HttpRequest request;
    std::function<void(HttpResponse)> done;
    double startedMs = 0;
};

// Ends the transfer with `r`. Emscripten's close only frees the request (the browser's request goes
// on, and would write into freed memory), so one still under way is aborted first.
void Finish(emscripten_fetch_t* fetch, HttpResponse r, bool underWay) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (underWay) {
        // clang-format off
        EM_ASM({ var xhr = Fetch.xhrs[$0 - 1]; if (xhr) xhr.abort(); }, fetch->id);
        // clang-format on
    }
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
    if (!t) return;
    auto done = std::move(t->done);
    delete t;
    done(std::move(r));
}

void OnSuccess(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (!t) return;
    HttpResponse r;
    r.status = fetch->status;
    if (fetch->numBytes > t->request.maxBytes) {
        r.error = http_failure::TooLarge(t->request.maxBytes);
    } else {
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        r.ok = true;
    }
    Finish(fetch, std::move(r), false);
}

void OnError(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (!t) return;
    HttpResponse r;
    r.status = fetch->status;
    if (fetch->status == 0) {
        // The browser tells no reason: a request that ran out its time timed out, any other one
        // could not reach the server or was refused by its cross-origin rules.
        const double ms = emscripten_get_now() - t->startedMs;
        r.error = ms >= t->request.timeoutSeconds * 1000 * 0.95
                      ? http_failure::TimedOut(t->request.timeoutSeconds)
                      : "the server could not be reached (or does not allow this page to read it)";
    } else {
        r.body.assign(
            fetch->data ? fetch->data : "",
            fetch->data ? static_cast<size_t>(std::min<uint64_t>(fetch->numBytes, t->request.maxBytes)) : 0);
        r.error = http_failure::Status(r.status);
    }
    Finish(fetch, std::move(r), false);
}

void OnProgress(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (!t) return;
    // totalBytes is the announced length; dataOffset + numBytes what has arrived.
    if (fetch->totalBytes > t->request.maxBytes ||
        fetch->dataOffset + fetch->numBytes > t->request.maxBytes) {
        HttpResponse r;
        r.status = fetch->status;
        r.error = http_failure::TooLarge(t->request.maxBytes);
        Finish(fetch, std::move(r), true);
    }
}

}  // namespace

HttpResponse HttpGet(const HttpRequest&) {
    HttpResponse r;
    r.error = "a page cannot wait for a transfer; use HttpGetAsync";
    return r;
}

void HttpGetAsync(const HttpRequest& request, std::function<void(HttpResponse)> done) {
    if (!IsHttpUrl(request.url)) {
        HttpResponse r;
        r.error = http_failure::kNotHttp;
        done(std::move(r));
        return;
    }
    auto* t = new Transfer{request, std::move(done), emscripten_get_now()};
    t->request.cancel = nullptr;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(std::max(1.0f, request.timeoutSeconds * 1000));
    attr.userData = t;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    emscripten_fetch(&attr, request.url.c_str());
}

}  // namespace pw
#endif
