#pragma once
// The web tests' browser sends every request through this proxy, loopback
// included: it keeps each one (method, host, path) and passes those for
// loopback on to their server; any other host gets an empty answer, so
// nothing leaves the machine. A test judges what it kept.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class RecordingProxy {
public:
    struct Request {
        std::string method;
        // "host:port" as the browser named it; for CONNECT the tunnel's end.
        std::string host;
        std::string path;
        std::string url() const { return "http://" + host + path; }
    };

    // Listens on a free loopback port until the program ends.
    static RecordingProxy& shared();
    int port() const { return m_port; }
    std::vector<Request> requests() const;
    void clear();

private:
    RecordingProxy();
    void serve(int client);

    int m_fd = -1;
    int m_port = 0;
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
};

}  // namespace testsupport
