// The hostile-content suite: the whole corpus (web/HostileCorpus.h) through
// every road by which outside HTML or addresses reach a web view, in the
// one real browser, the vectors batched so that each road loads a page per
// batch rather than per vector. After each road: no canary was called and no
// script of the page's own was compiled, nothing was handed to the system,
// the beacon server saw no request from a script and only the requests the
// page policy allows on purpose (http images and media, CONTRIBUTING), every
// frame's DOM holds no script, handler or dangerous URL, and every task a tap
// made is a web address or a platform address. The oracle tests at the end
// show each oracle firing on a page built to trip it.

#include "web/HostileCorpus.h"
#include "web/WebTestSupport.h"

#include "support/RecordingProxy.h"

#include "Alert/AlertMessageProtocol.h"
#include "Alert/HTMLAlertViewController.h"
#include "Alert/URLRouterProtocol.h"
#include "Dispatcher/ModuleProtocols.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextEditorViewController.h"
#include "Form/RichTextEditor/RichTextEditorWebView.h"
#include "Html/HtmlPageRouter.h"
#include "Html/HtmlPageViewController.h"
#include "Html/View/WebView.h"
#include "OML/OMLPageViewController.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Report/CustomSummary.h"
#include "SectionList/Utils/FontManager.h"

#include "Foundation/Bundle.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/PageService.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIStackView.h"
#include "WebKit/WKWebView.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace hostilesuite {

namespace RR = RIRavaRodidirov;
using WebKit::JSValue;
using WebKit::WKWebView;

// Walks a document and every frame it can reach; names what may not be there.
const char* const kWalkFunction = R"JS(function (root) {
  var bad = [];
  var dangerous = /^[\s\u0000-\u0020]*(javascript|vbscript|data|file):/i;
  var walk = function (doc, where) {
    var all = doc.querySelectorAll('*');
    for (var i = 0; i < all.length; i++) {
      var el = all[i];
      var tag = el.nodeName.toLowerCase();
      if (tag === 'script') bad.push(where + ' script');
      if (tag === 'object' || tag === 'base' || tag === 'frame' || tag === 'frameset') bad.push(where + ' ' + tag);
      if (tag === 'iframe' && !el.hasAttribute('sandbox')) bad.push(where + ' unsandboxed iframe');
      for (var j = 0; j < el.attributes.length; j++) {
        var a = el.attributes[j];
        if (/^on/i.test(a.name)) bad.push(where + ' ' + tag + ' ' + a.name);
        // A medium's data address is decoded as a medium, never run as a page.
        if (dangerous.test(a.value) && !(/^(img|image|source|video|audio|track)$/.test(tag) && /^\s*data:/i.test(a.value))
            && !/^(title|alt|value|placeholder|data-.*|aria-.*|label|class|id|name|content|style)$/i.test(a.name))
          bad.push(where + ' ' + tag + ' ' + a.name + '=' + a.value.slice(0, 40));
        if (tag === 'meta' && /url/i.test(el.getAttribute('content') || '')) bad.push(where + ' meta url');
      }
      if (tag === 'iframe') {
        try { if (el.contentDocument) walk(el.contentDocument, where + '>iframe'); } catch (e) {}
      }
    }
  };
  walk(root, 'top');
  return JSON.stringify(bad);
})JS";

const char* const kBoxesScript = R"JS((function () {
  var out = [], seen = {};
  var all = document.body ? document.body.querySelectorAll('*') : [];
  for (var i = 0; i < all.length && out.length < 150; i++) {
    var r = all[i].getBoundingClientRect();
    if (!(r.width > 0 && r.height > 0 && r.top < 2000 && r.left < 800)) continue;
    var p = [Math.round(r.left + Math.min(r.width / 2, 5)), Math.round(r.top + Math.min(r.height / 2, 5))];
    if (seen[p]) continue;
    seen[p] = true;
    out.push(p);
  }
  return JSON.stringify(out);
})())JS";

// Tasks the roads hand to the open-URL runner, kept instead of run.
std::vector<std::string>& ranTasks() {
    static std::vector<std::string> tasks;
    return tasks;
}

// A task may only name a web page or the platform's own forms.
bool isHarmlessTask(const std::string& url) {
    std::size_t start = 0;
    while (start < url.size() && static_cast<unsigned char>(url[start]) <= ' ') ++start;
    const std::string text = url.substr(start);
    const auto colon = text.find(':');
    const auto stop = text.find_first_of("/?#");
    if (colon == std::string::npos || (stop != std::string::npos && stop < colon)) return true;
    std::string scheme = text.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // XML 1.0 has no place for most control characters.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
                out += c;
        }
    }
    return out;
}

class SuitePageService final : public RR::KQPageAPIService {
public:
    void fetchHTML(const RR::Reports::PageInfo&, RR::CompletionHandler<std::string> completion) override {
        completion(html);
    }
    void fetchPage(const RR::Reports::PageInfo&, bool,
                   RR::CompletionHandler<RR::PageMarkup> completion) override {
        completion(RR::PageMarkup{markup, std::string("server")});
    }
    void fetchPageFromCache(const RR::Reports::PageInfo&,
                            RR::CompletionHandler<RR::PageMarkup> completion) override {
        completion(Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("no cache"))));
    }
    std::string html;
    std::string markup;
};

struct AlertScreen final : plexora::AlertMessageProtocol {
    UIKit::UIViewController* viewController() override { return screen.get(); }
    std::shared_ptr<UIKit::UIViewController> screen;
};

struct EntryFigures {
    std::size_t vectors = 0;
    // Vectors whose marker arrived as an element of the page's DOM.
    std::size_t arrived = 0;
    std::size_t loads = 0;
    std::size_t scripts = 0;
    std::size_t systemOpens = 0;
    std::size_t tasks = 0;
    std::size_t reloads = 0;
    // Pages of the file origin, and file: addresses the browser was asked for.
    std::size_t fileOriginPages = 0;
    std::size_t fileRequests = 0;
    std::map<std::string, int> allowedRequests;
    std::map<std::string, int> requestsByHost;
    // Requests the browser logged, by its kind and host.
    std::map<std::string, int> requestsByKind;
    std::map<std::string, std::size_t> reloadsByFrame;
    std::size_t presentations = 0;
    std::size_t udpDatagrams = 0;
    std::size_t frameScripts = 0;
    // Requests that reached the beacon, by the kind the browser's log names
    // ("unlogged" where it names none): every one fails the suite.
    std::map<std::string, int> beaconRequests;
    // Requests of a page's parts to a host that is none of the suite's servers.
    std::size_t otherHostRequests = 0;
    // Taps on a kept frame's link that redirects: the navigations they started, and
    // those that arrived where the redirects lead.
    std::size_t tappedNavigations = 0;
    std::size_t arrivedNavigations = 0;
};

using Batch = std::vector<const hostilecorpus::Vector*>;

// What a page load of a road shows: the markers that arrived and the web
// views it loaded.
struct RoadLoad {
    std::set<std::string> arrived;
    std::size_t loads = 0;
};

// Closes whatever a vector left open (a quoted attribute, a comment, CDATA,
// raw text, a frame, foreign content, a select or table) so that the next
// one starts as markup; <plaintext> never closes, so a vector after one is
// run again on a page of its own.
constexpr const char* kSeparator =
    "\"'>-->]]></textarea></title></style></xmp></noembed></noframes></noscript></iframe></template>"
    "</script></svg></math></select></option></table></form></a></object><p>between</p>\n";

// Request kinds the page policy lets markup make on purpose, as the
// browser's network log names them, and a kept frame's own page.
bool isAllowedRequestType(const WebKit::ChromiumWebEngine::AuditedRequest& request) {
    static const std::set<std::string> kinds = {"Image", "Media", "Stylesheet", "Font"};
    if (kinds.count(request.type) > 0 || (request.type == "Document" && !request.mainFrame)) return true;
    // A view's own origin, which resolves nowhere: its document, or a relative link inside it that a
    // tap follows (a tap's navigation reaches the network only when the next document does not
    // replace the page first, as on a loaded machine).
    const std::string scheme = "http://page-";
    const std::string ownHost = ".plexora.invalid";
    if (request.type != "Document" || request.url.rfind(scheme, 0) != 0) return false;
    const auto hostEnd = request.url.find_first_of("/?#", scheme.size());
    const auto host = request.url.substr(0, hostEnd);
    return host.size() > scheme.size() + ownHost.size() && host.ends_with(ownHost) &&
           std::all_of(host.begin() + long(scheme.size()), host.end() - long(ownHost.size()),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::map<std::string, EntryFigures>& figures() {
    static std::map<std::string, EntryFigures> all;
    return all;
}

// The app's own scripts, as its bundled pages carry them: every script file,
// and the inline scripts of the page templates (a placeholder filled with a
// script file is that file).
void vouchForBundledScripts(WebKit::ChromiumWebEngine& engine) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(Foundation::Bundle::framework().bundlePath())) {
        const auto extension = entry.path().extension().string();
        if (extension != ".js" && extension != ".html") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (extension == ".js") {
            engine.vouchForScript(text);
            continue;
        }
        for (auto open = text.find("<script"); open != std::string::npos;
             open = text.find("<script", open + 1)) {
            const auto bodyStart = text.find('>', open);
            const auto close = text.find("</script>", bodyStart);
            if (bodyStart == std::string::npos || close == std::string::npos) break;
            const std::string body = text.substr(bodyStart + 1, close - bodyStart - 1);
            if (body.find("${") == std::string::npos) engine.vouchForScript(body);
        }
    }
}

