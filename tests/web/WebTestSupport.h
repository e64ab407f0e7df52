#pragma once
// What the web tests share: an AppFixture on the real browser, sanitising
// through it, and a loopback server that counts every connection it gets.

#include "Html/View/HtmlSanitizer.h"

#include "support/AppFixture.h"
#include "support/Browser.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace webtest {

// Accepts on 127.0.0.1 at a free port and counts connections until stopped;
// answers each with the page given (only for paths under `pagePrefix` when
// one is given, with the header lines `headers`, each ending in "\r\n"), or
// with no content.
class CanaryServer {
public:
    explicit CanaryServer(std::string page = {}, std::string pagePrefix = {}, std::string headers = {});
    ~CanaryServer();
    int port() const { return m_port; }
    int hits() const { return m_hits.load(); }
    // The path of every request so far, in order ("/beacon?x=1").
    std::vector<std::string> paths() const;
    void clearPaths();
    std::string url(const std::string& path) const;
    // Answers a path with a redirect to another ("302 Found"), or with a page
    // of its own; set before the browser asks.
    void redirect(const std::string& path, const std::string& location);
    void answer(const std::string& path, const std::string& page);
    // How many requests so far had this path.
    std::size_t count(const std::string& path) const;

private:
    std::map<std::string, std::string> m_redirects;
    std::map<std::string, std::string> m_pages;
    std::string m_page;
    std::string m_pagePrefix;
    std::string m_headers;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<int> m_hits{0};
    mutable std::mutex m_lock;
    std::vector<std::string> m_paths;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Counts the UDP datagrams that reach a free port on every address of the
// machine until stopped.
class UdpListener {
public:
    UdpListener();
    ~UdpListener();
    int port() const { return m_port; }
    int datagrams() const { return m_datagrams.load(); }
    void clear() { m_datagrams = 0; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::atomic<int> m_datagrams{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// An IPv4 address of this machine other than loopback (loopback when it has none).
std::string nonLoopbackAddress();

class WebFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    WebKit::ChromiumWebEngine& browser() { return *m_browser; }
    // Sanitises through the given sanitiser (the bundled one by default) and waits.
    Base::Expected<plexora::SanitizedHTML, Base::Error> sanitize(
        const std::string& html, std::shared_ptr<plexora::HtmlSanitizer> with = {});

private:
    std::shared_ptr<WebKit::ChromiumWebEngine> m_browser;
    std::optional<testsupport::ScopedWebEngine> m_scoped;
};

}  // namespace webtest
