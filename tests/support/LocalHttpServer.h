#pragma once
// A tiny HTTP server for tests: listens on 127.0.0.1 (never another interface) on a free port, answers
// every request with one scripted reply on its own thread, and stops when destroyed. A "slow" reply
// holds the connection open until the server stops, so a client's timeout is what ends it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace pw::test {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body{};
        bool hang = false;  ///< never answer (a server that sleeps)
    };

    explicit LocalHttpServer(Reply reply) : m_reply(std::move(reply)) {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        (void)bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_fd, 8);
        socklen_t len = sizeof addr;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        m_stop = true;
        m_thread.join();
        close(m_fd);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string Url(const std::string& path = "/config.json") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int requests() const { return m_requests; }

    /// A URL on which nothing listens (a server that is down).
    static std::string DownUrl() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        (void)bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/config.json";
    }

private:
    bool WaitReadable(int fd) {
        while (!m_stop) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }
    void Serve() {
        while (WaitReadable(m_fd)) {
            int c = accept(m_fd, nullptr, nullptr);
            if (c < 0) continue;
            ++m_requests;
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(c)) {
                const ssize_t n = read(c, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            if (m_reply.hang) {
                while (WaitReadable(c) && read(c, buf, sizeof buf) > 0) {
                }
            } else {
                const std::string head = "HTTP/1.1 " + std::to_string(m_reply.status) +
                                         " Scripted\r\nContent-Type: application/json\r\nContent-Length: " +
                                         std::to_string(m_reply.body.size()) +
                                         "\r\nConnection: close\r\n\r\n";
                const std::string all = head + m_reply.body;
                (void)!write(c, all.data(), all.size());
            }
            close(c);
        }
    }

    Reply m_reply;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

}  // namespace pw::test
