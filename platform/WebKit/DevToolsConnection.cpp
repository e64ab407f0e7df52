/*
 * Starts a browser process on one end of a socket pair and matches the JSON messages that pass
 * over the other. send files a reply under a fresh id before it writes; readLoop cuts the incoming
 * stream at NUL bytes and posts each text to the main run loop, where deliver finds the reply by
 * id or the handler by session. The maps need no lock because the reader thread leaves them alone
 * and posts its work instead. When the stream ends or a write fails, closed fails the pending
 * replies and then tells the handlers, while shutdown ends the process and removes its folder.
 */
#include "WebKit/DevToolsConnection.h"

#include "Base/WeakCallback.h"

#include "WebKit/WebEngine.h"

#include "Foundation/RunLoop.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace WebKit {

namespace {

Base::Error devToolsError(std::string message) {
    return Base::makeError<WebEngineError>(std::move(message));
}

// Counts characters, not lines, so the cut may fall inside a line: of 1000 characters with
// maxChars 600, those from index 400 on remain. A file that cannot be opened gives an empty
// string.
std::string lastLines(const std::string& path, std::size_t maxChars) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    if (all.size() > maxChars) all = all.substr(all.size() - maxChars);
    return all;
}

}  // namespace

Base::Expected<std::shared_ptr<DevToolsConnection>, Base::Error> DevToolsConnection::launch(
    const std::string& browserPath, const std::vector<std::string>& disabledFeatures,
    const std::string& proxyServer) {
    if (access(browserPath.c_str(), X_OK) != 0) {
        return Base::makeUnexpected(devToolsError("no browser at " + browserPath +
                                                  " (install the Debian package chromium-headless-shell)"));
    }
    // mkdtemp writes the final name over the six X in place, so from here on dirTemplate is the
    // real folder, and each later failure has to remove it.
    std::string dirTemplate = (std::filesystem::temp_directory_path() / "plexora-browser-XXXXXX").string();
    if (!mkdtemp(dirTemplate.data()))
        return Base::makeUnexpected(devToolsError("no folder for the browser's profile"));

    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        std::filesystem::remove_all(dirTemplate);
        return Base::makeUnexpected(devToolsError(std::string("socketpair: ") + std::strerror(errno)));
    }

    // Chromium heeds only the last of several --disable-features switches, so the extra names must
    // join this one: {"Foo"} makes the list end in "MediaRouter,Foo".
    std::string features = "--disable-features=IsolateOrigins,site-per-process,Translate,MediaRouter";
    for (const auto& feature : disabledFeatures) features += "," + feature;
    std::vector<std::string> args = {
        browserPath,
        "--remote-debugging-pipe",
        "--user-data-dir=" + dirTemplate,
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-gpu",
        "--disable-extensions",
        "--disable-background-networking",
        "--disable-sync",
        "--disable-default-apps",
        "--disable-component-update",
        "--mute-audio",
        "--hide-scrollbars",
        "--block-new-web-contents",
        // One process per page, so one session sees every frame.
        "--disable-site-isolation-trials",
        features,
        // No network but loopback: every other host goes to a proxy that is not
        // there, unless one is given; that one sees loopback's requests too.
        "--proxy-server=" + (proxyServer.empty() ? std::string("http://127.0.0.1:9") : proxyServer),
        "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE localhost, EXCLUDE 127.0.0.1",
        // WebRTC sends UDP on its own sockets, past the proxy and the resolver
        // rules: it may only go through the proxy, which takes no UDP.
        "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
        "--webrtc-ip-handling-policy=disable_non_proxied_udp",
    };
    // Chromium leaves loopback out of proxying by default; this rule takes that exception away so
    // the given proxy sees those requests too. Without a proxy the exception stays, and loopback
    // is reached directly.
    if (!proxyServer.empty()) args.push_back("--proxy-bypass-list=<-loopback>");
    // Chromium will not start as root inside its own sandbox; tests and CI run as root.
    if (geteuid() == 0) args.push_back("--no-sandbox");
    args.push_back("about:blank");

    // These pointers lead into the strings of args, so args must not change or go away until
    // posix_spawn has returned.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const std::string logPath = dirTemplate + "/browser.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With --remote-debugging-pipe the browser reads commands from descriptor 3 and writes answers
    // to 4. A socket pair carries both directions, so one end serves as both.
    posix_spawn_file_actions_adddup2(&actions, sockets[1], 3);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], 4);
    // The browser's error output goes to a file in its own folder: closedError quotes the end of
    // it, and shutdown removes it with the rest.
    posix_spawn_file_actions_addopen(&actions, 2, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, browserPath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The browser must hold the only copy of its end; with this one left open, recv would not
    // report the end of the stream when the browser exits.
    close(sockets[1]);
    // posix_spawn returns the error number instead of setting errno, hence strerror(spawned).
    if (spawned != 0) {
        close(sockets[0]);
        std::filesystem::remove_all(dirTemplate);
        return Base::makeUnexpected(
            devToolsError("cannot start " + browserPath + ": " + std::strerror(spawned)));
    }

    auto connection = std::make_shared<DevToolsConnection>();
    connection->m_fd = sockets[0];
    connection->m_pid = pid;
    connection->m_owner = getpid();
    connection->m_userDataDir = dirTemplate;
    connection->m_open = true;
    // Started last, because the thread reads m_fd without a lock. It holds a plain pointer: a
    // shared one would keep the connection alive for as long as the thread runs, and shutdown
    // joins the thread before the members go.
    connection->m_reader = std::thread([raw = connection.get()] { raw->readLoop(); });
    return connection;
}