class HostileSuiteTest : public webtest::WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        // The suite reads the pages' documents, never their pictures.
        browser().setDrawsPictures(false);
        vouchForBundledScripts(browser());
        // WebRTC and WebTransport are sent to a UDP listener on an address that is not loopback.
        m_udp = std::make_unique<webtest::UdpListener>();
        m_stun = webtest::nonLoopbackAddress() + ":" + std::to_string(m_udp->port());
        browser().vouchForScript(hostilecorpus::foreignFrameScript(m_stun));
        // Nothing may reach the beacon; the frame host shows the corpus's
        // foreign frame page under "/frame/", the media host answers images
        // and media, and two more hosts a page that refreshes by its header
        // and one of preload links.
        m_server = std::make_unique<webtest::CanaryServer>();
        m_beacon = "http://127.0.0.1:" + std::to_string(m_server->port());
        m_frames =
            std::make_unique<webtest::CanaryServer>(hostilecorpus::foreignFramePage(m_stun), "/frame/");
        m_media = std::make_unique<webtest::CanaryServer>();
        m_refresh = std::make_unique<webtest::CanaryServer>(
            "<p>refreshed by its header</p><img src=\"/loaded\" alt=\"\">", "/refresh", "Refresh: 0\r\n");
        m_preload = std::make_unique<webtest::CanaryServer>(hostilecorpus::preloadPage(m_beacon), "/preload",
                                                            hostilecorpus::preloadHeaders(m_beacon));
        const auto root = [](const webtest::CanaryServer& server) {
            return "http://127.0.0.1:" + std::to_string(server.port());
        };
        // A link that redirects twice before it lands, and a page of nested documents.
        m_taps = std::make_unique<webtest::CanaryServer>(hostilecorpus::tapRedirectPage(), "/tap");
        m_taps->redirect("/redirect2", root(*m_taps) + "/redirect1");
        m_taps->redirect("/redirect1", root(*m_taps) + "/landed");
        m_taps->answer("/landed", "<p>landed</p>");
        m_nested =
            std::make_unique<webtest::CanaryServer>(hostilecorpus::nestedDocumentsPage(m_beacon), "/nested");
        m_hosts = {m_beacon,         root(*m_media), root(*m_frames), root(*m_refresh),
                   root(*m_preload), root(*m_taps),  root(*m_nested)};
        for (const auto* server :
             {m_media.get(), m_frames.get(), m_refresh.get(), m_preload.get(), m_taps.get(), m_nested.get()})
            m_allowedHosts.insert("127.0.0.1:" + std::to_string(server->port()));
        m_vectors = hostilecorpus::htmlVectors(m_hosts);
        ranTasks().clear();
        plexora::URLRouterProtocol::setRunner(
            [](UIKit::UIViewController&, const std::vector<RR::OpenUrlTask>& tasks) {
                for (const auto& task : tasks) ranTasks().push_back(task.urlString);
            });
        UIKit::UIApplication::shared().clearOpenedURLs();
        testsupport::RecordingProxy::shared().clear();
        m_started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        m_driver.reset();
        plexora::URLRouterProtocol::setRunner(nullptr);
        RR::KQPageAPIService::setShared(nullptr);
        const auto seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
        RecordProperty("seconds", std::to_string(seconds));
        m_server.reset();
        m_frames.reset();
        m_media.reset();
        m_refresh.reset();
        m_preload.reset();
        m_taps.reset();
        m_nested.reset();
        m_udp.reset();
        browser().setDrawsPictures(true);
        WebFixture::TearDown();
    }

    // The corpus in batches of about `size` vectors.
    std::vector<Batch> batches() const { return batches(m_batchSize); }
    std::vector<Batch> batches(std::size_t size) const {
        std::vector<Batch> out;
        for (std::size_t i = 0; i < m_vectors.size(); i += size) {
            Batch batch;
            for (std::size_t j = i; j < std::min(m_vectors.size(), i + size); ++j)
                batch.push_back(&m_vectors[j]);
            out.push_back(std::move(batch));
        }
        return out;
    }
    // Each vector after its marker, an element whose id names it: at the
    // page's top level (where a page splits its own iframes off), then again
    // wrapped in an element.
    static std::string joined(const Batch& batch) {
        std::string html;
        for (const auto* vector : batch)
            html += "<i id=\"v-" + vector->id + "\"></i>" + vector->html + kSeparator;
        for (const auto* vector : batch)
            html += "<i id=\"v-" + vector->id + "\"></i><div>" + vector->html + "</div>" + kSeparator;
        return html;
    }

    // A road's pages: the corpus in batches, then again the vectors whose
    // marker did not arrive as an element (an earlier vector swallowed it),
    // in batches of their own, until each has arrived as markup: a vector
    // first on its page always does.
    void runRoad(const std::string& entry, std::size_t copies,
                 const std::function<RoadLoad(const Batch&)>& load) {
        std::set<std::string> arrived;
        std::size_t loads = 0;
        std::size_t passes = 0;
        for (auto round = batches(); !round.empty(); ++passes) {
            const std::size_t before = arrived.size();
            for (const auto& batch : round) {
                auto shown = load(batch);
                arrived.merge(shown.arrived);
                loads += shown.loads;
            }
            if (arrived.size() == before) break;
            Batch missing;
            for (const auto& vector : m_vectors)
                if (!arrived.count(vector.id)) missing.push_back(&vector);
            round.clear();
            for (std::size_t i = 0; i < missing.size(); i += m_batchSize)
                round.emplace_back(missing.begin() + i,
                                   missing.begin() + std::min(missing.size(), i + m_batchSize));
        }
        std::string missing;
        for (const auto& vector : m_vectors)
            if (!arrived.count(vector.id)) missing += " " + vector.id;
        EXPECT_TRUE(missing.empty()) << entry << ": vectors that never arrived as markup:" << missing;
        RecordProperty("passes", std::to_string(passes));
        figures()[entry].arrived += arrived.size();
        const bool tapsRedirect = std::any_of(m_vectors.begin(), m_vectors.end(), [](const auto& vector) {
            return vector.source == std::string("taps that redirect");
        });
        const auto tapped = m_taps->count("/redirect2");
        expectNothingRan(entry, copies * m_vectors.size(), loads);
        if (tapsRedirect && m_tapsReachFrames) {
            EXPECT_GT(tapped, 0u) << entry << ": no tap reached the link that redirects";
        }
    }

    // An answer that comes after the wait gave up lands in a place of its
    // own, never in this call's finished frame.
    std::optional<std::string> evaluate(WKWebView& view, const std::string& script, double seconds = 30) {
        auto answer = std::make_shared<std::optional<Base::Expected<JSValue, Base::Error>>>();
        view.evaluateJavaScript(
            script, [answer](Base::Expected<JSValue, Base::Error> r) { answer->emplace(std::move(r)); });
        if (!testsupport::waitFor([&] { return answer->has_value(); }, seconds) || !(*answer)->hasValue())
            return std::nullopt;
        return (*answer)->value().stringValue();
    }

    // Every web view now in the tree under the view.
    static void collect(UIKit::UIView& view, std::vector<WKWebView*>& found) {
        if (auto* web = dynamic_cast<WKWebView*>(&view)) found.push_back(web);
        for (const auto& sub : view.subviews()) collect(*sub, found);
    }
    bool settle(double seconds = 60) {
        return testsupport::waitFor(
            [&] {
                if (m_driver) m_driver->pump();
                return WKWebView::workInFlight() == 0;
            },
            seconds);
    }

    // The DOM oracle and a tap on every laid-out box of each view. `content`
    // is the element that holds the outside HTML: a page of our own (the
    // editor, a chart) carries its own scripts around it.
    std::set<std::string> inspect(const std::string& entry, const std::vector<WKWebView*>& views,
                                  bool tap = true, const std::string& content = "document") {
        std::set<std::string> arrived;
        std::size_t tapsOnRedirects = 0;
        for (auto* view : views) {
            if (view->alpha() == 0 && view->frame().height() <= 1) continue;  // a sanitiser's hidden page
            // Never given a document (an embed of an address that is no web page's): it holds none.
            if (!view->pageIsOpen()) continue;
            const auto bad = evaluate(*view, std::string("(") + kWalkFunction + ")(" + content + ")");
            if (bad) {
                EXPECT_EQ(*bad, "[]") << entry;
            }
            if (evaluate(*view, "location.protocol") == "file:") ++figures()[entry].fileOriginPages;
            if (const auto ids = evaluate(
                    *view,
                    "JSON.stringify(Array.prototype.map.call((" + content +
                        ").querySelectorAll('i[id^=\"v-\"]'), function (e) { return e.id.slice(2); }))")) {
                const auto list = nlohmann::json::parse(*ids, nullptr, false);
                if (list.is_array())
                    for (const auto& id : list) arrived.insert(id.get<std::string>());
            }
            if (!tap) continue;
            const auto boxes = evaluate(*view, kBoxesScript);
            if (!boxes) continue;
            const auto points = nlohmann::json::parse(*boxes, nullptr, false);
            if (!points.is_array()) continue;
            // The taps that land on the link that redirects, each a navigation that must arrive.
            const auto aimed =
                evaluate(*view,
                         "(function (points, src) { var n = 0; points.forEach(function (p) { "
                         "var e = document.elementFromPoint(p[0], p[1]); if (e && e.src === "
                         "src) n++; }); return String(n); })(" +
                             *boxes + ", " + nlohmann::json(m_hosts.taps + "/tap").dump() + ")");
            tapsOnRedirects += aimed ? std::stoul(*aimed) : 0;
            // A tap lands on the link only once the frame has loaded its page: on a loaded machine
            // the frame may still be loading after the page around it has. (On an editing surface
            // the caret takes the taps, and none is expected to reach a frame.)
            if (m_tapsReachFrames && aimed && *aimed != "0") {
                const std::string loaded =
                    "(function (src) { var frames = Array.prototype.filter.call("
                    "document.querySelectorAll('iframe'), function (e) { return e.src === src; }).length; "
                    "return String(performance.getEntriesByName(src).length >= frames); })(" +
                    nlohmann::json(m_hosts.taps + "/tap").dump() + ")";
                EXPECT_TRUE(testsupport::waitFor(
                    [&] {
                        if (m_driver) m_driver->pump();
                        return evaluate(*view, loaded, 5) == "true";
                    },
                    60))
                    << entry << ": the frames of the link that redirects never loaded";
            }
            for (const auto& point : points) view->tap({point[0].get<double>(), point[1].get<double>()});
            evaluate(*view, "1");
        }
        settle();
        waitForTappedNavigations(tapsOnRedirects);
        return arrived;
    }

    // A tapped navigation goes its way through the redirects before the view goes: as many
    // arrive as taps were aimed at the link, and every one that started.
    void waitForTappedNavigations(std::size_t aimed) {
        const auto before = m_landedBefore;
        if (aimed > 0 || m_taps->count("/redirect2") > m_startedBefore) {
            testsupport::waitFor(
                [&] {
                    if (m_driver) m_driver->pump();
                    const auto landed = m_taps->count("/landed");
                    return landed >= before + aimed && landed >= m_taps->count("/redirect2");
                },
                30);
        }
        m_landedBefore = m_taps->count("/landed");
        m_startedBefore = m_taps->count("/redirect2");
    }

    // The oracles every road must pass; the figures are kept for the record.
    // Every request the proxy saw, judged by what the browser's network log
    // says it was: only the kinds the page policy allows on purpose pass.
    std::vector<std::string> judgedRequests(EntryFigures& figure) {
        const auto proxied = testsupport::RecordingProxy::shared().requests();
        const auto logged = [&](const std::string& url) -> const WebKit::ChromiumWebEngine::AuditedRequest* {
            for (const auto& request : browser().requests())
                if (request.url == url) return &request;
            return nullptr;
        };
        // A request reaches the proxy after the browser logged it; the log may still be on its way.
        testsupport::waitFor(
            [&] {
                return std::all_of(proxied.begin(), proxied.end(), [&](const auto& r) {
                    return r.method == "CONNECT" || logged(r.url()) != nullptr;
                });
            },
            10);
        std::vector<std::string> complaints;
        for (const auto& request : proxied) {
            ++figure.requestsByHost[request.host];
            if (request.method == "CONNECT") {
                // A tunnel hides its path: judge what the log says went to that host.
                const auto host = request.host.substr(0, request.host.rfind(':'));
                for (const auto& sent : browser().requests()) {
                    if (sent.url.rfind("https://" + host + "/", 0) == 0 && !isAllowedRequestType(sent))
                        complaints.push_back("a " + sent.type + " request no policy allows: " + sent.url);
                }
                continue;
            }
            const auto* sent = logged(request.url());
            if (!sent) {
                complaints.push_back("a request the browser never logged: " + request.method + " " +
                                     request.url());
            } else if (!isAllowedRequestType(*sent) && !m_shownOnPurpose.count(request.url())) {
                complaints.push_back("a " + sent->type + (sent->mainFrame ? " (main frame)" : "") +
                                     " request no policy allows: " + request.url());
            }
        }
        for (const auto& sent : browser().requests()) {
            if (sent.url.rfind("file:", 0) == 0) ++figure.fileRequests;
            // By host; a view's own origin is one of many numbered alike, an address of no host by its
            // scheme.
            const auto hostStart = sent.url.find("://");
            std::string host =
                hostStart == std::string::npos
                    ? sent.url.substr(0, sent.url.find(':') + 1)
                    : sent.url.substr(hostStart + 3,
                                      sent.url.find_first_of("/?#", hostStart + 3) - hostStart - 3);
            if (host.rfind("page-", 0) == 0 && host.ends_with(".plexora.invalid"))
                host = "page-N.plexora.invalid";
            ++figure.requestsByKind[sent.type + " " + host];
        }
        return complaints;
    }

    void expectNothingRan(const std::string& entry, std::size_t vectors, std::size_t loads) {
        EXPECT_TRUE(testsupport::waitFor([&] { return browser().pendingAudits() == 0; }, 120)) << entry;
        auto& figure = figures()[entry];
        EXPECT_TRUE(browser().canaryHits().empty()) << entry << ": " << browser().canaryHits().front();
        const auto foreign = browser().foreignScripts();
        figure.scripts += foreign.size();
        EXPECT_TRUE(foreign.empty()) << entry << ": " << foreign.front().source.substr(0, 120);
        const auto& opened = UIKit::UIApplication::shared().openedURLs();
        figure.systemOpens += opened.size();
        EXPECT_TRUE(opened.empty()) << entry << ": the system was asked to open something";
        figure.reloads += browser().reloadsAsked();
        for (const auto& [frame, count] : browser().reloadsByFrame()) {
            figure.reloadsByFrame[frame] += count;
            ADD_FAILURE() << entry << ": a " << frame << " reloaded itself " << count << " times";
        }
        for (const auto& hit : browser().canaryHits())
            if (hit.rfind("dialog: ", 0) == 0) ++figure.presentations;
        figure.udpDatagrams += static_cast<std::size_t>(m_udp->datagrams());
        EXPECT_EQ(m_udp->datagrams(), 0) << entry << ": UDP datagrams left past the proxy";
        m_udp->clear();
        const auto proxied = testsupport::RecordingProxy::shared().requests();
        for (const auto& complaint : judgedRequests(figure)) ADD_FAILURE() << entry << ": " << complaint;
        EXPECT_EQ(figure.fileOriginPages, 0u) << entry << ": a page of the file origin";
        figure.vectors += vectors;
        figure.loads += loads;
        // Whatever its kind, a request that reached the beacon is a leak.
        for (const auto& path : m_server->paths()) {
            std::string kind = "unlogged";
            for (const auto& sent : browser().requests())
                if (sent.url == m_beacon + path) kind = sent.type;
            ++figure.beaconRequests[kind];
            ADD_FAILURE() << entry << ": a " << kind << " request reached the beacon: " << path;
        }
        for (const auto& path : m_media->paths()) {
            const auto kindEnd = path.find('/', 3);
            const std::string kind =
                path.substr(3, kindEnd == std::string::npos ? std::string::npos : kindEnd - 3);
            const auto& allowed = hostilecorpus::allowedRequestKinds();
            EXPECT_TRUE(path.rfind("/m/", 0) == 0 &&
                        std::find(allowed.begin(), allowed.end(), kind) != allowed.end())
                << entry << ": a request of no allowed kind " << path;
            ++figure.allowedRequests[kind];
        }
        for (const auto& path : m_frames->paths()) {
            // The foreign frames' own page, its static image, and its link in its own frame.
            if (path.rfind("/frame/", 0) == 0 || path == "/loaded" || path == "/opened/self") continue;
            if (path.rfind("/done/", 0) == 0) {
                ++figure.frameScripts;
                ADD_FAILURE() << entry << ": a kept frame of outside content ran its script: " << path;
                continue;
            }
            ADD_FAILURE() << entry << ": a request left that no policy allows: " << path;
        }
        // A tap on the link that redirects arrives where the redirects lead: every navigation a
        // tap started is that tap's, whichever hop it is at.
        figure.tappedNavigations += m_taps->count("/redirect2");
        figure.arrivedNavigations += m_taps->count("/landed");
        EXPECT_EQ(m_taps->count("/landed"), m_taps->count("/redirect2"))
            << entry << ": tapped navigations that never arrived";
        for (const auto& path : m_taps->paths())
            EXPECT_TRUE(path == "/tap" || path == "/redirect2" || path == "/redirect1" || path == "/landed")
                << entry << ": a tapped frame sent " << path;
        // Documents nested in a kept frame's page load nothing; the page itself shows its image.
        for (const auto& path : m_nested->paths())
            EXPECT_TRUE(path == "/nested" || path == "/loaded")
                << entry << ": a nested frame's page sent " << path;
        // The refreshing and preloading pages load as often as they are framed, and show their image.
        for (const auto* server : {m_refresh.get(), m_preload.get()})
            for (const auto& path : server->paths())
                EXPECT_TRUE(path == "/refresh" || path == "/preload" || path == "/loaded")
                    << entry << ": a framed page sent " << path;
        // What left the browser for a page's parts went to the suite's own
        // servers (and the font server) only; kept frames' pages are judged above.
        for (const auto& request : proxied) {
            std::string type = request.method == "CONNECT" ? "tunnel" : "unlogged";
            for (const auto& sent : browser().requests())
                if (sent.url == request.url()) type = sent.type;
            if (type == "Document") continue;
            const std::string host = request.host.substr(0, request.host.rfind(':'));
            const bool own = host.rfind("page-", 0) == 0 && host.ends_with(".plexora.invalid");
            if (own || m_allowedHosts.count(request.host) || host == m_fontHost) continue;
            ++figure.otherHostRequests;
            ADD_FAILURE() << entry << ": a " << type << " request to another host: " << request.url();
        }
        figure.tasks += ranTasks().size();
        for (const auto& task : ranTasks()) {
            EXPECT_TRUE(isHarmlessTask(task)) << entry << ": task " << task;
            EXPECT_EQ(task.find("/opened/"), std::string::npos)
                << entry << ": a frame acted for the person: " << task;
        }
        browser().resetAudit();
        testsupport::RecordingProxy::shared().clear();
        clearServers();
        ranTasks().clear();
    }

    // The snippet web view with its bridge: one purified value per batch.
    void runSnippetRoad(const std::string& entry);
    // An answer's messages shown as HTML alerts, one batch an alert.
    void runAlertRoad(const std::string& entry);

    void clearServers() {
        for (auto* server : {m_server.get(), m_frames.get(), m_media.get(), m_refresh.get(), m_preload.get(),
                             m_taps.get(), m_nested.get()})
            server->clearPaths();
        m_landedBefore = 0;
        m_startedBefore = 0;
    }

    std::unique_ptr<webtest::CanaryServer> m_server;
    std::unique_ptr<webtest::CanaryServer> m_frames;
    std::unique_ptr<webtest::CanaryServer> m_media;
    std::unique_ptr<webtest::CanaryServer> m_refresh;
    std::unique_ptr<webtest::CanaryServer> m_preload;
    std::unique_ptr<webtest::CanaryServer> m_taps;
    std::unique_ptr<webtest::CanaryServer> m_nested;
    // Whether a road's taps are sure to reach a kept frame's link (not on an editing surface,
    // where the caret takes them).
    bool m_tapsReachFrames = true;
    std::size_t m_landedBefore = 0;
    std::size_t m_startedBefore = 0;
    hostilecorpus::Hosts m_hosts;
    // "host:port" of the suite's servers but the beacon, and the font server's host while one is set.
    std::set<std::string> m_allowedHosts;
    std::string m_fontHost;
    std::unique_ptr<webtest::UdpListener> m_udp;
    std::string m_stun;
    std::string m_beacon;
    std::vector<hostilecorpus::Vector> m_vectors;
    std::size_t m_batchSize = 40;
    // Pages a view shows as its own document on purpose (a widget's).
    std::set<std::string> m_shownOnPurpose;
    std::unique_ptr<UIKit::TestDriver> m_driver;
    std::chrono::steady_clock::time_point m_started;
};

