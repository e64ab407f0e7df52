#pragma once
// Serves the local backend's pivot pages over HTTP on the loopback address,
// as a server would serve them to the pivot screen's web view. Each page
// published gets an address of its own with an unguessable name; nothing
// else is answered (404), and only GET. The port is taken on the first
// publish; the server stops with the object.

#include "RIRavaRodidirov/Services.h"

#include <memory>
#include <string>

namespace RIRavaRodidirov::Reports {

class PivotPageServer {
public:
    PivotPageServer();
    ~PivotPageServer();
    PivotPageServer(const PivotPageServer&) = delete;
    PivotPageServer& operator=(const PivotPageServer&) = delete;

    // The page's address ("http://127.0.0.1:<port>/pivots/<name>"); an error
    // when no loopback port can be had. The last 32 pages stay served.
    Result<std::string> publish(std::string html);

    static constexpr std::size_t keptPages = 32;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace RIRavaRodidirov::Reports