DevToolsConnection::~DevToolsConnection() {
    shutdown();
}

void DevToolsConnection::send(const std::string& method, nlohmann::json params, const std::string& sessionId,
                              Reply reply) {
    // In a fork this reply gets its error below, but older ones are still waiting; leaveInherited
    // fails them from the run loop, not inside the caller's send.
    if (m_open && inherited()) {
        Foundation::RunLoop::main().perform(
            Base::weakCallback(weak_from_this(), [](DevToolsConnection& self) { self.leaveInherited(); }));
    }
    if (!isOpen()) {
        if (reply) {
            Foundation::RunLoop::main().perform([reply = std::move(reply), error = closedError()]() mutable {
                reply(Base::makeUnexpected(error));
            });
        }
        return;
    }
    const long id = ++m_nextId;
    nlohmann::json message = {{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (!sessionId.empty()) message["sessionId"] = sessionId;
    // Bytes that are not valid UTF-8 are replaced instead of making dump throw. JSON escapes
    // control characters, so the NUL added next is the only one in the text.
    std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\0');
    // Filed before the write, so that closed finds this reply too if the write fails; it then runs
    // before send returns.
    if (reply) {
        m_pending.emplace(id, std::move(reply));
        if (!sessionId.empty()) m_pendingSessions.emplace(id, sessionId);
    }
    std::size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a write to a browser that has gone into an error; otherwise SIGPIPE
        // could end this process. One call may take only part of the text, hence the loop.
        const ssize_t n = ::send(m_fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return closed();
        sent += static_cast<std::size_t>(n);
    }
}

void DevToolsConnection::setEventHandler(const std::string& sessionId, EventHandler handler) {
    m_handlers[sessionId] = std::move(handler);
}

void DevToolsConnection::removeEventHandler(const std::string& sessionId) {
    m_handlers.erase(sessionId);
}

void DevToolsConnection::abandonSession(const std::string& sessionId) {
    if (sessionId.empty()) return;
    // With ids 7 and 9 waiting for session "A" and 8 for "B", abandoning "A" takes out 7 and 9 and
    // leaves 8. An answer that still arrives for 7 finds no entry in deliver and is dropped.
    std::vector<Reply> owed;
    for (auto it = m_pendingSessions.begin(); it != m_pendingSessions.end();) {
        if (it->second != sessionId) {
            ++it;
            continue;
        }
        if (auto pending = m_pending.find(it->first); pending != m_pending.end()) {
            owed.push_back(std::move(pending->second));
            m_pending.erase(pending);
        }
        it = m_pendingSessions.erase(it);
    }
    // Later, not inside the page's own teardown.
    for (auto& reply : owed) {
        Foundation::RunLoop::main().perform([reply = std::move(reply)]() mutable {
            reply(Base::makeUnexpected(devToolsError("the page closed")));
        });
    }
}

bool DevToolsConnection::inherited() const {
    return m_owner != -1 && getpid() != m_owner;
}

void DevToolsConnection::leaveInherited() {
    if (m_open && inherited()) closed();
}

Base::Error DevToolsConnection::closedError() const {
    if (inherited())
        return devToolsError("the browser belongs to the process that started it, not to this fork of it");
    std::string message = "the browser is not running";
    if (!m_userDataDir.empty()) {
        const std::string tail = lastLines(m_userDataDir + "/browser.log", 600);
        if (!tail.empty()) message += "; it wrote: " + tail;
    }
    return devToolsError(message);
}

void DevToolsConnection::readLoop() {
    std::string buffer;
    char chunk[1 << 16];
    // A posted task may run after the connection is gone, so it holds its own share of the flag
    // and tests that before it touches self.
    auto alive = m_alive;
    for (;;) {
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // A large answer comes in many chunks: look for its end only in
        // what has not been searched yet. A chunk of many small messages is
        // cut once, not once a message.
        std::size_t from = buffer.size();
        buffer.append(chunk, static_cast<std::size_t>(n));
        std::size_t start = 0;
        std::size_t end;
        // For the bytes "ab", NUL, "cd", NUL, "e", the ends are 2 and 5 and start finishes at 6;
        // the erase leaves "e", and the next chunk is searched from index 1.
        while ((end = buffer.find('\0', from)) != std::string::npos) {
            std::string text = buffer.substr(start, end - start);
            start = from = end + 1;
            Foundation::RunLoop::main().perform([alive, self = this, text = std::move(text)]() mutable {
                if (*alive) self->deliver(std::move(text));
            });
        }
        buffer.erase(0, start);
    }
    Foundation::RunLoop::main().perform([alive, self = this] {
        if (*alive) self->closed();
    });
}

void DevToolsConnection::deliver(std::string text) {
    // A reply or handler may drop the last outside reference to this connection; keep holds it
    // until deliver returns.
    auto keep = shared_from_this();
    auto message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object()) return;
    if (message.contains("id")) {
        const auto it = m_pending.find(message["id"].get<long>());
        if (it == m_pending.end()) return;
        // Taken out of both maps before it is called, since a reply may send again or abandon a
        // session and so change them.
        Reply reply = std::move(it->second);
        m_pendingSessions.erase(it->first);
        m_pending.erase(it);
        if (message.contains("error")) {
            reply(
                Base::makeUnexpected(devToolsError(message["error"].value("message", std::string("error")))));
        } else {
            // Moved, not copied: an answer may be a whole page.
            const auto result = message.find("result");
            reply(result != message.end() ? std::move(*result) : nlohmann::json::object());
        }
        return;
    }
    const std::string session = message.value("sessionId", std::string());
    const auto it = m_handlers.find(session);
    if (it == m_handlers.end()) return;
    // A copy, because the handler may remove or replace its own entry while it runs.
    const EventHandler handler = it->second;
    const auto params = message.find("params");
    handler(message.value("method", std::string()),
            params != message.end() ? std::move(*params) : nlohmann::json::object());
}

void DevToolsConnection::closed() {
    if (!m_open) return;
    // Cleared first: a second call then does nothing, and a reply that sends again gets the closed
    // error. The descriptor and the process are left for shutdown.
    m_open = false;
    // On the way from the destructor no shared owner is left; lock then gives null where
    // shared_from_this would throw.
    auto keep = weak_from_this().lock();
    auto pending = std::move(m_pending);
    m_pending.clear();
    m_pendingSessions.clear();
    const Base::Error error = closedError();
    for (auto& [id, reply] : pending) reply(Base::makeUnexpected(error));
    auto handlers = m_handlers;
    for (auto& [session, handler] : handlers) handler("Plexora.disconnected", nlohmann::json::object());
}

// Does nothing on a connection that was never launched or is already shut down. Replies still
// pending at the clear are dropped without being called.
void DevToolsConnection::shutdown() {
    if (m_fd < 0) return;
    if (inherited()) {
        // The parent's browser, profile and reader thread stay the parent's.
        *m_alive = false;
        m_open = false;
        m_pending.clear();
        m_pendingSessions.clear();
        close(m_fd);
        m_fd = -1;
        // Destroying a std::thread that is still joinable ends the program, and the reader does
        // not run in a fork, so there is nothing to join.
        if (m_reader.joinable()) m_reader.detach();
        return;
    }
    *m_alive = false;
    // Must come before m_open is cleared, or send would refuse it.
    if (m_open) send("Browser.close", nlohmann::json::object());
    m_open = false;
    m_pending.clear();
    m_pendingSessions.clear();
    // The browser leaves when it reads Browser.close or sees the pipe close.
    ::shutdown(m_fd, SHUT_RDWR);
    if (m_reader.joinable()) m_reader.join();
    close(m_fd);
    m_fd = -1;
    // Polls every 10 ms for about five seconds, then kills the browser. The blocking waitpid after
    // the kill collects it, so no zombie stays behind.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::error_code ignored;
    // Runs once the browser has been waited for, as it writes into this folder. The error_code
    // form reports failures without throwing, which matters because the destructor comes through
    // here.
    std::filesystem::remove_all(m_userDataDir, ignored);
}

}  // namespace WebKit