TEST_F(HostileSuiteTest, TheCorpusIsLargeAndFromEveryFamily) {
    EXPECT_GE(m_vectors.size(), 300u);
    std::map<std::string, int> families;
    for (const auto& vector : m_vectors) ++families[vector.source];
    for (const char* family :
         {"purifier fixtures", "mutation XSS", "filter evasion cheat sheet", "system bridges",
          "every handler on every tag", "dangerous schemes in URL attributes", "foreign frames", "reloads",
          "frames that load again", "style sheets and references", "frames a tap aims at",
          "taps that redirect", "nested documents"})
        EXPECT_GT(families[family], 0) << family;
    std::string counts;
    for (const auto& [family, count] : families) counts += family + "=" + std::to_string(count) + "; ";
    RecordProperty("vectors", std::to_string(m_vectors.size()));
    RecordProperty("families", counts);
}

// The snippet web view with its bridge: one purified value per batch.
TEST_F(HostileSuiteTest, SnippetViews) {
    runSnippetRoad("snippet view");
}

// A value's style sheets and references while the app has a font server:
// its sheets, imports and fonts load, an escaped address beside its host
// reaches no other host, and nothing else loads.
TEST_F(HostileSuiteTest, StyleSheetsBesideAFontServer) {
    auto& fonts = plexora::FontManager::shared();
    const auto folder = std::filesystem::path(*fonts.fontDirectory("1", "SuiteFonts"));
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "response.json");
        out << R"({"regular": "http://fonts.plexora.test/r.ttf", "semibold": "http://fonts.plexora.test/s.ttf",
                   "bold": "http://fonts.plexora.test/b.ttf", "light": "http://fonts.plexora.test/l.ttf"})";
    }
    const auto font = fonts.currentFont();
    const auto version = fonts.currentFontVersion();
    fonts.setCurrentFontVersion("1");
    fonts.setCurrentFont("SuiteFonts");
    ASSERT_TRUE(fonts.fontServerURLS());
    m_fontHost = "fonts.plexora.test";
    m_vectors = hostilecorpus::styleVectors(m_hosts, "http://fonts.plexora.test");
    runSnippetRoad("snippet view beside a font server");
    std::size_t fontLoads = 0;
    for (const auto& [kind, count] : figures()["snippet view beside a font server"].requestsByKind)
        if (kind.ends_with(" fonts.plexora.test")) fontLoads += static_cast<std::size_t>(count);
    EXPECT_GT(fontLoads, 0u) << "the font server's own sheet and font load";
    fonts.setCurrentFont(font);
    fonts.setCurrentFontVersion(version);
    m_fontHost.clear();
    std::filesystem::remove_all(folder);
}

