#include "support/RecordingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace testsupport {

namespace {

bool sendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const auto n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until the head is whole and the body its length says (a second at
// most between parts: a preconnected socket may never speak).
std::string readRequest(int fd) {
    std::string text;
    char buffer[8192];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 1000) <= 0) return text;
        const auto got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
        const auto headEnd = text.find("\r\n\r\n");
        if (headEnd == std::string::npos) continue;
        std::size_t length = 0;
        for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"}) {
            const auto at = text.find(name);
            if (at != std::string::npos && at < headEnd)
                length = std::stoul(text.substr(at + std::strlen(name)));
        }
        if (text.size() >= headEnd + 4 + length) return text;
    }
}

int connectLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

RecordingProxy& RecordingProxy::shared() {
    // Never destroyed: its threads may still answer while the program ends.
    static RecordingProxy* proxy = new RecordingProxy();
    return *proxy;
}

RecordingProxy::RecordingProxy() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_fd, 64);
    socklen_t length = sizeof address;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    std::thread([this] {
        for (;;) {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0) continue;
            std::thread([this, client] { serve(client); }).detach();
        }
    }).detach();
}

std::vector<RecordingProxy::Request> RecordingProxy::requests() const {
    std::lock_guard guard(m_lock);
    return m_requests;
}

void RecordingProxy::clear() {
    std::lock_guard guard(m_lock);
    m_requests.clear();
}

void RecordingProxy::serve(int client) {
    const std::string text = readRequest(client);
    const auto lineEnd = text.find("\r\n");
    const auto firstSpace = text.find(' ');
    const auto secondSpace = firstSpace == std::string::npos ? firstSpace : text.find(' ', firstSpace + 1);
    if (lineEnd == std::string::npos || secondSpace == std::string::npos || secondSpace > lineEnd) {
        ::close(client);
        return;
    }
    Request request;
    request.method = text.substr(0, firstSpace);
    const std::string target = text.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    if (request.method == "CONNECT") {
        request.host = target;
    } else {
        const auto hostStart = target.find("://");
        const auto begin = hostStart == std::string::npos ? 0 : hostStart + 3;
        const auto pathStart = target.find('/', begin);
        request.host =
            target.substr(begin, pathStart == std::string::npos ? std::string::npos : pathStart - begin);
        request.path = pathStart == std::string::npos ? "/" : target.substr(pathStart);
    }
    {
        std::lock_guard guard(m_lock);
        m_requests.push_back(request);
    }
    const auto colon = request.host.rfind(':');
    const std::string name = request.host.substr(0, colon);
    int upstream = -1;
    if (request.method != "CONNECT" && colon != std::string::npos &&
        (name == "127.0.0.1" || name == "localhost"))
        upstream = connectLoopback(std::atoi(request.host.c_str() + colon + 1));
    if (upstream < 0) {
        (void)sendAll(client,
                      request.method == "CONNECT"
                          ? "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                          : "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        ::close(client);
        return;
    }
    // The origin hears the request as from a client of its own, one per connection.
    std::string forwarded = request.method + " " + request.path + " HTTP/1.0" + text.substr(lineEnd);
    if (sendAll(upstream, forwarded)) {
        char buffer[8192];
        for (;;) {
            pollfd ready{upstream, POLLIN, 0};
            if (::poll(&ready, 1, 10000) <= 0) break;
            const auto got = ::recv(upstream, buffer, sizeof buffer, 0);
            if (got <= 0 || !sendAll(client, std::string(buffer, static_cast<std::size_t>(got)))) break;
        }
    }
    ::close(upstream);
    ::close(client);
}

}  // namespace testsupport
