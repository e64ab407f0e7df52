/*
 * Decides what the frames inside a page may load, in two layers. The navigation checks let a
 * frame's first load through and afterwards the links a person taps, while compiled content rules
 * block scripts, fetches, fonts and the like inside child frames. The rules are one set shared by
 * the process: the first request starts the compilation, and controllers that ask before it ends
 * are queued.
 */
#include "Html/View/FrameNavigation.h"

#include "Extensions/String+HTML.h"
#include "Extensions/URL+WebAddress.h"
#include "RIRavaRodidirov/Plexora.h"

#include "WebKit/WKWebViewConfiguration.h"

#include <vector>

namespace plexora {

// The address is not judged here, so callers check it themselves. A refresh in a frame that
// already shows a page is no activated link and is refused.
bool isKeptFramesOwnLoad(const WebKit::WKNavigationAction& action) {
    // A frame that shows no page yet is loading its first.
    const bool first =
        !action.targetFrame || action.targetFrame->url.empty() || action.targetFrame->url == "about:blank";
    // Only the view's own document holds kept frames: a frame's page gets
    // no frames, objects or embeds of its own.
    if (first) return action.sourceFrame.isMainFrame;
    // A script's click is no tap: the link must carry the person's gesture.
    return action.navigationType == WebKit::WKNavigationType::linkActivated && action.userGesture;
}

std::string keptFramePage(const std::string& url) {
    // Escaping keeps a quote in the address from ending the src attribute.
    return "<!DOCTYPE html><html style=\"height:100%\"><body style=\"margin:0;height:100%\"><iframe "
           "sandbox=\"allow-presentation allow-downloads\" src=\"" +
           escapingHTML(url) +
           "\" style=\"display:block;border:0;width:100%;height:100%\"></iframe></body></html>";
}

bool keptFramePageMayLoad(const WebKit::WKNavigationAction& action, bool showsOwnPage) {
    // A missing target frame is treated like the main frame. Our own HTML arrives as type other
    // without a gesture; once showsOwnPage is true, the main frame loads nothing more.
    if (!action.targetFrame || action.targetFrame->isMainFrame)
        return !showsOwnPage && !action.userGesture &&
               action.navigationType == WebKit::WKNavigationType::other;
    const bool web = action.url && (isWebAddress(*action.url) || *action.url == "about:blank");
    return web && isKeptFramesOwnLoad(action);
}

namespace {

// Images and documents are not among the blocked types, and the child-frame context leaves the
// main document's own scripts running.
constexpr const char* kKeptFrameRules =
    R"([{"trigger": {"url-filter": ".*", "resource-type": ["script", "raw", "fetch", "ping", "other", "style-sheet", "font", "media",
                                       "svg-document"],
                     "load-context": ["child-frame"]},
         "action": {"type": "block"}}])";

struct KeptFrameRules {
    bool asked = false;
    std::shared_ptr<const WebKit::WKContentRuleList> list;
    std::vector<std::weak_ptr<WebKit::WKUserContentController>> waiting;
};

KeptFrameRules& keptFrameRules() {
    static KeptFrameRules rules;
    return rules;
}

}  // namespace

void addKeptFrameContentRules(const std::shared_ptr<WebKit::WKUserContentController>& controller) {
    auto& rules = keptFrameRules();
    if (rules.list) {
        if (controller) controller->add(rules.list);
        return;
    }
    if (controller) rules.waiting.push_back(controller);
    if (rules.asked) return;
    // Set before compiling, so that a second call queues its controller and starts no second
    // compilation.
    rules.asked = true;
    WebKit::WKContentRuleListStore::defaultStore().compileContentRuleList(
        "plexora.keptFrames", kKeptFrameRules,
        [](Base::Expected<std::shared_ptr<const WebKit::WKContentRuleList>, Base::Error> compiled) {
            auto& done = keptFrameRules();
            if (!compiled) {
                RIRavaRodidirov::printOnDebug("The kept frames' content rules do not compile: " +
                                              compiled.error()->localizedDescription());
                return;
            }
            done.list = *compiled;
            for (const auto& weak : done.waiting)
                if (auto waiting = weak.lock()) waiting->add(done.list);
            done.waiting.clear();
        });
}

}  // namespace plexora