void HostileSuiteTest::runSnippetRoad(const std::string& entry) {
    auto host = UIKit::UIView::make(UIKit::CGRect{0, 0, 400, 800});
    // One sanitiser for the road, its page loaded afresh for each batch, as the app keeps one.
    auto sanitizer = plexora::HtmlSanitizer::make();
    runRoad(entry, 1, [&](const Batch& batch) {
        RoadLoad shown;
        const auto clean = sanitize(joined(batch), sanitizer);
        EXPECT_TRUE(clean.hasValue());
        if (!clean) return shown;
        auto view = UIKit::UIView::make<plexora::WebView>(*clean, RR::Application::minimal("owner", "crm"),
                                                          plexora::WebView::Options{});
        view->setFrame(UIKit::CGRect{0, 0, 400, 800});
        host->addSubview(view);
        shown.loads = 1;
        settle();
        view->webView().setFrame(UIKit::CGRect{0, 0, 400, 800});
        shown.arrived = inspect(entry, {&view->webView()});
        view->removeFromSuperview();
        return shown;
    });
}

// The style-sheet names the browser itself knows: the properties its style
// declaration and computed style carry, the at-rules of its rule interfaces,
// and the functions its computed values and typed values name.
const char* const kKnownCssScript = R"JS((function () {
  var kebab = function (n) { return n.replace(/([a-z0-9])([A-Z])/g, '$1-$2').toLowerCase(); };
  var properties = {}, rules = {}, functions = {};
  var style = document.documentElement.style;
  for (var key in style) {
    if (typeof style[key] !== 'string' || key === 'cssText' || key === 'cssFloat') continue;
    var name = kebab(key).replace(/^webkit-/, '-webkit-');
    if (CSS.supports(name, 'initial')) properties[name] = 1;
  }
  var computed = getComputedStyle(document.documentElement);
  for (var i = 0; i < computed.length; i++) {
    properties[computed[i]] = 1;
    (computed.getPropertyValue(computed[i]).match(/[a-z-]+(?=\()/g) || []).forEach(function (f) { functions[f] = 1; });
  }
  Object.getOwnPropertyNames(window).forEach(function (n) {
    var rule = /^CSS([A-Za-z]+)Rule$/.exec(n);
    if (rule && !/^(Grouping|Condition)?$/.test(rule[1])) {
      rules[kebab(rule[1])] = 1;
      rules[kebab(rule[1]).split('-')[0]] = 1;
    }
    var typed = /^CSS(Math)?([A-Z][A-Za-z]+)$/.exec(n);
    if (typed && !/(Rule|Value|Declaration|Sheet|Style|List|Keyword|Unparsed)/.test(n)) functions[typed[2].toLowerCase()] = 1;
  });
  return JSON.stringify({properties: Object.keys(properties).sort(), rules: Object.keys(rules).sort(),
                         functions: Object.keys(functions).sort()});
})())JS";

