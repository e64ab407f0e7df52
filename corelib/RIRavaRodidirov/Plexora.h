#pragma once
// Process-wide set-up of the core library: the host's delegate, the network
// flag, debug output and the shared logger.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace RIRavaRodidirov {

// What the core library asks of the host.
class RIRavaRodidirovDelegate {
public:
    virtual ~RIRavaRodidirovDelegate();
    // The platform's base URL; the parser resolves application links against it.
    virtual std::string platformBaseURL() const;
};

class Plexora {
public:
    // Keeps the delegate weakly: the host owns it. A second call replaces it.
    static void configure(const std::shared_ptr<RIRavaRodidirovDelegate>& delegate);
    static std::shared_ptr<RIRavaRodidirovDelegate> delegate();
    static bool isConfigured();
};

// The shared SDK manager: the platform URLs the configured delegate gave.
class SDKManager {
public:
    static SDKManager& shared();
    // First entry: the platform base URL. Empty before configuration.
    std::vector<std::string> serverURLDetails() const;
    std::string platformBaseURL() const;
};

// Whether the device has a network route. Tests and the reachability stand-in set it.
bool isNetworkAvailable();
void setNetworkAvailable(bool available);

// A line of debug output, never shown to users. By default it goes to stderr
// only while debug output is on; a sink replaces that (tests capture lines).
void printOnDebug(std::string_view text);
using DebugSink = std::function<void(std::string_view)>;
void setDebugSink(DebugSink sink);  // null restores the default
void setDebugOutputEnabled(bool enabled);

// The shared logger: one operation taking a text.
class Logger {
public:
    using Sink = std::function<void(std::string_view)>;
    static Logger& shared();
    void log(std::string_view text);
    void setSink(Sink sink);  // null restores the default (debug output)
};

}  // namespace RIRavaRodidirov
