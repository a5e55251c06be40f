// HttpGet against a one-answer server on the loopback interface: the library opened at the first
// request fetches, and its bounds hold.
#include "platform/sdk/HttpGet.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace pw {
namespace {

/// Answers one connection with `answer` (a whole HTTP response) after reading the request.
class OneAnswerServer {
public:
    // The port is left at 0, so the system picks a free one and parallel runs do not collide.
    // Listening starts before the thread, so a client that connects right after construction waits
    // in the backlog even if accept has not run yet.
    explicit OneAnswerServer(std::string answer) : m_answer(std::move(answer)) {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        (void)bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        // Reads back the port the system chose, which Url() needs.
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        listen(m_listen, 1);
        m_thread = std::thread([this] {
            const int c = accept(m_listen, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            (void)!read(c, buf, sizeof buf);
            (void)!write(c, m_answer.data(), m_answer.size());
            close(c);
        });
    }
    ~OneAnswerServer() {
        // If no client ever connected, the thread is still blocked in accept; shutting the socket
        // down wakes it, accept fails and the join can finish.
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/config"; }

private:
    std::string m_answer;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

// Content-Length comes from the body, so "down" announces 4 bytes and the two cannot disagree.
std::string Answer(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(HttpGetTest, FetchesAndKeepsItsBounds) {
    struct Case {
        const char* what;
        std::string answer;
        size_t maxBytes;
        bool ok;
        long status;
        std::string body, error;
    };
    // A 500 is not ok, yet its status and body still come back, while a 100-byte body against a
    // cap of 10 is dropped entirely but keeps status 200.
    const Case cases[] = {
        {"a whole answer", Answer("200 OK", "{\"a\":1}"), 1024, true, 200, "{\"a\":1}", ""},
        {"a server error keeps its body", Answer("500 Oops", "down"), 1024, false, 500, "down", "HTTP 500"},
        {"a body over the cap", Answer("200 OK", std::string(100, 'x')), 10, false, 200, "",
         "the answer is larger than 10 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneAnswerServer server(c.answer);
        const HttpResponse r = HttpGet({.url = server.Url(), .timeoutSeconds = 5, .maxBytes = c.maxBytes});
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, c.error);
    }
}

// The scheme alone decides here: the message is about the URL and not about the file it names.
TEST(HttpGetTest, RefusesWhatIsNotHttp) {
    const HttpResponse r = HttpGet({.url = "file:///etc/passwd"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "not an http:// or https:// URL");
}

}  // namespace
}  // namespace pw