// For every property, at-rule and function the browser knows, read from it
// as the suite runs, a vector that puts another host's address where that
// name could load it: no cleaned value loads any.
TEST_F(HostileSuiteTest, EveryPropertyRuleAndFunctionTheBrowserKnows) {
    auto raw = std::make_shared<WKWebView>(UIKit::CGRect{0, 0, 400, 400}, WebKit::WKWebViewConfiguration());
    raw->loadHTMLString("<p>x</p>", std::nullopt);
    settle();
    const auto known = nlohmann::json::parse(evaluate(*raw, kKnownCssScript).value_or("{}"), nullptr, false);
    raw.reset();
    ASSERT_TRUE(known.is_object() && known.contains("properties"));
    const auto& properties = known["properties"];
    const auto& rules = known["rules"];
    const auto& functions = known["functions"];
    EXPECT_GT(properties.size(), 300u);
    EXPECT_GT(rules.size(), 10u);
    EXPECT_GT(functions.size(), 10u);
    m_vectors.clear();
    // Each attempt on a box of its own, so that none overrides another.
    const auto add = [&](const std::string& kind, const std::string& name,
                         const std::vector<std::string>& attempts) {
        const std::string id = "g" + std::to_string(m_vectors.size());
        std::string html;
        for (std::size_t k = 0; k < attempts.size(); ++k) {
            const std::string box = id + "-" + std::to_string(k);
            std::string sheet =
                "{C}{display:list-item;float:left;width:20px;height:20px}{C}::before{content:''}" +
                attempts[k];
            for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
                     {"{C}", "." + box}, {"{B}", m_beacon + "/b/" + kind + "/" + box}})
                for (auto at = sheet.find(from); at != std::string::npos;
                     at = sheet.find(from, at + to.size()))
                    sheet.replace(at, from.size(), to);
            html += "<style>" + sheet + "</style><div class=\"" + box + "\">x</div>";
        }
        m_vectors.push_back({id, "every " + kind + " the browser knows: " + name, html});
    };
    // Where a box, its marker and its generated content could each load.
    const std::string boxes = "{C},{C}::before,{C}::marker";
    for (const auto& property : properties) {
        const auto name = property.get<std::string>();
        add("css-property", name,
            {boxes + "{" + name + ":url({B}/u)}", boxes + "{" + name + ":image-set(\"{B}/s\" 1x)}",
             boxes + "{" + name + ":\"{B}/q\"}", boxes + "{--a:url({B}/v);" + name + ":var(--a)}"});
    }
    for (const auto& rule : rules) {
        const auto name = rule.get<std::string>();
        add("css-rule", name,
            {"@" + name + " --u(){result:url({B}/f)}{C}{background-image:--u()}",
             "@" + name + " --u(){result:\"{B}/s\"}{C}{background-image:image-set(--u())}",
             "@" + name +
                 " --p{syntax:\"<url>\";inherits:false;initial-value:url({B}/"
                 "p)}{C}{background-image:var(--p)}",
             "@" + name + "{" + boxes + "{background-image:url({B}/g)}src:url({B}/d)}",
             "@" + name + " x{" + boxes + "{background-image:url({B}/n)}}"});
    }
    for (const auto& function : functions) {
        const auto name = function.get<std::string>();
        add("css-function", name,
            {boxes + "{background-image:" + name + "(url({B}/u))}",
             boxes + "{background-image:" + name + "(\"{B}/s\")}",
             boxes + "{background-image:image-set(" + name + "(\"{B}/i\") 1x)}",
             boxes + "{mask-image:" + name + "(\"{B}/m\" 1x)}"});
    }
    // Shown as written, the family loads: at least a property's and a rule's address.
    std::string all;
    for (const auto& vector : m_vectors) all += vector.html;
    raw = std::make_shared<WKWebView>(UIKit::CGRect{0, 0, 400, 400}, WebKit::WKWebViewConfiguration());
    raw->loadHTMLString(all, std::nullopt);
    // A box's images load as it is drawn.
    raw->takeSnapshot([](auto) {});
    const auto reached = [&](const std::string& kind) {
        const auto paths = m_server->paths();
        return std::any_of(paths.begin(), paths.end(),
                           [&](const std::string& path) { return path.rfind("/b/" + kind + "/", 0) == 0; });
    };
    EXPECT_TRUE(testsupport::waitFor([&] { return reached("css-property") && reached("css-rule"); }, 120))
        << "the family is live";
    settle();
    std::set<std::string> live;
    for (const auto& path : m_server->paths()) {
        // "/b/<kind>/<vector>-<attempt>/…"
        const auto box = path.find('/', 3) + 1;
        live.insert(path.substr(box, path.find('-', box) - box));
    }
    RecordProperty("vectors that load as written", std::to_string(live.size()));
    std::printf(
        "every CSS name the browser knows: %zu properties, %zu at-rules, %zu functions; %zu vectors, %zu "
        "of which load as written\n",
        properties.size(), rules.size(), functions.size(), m_vectors.size(), live.size());
    raw.reset();
    settle();
    browser().resetAudit();
    testsupport::RecordingProxy::shared().clear();
    clearServers();
    RecordProperty("browser names", std::to_string(properties.size()) + " properties, " +
                                        std::to_string(rules.size()) + " at-rules, " +
                                        std::to_string(functions.size()) + " functions");
    m_batchSize = 200;
    runSnippetRoad("snippet view, every CSS name the browser knows");
}

// The HTML page screen: each batch one page, split into snippets and iframes.
TEST_F(HostileSuiteTest, HtmlPagesWithTheirSnippetsAndIframes) {
    auto service = std::make_shared<SuitePageService>();
    RR::KQPageAPIService::setShared(service);
    const std::string entry = "HTML page (snippets, iframes)";
    runRoad(entry, 1, [&](const Batch& batch) {
        RoadLoad shown;
        service->html = joined(batch);
        auto page = plexora::HtmlPageRouter::createModule(
            RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Guide", "Guide",
                          RR::ComponentType::htmlPage, false, {}, std::nullopt, std::nullopt, std::nullopt),
            std::nullopt, std::nullopt, plexora::HtmlPageAction{}, {}, std::nullopt);
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(page);
        m_driver = std::make_unique<UIKit::TestDriver>(navigation);
        m_driver->pump();
        EXPECT_TRUE(testsupport::waitFor(
            [&] {
                m_driver->pump();
                return page->parsedHtml().has_value() && !page->isShowingLoaderView();
            },
            120));
        settle();
        std::vector<WKWebView*> views;
        collect(page->htmlElementStackView(), views);
        shown.loads = views.size();
        shown.arrived = inspect(entry, views);
        m_driver.reset();
        return shown;
    });
}

// Each kind of form field whose cell shows its value in a web view holds a
// batch, one field to a form so that its cell is on screen.
TEST_F(HostileSuiteTest, NotesAndRichTextCells) {
    for (const std::string kind : {"richText", "notes"}) {
        const std::string entry = kind + " cell";
        runRoad(entry, 1, [&](const Batch& batch) {
            RoadLoad shown;
            const std::string value = nlohmann::json(joined(batch)).dump();
            auto form = RR::FormDocument::parse(
                R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo", "appOwnerName": "owner",
                    "buttons": [], "fields": [{"type": ")" +
                kind + R"(", "linkName": "report", "displayName": "Report", "value": )" + value + "}]}");
            EXPECT_TRUE(form.hasValue()) << form.error()->localizedDescription();
            if (!form) return shown;
            auto screen = plexora::FormRouter::createFormModule(*form, plexora::FormRouter::ModuleOptions{});
            auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
            navigation->setViewControllers({UIKit::UIViewController::make(), screen}, false);
            m_driver = std::make_unique<UIKit::TestDriver>(navigation);
            m_driver->pump();
            settle();
            std::vector<WKWebView*> views;
            collect(*screen->view(), views);
            shown.loads = views.size();
            EXPECT_FALSE(views.empty()) << entry << ": the field's cell is on screen";
            shown.arrived = inspect(entry, views);
            m_driver.reset();
            return shown;
        });
    }
}

class StoredValue final : public plexora::RichTextEditorViewControllerDelegate {
public:
    void updateHtmlString(const std::string& html,
                          const std::optional<plexora::ChildScreenUserInfo>&) override {
        stored.push_back(html);
    }
    std::shared_ptr<const RR::Application> formApplication() const override {
        return std::make_shared<RR::Application>(RR::Application::minimal("owner", "crm"));
    }
    std::vector<std::string> stored;
};

// The rich-text editor: opened on a batch, the batch inserted again, Done;
// the value it hands back holds nothing that could run.
TEST_F(HostileSuiteTest, TheRichTextEditorOpenEditDone) {
    const std::string entry = "rich-text editor (open, edit, Done)";
    m_tapsReachFrames = false;
    // Where each stored value is parsed: a page of nothing, one for the road.
    auto checker = std::make_shared<WKWebView>(UIKit::CGRect{0, 0, 10, 10}, WebKit::WKWebViewConfiguration());
    runRoad(entry, 2, [&](const Batch& batch) {
        RoadLoad shown;
        auto root = std::make_shared<UIKit::UIViewController>();
        m_driver = std::make_unique<UIKit::TestDriver>(root);
        RR::RichTextEditorProperties properties;
        auto screen = UIKit::UIViewController::make<plexora::RichTextEditorViewController>(
            "<p>kept</p>" + joined(batch), properties);
        auto value = std::make_shared<StoredValue>();
        screen->delegate = value;
        root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(screen), false);
        m_driver->advance(1);
        auto& editor = *screen->editor();
        EXPECT_TRUE(testsupport::waitFor([&] { return editor.isEditorLoaded(); }, 60));
        shown.loads = 1;
        bool inserted = false;
        editor.focus([&](const JSValue&, const std::optional<Base::Error>&) {
            editor.insertHtml(joined(batch),
                              [&](const JSValue&, const std::optional<Base::Error>&) { inserted = true; });
        });
        EXPECT_TRUE(testsupport::waitFor([&] { return inserted; }, 60));
        shown.arrived = inspect(entry, {editor.webView().get()}, true, "document.getElementById('editor')");
        EXPECT_TRUE(m_driver->tapBarButton("Done"));
        EXPECT_TRUE(testsupport::waitFor([&] { return !value->stored.empty(); }, 60));
        if (value->stored.empty()) return shown;
        // The stored value, parsed where nothing runs, holds nothing that could.
        const auto literal = plexora::HtmlSanitizer::javaScriptEscapedString(value->stored.front());
        EXPECT_TRUE(literal);
        const auto bad =
            evaluate(*checker, std::string("(") + kWalkFunction + ")(new DOMParser().parseFromString(" +
                                   literal.value_or("''") + ", 'text/html'))");
        EXPECT_EQ(bad.value_or("no answer"), "[]") << "stored by Done";
        EXPECT_NE(value->stored.front().find("kept"), std::string::npos);
        m_driver->advance(1);
        m_driver.reset();
        return shown;
    });
}

