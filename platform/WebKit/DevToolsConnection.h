#pragma once
// The browser process and its DevTools pipe: commands go out as JSON texts
// ended by NUL, answers and events come back the same way on a reader thread
// and are handed to the main run loop. Everything but the reader runs on the
// main thread. Internal to the Chromium engine.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Base/UniqueFunction.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace WebKit {

class DevToolsConnection : public std::enable_shared_from_this<DevToolsConnection> {
public:
    using Reply = Base::UniqueFunction<void(Base::Expected<nlohmann::json, Base::Error>)>;
    // (method, params); sessionless events go to the empty session.
    using EventHandler = std::function<void(const std::string& method, const nlohmann::json& params)>;

    DevToolsConnection() = default;
    ~DevToolsConnection();

    static Base::Expected<std::shared_ptr<DevToolsConnection>, Base::Error> launch(
        const std::string& browserPath, const std::vector<std::string>& disabledFeatures = {},
        const std::string& proxyServer = {});

    void send(const std::string& method, nlohmann::json params, const std::string& sessionId = {},
              Reply reply = {});
    void setEventHandler(const std::string& sessionId, EventHandler handler);
    void removeEventHandler(const std::string& sessionId);
    // A closed page's session: the browser never answers what it still
    // owes, so those replies get an error now.
    void abandonSession(const std::string& sessionId);
    bool isOpen() const { return m_open && !inherited(); }
    // A copy a forked process inherited: the browser answers the process
    // that started it, so nothing this copy sends or waits for is answered.
    bool inherited() const;
    // In such a copy, what is still waited for fails now and the pages hear
    // the browser is gone (sending does it too); nothing reaches the browser.
    void leaveInherited();
    // Why the browser went away, with the end of what it wrote.
    Base::Error closedError() const;
    void shutdown();

private:
    void readLoop();
    void deliver(std::string text);
    void closed();

    int m_fd = -1;
    int m_pid = -1;
    int m_owner = -1;
    std::string m_userDataDir;
    std::thread m_reader;
    bool m_open = false;
    long m_nextId = 0;
    std::map<long, Reply> m_pending;
    std::map<long, std::string> m_pendingSessions;
    std::map<std::string, EventHandler> m_handlers;
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace WebKit
