#include "RIRavaRodidirov/Plexora.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace RIRavaRodidirov {
namespace {

struct State {
    std::mutex mutex;
    std::weak_ptr<RIRavaRodidirovDelegate> delegate;
    bool configured = false;
    std::vector<std::string> serverURLs;
    DebugSink debugSink;
    Logger::Sink loggerSink;
};

State& state() {
    static State s;
    return s;
}

// Debug lines come from every queue (an audio permission answer on a worker, the main thread):
// a sink, such as a test's list of lines or a host's log, is called by one of them at a time.
// Recursive, so that a sink may itself print.
std::recursive_mutex& sinkCalls() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::atomic<bool> networkAvailable{true};
std::atomic<bool> debugOutputEnabled{false};

}  // namespace

RIRavaRodidirovDelegate::~RIRavaRodidirovDelegate() = default;

std::string RIRavaRodidirovDelegate::platformBaseURL() const { return "https://plexora.local"; }

void Plexora::configure(const std::shared_ptr<RIRavaRodidirovDelegate>& delegate) {
    std::string base = delegate ? delegate->platformBaseURL() : std::string();
    std::lock_guard lock(state().mutex);
    state().delegate = delegate;
    state().configured = delegate != nullptr;
    state().serverURLs = base.empty() ? std::vector<std::string>{} : std::vector<std::string>{base};
}

std::shared_ptr<RIRavaRodidirovDelegate> Plexora::delegate() {
    std::lock_guard lock(state().mutex);
    return state().delegate.lock();
}

bool Plexora::isConfigured() {
    std::lock_guard lock(state().mutex);
    return state().configured;
}

SDKManager& SDKManager::shared() {
    static SDKManager manager;
    return manager;
}

std::vector<std::string> SDKManager::serverURLDetails() const {
    std::lock_guard lock(state().mutex);
    return state().serverURLs;
}

std::string SDKManager::platformBaseURL() const {
    auto urls = serverURLDetails();
    return urls.empty() ? std::string() : urls.front();
}

bool isNetworkAvailable() { return networkAvailable.load(); }
void setNetworkAvailable(bool available) { networkAvailable.store(available); }

void printOnDebug(std::string_view text) {
    std::lock_guard calling(sinkCalls());
    DebugSink sink;
    {
        std::lock_guard lock(state().mutex);
        sink = state().debugSink;
    }
    if (sink) {
        sink(text);
        return;
    }
    if (debugOutputEnabled.load()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

void setDebugSink(DebugSink sink) {
    // Once it returns, no call of the old sink is still running.
    std::lock_guard calling(sinkCalls());
    std::lock_guard lock(state().mutex);
    state().debugSink = std::move(sink);
}

void setDebugOutputEnabled(bool enabled) { debugOutputEnabled.store(enabled); }

Logger& Logger::shared() {
    static Logger logger;
    return logger;
}

void Logger::log(std::string_view text) {
    std::lock_guard calling(sinkCalls());
    Sink sink;
    {
        std::lock_guard lock(state().mutex);
        sink = state().loggerSink;
    }
    if (sink) {
        sink(text);
    } else {
        printOnDebug(text);
    }
}

void Logger::setSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    state().loggerSink = std::move(sink);
}

}  // namespace RIRavaRodidirov
