#include "support/Browser.h"

#include "support/RecordingProxy.h"

#include "Foundation/RunLoop.h"

#include <gtest/gtest.h>

namespace testsupport {

std::shared_ptr<WebKit::ChromiumWebEngine> sharedBrowser() {
    static std::shared_ptr<WebKit::ChromiumWebEngine> engine = [] {
        WebKit::ChromiumWebEngine::Options options;
        options.auditScripts = true;
        options.canaryBindings = {"canary"};
        // Pages may reach loopback servers freely, so that the canary server sees whatever a
        // script would send it, and a test can frame a page of its own.
        options.disabledFeatures = {"LocalNetworkAccessChecks",
                                    "PrivateNetworkAccessSendPreflights",
                                    "BlockInsecurePrivateNetworkRequests",
                                    "PrivateNetworkAccessForIframes",
                                    "PrivateNetworkAccessForNavigations",
                                    "PrivateNetworkAccessForWorkers"};
        // Every request, loopback's too, passes the recording proxy.
        options.proxyServer = "http://127.0.0.1:" + std::to_string(RecordingProxy::shared().port());
        return std::make_shared<WebKit::ChromiumWebEngine>(options);
    }();
    if (auto started = engine->start(); !started) {
        ADD_FAILURE() << "the web tests need a browser: " << started.error()->localizedDescription();
    }
    return engine;
}

bool waitFor(const std::function<bool()>& done, double seconds) {
    return Foundation::RunLoop::main().runUntil(done, seconds);
}

ScopedWebEngine::ScopedWebEngine(std::shared_ptr<WebKit::WebEngine> engine)
    : m_previous(WebKit::WebEngine::shared()) {
    WebKit::WebEngine::setShared(std::move(engine));
}

ScopedWebEngine::~ScopedWebEngine() {
    WebKit::WebEngine::setShared(std::move(m_previous));
}

}  // namespace testsupport
