#pragma once
// The real engine: one headless Chromium process for every page, driven over
// the DevTools protocol on a pipe. Each page is a browser target in a context
// of its own. The browser starts with the first page and stops with the
// engine; a browser that cannot start fails createPage with its reason.
//
// Frames share the page's process (no site isolation), so one protocol
// session sees every frame's scripts and messages. The browser reaches no
// network but loopback, or what the proxy it is given reaches.
//
// For tests, the engine can audit every script the browser compiles against
// the texts it sent itself, and watch "canary" bindings that nothing of ours
// ever calls.

#include "WebKit/WebEngine.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace WebKit {

class DevToolsConnection;
class ChromiumWebPage;
struct ChromiumPageCore;

class ChromiumWebEngine final : public WebEngine, public std::enable_shared_from_this<ChromiumWebEngine> {
public:
    struct Options {
        // Empty: the CHROMIUM_HEADLESS_SHELL environment variable, else the Debian path.
        std::string browserPath;
        bool auditScripts = false;
        // Global functions every frame of every page gets; a call is a hit.
        std::vector<std::string> canaryBindings;
        // Browser features switched off besides the engine's own list.
        std::vector<std::string> disabledFeatures;
        // Where every request of the browser goes, loopback included; empty:
        // a proxy that is not there, so nothing but loopback is reached.
        std::string proxyServer;
    };

    // A request the browser sent, as its network log names it.
    struct AuditedRequest {
        std::string url;
        // "Document", "Image", "Stylesheet", "Font", "Media", "Script", "Fetch", …
        std::string type;
        bool mainFrame = false;
    };

    struct ForeignScript {
        std::string url;
        std::string source;
    };

    explicit ChromiumWebEngine(Options options);
    ~ChromiumWebEngine() override;

    Base::Expected<std::unique_ptr<WebPage>, Base::Error> createPage(
        const WKWebViewConfiguration& configuration, WebPageClient& client) override;

    // Starts the browser now (createPage does this on first use).
    Base::Expected<Base::Unit, Base::Error> start();
    bool isRunning() const;
    // In a forked process the browser is the parent's: the pages it holds
    // fail now, saying so, instead of waiting for answers that go to the
    // parent; no page opens in the fork.
    void leaveIfForked();
    // Whether this process is a fork of the one whose browser this is: its
    // pages can never answer here.
    bool isForked() const;
    static std::string defaultBrowserPath();

    // Audit: every compiled script whose text is none of the engine's own. A
    // script gone before it could be read counts unless its content hash is
    // one of the engine's own scripts' (read from another page).
    std::vector<ForeignScript> foreignScripts() const;
    std::size_t auditedScriptCount() const { return m_auditedScripts; }
    // Lookups of compiled scripts still in flight since the last reset.
    std::size_t pendingAudits() const { return m_pendingAudits; }
    // Calls of canary bindings and script dialogs, as "name: payload".
    const std::vector<std::string>& canaryHits() const { return m_canaryHits; }
    // Every navigation a frame asked for, whatever its scheme (some never
    // reach the policy: the browser loads them without a request).
    const std::vector<std::string>& requestedNavigations() const { return m_requestedNavigations; }
    // Reloads and refreshes any frame of any page asked for itself, and by
    // frame ("main URL" or "frame URL") those that loaded it again (the
    // policy let them, or the browser asked none).
    std::size_t reloadsAsked() const { return m_reloadsAsked; }
    const std::map<std::string, std::size_t>& reloadsByFrame() const { return m_reloadsByFrame; }
    // Every request any page sent, while auditing.
    const std::vector<AuditedRequest>& requests() const { return m_requests; }
    void resetAudit();
    // A script the app ships in its own pages (bundled page templates): it
    // counts as the engine's own when it is compiled.
    void vouchForScript(const std::string& source);
    // Pages opened from now on draw the pictures their views show (they do
    // unless told): a test that reads only the pages' documents spares the
    // browser drawing and encoding pictures nothing looks at.
    void setDrawsPictures(bool draws) { m_drawsPictures = draws; }

private:
    friend class ChromiumWebPage;
    friend struct ChromiumPageCore;
    void rememberOwnScript(const std::string& source);
    bool isOwnScript(const std::string& source) const;

    Options m_options;
    std::shared_ptr<DevToolsConnection> m_connection;
    std::set<std::string> m_ownScripts;
    std::set<std::string> m_ownScriptHashes;
    std::vector<ForeignScript> m_foreignScripts;
    // Unreadable scripts as url and content hash, judged when asked.
    std::vector<std::pair<std::string, std::string>> m_unreadableScripts;
    std::size_t m_auditedScripts = 0;
    std::size_t m_pendingAudits = 0;
    unsigned m_auditGeneration = 0;
    std::vector<std::string> m_canaryHits;
    std::vector<std::string> m_requestedNavigations;
    std::vector<AuditedRequest> m_requests;
    std::size_t m_reloadsAsked = 0;
    std::map<std::string, std::size_t> m_reloadsByFrame;
    bool m_drawsPictures = true;
};

}  // namespace WebKit
