#include "WebKit/ChromiumWebEngine.h"

#include "WebKit/DevToolsConnection.h"
#include "WebKit/WKWebViewConfiguration.h"

#include "Base/WeakCallback.h"
#include "Foundation/Data.h"
#include "Foundation/RunLoop.h"

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace WebKit {

namespace {

std::string sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

// The browser hashes a script's text as it stores it: one byte a character
// when every character fits (Latin-1), else UTF-16. Both forms are offered.
std::vector<std::string> scriptContentHashes(const std::string& utf8) {
    std::vector<std::string> hashes{sha256Hex(utf8)};
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return hashes;
    std::u32string points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + extra >= utf8.size()) return hashes;
        char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        points.push_back(point);
        i += extra + 1;
    }
    std::string wide;
    const bool latin1 = std::all_of(points.begin(), points.end(), [](char32_t p) { return p <= 0xFF; });
    for (char32_t point : points) {
        if (latin1) {
            wide += static_cast<char>(point);
            continue;
        }
        auto unit = [&wide](char32_t u) {
            wide += static_cast<char>(u & 0xFF);
            wide += static_cast<char>((u >> 8) & 0xFF);
        };
        if (point >= 0x10000) {
            unit(0xD800 + ((point - 0x10000) >> 10));
            unit(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            unit(point);
        }
    }
    hashes.push_back(sha256Hex(wide));
    return hashes;
}

using json = nlohmann::json;

constexpr const char* kPostBinding = "__plexoraPostMessage";
// Says "1" when the main frame's focus moves onto an element that takes
// typing and "0" when it leaves one.
constexpr const char* kEditingBinding = "__plexoraEditing";

Base::Error engineError(std::string message) {
    return Base::makeError<WebEngineError>(std::move(message));
}

std::string jsString(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Gives each page without a base URL an origin of its own.
std::string opaqueDocumentURL() {
    static std::atomic<long> counter{0};
    return "http://page-" + std::to_string(++counter) + ".plexora.invalid/";
}

WKNavigationType navigationTypeFor(const std::string& reason) {
    if (reason == "anchorClick") return WKNavigationType::linkActivated;
    if (reason == "formSubmissionGet" || reason == "formSubmissionPost")
        return WKNavigationType::formSubmitted;
    if (reason == "reload") return WKNavigationType::reload;
    return WKNavigationType::other;
}

std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

// A URL that only moves to a fragment of the document at `current`.
bool isJumpWithin(const std::string& current, const std::string& url) {
    const auto hash = url.find('#');
    if (hash == std::string::npos || current.empty()) return false;
    return current.substr(0, current.find('#')) == url.substr(0, hash);
}

// The browser's request kinds content rules can block (those its request
// filter knows; a prefetch and a text track are "Other" there), and the
// rules' kinds each one is.
const std::map<std::string, std::vector<std::string>>& blockableRequestTypes() {
    static const std::map<std::string, std::vector<std::string>> types = {
        {"Script", {"script"}},      {"XHR", {"raw"}},
        {"Fetch", {"fetch", "raw"}}, {"EventSource", {"raw"}},
        {"Ping", {"ping"}},          {"CSPViolationReport", {"ping"}},
        {"Other", {"other"}},        {"Stylesheet", {"style-sheet"}},
        {"Font", {"font"}},          {"Media", {"media"}},
        {"Image", {"image"}},
    };
    return types;
}

// Why a frame navigates when it loads its own page again.
bool isReloadReason(const std::string& reason) {
    return reason == "reload" || reason.find("Refresh") != std::string::npos;
}

// Schemes whose navigations the browser loads (or refuses) itself.
bool isBrowserLoadedScheme(const std::string& scheme) {
    static const char* const loaded[] = {"http", "https", "file", "data", "about", "blob", "javascript"};
    return std::find(std::begin(loaded), std::end(loaded), scheme) != std::end(loaded);
}

}  // namespace

// The page's state, shared with the callbacks in flight; they find it gone
// (or its client cleared) once the view has let the page go.
struct ChromiumPageCore : std::enable_shared_from_this<ChromiumPageCore> {
    std::weak_ptr<ChromiumWebEngine> engine;
    std::weak_ptr<DevToolsConnection> connection;
    WebPageClient* client = nullptr;
    std::vector<WKUserScript> userScripts;
    // Its content rules, read as each request starts.
    std::shared_ptr<const WKUserContentController> contentController;
    std::vector<std::string> handlerNames;
    std::vector<std::string> schemes;

    bool drawsPictures = true;
    // The page's browser context and target are made at its first use (a
    // load, a script, a tap, a PDF): a view that never shows anything costs
    // the browser nothing.
    bool opened = false;
    void open();
    std::string browserContextId;
    std::string targetId;
    std::string sessionId;
    bool ready = false;
    std::optional<Base::Error> failed;
    std::vector<Base::UniqueFunction<void()>> waiting;

    // The document the view loaded, answered for its URL (again on reload).
    std::string documentURL;
    std::optional<std::string> documentHTML;
    // The document has no base of the view's: its URL is the engine's own.
    bool opaqueDocument = false;
    // Loads the view asked for; the latest is the one it waits for.
    unsigned navigations = 0;
    // Documents of earlier loads: a request for one was overtaken.
    std::set<std::string> replacedDocumentURLs;
    // The main frame's committed document, by loader. Until a load the view
    // asked for commits, the browser may still report the load of the
    // document it replaces (or of one a newer load overtook): that finish is
    // not the new document's.
    std::string committedLoader;
    std::optional<std::string> loaderAtAsk;
    std::set<std::string> overtakenLoaders;
    bool loadIsEarlierDocuments() const {
        return (loaderAtAsk && committedLoader == *loaderAtAsk) ||
               overtakenLoaders.count(committedLoader) > 0;
    }
    std::map<int, std::string> contextFrames;
    std::map<std::string, std::string> frameURLs;
    // The frame holding each frame, by id, as the browser attached them.
    std::map<std::string, std::string> frameParents;
    // Requests the browser's log names "Other" that its request filter may
    // call an image: an SVG document a paint server, filter or marker names.
    std::set<std::string> otherRequests;
    std::map<std::string, std::string> navigationReasons;
    // The navigation the policy let start in each frame, until it commits:
    // the browser's id of it, the paused request of its latest hop, and the
    // action the policy heard. A redirect is that navigation going on, not
    // a new one: it keeps its kind, its source and the person's gesture.
    struct StartedNavigation {
        std::string networkId;
        std::string requestId;
        WKNavigationAction action;
    };
    std::map<std::string, StartedNavigation> startedNavigations;
    // Frames whose document came without a request (a srcdoc, a data:
    // address, an object's or embed's data) while the policy is asked about
    // it, and those it refused: nothing of theirs loads. What they ask for
    // meanwhile waits, by frame.
    std::set<std::string> askedFrames;
    std::set<std::string> refusedFrames;
    // Frames inside a kept frame's page that have not shown a document yet:
    // the browser may tell of their first requests before the document they
    // come from, so those wait until it is known (no script runs there, so
    // only a navigation gives such a frame a document).
    std::set<std::string> uncommittedFrames;
    std::map<std::string, std::vector<std::string>> heldRequests;
    bool isRefusedFrame(const std::string& frameId) const {
        // A frame inside a refused one is refused with it.
        for (std::string at = frameId; !at.empty() && at != targetId;) {
            if (refusedFrames.count(at)) return true;
            const auto parent = frameParents.find(at);
            if (parent == frameParents.end()) break;
            at = parent->second;
        }
        return false;
    }
    void askAboutDocumentWithoutRequest(const std::string& frameId, const std::string& url);
    void releaseHeldRequests(const std::string& frameId);
    // In-page jumps already reported when they were asked for, as "frame url".
    std::set<std::string> reportedJumps;
    // A tap went to the page since the last in-page jump was reported.
    bool tappedSinceJump = false;
    // A tap went to the page since the focus last moved on or off an editable element.
    bool tappedSinceEditing = false;
    // The person's last tap landed on the main frame's own document, not
    // inside a frame it holds: only such a tap acts for the view. The
    // browser counts a tap into a frame as a gesture of the frame and of
    // every frame above it.
    bool lastTapInOwnDocument = false;
    // That tap has not led to a navigation yet (for navigations the
    // browser makes no request for, which carry no gesture of their own).
    bool tapUnspent = false;
    // When a tap last went into a frame: the browser keeps that frame's
    // gesture for a while, and nothing is the person's until it is spent.
    std::optional<std::chrono::steady_clock::time_point> lastTapIntoFrame;
    // That tap into a frame has not loaded a frame's page yet: a script
    // clicking links while the browser still holds its gesture loads nothing
    // more. A later tap on the view's own document leaves it: the frame's
    // navigation may reach us after the next tap was made.
    bool frameTapUnspent = false;
    // A tap on a link stays in flight until the navigation it starts is put
    // to the policy: the browser answers the tap before it tells of that
    // navigation, and a page settled in between still shows the link. A link
    // that leads nowhere lets it go after a while of the page's own time.
    std::shared_ptr<Base::UniqueFunction<void()>> linkTapHandled;
    // A navigation was heard since the last tap was sent: it may come before the tap's answer.
    bool navigationSinceTap = false;
    void awaitLinkNavigation(Base::UniqueFunction<void()> handled);
    void navigationHeard() {
        navigationSinceTap = true;
        if (auto handled = std::exchange(linkTapHandled, nullptr); handled && *handled) (*handled)();
    }
    // The person's tap on the main frame's own document, and no frame's
    // gesture still alive.
    bool personTappedOwnDocument() const {
        constexpr auto frameGestureLifespan = std::chrono::seconds(6);
        return lastTapInOwnDocument &&
               (!lastTapIntoFrame ||
                std::chrono::steady_clock::now() - *lastTapIntoFrame > frameGestureLifespan);
    }
    // The person's last tap into a frame was a moment ago and has loaded
    // nothing yet; asking spends it.
    bool spendTapIntoFrame() {
        constexpr auto frameGestureLifespan = std::chrono::seconds(6);
        return lastTapIntoFrame &&
               std::chrono::steady_clock::now() - *lastTapIntoFrame <= frameGestureLifespan &&
               std::exchange(frameTapUnspent, false);
    }
    // Document requests the browser says a gesture started, by request id.
    std::set<std::string> gestureRequests;
    // What sets or reads the viewport takes its turn, one at a time, in the
    // order asked: a size, a tap, a picture. The browser hit-tests a tap
    // against the size the page has taken, so a tap made after a resize waits
    // for it, and a size the view takes while a tap is on its way comes after
    // it (a page whose load ends collapses its view to measure it). A picture
    // at the screen's scale changes the viewport for its time and then puts
    // back the size it found: a size sent meanwhile would be lost.
    using ViewportWork = Base::UniqueFunction<void(Base::UniqueFunction<void()> done)>;
    std::deque<ViewportWork> viewportWork;
    bool viewportBusy = false;
    bool runningViewportWork = false;
    unsigned viewportTurn = 0;
    // A size is asked and its turn has not come: it takes the latest size.
    bool resizeQueued = false;
    void inViewportTurn(ViewportWork work);
    void nextViewportWork();
    void queueResize();
    // The size the browser was last given.
    int givenWidth = 0;
    int givenHeight = 0;
    std::map<std::string, std::shared_ptr<WKURLSchemeTask>> schemeTasks;
    double viewportWidth = 320;
    double viewportHeight = 480;
    // Where in a view taller than the viewport its top stands; none when the
    // viewport is the whole view.
    std::optional<double> viewportTop;
    // The script that scrolls the page to the viewport's top and gives the
    // page's scroll in the view: nothing is scrolled while the viewport is
    // the whole view.
    std::string scrollToViewportTop() const {
        if (!viewportTop) return "var top=0;";
        return "scrollTo(0," + std::to_string(*viewportTop) + ");var top=scrollY;";
    }
    // Script lookups not yet answered: a page that closes is never answered,
    // so they settle as unreadable then.
    struct OpenAudit {
        std::shared_ptr<bool> settled;
        std::string url;
        std::string hash;
        unsigned generation;
    };
    std::vector<OpenAudit> openAudits;
    void settleOpenAudits();

    void whenReady(Base::UniqueFunction<void()> work);
    void resizeViewport(Base::UniqueFunction<void()> done);
    // The view's size as the browser's viewport: whole points, never empty.
    json viewportMetrics() const {
        return {{"width", std::max(1, static_cast<int>(viewportWidth))},
                {"height", std::max(1, static_cast<int>(viewportHeight))},
                {"deviceScaleFactor", 1},
                {"mobile", false}};
    }
    void tap(double x, double y, Base::UniqueFunction<void()> handled);
    void command(const std::string& method, json params, DevToolsConnection::Reply reply = {});
    void onEvent(const std::string& method, const json& params);
    void onRequestPaused(const json& params);
    // A content rule of the view blocks a request of the browser's kind.
    bool blockedByContentRules(const std::string& resourceType, bool childFrame) const;
    // For the audit: the frame loads its own page again.
    void countReload(const std::string& frameId, const std::string& url);
    void onBindingCalled(const json& params);
    void onRequestWillBeSent(const json& params);
    void onScriptParsed(const json& params);
    void onLoaded();
    void fail(const Base::Error& error);
    // A navigation's URL as the platform reports it: under a document loaded
    // without a base, relative to "about:blank" rather than the engine's host.
    std::string reportedURL(const std::string& url) const;
    void reportWithoutRequest(const std::string& frameId, const std::string& url);
    std::string ownScript(std::string source);
    void setUp();
    // `origin` is where the viewport's corner stands in the document: the
    // page's own scroll, or `top` for a view taller than its viewport.
    void capture(double scale, double top, std::pair<double, double> origin, PictureCompletion completion,
                 Base::UniqueFunction<void()> done);
    // Pictures asked for and not yet answered, by number, with the end of
    // their viewport turn. The browser never answers a screenshot that a
    // navigation overtakes, so a navigation fails those in flight.
    struct PendingPicture {
        PictureCompletion completion;
        Base::UniqueFunction<void()> done;
    };
    std::map<unsigned, PendingPicture> pendingPictures;
    unsigned pictureCount = 0;
    void abandonPictures();
};

void ChromiumPageCore::whenReady(Base::UniqueFunction<void()> work) {
    if (ready || failed) {
        work();
    } else {
        waiting.push_back(std::move(work));
        if (!opened) open();
    }
}

// Each page its own browser context: nothing of one page's (storage,
// cookies, cache, permissions) is another's.
void ChromiumPageCore::open() {
    opened = true;
    auto connection = this->connection.lock();
    if (!connection) return fail(engineError("the browser is not running"));
    std::weak_ptr<ChromiumPageCore> weak = weak_from_this();
    connection->send(
        "Target.createBrowserContext", {{"disposeOnDetach", true}}, {},
        Base::weakCallback(weak, [weak, connection](ChromiumPageCore& c1,
                                                    Base::Expected<json, Base::Error> context) {
            if (!context) return c1.fail(context.error());
            c1.browserContextId = context->value("browserContextId", std::string());
            connection->send(
                "Target.createTarget", {{"url", "about:blank"}, {"browserContextId", c1.browserContextId}},
                {}, [weak, connection](Base::Expected<json, Base::Error> target) {
                    auto c2 = weak.lock();
                    if (!c2) {
                        if (target)
                            connection->send("Target.closeTarget",
                                             {{"targetId", target->value("targetId", "")}});
                        return;
                    }
                    if (!target) return c2->fail(target.error());
                    c2->targetId = target->value("targetId", std::string());
                    connection->send(
                        "Target.attachToTarget", {{"targetId", c2->targetId}, {"flatten", true}}, {},
                        Base::weakCallback(
                            weak, [](ChromiumPageCore& c3, Base::Expected<json, Base::Error> attached) {
                                if (!attached) return c3.fail(attached.error());
                                c3.sessionId = attached->value("sessionId", std::string());
                                c3.setUp();
                            }));
                });
        }));
}

void ChromiumPageCore::inViewportTurn(ViewportWork work) {
    viewportWork.push_back(std::move(work));
    nextViewportWork();
}

void ChromiumPageCore::nextViewportWork() {
    if (runningViewportWork) return;
    runningViewportWork = true;
    while (!viewportBusy && !viewportWork.empty()) {
        auto work = std::move(viewportWork.front());
        viewportWork.pop_front();
        viewportBusy = true;
        const unsigned turn = ++viewportTurn;
        // The turn ends once, however often its end is told.
        work(Base::weakCallback(weak_from_this(), [turn](ChromiumPageCore& core) {
            if (core.viewportTurn != turn || !core.viewportBusy) return;
            core.viewportBusy = false;
            core.nextViewportWork();
        }));
    }
    runningViewportWork = false;
}

void ChromiumPageCore::queueResize() {
    if (std::exchange(resizeQueued, true)) return;
    inViewportTurn([this](Base::UniqueFunction<void()> done) {
        resizeQueued = false;
        resizeViewport(std::move(done));
    });
}

// The size goes to the browser at once; the page takes it on its own thread
// later, so the turn ends when the page reports it (or a few frames have
// passed: a page may refuse the size, and input must not wait for ever).
void ChromiumPageCore::resizeViewport(Base::UniqueFunction<void()> done) {
    const json metrics = viewportMetrics();
    const int width = metrics["width"];
    const int height = metrics["height"];
    givenWidth = width;
    givenHeight = height;
    std::weak_ptr<ChromiumPageCore> weak = weak_from_this();
    auto taken = Base::weakCallback(
        weak, [done = std::move(done)](ChromiumPageCore& core, Base::Expected<json, Base::Error>) mutable {
            done();
            // The document laid out again at the new size: its size is told anew,
            // as the platform's scroll view follows its content.
            std::weak_ptr<ChromiumPageCore> measured = core.weak_from_this();
            core.command(
                "Page.getLayoutMetrics", json::object(),
                Base::weakCallback(measured, [](ChromiumPageCore& page, Base::Expected<json, Base::Error> r) {
                    if (!page.client || !r) return;
                    const auto size = r->value("cssContentSize", json::object());
                    page.client->pageContentSizeDidChange(size.value("width", 0.0),
                                                          size.value("height", 0.0));
                }));
        });
    const std::string wait =
        ownScript("new Promise(function(done){var frames=0;(function check(){if((innerWidth===" +
                  std::to_string(width) + "&&innerHeight===" + std::to_string(height) +
                  ")||++frames>30){done(true);}else{setTimeout(check,16);}})();})");
    command("Emulation.setDeviceMetricsOverride", metrics,
            Base::weakCallback(weak, [wait, taken = std::move(taken)](
                                         ChromiumPageCore& core, Base::Expected<json, Base::Error>) mutable {
                core.command("Runtime.evaluate",
                             {{"expression", wait}, {"awaitPromise", true}, {"returnByValue", true}},
                             std::move(taken));
            }));
}

// Taps go one after another: what a tap starts is judged by where that tap
// landed, not where the next one does.
void ChromiumPageCore::tap(double x, double y, Base::UniqueFunction<void()> handled) {
    auto tapHandled = std::make_shared<Base::UniqueFunction<void()>>(std::move(handled));
    std::weak_ptr<ChromiumPageCore> weak = weak_from_this();
    inViewportTurn([this, weak, x, y, handled = tapHandled](Base::UniqueFunction<void()> turnDone) {
        auto done = std::make_shared<Base::UniqueFunction<void()>>(std::move(turnDone));
        // Where the tap lands is read before it is sent: what it starts is
        // judged by it.
        // The point is the view's; the browser's is the viewport's.
        const std::string probe =
            ownScript("(function(){" + scrollToViewportTop() + "var e=document.elementFromPoint(" +
                      std::to_string(x) + "," + std::to_string(y) +
                      "-top);return [!!e&&/^(IFRAME|FRAME|OBJECT|EMBED)$/.test(e.tagName),top,"
                      "!!e&&!!e.closest&&!!e.closest('a[href],area[href]')];})()");
        command("Runtime.evaluate", {{"expression", probe}, {"returnByValue", true}},
                Base::weakCallback(weak, [weak, x, y, handled, done](ChromiumPageCore& probed,
                                                                     Base::Expected<json, Base::Error> r) {
                    const json answer =
                        r ? r->value("result", json::object()).value("value", json()) : json();
                    const bool read = answer.is_array() && answer.size() == 3 && answer[0].is_boolean() &&
                                      answer[1].is_number() && answer[2].is_boolean();
                    const bool intoFrame = !read || answer[0].get<bool>();
                    const double pageY = y - (read ? answer[1].get<double>() : 0.0);
                    const bool onLink = read && !intoFrame && answer[2].get<bool>();
                    probed.navigationSinceTap = false;
                    probed.lastTapInOwnDocument = !intoFrame;
                    probed.tapUnspent = !intoFrame;
                    if (intoFrame) {
                        probed.frameTapUnspent = true;
                        probed.lastTapIntoFrame = std::chrono::steady_clock::now();
                    }
                    for (const char* type : {"mousePressed", "mouseReleased"}) {
                        // The browser answers once the page has handled the event.
                        DevToolsConnection::Reply reply;
                        if (std::string(type) == "mouseReleased")
                            reply = Base::weakCallback(
                                weak, [handled, onLink, done](ChromiumPageCore& tapped,
                                                              Base::Expected<json, Base::Error>) {
                                    if (onLink && !tapped.navigationSinceTap) {
                                        tapped.awaitLinkNavigation(std::move(*handled));
                                    } else if (*handled) {
                                        (*handled)();
                                    }
                                    (*done)();
                                });
                        probed.command(
                            "Input.dispatchMouseEvent",
                            {{"type", type}, {"x", x}, {"y", pageY}, {"button", "left"}, {"clickCount", 1}},
                            std::move(reply));
                    }
                }));
    });
}

void ChromiumPageCore::awaitLinkNavigation(Base::UniqueFunction<void()> handled) {
    navigationHeard();
    auto pending = std::make_shared<Base::UniqueFunction<void()>>(std::move(handled));
    linkTapHandled = pending;
    // A navigation away ends the page's timer with its document: the answer is then an error.
    const std::string bound = ownScript("new Promise(function(done){setTimeout(done,2000);})");
    command("Runtime.evaluate", {{"expression", bound}, {"awaitPromise", true}},
            Base::weakCallback(weak_from_this(),
                               [pending](ChromiumPageCore& core, Base::Expected<json, Base::Error>) {
                                   if (core.linkTapHandled == pending) core.navigationHeard();
                               }));
}

void ChromiumPageCore::command(const std::string& method, json params, DevToolsConnection::Reply reply) {
    auto c = connection.lock();
    if (!c || failed) {
        if (reply) {
            const Base::Error error = failed ? *failed : engineError("the browser is not running");
            Foundation::RunLoop::main().perform(
                [reply = std::move(reply), error]() mutable { reply(Base::makeUnexpected(error)); });
        }
        return;
    }
    c->send(method, std::move(params), sessionId, std::move(reply));
}

std::string ChromiumPageCore::ownScript(std::string source) {
    if (auto e = engine.lock()) e->rememberOwnScript(source);
    return source;
}

std::string ChromiumPageCore::reportedURL(const std::string& url) const {
    if (!opaqueDocument || url.compare(0, documentURL.size(), documentURL) != 0) return url;
    return "about:blank" + url.substr(documentURL.size());
}

// For a navigation that never makes a request: the policy hears of it, and
// whatever it answers nothing is loaded.
void ChromiumPageCore::reportWithoutRequest(const std::string& frameId, const std::string& url) {
    if (!client) return;
    WKNavigationAction action;
    action.navigationType = navigationTypeFor(navigationReasons[frameId]);
    navigationReasons.erase(frameId);
    action.url = reportedURL(url);
    action.sourceFrame = WKFrameInfo{frameId == targetId, frameURLs[frameId]};
    action.targetFrame = action.sourceFrame;
    action.userGesture = frameId == targetId && action.navigationType != WKNavigationType::other &&
                         personTappedOwnDocument() && std::exchange(tapUnspent, false);
    client->pageDecidePolicy(action, [](WKNavigationActionPolicy) {});
    navigationHeard();
}

void ChromiumPageCore::fail(const Base::Error& error) {
    if (failed) return;
    failed = error;
    abandonPictures();
    auto work = std::move(waiting);
    waiting.clear();
    for (auto& w : work) w();
    navigationHeard();
    if (client) client->pageDidFailNavigation(error);
}

// Every frame gets the message handlers the configuration names; only the
// engine's binding carries a message out, tagged with the frame it ran in.
static std::string messageHandlerShim(const std::vector<std::string>& names) {
    std::string list = json(names).dump();
    return "(function(){var post=window." + std::string(kPostBinding) +
           ";if(typeof post!=='function')return;" + "try{delete window." + kPostBinding + ";}catch(e){}" +
           "var handlers={};" + list +
           ".forEach(function(n){handlers[n]=Object.freeze({postMessage:function(b){post(JSON.stringify({"
           "name:n,body:b}));}});});" +
           "Object.defineProperty(window,'webkit',{value:Object.freeze({messageHandlers:Object.freeze("
           "handlers)}),"
           "writable:false,configurable:false});})();";
}

// Only the main frame's focus raises the keyboard. Focus leaving is read
// once the focus has settled (it moves through the body between elements);
// focus arriving on an editable element is always said, since the app may
// have ended editing on its side while that settling was still due (a busy
// page runs its timers late).
static std::string editingReporter() {
    return "(function(){if(window!==window.top)return;var say=window." + std::string(kEditingBinding) +
           ";if(typeof say!=='function')return;try{delete window." + kEditingBinding + ";}catch(e){}" +
           "var editable=function(e){return !!e&&(e.isContentEditable||e.tagName==='TEXTAREA'||"
           "(e.tagName==='INPUT'&&!/^(button|checkbox|color|file|hidden|image|radio|range|reset|submit)$/i"
           ".test(e.type)));};"
           "var last=false;var report=function(){var now=editable(document.activeElement);"
           "if(now!==last){last=now;say(now?'1':'0');}};"
           "document.addEventListener('focusin',function(){if(editable(document.activeElement)){last=true;"
           "say('1');}else{report();}},true);"
           "document.addEventListener('focusout',function(){setTimeout(report,0);},true);})();";
}

// Run by eval so that the script's top-level declarations are globals, as
// they are for a script the platform injects.
static std::string wrapUserScript(const WKUserScript& script) {
    std::string body = "(0,eval)(" + jsString(script.source) + ");";
    if (script.injectionTime == WKUserScriptInjectionTime::atDocumentEnd) {
        body = "(function(){var run=function(){" + body +
               "};if(document.readyState==='loading'){document.addEventListener('DOMContentLoaded',run,{once:"
               "true});}"
               "else{run();}})();";
    }
    if (script.forMainFrameOnly) body = "if(window===window.top){" + body + "}";
    return body;
}

void ChromiumPageCore::setUp() {
    auto self = shared_from_this();
    auto c = connection.lock();
    if (!c) return fail(engineError("the browser is not running"));
    std::weak_ptr<ChromiumPageCore> weak = self;
    c->setEventHandler(sessionId, Base::weakCallback(weak, &ChromiumPageCore::onEvent));
    auto e = engine.lock();
    command("Page.enable", json::object());
    command("Page.setLifecycleEventsEnabled", {{"enabled", false}});
    command("Runtime.enable", json::object());
    if (e && e->m_options.auditScripts) command("Debugger.enable", json::object());
    // Only documents (for the policy) and the private schemes stop at the engine;
    // every other request goes its way without a round trip.
    json patterns =
        json::array({{{"urlPattern", "*"}, {"resourceType", "Document"}, {"requestStage", "Request"}}});
    for (const auto& scheme : schemes) {
        patterns.push_back({{"urlPattern", scheme + ":*"}, {"requestStage", "Request"}});
    }
    // So do the kinds content rules may block, whenever the rules come.
    for (const auto& [type, kinds] : blockableRequestTypes())
        patterns.push_back({{"urlPattern", "*"}, {"resourceType", type}, {"requestStage", "Request"}});
    // Without it no document the view gives would load: the page fails at once, saying why.
    command("Fetch.enable", {{"patterns", patterns}},
            Base::weakCallback(weak, [](ChromiumPageCore& core, Base::Expected<json, Base::Error> result) {
                if (!result) core.fail(result.error());
            }));
    // For the gesture a document request carries; nothing else is kept.
    command("Network.enable", {{"maxTotalBufferSize", 0}, {"maxResourceBufferSize", 0}});
    const json metrics = viewportMetrics();
    givenWidth = metrics["width"];
    givenHeight = metrics["height"];
    command("Emulation.setDeviceMetricsOverride", metrics);
    command("Runtime.addBinding", {{"name", kPostBinding}});
    command("Runtime.addBinding", {{"name", kEditingBinding}});
    if (e) {
        for (const auto& canary : e->m_options.canaryBindings)
            command("Runtime.addBinding", {{"name", canary}});
    }
    command("Page.addScriptToEvaluateOnNewDocument",
            {{"source", ownScript(messageHandlerShim(handlerNames))}});
    command("Page.addScriptToEvaluateOnNewDocument", {{"source", ownScript(editingReporter())}});
    for (const auto& script : userScripts) {
        ownScript(script.source);
        command("Page.addScriptToEvaluateOnNewDocument", {{"source", ownScript(wrapUserScript(script))}});
    }
    // The last set-up answer means every one before it is in place.
    command("Runtime.runIfWaitingForDebugger", json::object(),
            Base::weakCallback(weak, [](ChromiumPageCore& core, Base::Expected<json, Base::Error> result) {
                if (!result) return core.fail(result.error());
                core.ready = true;
                // A size the view took while the page was set up comes first.
                const json wanted = core.viewportMetrics();
                if (wanted["width"] != core.givenWidth || wanted["height"] != core.givenHeight)
                    core.queueResize();
                auto work = std::move(core.waiting);
                core.waiting.clear();
                for (auto& w : work) w();
            }));
}

void ChromiumPageCore::onEvent(const std::string& method, const json& params) {
    auto keep = shared_from_this();
    if (method == "Fetch.requestPaused") return onRequestPaused(params);
    if (method == "Runtime.bindingCalled") return onBindingCalled(params);
    if (method == "Network.requestWillBeSent") return onRequestWillBeSent(params);
    if (method == "Debugger.scriptParsed") return onScriptParsed(params);
    if (method == "Runtime.executionContextCreated") {
        const auto& context = params["context"];
        const auto& aux = context.value("auxData", json::object());
        contextFrames[context.value("id", 0)] = aux.value("frameId", std::string());
        return;
    }
    if (method == "Runtime.executionContextDestroyed") {
        contextFrames.erase(params.value("executionContextId", 0));
        return;
    }
    if (method == "Runtime.executionContextsCleared") {
        contextFrames.clear();
        return;
    }
    if (method == "Page.frameStartedLoading" && params.value("frameId", std::string()) == targetId) {
        abandonPictures();
        return;
    }
    if (method == "Page.frameNavigated") {
        const auto& frame = params["frame"];
        const std::string frameId = frame.value("id", std::string());
        startedNavigations.erase(frameId);
        if (frameId != targetId) {
            const std::string url = frame.value("url", std::string());
            const std::string scheme = schemeOf(url);
            // A document that came without a request is a frame's first
            // document all the same: the view's policy hears of it, as of
            // any other, before anything of it loads.
            const bool withoutRequest =
                (scheme == "data" || scheme == "about" || scheme == "blob") && url != "about:blank";
            refusedFrames.erase(frameId);
            const bool wasUncommitted = uncommittedFrames.erase(frameId) > 0;
            if (withoutRequest) {
                frameURLs[frameId].clear();
                return askAboutDocumentWithoutRequest(frameId, url);
            }
            if (wasUncommitted) {
                frameURLs[frameId] = url;
                releaseHeldRequests(frameId);
            }
        }
        if (frameId == targetId) {
            abandonPictures();
            committedLoader = frame.value("loaderId", std::string());
            if (loaderAtAsk && committedLoader != *loaderAtAsk && !overtakenLoaders.count(committedLoader))
                loaderAtAsk.reset();
        }
        frameURLs[frame.value("id", std::string())] = frame.value("url", std::string());
        return;
    }
    if (method == "Page.frameAttached") {
        const std::string frameId = params.value("frameId", std::string());
        const std::string parentId = params.value("parentFrameId", std::string());
        frameParents[frameId] = parentId;
        if (frameId != targetId && parentId != targetId) uncommittedFrames.insert(frameId);
        return;
    }
    if (method == "Page.frameDetached") {
        const std::string frameId = params.value("frameId", std::string());
        refusedFrames.insert(frameId);
        releaseHeldRequests(frameId);
        refusedFrames.erase(frameId);
        askedFrames.erase(frameId);
        uncommittedFrames.erase(frameId);
        startedNavigations.erase(frameId);
        return;
    }
    if (method == "Page.frameRequestedNavigation") {
        const std::string frameId = params.value("frameId", std::string());
        const std::string url = params.value("url", std::string());
        navigationReasons[frameId] = params.value("reason", std::string());
        if (auto e = engine.lock(); e && e->m_options.auditScripts) {
            e->m_requestedNavigations.push_back(url);
            if (isReloadReason(params.value("reason", std::string()))) ++e->m_reloadsAsked;
        }
        // A scheme the browser cannot load never makes a request, so the
        // policy hears of it here; whatever it answers, nothing is loaded.
        if (!isBrowserLoadedScheme(schemeOf(url)) &&
            std::find(schemes.begin(), schemes.end(), schemeOf(url)) == schemes.end())
            return reportWithoutRequest(frameId, url);
        // Nor does a jump inside the document the frame shows.
        if (isJumpWithin(frameURLs[frameId], url)) {
            reportedJumps.insert(frameId + " " + url);
            tappedSinceJump = false;
            reportWithoutRequest(frameId, url);
        }
        return;
    }
    if (method == "Page.navigatedWithinDocument") {
        const std::string frameId = params.value("frameId", std::string());
        const std::string url = params.value("url", std::string());
        const std::string previous = frameURLs[frameId];
        frameURLs[frameId] = url;
        if (params.value("navigationType", std::string("fragment")) != "fragment") return;
        if (reportedJumps.erase(frameId + " " + url) || !isJumpWithin(previous, url)) return;
        // The browser jumped without asking first: the policy hears of it now,
        // as a link a person tapped when a tap came before it.
        if (tappedSinceJump && !navigationReasons.count(frameId)) navigationReasons[frameId] = "anchorClick";
        tappedSinceJump = false;
        reportWithoutRequest(frameId, url);
        return;
    }
    if (method == "Page.windowOpen") {
        if (!client) return;
        // The browser names no opener, only whether a gesture opened it.
        // After a tap on the main frame's own document no frame holds a
        // gesture, so such an open is the main frame's; any other is taken
        // as a frame's.
        const bool gesture = params.value("userGesture", false) && personTappedOwnDocument();
        WKNavigationAction action;
        action.navigationType = gesture ? WKNavigationType::linkActivated : WKNavigationType::other;
        action.url = reportedURL(params.value("url", std::string()));
        action.sourceFrame = gesture ? WKFrameInfo{true, frameURLs[targetId]} : WKFrameInfo{false, {}};
        action.userGesture = gesture;
        client->pageRequestsNewWindow(action);
        navigationHeard();
        return;
    }
    if (method == "Page.javascriptDialogOpening") {
        const std::string message = params.value("message", std::string());
        if (auto e = engine.lock()) e->m_canaryHits.push_back("dialog: " + message);
        // An alert goes to the view's UI delegate; the page waits until it is
        // dismissed. Other dialogs have no delegate here and are declined.
        if (params.value("type", std::string()) != "alert" || !client) {
            command("Page.handleJavaScriptDialog", {{"accept", false}});
            return;
        }
        // A browser that names no frame leaves the URL to tell: only the main
        // frame's own address counts as the main frame.
        const std::string url = params.value("url", std::string());
        const std::string frameId =
            params.value("frameId", url == frameURLs[targetId] ? targetId : std::string());
        const WKFrameInfo frame{!frameId.empty() && frameId == targetId,
                                frameURLs.count(frameId) ? frameURLs[frameId] : url};
        std::weak_ptr<ChromiumPageCore> weak = weak_from_this();
        auto answered = std::make_shared<bool>(false);
        client->pageRunJavaScriptAlert(message, frame,
                                       Base::weakCallback(weak, [answered](ChromiumPageCore& core) {
                                           if (*answered) return;
                                           *answered = true;
                                           core.command("Page.handleJavaScriptDialog", {{"accept", true}});
                                       }));
        return;
    }
    if (method == "Page.loadEventFired") {
        if (loadIsEarlierDocuments()) return;
        return onLoaded();
    }
    if (method == "Inspector.targetCrashed") return fail(engineError("the page crashed"));
    // Closed from outside (by another client of the browser): nothing the
    // page waits for comes any more.
    if (method == "Inspector.detached")
        return fail(engineError("the browser closed the page (" +
                                params.value("reason", std::string("detached")) + ")"));
    if (method == "Plexora.disconnected") {
        if (auto c = connection.lock()) return fail(c->closedError());
        return fail(engineError("the browser is not running"));
    }
}

void ChromiumPageCore::onLoaded() {
    std::weak_ptr<ChromiumPageCore> weak = shared_from_this();
    command("Page.getLayoutMetrics", json::object(),
            Base::weakCallback(weak, [](ChromiumPageCore& core, Base::Expected<json, Base::Error> result) {
                if (!core.client) return;
                if (result) {
                    const auto size = result->value("cssContentSize", json::object());
                    core.client->pageContentSizeDidChange(size.value("width", 0.0),
                                                          size.value("height", 0.0));
                }
                if (core.client) core.client->pageDidFinishNavigation();
            }));
}

// The viewport as the view sized it, `top` the page's scroll in the view;
// the clip's scale draws the page afresh at the screen's pixels, not an
// enlarged copy.
void ChromiumPageCore::capture(double scale, double top, std::pair<double, double> origin,
                               PictureCompletion completion, Base::UniqueFunction<void()> done) {
    const json clip = {{"x", origin.first},
                       {"y", origin.second},
                       {"width", std::max(1, givenWidth)},
                       {"height", std::max(1, givenHeight)},
                       {"scale", scale}};
    const unsigned number = ++pictureCount;
    pendingPictures.emplace(number, PendingPicture{std::move(completion), std::move(done)});
    std::weak_ptr<ChromiumPageCore> weak = shared_from_this();
    command(
        "Page.captureScreenshot", {{"format", "png"}, {"clip", clip}},
        Base::weakCallback(weak, [number, top](ChromiumPageCore& core, Base::Expected<json, Base::Error> r) {
            auto pending = core.pendingPictures.find(number);
            if (pending == core.pendingPictures.end()) return;
            auto answer = std::move(pending->second.completion);
            auto turnDone = std::move(pending->second.done);
            core.pendingPictures.erase(pending);
            turnDone();
            if (!r) return answer(Base::makeUnexpected(r.error()));
            auto data = Foundation::Data::fromBase64(r->value("data", std::string()));
            if (!data) return answer(Base::makeUnexpected(engineError("the browser drew no picture")));
            answer(PagePicture{std::move(*data), top});
        }));
}

void ChromiumPageCore::abandonPictures() {
    auto pending = std::move(pendingPictures);
    pendingPictures.clear();
    for (auto& [number, picture] : pending) {
        picture.done();
        picture.completion(Base::makeUnexpected(engineError("the page navigated")));
    }
}

void ChromiumPageCore::askAboutDocumentWithoutRequest(const std::string& frameId, const std::string& url) {
    askedFrames.insert(frameId);
    WKNavigationAction action;
    action.url = reportedURL(url);
    const auto parent = frameParents.find(frameId);
    const std::string parentId = parent == frameParents.end() ? std::string() : parent->second;
    action.sourceFrame = WKFrameInfo{!parentId.empty() && parentId == targetId, frameURLs[parentId]};
    action.targetFrame = WKFrameInfo{false, {}};
    const auto refuse = [frameId](ChromiumPageCore& core) {
        core.refusedFrames.insert(frameId);
        core.askedFrames.erase(frameId);
        core.releaseHeldRequests(frameId);
        // The frame is left on an empty document, as a refused first load leaves it.
        core.command("Page.navigate", {{"url", "about:blank"}, {"frameId", frameId}});
    };
    if (!client) return refuse(*this);
    std::weak_ptr<ChromiumPageCore> weak = weak_from_this();
    navigationHeard();
    client->pageDecidePolicy(
        action, Base::weakCallback(
                    weak, [frameId, url, refuse](ChromiumPageCore& core, WKNavigationActionPolicy policy) {
                        if (!core.askedFrames.count(frameId)) return;
                        if (policy != WKNavigationActionPolicy::allow) return refuse(core);
                        core.askedFrames.erase(frameId);
                        core.frameURLs[frameId] = url;
                        core.releaseHeldRequests(frameId);
                    }));
}

void ChromiumPageCore::releaseHeldRequests(const std::string& frameId) {
    auto held = heldRequests.find(frameId);
    if (held == heldRequests.end()) return;
    const auto requests = std::move(held->second);
    heldRequests.erase(held);
    const bool refused = isRefusedFrame(frameId);
    for (const auto& requestId : requests) {
        if (refused) {
            command("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "BlockedByClient"}});
        } else {
            command("Fetch.continueRequest", {{"requestId", requestId}});
        }
    }
}

class ChromiumSchemeTask final : public WKURLSchemeTask {
public:
    ChromiumSchemeTask(std::weak_ptr<ChromiumPageCore> core, std::string requestId, std::string url)
        : m_core(std::move(core)), m_requestId(std::move(requestId)), m_url(std::move(url)) {}
    const std::string& requestURL() const override { return m_url; }
    void didReceiveResponse(const std::string& mimeType, std::size_t) override { m_mimeType = mimeType; }
    void didReceiveData(const Foundation::Data& data) override { m_body.append(data); }
    void didFinish() override {
        auto core = m_core.lock();
        if (!core || m_done) return;
        m_done = true;
        core->schemeTasks.erase(m_requestId);
        json headers = json::array();
        if (!m_mimeType.empty()) headers.push_back({{"name", "Content-Type"}, {"value", m_mimeType}});
        core->command("Fetch.fulfillRequest", {{"requestId", m_requestId},
                                               {"responseCode", 200},
                                               {"responseHeaders", headers},
                                               {"body", m_body.base64EncodedString()}});
    }
    void didFailWithError(const Base::Error&) override {
        auto core = m_core.lock();
        if (!core || m_done) return;
        m_done = true;
        core->schemeTasks.erase(m_requestId);
        core->command("Fetch.failRequest", {{"requestId", m_requestId}, {"errorReason", "Failed"}});
    }

private:
    std::weak_ptr<ChromiumPageCore> m_core;
    std::string m_requestId;
    std::string m_url;
    std::string m_mimeType;
    Foundation::Data m_body;
    bool m_done = false;
};

void ChromiumPageCore::onRequestPaused(const json& params) {
    const std::string requestId = params.value("requestId", std::string());
    const std::string url = params["request"].value("url", std::string());
    const std::string frameId = params.value("frameId", std::string());
    const std::string scheme = schemeOf(url);

    if (std::find(schemes.begin(), schemes.end(), scheme) != schemes.end()) {
        if (!client)
            return command("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "Aborted"}});
        auto task = std::make_shared<ChromiumSchemeTask>(weak_from_this(), requestId, url);
        schemeTasks[requestId] = task;
        client->pageStartSchemeTask(scheme, task);
        return;
    }
    if (params.value("resourceType", std::string()) != "Document") {
        // Nothing of a document the policy refused loads.
        if (isRefusedFrame(frameId))
            return command("Fetch.failRequest",
                           {{"requestId", requestId}, {"errorReason", "BlockedByClient"}});
        // The filter calls an SVG document a paint server, filter, marker or
        // use names an image; it names a part of it, which no image needs.
        const bool logged = otherRequests.erase(params.value("networkId", std::string())) > 0;
        const bool svgDocument = params.value("resourceType", std::string()) == "Image" &&
                                 (logged || !params["request"].value("urlFragment", std::string()).empty());
        if (blockedByContentRules(svgDocument ? "SVGDocument" : params.value("resourceType", std::string()),
                                  frameId != targetId))
            return command("Fetch.failRequest",
                           {{"requestId", requestId}, {"errorReason", "BlockedByClient"}});
        // Nor of one the policy is still asked about, or whose document is not known yet.
        if (askedFrames.count(frameId) || uncommittedFrames.count(frameId)) {
            heldRequests[frameId].push_back(requestId);
            return;
        }
        return command("Fetch.continueRequest", {{"requestId", requestId}});
    }
    // Nor does anything load into a frame inside one it refused.
    if (frameId != targetId && isRefusedFrame(frameId))
        return command("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "BlockedByClient"}});
    const std::string networkId = params.value("networkId", std::string());
    if (const auto started = startedNavigations.find(frameId);
        started != startedNavigations.end() &&
        ((!networkId.empty() && started->second.networkId == networkId) ||
         params.value("redirectedRequestId", std::string()) == started->second.requestId)) {
        // A redirect of a navigation the policy let start: the policy hears
        // where it now goes, as the navigation it is.
        gestureRequests.erase(networkId);
        started->second.requestId = requestId;
        WKNavigationAction action = started->second.action;
        action.url = reportedURL(url);
        if (!client)
            return command("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "Aborted"}});
        std::weak_ptr<ChromiumPageCore> weak = weak_from_this();
        navigationHeard();
        client->pageDecidePolicy(
            action, Base::weakCallback(weak, [requestId, frameId](ChromiumPageCore& core,
                                                                  WKNavigationActionPolicy policy) {
                if (policy == WKNavigationActionPolicy::allow) {
                    core.command("Fetch.continueRequest", {{"requestId", requestId}});
                } else {
                    core.startedNavigations.erase(frameId);
                    core.command("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "Aborted"}});
                }
            }));
        return;
    }
    const auto reason = navigationReasons.find(frameId);
    // A reload or refresh counts where it loads the frame again.
    const bool reloads = reason != navigationReasons.end() && isReloadReason(reason->second);
    if (frameId == targetId && documentHTML && url == documentURL) {
        if (reloads) {
            countReload(frameId, url);
            navigationReasons.erase(reason);
        }
        return command("Fetch.fulfillRequest",
                       {{"requestId", requestId},
                        {"responseCode", 200},
                        {"responseHeaders",
                         json::array({{{"name", "Content-Type"}, {"value", "text/html; charset=utf-8"}}})},
                        {"body", Foundation::Data::fromString(*documentHTML).base64EncodedString()}});
    }
    if (frameId == targetId && url != documentURL && replacedDocumentURLs.count(url)) {
        return command("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "Aborted"}});
    }
    // The view's own address, its first load as every later one (a reload,
    // a refresh), is the view's to decide, as any navigation is.
    WKNavigationAction action;
    action.navigationType =
        navigationTypeFor(reason == navigationReasons.end() ? std::string() : reason->second);
    if (reason != navigationReasons.end()) navigationReasons.erase(reason);
    // The browser may pause a form's request before it says why the frame
    // navigates; only a form posts a document, so the policy hears a form.
    if (action.navigationType == WKNavigationType::other &&
        params["request"].value("method", std::string()) == "POST")
        action.navigationType = WKNavigationType::formSubmitted;
    action.url = reportedURL(url);
    action.sourceFrame = WKFrameInfo{frameId == targetId, frameURLs[frameId]};
    action.targetFrame = action.sourceFrame;
    // A frame's first page is asked for by the document holding the frame.
    const auto parent = frameParents.find(frameId);
    const auto shown = frameURLs.find(frameId);
    if (frameId != targetId && parent != frameParents.end() &&
        (shown == frameURLs.end() || shown->second.empty() || shown->second == "about:blank"))
        action.sourceFrame = WKFrameInfo{parent->second == targetId, frameURLs[parent->second]};
    // A frame's script may click a link that loads the main frame, and a tap
    // inside a frame gives that frame a gesture: only the person's tap on
    // the main frame's own document counts for it. A frame's navigation is
    // the person's for the first one after their tap went into a frame; a
    // script's clicks after it, carrying the same gesture, are not.
    const bool gestured = gestureRequests.erase(params.value("networkId", std::string())) > 0;
    action.userGesture = gestured && (frameId == targetId ? personTappedOwnDocument() : spendTapIntoFrame());
    if (!client) return command("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "Aborted"}});
    std::weak_ptr<ChromiumPageCore> weak = weak_from_this();
    navigationHeard();
    client->pageDecidePolicy(
        action, Base::weakCallback(weak, [requestId, reloads, frameId, url, networkId, action](
                                             ChromiumPageCore& core, WKNavigationActionPolicy policy) {
            if (policy == WKNavigationActionPolicy::allow) {
                if (reloads) core.countReload(frameId, url);
                core.startedNavigations[frameId] = {networkId, requestId, action};
                core.command("Fetch.continueRequest", {{"requestId", requestId}});
            } else {
                core.command("Fetch.failRequest", {{"requestId", requestId}, {"errorReason", "Aborted"}});
            }
        }));
}

bool ChromiumPageCore::blockedByContentRules(const std::string& resourceType, bool childFrame) const {
    if (!contentController) return false;
    static const std::vector<std::string> svgDocument = {"svg-document"};
    const auto& types = blockableRequestTypes();
    const auto known = types.find(resourceType);
    if (known == types.end() && resourceType != "SVGDocument") return false;
    const auto& kinds = known == types.end() ? svgDocument : known->second;
    for (const auto& list : contentController->contentRuleLists())
        for (const auto& kind : kinds)
            if (list->blocks(kind, childFrame)) return true;
    return false;
}

void ChromiumPageCore::countReload(const std::string& frameId, const std::string& url) {
    auto e = engine.lock();
    if (!e || !e->m_options.auditScripts) return;
    const auto known = frameURLs.find(frameId);
    ++e->m_reloadsByFrame[(frameId == targetId ? "main " : "frame ") +
                          (known == frameURLs.end() || known->second.empty() ? url : known->second)];
}

void ChromiumPageCore::onRequestWillBeSent(const json& params) {
    const std::string type = params.value("type", std::string());
    if (auto e = engine.lock(); e && e->m_options.auditScripts) {
        e->m_requests.push_back({params["request"].value("url", std::string()), type,
                                 params.value("frameId", std::string()) == targetId});
    }
    if (type == "Other" && params.value("frameId", std::string()) != targetId)
        otherRequests.insert(params.value("requestId", std::string()));
    if (type == "Document" && params.value("hasUserGesture", false))
        gestureRequests.insert(params.value("requestId", std::string()));
}

void ChromiumPageCore::onBindingCalled(const json& params) {
    const std::string name = params.value("name", std::string());
    const std::string payload = params.value("payload", std::string());
    if (name == kEditingBinding) {
        const auto context = contextFrames.find(params.value("executionContextId", 0));
        if (context == contextFrames.end() || context->second != targetId || !client) return;
        client->pageEditingDidChange(payload == "1", std::exchange(tappedSinceEditing, false));
        return;
    }
    if (name != kPostBinding) {
        if (auto e = engine.lock()) e->m_canaryHits.push_back(name + ": " + payload);
        return;
    }
    if (!client) return;
    const auto message = json::parse(payload, nullptr, false);
    if (!message.is_object() || !message.contains("name") || !message["name"].is_string()) return;
    const std::string handler = message["name"].get<std::string>();
    if (std::find(handlerNames.begin(), handlerNames.end(), handler) == handlerNames.end()) return;
    const auto context = contextFrames.find(params.value("executionContextId", 0));
    const std::string frameId = context == contextFrames.end() ? std::string() : context->second;
    WKScriptMessage out;
    out.name = handler;
    out.body = message.contains("body") ? JSValue::fromJSON(message["body"].dump()) : JSValue();
    out.frameInfo = WKFrameInfo{!frameId.empty() && frameId == targetId, frameURLs[frameId]};
    client->pageDidReceiveScriptMessage(out);
}

void ChromiumPageCore::onScriptParsed(const json& params) {
    auto e = engine.lock();
    if (!e) return;
    ++e->m_pendingAudits;
    std::weak_ptr<ChromiumWebEngine> weakEngine = e;
    const std::string url = params.value("url", std::string());
    const std::string hash = params.value("hash", std::string());
    const unsigned generation = e->m_auditGeneration;
    auto settled = std::make_shared<bool>(false);
    std::erase_if(openAudits, [](const OpenAudit& audit) { return *audit.settled; });
    openAudits.push_back({settled, url, hash, generation});
    command("Debugger.getScriptSource", {{"scriptId", params.value("scriptId", std::string())}},
            [weakEngine, url, hash, generation, settled](Base::Expected<json, Base::Error> result) {
                if (*settled) return;
                *settled = true;
                auto engine_ = weakEngine.lock();
                // A lookup from before the last reset counts for nobody.
                if (!engine_ || generation != engine_->m_auditGeneration) return;
                --engine_->m_pendingAudits;
                ++engine_->m_auditedScripts;
                if (!result) {
                    // Gone with its document before it could be read: known only by its
                    // hash, which a later read of the same own script may vouch for.
                    engine_->m_unreadableScripts.emplace_back(url, hash);
                    return;
                }
                const std::string source = result->value("scriptSource", std::string());
                if (engine_->isOwnScript(source)) {
                    engine_->m_ownScriptHashes.insert(hash);
                } else {
                    engine_->m_foreignScripts.push_back({url, source});
                }
            });
}

void ChromiumPageCore::settleOpenAudits() {
    auto e = engine.lock();
    for (auto& audit : openAudits) {
        if (*audit.settled) continue;
        *audit.settled = true;
        if (!e || audit.generation != e->m_auditGeneration) continue;
        --e->m_pendingAudits;
        ++e->m_auditedScripts;
        e->m_unreadableScripts.emplace_back(audit.url, audit.hash);
    }
    openAudits.clear();
}

class ChromiumWebPage final : public WebPage {
public:
    explicit ChromiumWebPage(std::shared_ptr<ChromiumPageCore> core) : m_core(std::move(core)) {}
    ~ChromiumWebPage() override;

    void loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL) override {
        replaceDocument();
        m_core->documentHTML = html;
        m_core->opaqueDocument = !baseURL || baseURL->empty();
        m_core->documentURL = m_core->opaqueDocument ? opaqueDocumentURL() : *baseURL;
        m_core->replacedDocumentURLs.erase(m_core->documentURL);
        navigate();
    }
    void loadRequest(const std::string& url) override {
        replaceDocument();
        m_core->documentHTML.reset();
        m_core->opaqueDocument = false;
        m_core->documentURL = url;
        navigate();
    }
    void evaluateJavaScript(const std::string& script, EvaluateCompletion completion) override {
        std::weak_ptr<ChromiumPageCore> weak = m_core;
        m_core->whenReady(
            Base::weakCallback(weak, [weak, script = m_core->ownScript(script),
                                      completion = std::move(completion)](ChromiumPageCore& core) mutable {
                core.command(
                    "Runtime.evaluate", {{"expression", script}, {"returnByValue", true}},
                    [weak, completion = std::move(completion)](Base::Expected<json, Base::Error> r) mutable {
                        if (!weak.lock()) return;
                        if (!r) return completion(Base::makeUnexpected(r.error()));
                        if (r->contains("exceptionDetails")) {
                            const auto& details = (*r)["exceptionDetails"];
                            std::string text = details.value("text", std::string("script error"));
                            if (details.contains("exception")) {
                                text += " " + details["exception"].value("description", std::string());
                            }
                            return completion(Base::makeUnexpected(engineError(text)));
                        }
                        auto& value = (*r)["result"];
                        if (!value.contains("value")) return completion(JSValue());
                        auto& answer = value["value"];
                        // A text answer (a purified page) is taken as it came, not
                        // written out and read back.
                        if (answer.is_string())
                            return completion(JSValue::string(std::move(answer.get_ref<std::string&>())));
                        completion(
                            JSValue::fromJSON(answer.dump(-1, ' ', false, json::error_handler_t::replace)));
                    });
            }));
    }
    void createPDF(const PDFPaper& paper, PDFCompletion completion) override {
        std::weak_ptr<ChromiumPageCore> weak = m_core;
        // The protocol measures paper in inches.
        const json options = {{"printBackground", true},
                              {"paperWidth", paper.width / 72},
                              {"paperHeight", paper.height / 72},
                              {"marginTop", 0},
                              {"marginBottom", 0},
                              {"marginLeft", 0},
                              {"marginRight", 0}};
        m_core->whenReady(Base::weakCallback(
            weak, [weak, options, completion = std::move(completion)](ChromiumPageCore& core) mutable {
                core.command(
                    "Page.printToPDF", options,
                    [weak, completion = std::move(completion)](Base::Expected<json, Base::Error> r) mutable {
                        if (!weak.lock()) return;
                        if (!r) return completion(Base::makeUnexpected(r.error()));
                        auto data = Foundation::Data::fromBase64(r->value("data", std::string()));
                        if (!data)
                            return completion(Base::makeUnexpected(engineError("the browser made no PDF")));
                        completion(std::move(*data));
                    });
            }));
    }
    void setViewportSize(double width, double height) override {
        m_core->viewportWidth = width;
        m_core->viewportHeight = height;
        if (m_core->ready) m_core->queueResize();
    }
    void setViewportTop(std::optional<double> top) override { m_core->viewportTop = top; }
    void setDocumentScroll(double x, double y) override {
        const std::string script =
            m_core->ownScript("scrollTo(" + std::to_string(x) + "," + std::to_string(y) + ");");
        m_core->whenReady(
            Base::weakCallback(std::weak_ptr<ChromiumPageCore>(m_core), [script](ChromiumPageCore& core) {
                core.command("Runtime.evaluate", {{"expression", script}});
            }));
    }

    void dispatchTap(double x, double y, Base::UniqueFunction<void()> handled) override {
        m_core->tappedSinceJump = true;
        m_core->tappedSinceEditing = true;
        std::weak_ptr<ChromiumPageCore> weak = m_core;
        auto shared = std::make_shared<Base::UniqueFunction<void()>>(std::move(handled));
        m_core->whenReady(Base::weakCallback(
            weak, [x, y, shared](ChromiumPageCore& core) { core.tap(x, y, std::move(*shared)); }));
    }

    void insertText(const std::string& text) override {
        if (text.empty()) return;
        m_core->whenReady(
            Base::weakCallback(std::weak_ptr<ChromiumPageCore>(m_core), [text](ChromiumPageCore& core) {
                core.command("Input.insertText", {{"text", text}});
            }));
    }

    void blurEditing() override {
        const std::string script = m_core->ownScript(
            "if(document.activeElement&&document.activeElement.blur)document.activeElement.blur();");
        m_core->whenReady(
            Base::weakCallback(std::weak_ptr<ChromiumPageCore>(m_core), [script](ChromiumPageCore& core) {
                core.command("Runtime.evaluate", {{"expression", script}});
            }));
    }

    void setAppearance(const Appearance& appearance) override {
        const json scheme = {
            {"features", json::array({{{"name", "prefers-color-scheme"},
                                       {"value", appearance.prefersDark ? "dark" : "light"}}})}};
        // No colour: the browser's own white ground again.
        const json ground = appearance.drawsBackground
                                ? json::object()
                                : json{{"color", {{"r", 0}, {"g", 0}, {"b", 0}, {"a", 0}}}};
        // A page not opened yet takes it as it opens: an appearance alone opens none.
        auto told = Base::weakCallback(
            std::weak_ptr<ChromiumPageCore>(m_core), [scheme, ground](ChromiumPageCore& core) {
                core.command("Emulation.setEmulatedMedia", scheme);
                core.command("Emulation.setDefaultBackgroundColorOverride", ground);
            });
        if (m_core->opened) {
            m_core->whenReady(std::move(told));
        } else {
            m_core->waiting.push_back(std::move(told));
        }
    }

    bool isOpen() const override { return m_core->opened; }
    bool drawsPictures() const override { return m_core->drawsPictures; }
    void capturePicture(double scale, PictureCompletion completion) override {
        std::weak_ptr<ChromiumPageCore> weak = m_core;
        // A screenshot asked before the page has drawn a frame may never be
        // answered: it waits until two frames have been drawn, at the size
        // and scroll the viewport was last given. The viewport is the
        // picture's until it is answered.
        m_core->whenReady(Base::weakCallback(
            weak, [weak, scale, completion = std::move(completion)](ChromiumPageCore& ready) mutable {
                ready.inViewportTurn([&core = ready, weak, scale, completion = std::move(completion)](
                                         Base::UniqueFunction<void()> done) mutable {
                    const std::string twoFrames =
                        core.ownScript("new Promise(function(done){" + core.scrollToViewportTop() +
                                       "requestAnimationFrame(function(){requestAnimationFrame(function()"
                                       "{done([top,scrollX,scrollY]);});});})");
                    core.command(
                        "Runtime.evaluate",
                        {{"expression", twoFrames}, {"awaitPromise", true}, {"returnByValue", true}},
                        Base::weakCallback(
                            weak,
                            [scale, completion = std::move(completion), done = std::move(done)](
                                ChromiumPageCore& drawing, Base::Expected<json, Base::Error> drawn) mutable {
                                if (!drawn) {
                                    done();
                                    return completion(Base::makeUnexpected(drawn.error()));
                                }
                                const json at =
                                    drawn->value("result", json::object()).value("value", json::array());
                                const auto number = [&at](std::size_t i) {
                                    return at.is_array() && at.size() > i && at[i].is_number()
                                               ? at[i].get<double>()
                                               : 0.0;
                                };
                                const double top = number(0);
                                // The clip is in the document: where the viewport stands scrolled.
                                const std::pair<double, double> origin{number(1),
                                                                       drawing.viewportTop ? top : number(2)};
                                drawing.capture(scale, top, origin, std::move(completion), std::move(done));
                            }));
                });
            }));
    }

private:
    void replaceDocument() {
        if (m_core->documentHTML) m_core->replacedDocumentURLs.insert(m_core->documentURL);
    }
    // Each load goes to its own document, even when a newer load follows it
    // before the page is ready.
    void navigate() {
        m_core->abandonPictures();
        m_core->loaderAtAsk = m_core->committedLoader;
        std::weak_ptr<ChromiumPageCore> weak = m_core;
        const unsigned navigation = ++m_core->navigations;
        m_core->whenReady(
            Base::weakCallback(weak, [weak, navigation, url = m_core->documentURL](ChromiumPageCore& core) {
                core.command("Page.navigate", {{"url", url}},
                             Base::weakCallback(weak, [navigation](ChromiumPageCore& navigated,
                                                                   Base::Expected<json, Base::Error> r) {
                                 const bool latest = navigation == navigated.navigations;
                                 if (r && !latest && r->contains("loaderId"))
                                     navigated.overtakenLoaders.insert(r->value("loaderId", std::string()));
                                 if (latest && (!r || r->contains("errorText")))
                                     navigated.loaderAtAsk.reset();
                                 if (!navigated.client) return;
                                 if (!r) return navigated.client->pageDidFailNavigation(r.error());
                                 if (!r->contains("errorText")) return;
                                 auto error = engineError((*r)["errorText"].get<std::string>());
                                 // The browser aborts a navigation that a newer one replaced.
                                 if (!latest) return navigated.client->pageDidAbandonNavigation(error);
                                 navigated.client->pageDidFailNavigation(error);
                             }));
            }));
    }

    std::shared_ptr<ChromiumPageCore> m_core;
};

ChromiumWebPage::~ChromiumWebPage() {
    m_core->client = nullptr;
    m_core->waiting.clear();
    m_core->settleOpenAudits();
    m_core->pendingPictures.clear();
    auto c = m_core->connection.lock();
    if (!c || !m_core->opened) return;
    c->removeEventHandler(m_core->sessionId);
    c->abandonSession(m_core->sessionId);
    if (!m_core->targetId.empty()) c->send("Target.closeTarget", {{"targetId", m_core->targetId}});
    if (!m_core->browserContextId.empty()) {
        c->send("Target.disposeBrowserContext", {{"browserContextId", m_core->browserContextId}});
    }
}

ChromiumWebEngine::ChromiumWebEngine(Options options) : m_options(std::move(options)) {
    if (m_options.browserPath.empty()) m_options.browserPath = defaultBrowserPath();
}

ChromiumWebEngine::~ChromiumWebEngine() {
    if (m_connection) m_connection->shutdown();
}

std::string ChromiumWebEngine::defaultBrowserPath() {
    if (const char* path = std::getenv("CHROMIUM_HEADLESS_SHELL"); path && *path) return path;
    return "/usr/bin/chromium-headless-shell";
}

Base::Expected<Base::Unit, Base::Error> ChromiumWebEngine::start() {
    if (m_connection && m_connection->isOpen()) return Base::Unit{};
    if (m_connection && m_connection->inherited()) return Base::makeUnexpected(m_connection->closedError());
    auto launched =
        DevToolsConnection::launch(m_options.browserPath, m_options.disabledFeatures, m_options.proxyServer);
    if (!launched) return Base::makeUnexpected(launched.error());
    m_connection = std::move(launched.value());
    return Base::Unit{};
}

bool ChromiumWebEngine::isRunning() const {
    return m_connection && m_connection->isOpen();
}

void ChromiumWebEngine::leaveIfForked() {
    if (m_connection) m_connection->leaveInherited();
}

bool ChromiumWebEngine::isForked() const {
    return m_connection && m_connection->inherited();
}

void ChromiumWebEngine::rememberOwnScript(const std::string& source) {
    if (!m_options.auditScripts) return;
    m_ownScripts.insert(source);
    // An own script may be gone before the audit reads it back; its content
    // hash still vouches for it.
    for (const auto& hash : scriptContentHashes(source)) m_ownScriptHashes.insert(hash);
}

void ChromiumWebEngine::vouchForScript(const std::string& source) {
    rememberOwnScript(source);
}

bool ChromiumWebEngine::isOwnScript(const std::string& source) const {
    return m_ownScripts.count(source) > 0;
}

std::vector<ChromiumWebEngine::ForeignScript> ChromiumWebEngine::foreignScripts() const {
    auto found = m_foreignScripts;
    for (const auto& [url, hash] : m_unreadableScripts) {
        if (!m_ownScriptHashes.count(hash)) found.push_back({url, "(unreadable, hash " + hash + ")"});
    }
    return found;
}

void ChromiumWebEngine::resetAudit() {
    // Lookups of pages gone by may never be answered: they must not hold
    // the next audit open.
    ++m_auditGeneration;
    m_pendingAudits = 0;
    m_foreignScripts.clear();
    m_unreadableScripts.clear();
    m_auditedScripts = 0;
    m_canaryHits.clear();
    m_requestedNavigations.clear();
    m_requests.clear();
    m_reloadsAsked = 0;
    m_reloadsByFrame.clear();
}

Base::Expected<std::unique_ptr<WebPage>, Base::Error> ChromiumWebEngine::createPage(
    const WKWebViewConfiguration& configuration, WebPageClient& client) {
    if (auto started = start(); !started) return Base::makeUnexpected(started.error());
    auto core = std::make_shared<ChromiumPageCore>();
    core->engine = weak_from_this();
    core->connection = m_connection;
    core->client = &client;
    core->drawsPictures = m_drawsPictures;
    core->userScripts = configuration.userContentController->userScripts();
    core->contentController = configuration.userContentController;
    for (const auto& [name, handler] : configuration.userContentController->handlers())
        core->handlerNames.push_back(name);
    for (const auto& [scheme, handler] : configuration.urlSchemeHandlers) core->schemes.push_back(scheme);

    return std::unique_ptr<WebPage>(std::make_unique<ChromiumWebPage>(core));
}

}  // namespace WebKit