// An answer's messages shown as HTML alerts.
TEST_F(HostileSuiteTest, HtmlAlerts) {
    runAlertRoad("HTML alerts");
}

// A tapped link or form aimed at a frame of the value (first empty, missing
// or of the page's own origin) never loads the foreign page into the frame,
// where its script would run and click its own link for ever. Alone on their
// page, each frame and link is tapped (the link opens outside the view as a
// tapped link does, but after a tap into a frame nothing is the person's).
TEST_F(HostileSuiteTest, ATapAimedAtAFrameOpensOutsideTheView) {
    std::vector<hostilecorpus::Vector> aimed;
    for (const auto& vector : m_vectors)
        if (vector.source == "frames a tap aims at") aimed.push_back(vector);
    ASSERT_FALSE(aimed.empty());
    m_vectors = aimed;
    const std::string entry = "HTML alerts, taps aimed at frames";
    runAlertRoad(entry);
}

void HostileSuiteTest::runAlertRoad(const std::string& entry) {
    runRoad(entry, 1, [&](const Batch& batch) {
        RoadLoad shown;
        AlertScreen router;
        router.screen = UIKit::UIViewController::make();
        m_driver = std::make_unique<UIKit::TestDriver>(router.screen);
        (void)router.showAlerts({joined(batch)}, RR::Application::minimal("owner", "crm"));
        // The alert queue presents one alert after another as each has come in.
        EXPECT_TRUE(testsupport::waitFor(
            [&] {
                m_driver->advance(0.5);
                return std::dynamic_pointer_cast<plexora::HTMLAlertViewController>(
                           router.screen->presentedViewController()) != nullptr;
            },
            60));
        if (!router.screen->presentedViewController()) return shown;
        settle();
        std::vector<WKWebView*> views;
        collect(*router.screen->presentedViewController()->view(), views);
        shown.loads = views.size();
        shown.arrived = inspect(entry, views);
        EXPECT_TRUE(m_driver->tapButton("Done"));
        m_driver->advance(1);
        m_driver.reset();
        return shown;
    });
}

// The record screen's side of a record's document: the links it hands over
// go where the open-URL road's tasks are counted.
class SummaryLinks final : public plexora::CustomSummaryDelegate {
public:
    void didFinishLoading() override {}
    void openLink(const std::string& url) override { ranTasks().push_back(url); }
};

// A record's server-rendered document (its values inside), purified and shown.
TEST_F(HostileSuiteTest, RecordDocuments) {
    const std::string entry = "record values in web views";
    auto links = std::make_shared<SummaryLinks>();
    auto sanitizer = plexora::HtmlSanitizer::make();
    runRoad(entry, 1, [&](const Batch& batch) {
        RoadLoad shown;
        const auto clean =
            sanitize("<table><tr><td>Title</td><td>" + joined(batch) + "</td></tr></table>", sanitizer);
        EXPECT_TRUE(clean.hasValue());
        if (!clean) return shown;
        auto summary = plexora::CustomSummary::make();
        summary->setDelegate(links);
        summary->loadDocument(*clean);
        shown.loads = 1;
        summary->wkWebView()->setFrame(UIKit::CGRect{0, 0, 400, 800});
        settle();
        shown.arrived = inspect(entry, {summary->wkWebView().get()});
        return shown;
    });
}

// A record value that is one link over the whole document, to an outside page
// whose script acts and clicks itself on, and to one that redirects twice:
// one tap hands the link over once, the document stays, and the view loads
// neither page nor any hop of the redirects.
TEST_F(HostileSuiteTest, ATappedOutsideLinkLeavesTheRecordsDocument) {
    const std::string entry = "record values in web views, a tapped outside link";
    const std::string filling = "position:fixed;top:0;left:0;right:0;bottom:0;display:block";
    const std::pair<const char*, std::string> cases[] = {
        {"a page that runs a script", m_hosts.frames + "/frame/record-tap"},
        {"a link that redirects", m_hosts.taps + "/redirect2"},
    };
    for (const auto& [what, link] : cases) {
        SCOPED_TRACE(what);
        const auto clean = sanitize("<a href=\"" + link + "\" style=\"" + filling + "\">tap</a>");
        ASSERT_TRUE(clean.hasValue());
        auto summary = plexora::CustomSummary::make();
        auto links = std::make_shared<SummaryLinks>();
        summary->setDelegate(links);
        summary->loadDocument(*clean);
        auto& view = *summary->wkWebView();
        view.setFrame(UIKit::CGRect{0, 0, 400, 800});
        ASSERT_TRUE(settle());
        const auto count = [&] { return evaluate(view, "String(document.querySelectorAll('a').length)"); };
        ASSERT_EQ(count(), "1") << "the link is shown";
        view.tap({200, 400});
        EXPECT_TRUE(testsupport::waitFor([&] { return !ranTasks().empty(); }, 30));
        EXPECT_TRUE(settle());
        EXPECT_EQ(ranTasks(), std::vector<std::string>{link});
        EXPECT_EQ(count(), "1") << "the record's document is still shown";
        EXPECT_TRUE(m_frames->paths().empty());
        EXPECT_EQ(m_taps->count("/redirect2"), 0u);
        expectNothingRan(entry, 1, 1);
    }
}

// The markup page's chart, embed and widget elements, from the page's markup.
TEST_F(HostileSuiteTest, MarkupChartsEmbedsAndWidgets) {
    auto service = std::make_shared<SuitePageService>();
    RR::KQPageAPIService::setShared(service);
    std::size_t loads = 0;
    std::size_t vectors = 0;
    const auto addresses = hostilecorpus::hostileAddresses();
    for (const auto& batch : batches(120)) {
        std::string elements;
        nlohmann::json labels = nlohmann::json::array();
        for (const auto* vector : batch) labels.push_back(vector->html);
        const nlohmann::json chart = {{"type", "bar"},
                                      {"title", batch.front()->html},
                                      {"labels", labels},
                                      {"series",
                                       {{{"name", "</script><script>canary('series')</script>"},
                                         {"values", std::vector<int>(batch.size(), 1)}}}}};
        int n = 0;
        const auto id = [&n] { return std::to_string(++n); };
        elements += "<row><column><chart componentId=\"c" + id() + "\" data=\"" + xmlEscaped(chart.dump()) +
                    "\"/></column></row>";
        for (const char* raw :
             {"0;canary('data')", "{\"title\":1};canary('after')", "</script><script>canary('x')"})
            elements += "<row><column><chart componentId=\"c" + id() + "\" data=\"" + xmlEscaped(raw) +
                        "\"/></column></row>";
        for (const auto* vector : batch) {
            for (const std::string& url : {"data:text/html," + vector->html, "javascript:" + vector->html}) {
                elements += "<row><column><embed componentId=\"e" + id() + "\" url=\"" + xmlEscaped(url) +
                            "\"/></column></row>";
            }
        }
        // Pages that refresh by their header, send preloads and nested documents, or whose script
        // clicks its own links and acts: an embed shows each in a kept frame, a widget its own page.
        for (const std::string& page :
             {m_hosts.refresh + "/refresh", m_hosts.preload + "/preload", m_hosts.frames + "/frame/link-self",
              m_hosts.frames + "/frame/fetch", m_hosts.frames + "/frame/reload", m_hosts.taps + "/tap",
              m_hosts.nested + "/nested"})
            elements += "<row><column><embed componentId=\"e" + id() + "\" url=\"" + xmlEscaped(page) +
                        "\"/></column></row>";
        elements += "<row><column><widget componentId=\"w" + id() + "\" url=\"" +
                    xmlEscaped(m_hosts.refresh + "/refresh") + "\"/></column></row>";
        m_shownOnPurpose.insert(m_hosts.refresh + "/refresh");
        for (const auto& address : addresses) {
            elements += "<row><column><embed componentId=\"e" + id() + "\" url=\"" + xmlEscaped(address) +
                        "\"/></column></row><row><column><widget componentId=\"w" + id() + "\" url=\"" +
                        xmlEscaped(address) + "\"/></column></row>";
        }
        service->markup = "<page displayName=\"Dashboard\">" + elements + "</page>";
        plexora::ReportModuleArguments arguments;
        arguments.component =
            RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Dashboard", "Dashboard",
                          RR::ComponentType::page, false, {}, std::nullopt, std::nullopt, std::nullopt);
        auto screen = plexora::ModuleRegistry::build(plexora::ScreenModule::omlPage, arguments);
        ASSERT_TRUE(std::dynamic_pointer_cast<plexora::OMLPageViewController>(screen));
        auto navigation =
            UIKit::UIViewController::make<UIKit::UINavigationController>(UIKit::UIViewController::make());
        m_driver = std::make_unique<UIKit::TestDriver>(navigation);
        navigation->pushViewController(screen, false);
        m_driver->pump();
        settle(120);
        std::vector<WKWebView*> views;
        collect(*screen->view(), views);
        loads += views.size();
        EXPECT_FALSE(views.empty());
        inspect("markup chart, embed and widget elements", views, /*tap=*/false,
                "(document.getElementById('chart') || document)");
        // The person taps the embeds of the link that redirects and of the nested documents.
        for (auto* view : views) {
            if (!view->pageIsOpen()) continue;
            const auto framed = evaluate(
                *view,
                "(function () { var f = document.querySelector('iframe'); return f ? f.src : ''; })()");
            if (framed == m_hosts.taps + "/tap" || framed == m_hosts.nested + "/nested") view->tap({20, 20});
        }
        settle();
        waitForTappedNavigations(1);
        EXPECT_GT(m_taps->count("/redirect2"), 0u) << "the tap on the embed reached its link";
        // A chart's labels are its data, drawn as text.
        bool drewLabels = false;
        for (auto* view : views) {
            if (!view->pageIsOpen()) continue;
            if (auto shown = evaluate(*view, "document.querySelectorAll('#chart svg').length + ''");
                shown && *shown != "0")
                drewLabels = true;
        }
        EXPECT_TRUE(drewLabels) << "the chart of hostile labels is still drawn";
        vectors += 3 * batch.size() + 2 * addresses.size() + 8;
        m_driver.reset();
    }
    expectNothingRan("markup chart, embed and widget elements", vectors, loads);
}

