#include "Html/View/FrameNavigation.h"

namespace plexora {

bool isKeptFramesOwnLoad(const WebKit::WKNavigationAction& action) {
    // A frame that shows no page yet is loading its first.
    const bool first =
        !action.targetFrame || action.targetFrame->url.empty() || action.targetFrame->url == "about:blank";
    return first || action.navigationType == WebKit::WKNavigationType::linkActivated;
}

}  // namespace plexora
