#pragma once
// What a kept frame of a view may load.

#include "WebKit/WKTypes.h"

#include <memory>
#include <string>

namespace WebKit {
class WKUserContentController;
}

namespace plexora {

// A kept frame loads its first page, and afterwards only a link the person
// taps in it (the engine's gesture, never a script's click): a refresh (by a
// header or a tag), a reload or a script's navigation never loads it again,
// so a frame shows what it showed first.
bool isKeptFramesOwnLoad(const WebKit::WKNavigationAction& action);

// A page of our own that shows an outside web page (an http(s) address) in
// one kept frame filling it, sandboxed as a value's frames are: the page
// runs no script of its own and the framed one none at all.
std::string keptFramePage(const std::string& url);

// What a view showing keptFramePage() may load: its own page, until it shows
// it (never by a tap, a refresh or a page's asking), and in its frame web
// pages as every kept frame loads them.
bool keptFramePageMayLoad(const WebKit::WKNavigationAction& action, bool showsOwnPage);

// The content rules of a view of outside content: a frame in it loads a
// static page and its images, and sends no script, fetch, ping, prefetch,
// preload, style sheet, font, medium or track of its own, markup's, a
// header's or a script's. The rules compile once, on first use; a controller asked for
// before then gets them as they come, before its view has any outside page.
void addKeptFrameContentRules(const std::shared_ptr<WebKit::WKUserContentController>& controller);

}  // namespace plexora