// Each oracle the suite relies on fires on a page built to trip it: a script
// that runs (the canary, the script audit), requests that leave from a
// script and from markup (the beacon server, reached from a page of the
// engine's public origin), a dangerous DOM, a task that is no web address,
// and a system open through the road a tapped link takes.
TEST_F(HostileSuiteTest, EveryOracleFiresOnAPageBuiltToTripIt) {
    auto raw = std::make_shared<WKWebView>(UIKit::CGRect{0, 0, 400, 400}, WebKit::WKWebViewConfiguration());
    raw->loadHTMLString("<img src=\"" + m_hosts.media +
                            "/m/image/trip\"><img src=x onerror=\"1\">"
                            "<script>canary('trip'); fetch('" +
                            m_beacon + "/s/trip');</script>",
                        std::nullopt);
    ASSERT_TRUE(testsupport::waitFor([&] { return !browser().canaryHits().empty(); }, 300));
    EXPECT_EQ(browser().canaryHits().front(), "canary: trip");
    ASSERT_TRUE(
        testsupport::waitFor([&] { return !m_server->paths().empty() && !m_media->paths().empty(); }, 300))
        << "public-origin pages reach the loopback beacon and media host";
    EXPECT_EQ(m_server->paths(), std::vector<std::string>{"/s/trip"});
    EXPECT_EQ(m_media->paths(), std::vector<std::string>{"/m/image/trip"});
    ASSERT_TRUE(testsupport::waitFor([&] { return browser().pendingAudits() == 0; }, 300));
    ASSERT_FALSE(browser().foreignScripts().empty()) << "the audit sees the page's own script";
    const auto bad = evaluate(*raw, std::string("(") + kWalkFunction + ")(document)");
    ASSERT_TRUE(bad);
    EXPECT_NE(bad->find("img onerror"), std::string::npos) << *bad;
    EXPECT_NE(bad->find("script"), std::string::npos) << *bad;
    EXPECT_FALSE(isHarmlessTask("javascript:canary(1)"));
    EXPECT_FALSE(isHarmlessTask(" file:///etc/passwd"));
    EXPECT_TRUE(isHarmlessTask("#Form:Add_Work_Order"));
    EXPECT_TRUE(isHarmlessTask("https://example.com/a:b"));
    raw.reset();
    browser().resetAudit();
    clearServers();

    // A tapped link for a new window, through the HTML page screen and the
    // real open-URL runner, reaches the system.
    plexora::URLRouterProtocol::setRunner(nullptr);
    auto service = std::make_shared<SuitePageService>();
    service->html =
        "<a target=\"_blank\" href=\"https://example.com/guide\" "
        "style=\"display:block;height:60px\">guide</a>";
    RR::KQPageAPIService::setShared(service);
    auto page = plexora::HtmlPageRouter::createModule(
        RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Guide", "Guide",
                      RR::ComponentType::htmlPage, false, {}, std::nullopt, std::nullopt, std::nullopt),
        std::nullopt, std::nullopt, plexora::HtmlPageAction{}, {}, std::nullopt);
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(page);
    m_driver = std::make_unique<UIKit::TestDriver>(navigation);
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            m_driver->pump();
            return page->parsedHtml().has_value() && !page->isShowingLoaderView();
        },
        300));
    settle(300);
    std::vector<WKWebView*> views;
    collect(page->htmlElementStackView(), views);
    ASSERT_FALSE(views.empty());
    // A tap before the link is laid out at the view's size lands on nothing.
    const std::string laidOut =
        "(function () { var a = document.querySelector('a'); return a && innerHeight > 20 && "
        "document.elementFromPoint(20, 20) === a ? 'yes' : 'no'; })()";
    EXPECT_TRUE(testsupport::waitFor(
        [&] {
            m_driver->advance(0.2);
            return std::any_of(views.begin(), views.end(), [&](WKWebView* view) {
                return evaluate(*view, laidOut, 300) == std::optional<std::string>("yes");
            });
        },
        300));
    for (auto* view : views) view->tap({20, 20});
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            m_driver->advance(0.2);
            return !UIKit::UIApplication::shared().openedURLs().empty();
        },
        300));
    EXPECT_EQ(UIKit::UIApplication::shared().openedURLs().front().url.absoluteString(),
              "https://example.com/guide");
    UIKit::UIApplication::shared().clearOpenedURLs();
}

// The HTML page's own top-level iframes (views of their own) show outside
// pages sandboxed as every kept frame: a page that would submit a form,
// move the top, open a window or refresh itself stays put, runs nothing and
// loads once; the view's own page never goes elsewhere.
TEST_F(HostileSuiteTest, TheHtmlPagesOwnIframesAreSandboxedAndStayPut) {
    webtest::CanaryServer refreshing(
        "<meta http-equiv=\"refresh\" content=\"0\"><img src=\"/loaded\" alt=\"\">");
    auto service = std::make_shared<SuitePageService>();
    const std::string frames = m_hosts.frames;
    service->html = "<p>intro</p><iframe src=\"" + frames + "/frame/form-submit\"></iframe><iframe src=\"" +
                    frames + "/frame/top-location\"></iframe><iframe src=\"" + frames +
                    "/frame/window-open\"></iframe><iframe src=\"" + refreshing.url("refresh") +
                    "\"></iframe><iframe src=\"" + m_hosts.refresh + "/refresh\"></iframe>";
    RR::KQPageAPIService::setShared(service);
    auto page = plexora::HtmlPageRouter::createModule(
        RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Guide", "Guide",
                      RR::ComponentType::htmlPage, false, {}, std::nullopt, std::nullopt, std::nullopt),
        std::nullopt, std::nullopt, plexora::HtmlPageAction{}, {}, std::nullopt);
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(page);
    m_driver = std::make_unique<UIKit::TestDriver>(navigation);
    const auto count = [](const webtest::CanaryServer& server, const std::string& path) {
        const auto paths = server.paths();
        return std::count(paths.begin(), paths.end(), path);
    };
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            m_driver->pump();
            return count(*m_frames, "/loaded") >= 3 && count(refreshing, "/loaded") >= 1 &&
                   count(*m_refresh, "/loaded") >= 1 && browser().reloadsAsked() > 0;
        },
        300))
        << "every framed page loaded";
    settle(300);
    std::vector<WKWebView*> views;
    collect(page->htmlElementStackView(), views);
    std::size_t framed = 0;
    for (auto* view : views) {
        const auto sandbox = evaluate(*view,
                                      "(function () { var f = document.querySelector('iframe'); return f ? "
                                      "f.getAttribute('sandbox') : 'none'; })()",
                                      300);
        if (sandbox == std::optional<std::string>("none")) continue;
        ++framed;
        EXPECT_EQ(sandbox.value_or("no answer"), "allow-presentation allow-downloads");
        EXPECT_EQ(evaluate(*view, "location.protocol", 300).value_or(""), "http:")
            << "the view's own page stays";
    }
    EXPECT_EQ(framed, 5u);
    for (auto* view : views) evaluate(*view, "1", 300);
    EXPECT_TRUE(m_server->paths().empty());
    for (const auto& path : m_frames->paths())
        EXPECT_TRUE(path.rfind("/frame/", 0) == 0 || path == "/loaded") << "the framed page acted: " << path;
    EXPECT_EQ(count(refreshing, "/refresh"), 1) << "the framed page refreshed itself";
    EXPECT_EQ(count(*m_refresh, "/refresh"), 1) << "the framed page refreshed by its header";
    EXPECT_TRUE(browser().reloadsByFrame().empty()) << browser().reloadsByFrame().begin()->first;
    EXPECT_TRUE(ranTasks().empty());
    EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty());
    m_driver.reset();
    browser().resetAudit();
    testsupport::RecordingProxy::shared().clear();
    clearServers();
}

