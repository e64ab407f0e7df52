/*
 * Gives the web tests local sockets to watch and a fixture that turns the sanitiser's callback
 * into a return value. The HTTP server and the UDP listener work alike: each binds a port picked
 * by the system, then serves it on its own thread, which looks at a stop flag between short polls.
 * Tests set up answers and read the paths from their own thread, so the server's lists are shared
 * under one lock. The fixture attaches the shared browser for each test and empties its log.
 */
#include "web/WebTestSupport.h"

#include <algorithm>
#include <string>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace webtest {

// An empty page means there is no default answer. The extra headers are pasted in as they are, so
// each one must end in "\r\n".
CanaryServer::CanaryServer(std::string page, std::string pagePrefix, std::string headers)
    : m_page(std::move(page)), m_pagePrefix(std::move(pagePrefix)), m_headers(std::move(headers)) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname() then reads back which one it was.
    address.sin_port = 0;
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_fd, 16);
    socklen_t length = sizeof address;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] {
        while (!m_stop) {
            pollfd ready{m_fd, POLLIN, 0};
            // The 50 ms limit lets the loop see m_stop; a blocking accept() could keep the
            // destructor's join() waiting for good.
            if (::poll(&ready, 1, 50) <= 0) continue;
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0) continue;
            // Counted on connecting, so a client that sends nothing is a hit too.
            ++m_hits;
            char request[4096];
            const auto got = ::recv(client, request, sizeof request, 0);
            std::string path;
            {
                // "GET /path HTTP/1.1": the second word.
                const std::string head(request, got > 0 ? static_cast<std::size_t>(got) : 0);
                const auto start = head.find(' ');
                const auto end = start == std::string::npos ? start : head.find(' ', start + 1);
                // For "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives "/a". Without two
                // spaces, up to 40 characters of the raw text are kept instead.
                path =
                    end == std::string::npos ? head.substr(0, 40) : head.substr(start + 1, end - start - 1);
                std::lock_guard guard(m_lock);
                m_paths.push_back(path);
            }
            std::optional<std::string> location;
            std::optional<std::string> own;
            {
                // Copies the answers, so the lock is not held while sending.
                std::lock_guard guard(m_lock);
                if (const auto to = m_redirects.find(path); to != m_redirects.end()) location = to->second;
                if (const auto kept = m_pages.find(path); kept != m_pages.end()) own = kept->second;
            }
            const bool answersPage = !m_page.empty() && path.starts_with(m_pagePrefix);
            const std::string& body = own ? *own : m_page;
            // A redirect wins over a page set for the path, which wins over the default page;
            // anything else gets 204.
            const std::string answer =
                location ? "HTTP/1.0 302 Found\r\nLocation: " + *location +
                               "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                : !answersPage && !own ? std::string("HTTP/1.0 204 No Content\r\nConnection: close\r\n\r\n")
                                       : "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n" + m_headers +
                                             "Content-Length: " + std::to_string(body.size()) +
                                             "\r\nConnection: close\r\n\r\n" + body;
            (void)!::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    });
}

CanaryServer::~CanaryServer() {
    // The thread must have ended before the socket it polls is closed.
    m_stop = true;
    m_thread.join();
    ::close(m_fd);
}

std::vector<std::string> CanaryServer::paths() const {
    std::lock_guard guard(m_lock);
    return m_paths;
}

void CanaryServer::clearPaths() {
    std::lock_guard guard(m_lock);
    m_paths.clear();
}

// The path is matched as it was logged, with its leading slash: "/a", where url() takes "a".
void CanaryServer::redirect(const std::string& path, const std::string& location) {
    std::lock_guard guard(m_lock);
    m_redirects[path] = location;
}

void CanaryServer::answer(const std::string& path, const std::string& page) {
    std::lock_guard guard(m_lock);
    m_pages[path] = page;
}

std::size_t CanaryServer::count(const std::string& path) const {
    std::lock_guard guard(m_lock);
    return static_cast<std::size_t>(std::count(m_paths.begin(), m_paths.end(), path));
}

std::string CanaryServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
}

UdpListener::UdpListener() {
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Listens on all interfaces, so datagrams sent to nonLoopbackAddress() arrive too.
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = 0;
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] {
        while (!m_stop) {
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0) continue;
            char datagram[2048];
            // Zero counts as well, because a datagram may be empty.
            if (::recv(m_fd, datagram, sizeof datagram, 0) >= 0) ++m_datagrams;
        }
    });
}

UdpListener::~UdpListener() {
    m_stop = true;
    m_thread.join();
    ::close(m_fd);
}

std::string nonLoopbackAddress() {
    ifaddrs* list = nullptr;
    std::string found = "127.0.0.1";
    if (::getifaddrs(&list) != 0) return found;
    for (auto* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        // Skips all of 127.x.x.x by its top byte, not just the usual loopback address.
        if ((ntohl(address->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) {
            found = text;
            break;
        }
    }
    ::freeifaddrs(list);
    return found;
}

void WebFixture::SetUp() {
    AppFixture::SetUp();
    m_browser = testsupport::sharedBrowser();
    m_scoped.emplace(m_browser);
    m_browser->resetAudit();
}

void WebFixture::TearDown() {
    // Undone in the reverse order of SetUp().
    m_scoped.reset();
    AppFixture::TearDown();
}

Base::Expected<plexora::SanitizedHTML, Base::Error> WebFixture::sanitize(
    const std::string& html, std::shared_ptr<plexora::HtmlSanitizer> with) {
    auto sanitizer = with ? with : plexora::HtmlSanitizer::make();
    std::optional<Base::Expected<plexora::SanitizedHTML, Base::Error>> result;
    sanitizer->sanitize(
        html, [&](Base::Expected<plexora::SanitizedHTML, Base::Error> r) { result.emplace(std::move(r)); });
    EXPECT_TRUE(testsupport::waitFor([&] { return result.has_value(); }, 60))
        << "the sanitiser never answered";
    // After a timeout the caller gets an error value, so its own hasValue() check still works.
    if (!result) return Base::makeUnexpected(Base::makeError<Base::GenericError>("no answer"));
    return std::move(*result);
}

}  // namespace webtest
