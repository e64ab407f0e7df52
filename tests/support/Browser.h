#pragma once
// The one real browser of a test program: started on first use, shared by
// every test that needs it, stopped when the program ends. Tests wait for the
// page's events with a deadline; none sleeps.

#include "WebKit/ChromiumWebEngine.h"

#include <functional>
#include <memory>

namespace testsupport {

// The shared engine, auditing scripts and requests and watching the "canary"
// binding, its every request through RecordingProxy::shared(); fails the
// running test with the browser's reason when it cannot start.
std::shared_ptr<WebKit::ChromiumWebEngine> sharedBrowser();

// Runs the main loop until done() holds or `seconds` of real time pass.
bool waitFor(const std::function<bool()>& done, double seconds = 30);

// Installs an engine as the shared one for the life of the object.
class ScopedWebEngine {
public:
    explicit ScopedWebEngine(std::shared_ptr<WebKit::WebEngine> engine);
    ~ScopedWebEngine();
    ScopedWebEngine(const ScopedWebEngine&) = delete;
    ScopedWebEngine& operator=(const ScopedWebEngine&) = delete;

private:
    std::shared_ptr<WebKit::WebEngine> m_previous;
};

}  // namespace testsupport