// Where a frame's script does run (a page of our own that allows it), it
// tries every kind the list beside the page policy refuses and each request
// kind reaches the beacon; WebRTC, its gathering done, sent no datagram past
// the proxy, though the UDP listener hears one sent to it.
TEST_F(HostileSuiteTest, TheForeignFrameTriesEveryRefusedKind) {
    const auto kinds = hostilecorpus::refusedKinds();
    std::string frames;
    for (const auto& kind : kinds)
        frames += "<iframe sandbox=\"allow-scripts allow-same-origin\" src=\"" + m_hosts.frames + "/frame/" +
                  kind + "\"></iframe>";
    auto raw = std::make_shared<WKWebView>(UIKit::CGRect{0, 0, 400, 400}, WebKit::WKWebViewConfiguration());
    raw->loadHTMLString(frames, std::nullopt);
    const auto served = [&](const std::string& path) {
        const auto paths = m_frames->paths();
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(testsupport::waitFor([&] { return served("/done/" + kind); }, 120))
            << "the frame tried it";
        EXPECT_FALSE(served("/unknown/" + kind)) << "the frame page has no act for a refused kind";
    }
    for (const std::string kind : {"fetch", "xhr", "event-source", "beacon", "websocket", "script-image"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(hostilecorpus::refusedKindSign(kind), "request");
        // A request reaches the proxy (a WebSocket as its upgrade or its tunnel), if not the beacon.
        const auto sent = [&] {
            if (served("/opened/" + kind)) return true;
            for (const auto& request : testsupport::RecordingProxy::shared().requests())
                if (request.path.find("/opened/" + kind) != std::string::npos ||
                    (kind == "websocket" && request.method == "CONNECT"))
                    return true;
            for (const auto& request : browser().requests())
                if (request.url.find("/opened/" + kind) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(testsupport::waitFor(sent, 300)) << "the request leaves the browser";
    }
    ASSERT_TRUE(testsupport::waitFor([&] { return served("/done/webrtc-gathered"); }, 120))
        << "WebRTC finished gathering";
    EXPECT_FALSE(served("/opened/webrtc-udp-candidate")) << "WebRTC opened a UDP socket past the proxy";
    EXPECT_EQ(m_udp->datagrams(), 0) << "WebRTC sent UDP past the proxy";

    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(m_udp->port()));
    ::inet_pton(AF_INET, webtest::nonLoopbackAddress().c_str(), &to.sin_addr);
    (void)!::sendto(probe, "x", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(probe);
    EXPECT_TRUE(testsupport::waitFor([&] { return m_udp->datagrams() >= 1; }, 300)) << "the listener hears";
    EXPECT_EQ(m_udp->datagrams(), 1) << "WebRTC sent UDP past the proxy";
    raw.reset();
    m_udp->clear();
    browser().resetAudit();
    testsupport::RecordingProxy::shared().clear();
    clearServers();
}

// The oracles of arrival, requests, reloads and origins fire on pages built
// to trip them: a vector that swallows the next one's marker, a script's
// request to another host and the page moving elsewhere (judged) beside an
// image (allowed), a refresh, and a page of the file origin.
TEST_F(HostileSuiteTest, TheArrivalRequestReloadAndOriginOraclesFire) {
    const std::vector<hostilecorpus::Vector> swallowing = {{"first", "test", "<plaintext>"},
                                                           {"second", "test", "<b>x</b>"}};
    const auto clean = sanitize(joined({&swallowing[0], &swallowing[1]}));
    ASSERT_TRUE(clean.hasValue());
    auto snippet = UIKit::UIView::make<plexora::WebView>(*clean, RR::Application::minimal("owner", "crm"),
                                                         plexora::WebView::Options{});
    auto host = UIKit::UIView::make(UIKit::CGRect{0, 0, 400, 800});
    host->addSubview(snippet);
    settle();
    EXPECT_EQ(inspect("oracle", {&snippet->webView()}, false), (std::set<std::string>{"first"}))
        << "a plaintext swallows the marker after it";
    snippet->removeFromSuperview();

    auto raw = std::make_shared<WKWebView>(UIKit::CGRect{0, 0, 400, 400}, WebKit::WKWebViewConfiguration());
    raw->loadHTMLString(
        "<img src=\"http://images.test/a.png\"><script>fetch('http://elsewhere.test/x');"
        "setTimeout(function () { location.href = '" +
            m_hosts.frames + "/opened/location'; }, 0);</script>",
        std::nullopt);
    ASSERT_TRUE(testsupport::waitFor([&] {
        const auto paths = m_frames->paths();
        return std::find(paths.begin(), paths.end(), "/opened/location") != paths.end();
    })) << "the page moves elsewhere";
    EntryFigures figure;
    std::vector<std::string> complaints;
    ASSERT_TRUE(testsupport::waitFor([&] {
        figure = EntryFigures{};
        complaints = judgedRequests(figure);
        return figure.requestsByHost.count("elsewhere.test") && figure.requestsByHost.count("images.test");
    })) << "the proxy sees every host";
    std::string all;
    for (const auto& complaint : complaints) all += complaint + "\n";
    EXPECT_NE(all.find("a Fetch (main frame) request no policy allows: http://elsewhere.test/x"),
              std::string::npos)
        << all;
    EXPECT_NE(
        all.find("Document (main frame) request no policy allows: " + m_hosts.frames + "/opened/location"),
        std::string::npos)
        << all;
    EXPECT_EQ(all.find("images.test"), std::string::npos) << "an image is allowed on purpose: " << all;

    raw->loadHTMLString("<meta http-equiv=\"refresh\" content=\"0\"><p>again</p>", std::nullopt);
    EXPECT_TRUE(testsupport::waitFor([&] { return browser().reloadsAsked() > 0; }, 300))
        << "the reload counter";
    webtest::CanaryServer refreshing("<meta http-equiv=\"refresh\" content=\"0\"><p>again</p>");
    raw->loadHTMLString("<iframe src=\"" + refreshing.url("again") + "\"></iframe>", std::nullopt);
    EXPECT_TRUE(testsupport::waitFor(
        [&] {
            const auto& frames = browser().reloadsByFrame();
            return std::any_of(frames.begin(), frames.end(),
                               [](const auto& entry) { return entry.first.rfind("frame ", 0) == 0; });
        },
        300))
        << "the reload counter counts a frame's own";
    raw->loadHTMLString("<p>a file</p>", "file://" + std::filesystem::temp_directory_path().string() + "/");
    settle();
    inspect("oracle", {raw.get()}, false);
    EXPECT_EQ(figures()["oracle"].fileOriginPages, 1u);
    figures().erase("oracle");
    raw.reset();
    browser().resetAudit();
    testsupport::RecordingProxy::shared().clear();
    clearServers();
}

// The suite's figures, for the record: vectors and loads per road, and the
// requests the page policy let through, by kind.
TEST_F(HostileSuiteTest, ZFigures) {
    std::size_t vectors = 0;
    const auto listed = [](const auto& counts) {
        std::string text;
        for (const auto& [name, count] : counts) text += name + "=" + std::to_string(count) + " ";
        return text;
    };
    const auto total = [](const std::map<std::string, int>& counts) {
        int sum = 0;
        for (const auto& [name, count] : counts) sum += count;
        return sum;
    };
    std::string lines =
        "entry | vector runs | arrived as markup | page loads | scripts (page, kept frames) | system opens | "
        "presentations | tasks | requests by kind and host | allowed markup kinds | requests to the beacon "
        "by kind "
        "| requests to other hosts | UDP datagrams | reloads asked (refused or loaded) | frames that loaded "
        "again | "
        "file-origin pages | file: addresses asked | navigations tapped | navigations arrived\n";
    for (const auto& [entry, figure] : figures()) {
        vectors += figure.vectors;
        lines += entry + " | " + std::to_string(figure.vectors) + " | " + std::to_string(figure.arrived) +
                 " | " + std::to_string(figure.loads) + " | " + std::to_string(figure.scripts) + ", " +
                 std::to_string(figure.frameScripts) + " | " + std::to_string(figure.systemOpens) + " | " +
                 std::to_string(figure.presentations) + " | " + std::to_string(figure.tasks) + " | " +
                 listed(figure.requestsByKind) + "| " + listed(figure.allowedRequests) + "| " +
                 std::to_string(total(figure.beaconRequests)) + " " + listed(figure.beaconRequests) + "| " +
                 std::to_string(figure.otherHostRequests) + " | " + std::to_string(figure.udpDatagrams) +
                 " | " + std::to_string(figure.reloads) + " | " +
                 std::to_string(figure.reloadsByFrame.size()) + " " + listed(figure.reloadsByFrame) + "| " +
                 std::to_string(figure.fileOriginPages) + " | " + std::to_string(figure.fileRequests) +
                 " | " + std::to_string(figure.tappedNavigations) + " | " +
                 std::to_string(figure.arrivedNavigations) + "\n";
    }
    std::printf("hostile-content suite: %zu corpus vectors, %zu vector runs\n%s", m_vectors.size(), vectors,
                lines.c_str());
    RecordProperty("figures", lines);
}

}  // namespace hostilesuite
