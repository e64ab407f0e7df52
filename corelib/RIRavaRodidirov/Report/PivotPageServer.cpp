#include "RIRavaRodidirov/Report/PivotPageServer.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace RIRavaRodidirov::Reports {

namespace {

constexpr std::size_t kLongestRequestHead = 8192;

std::string unguessableName() {
    std::random_device device;
    std::string name;
    for (int i = 0; i < 4; ++i) {
        std::array<char, 9> part{};
        std::snprintf(part.data(), part.size(), "%08x", static_cast<unsigned>(device()));
        name += part.data();
    }
    return name;
}

std::string answer(const char* status, const std::string& body) {
    return std::string("HTTP/1.1 ") + status +
           "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
           "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'\r\n"
           "X-Content-Type-Options: nosniff\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

struct PivotPageServer::Impl {
    int listening = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
    std::mutex mutex;
    std::map<std::string, std::string> pages;  // path → page
    std::deque<std::string> order;

    bool start() {
        listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listening < 0) return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listening, 16) != 0 ||
            ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(listening);
            listening = -1;
            return false;
        }
        port = ntohs(address.sin_port);
        thread = std::thread([this] { serve(); });
        return true;
    }

    void serve() {
        while (!stopping) {
            pollfd ready{listening, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            const int client = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            // A client that sends nothing holds the server no longer than this.
            timeval wait{2, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            const std::string reply = replyTo(readHead(client));
            (void)!::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    static std::string readHead(int client) {
        std::string head;
        std::array<char, 2048> buffer{};
        while (head.size() < kLongestRequestHead && head.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(client, buffer.data(), buffer.size(), 0);
            if (got <= 0) break;
            head.append(buffer.data(), static_cast<std::size_t>(got));
        }
        return head;
    }

    std::string replyTo(const std::string& head) {
        // "GET /pivots/<name> HTTP/1.1"
        const auto lineEnd = head.find("\r\n");
        const std::string line = head.substr(0, lineEnd);
        const auto first = line.find(' ');
        const auto second = first == std::string::npos ? first : line.find(' ', first + 1);
        if (second == std::string::npos) return answer("400 Bad Request", "");
        if (line.substr(0, first) != "GET") return answer("405 Method Not Allowed", "");
        const std::string path = line.substr(first + 1, second - first - 1);
        std::lock_guard lock(mutex);
        const auto page = pages.find(path);
        if (page == pages.end()) return answer("404 Not Found", "");
        return answer("200 OK", page->second);
    }
};

PivotPageServer::PivotPageServer() : m_impl(std::make_unique<Impl>()) {}

PivotPageServer::~PivotPageServer() {
    m_impl->stopping = true;
    if (m_impl->thread.joinable()) m_impl->thread.join();
    if (m_impl->listening >= 0) ::close(m_impl->listening);
}

Result<std::string> PivotPageServer::publish(std::string html) {
    if (m_impl->listening < 0 && !m_impl->start())
        return Base::makeUnexpected(
            Base::makeError<Base::GenericError>(std::string("The pivot page cannot be served.")));
    const std::string path = "/pivots/" + unguessableName();
    std::lock_guard lock(m_impl->mutex);
    m_impl->pages[path] = std::move(html);
    m_impl->order.push_back(path);
    while (m_impl->order.size() > keptPages) {
        m_impl->pages.erase(m_impl->order.front());
        m_impl->order.pop_front();
    }
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + path;
}

}  // namespace RIRavaRodidirov::Reports
