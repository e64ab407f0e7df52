#pragma once
// What a kept frame of a view may load.

#include "WebKit/WKTypes.h"

#include <memory>

namespace WebKit {
class WKUserContentController;
}

namespace plexora {

// A kept frame loads its first page, and afterwards only a link the person
// taps in it (the engine's gesture, never a script's click): a refresh (by a
// header or a tag), a reload or a script's navigation never loads it again,
// so a frame shows what it showed first.
bool isKeptFramesOwnLoad(const WebKit::WKNavigationAction& action);

// The content rules of a view of outside content: a frame in it loads a
// static page and its images, and sends no script, fetch, ping, prefetch,
// preload, style sheet, font, medium or track of its own, markup's, a
// header's or a script's. The rules compile once, on first use; a controller asked for
// before then gets them as they come, before its view has any outside page.
void addKeptFrameContentRules(const std::shared_ptr<WebKit::WKUserContentController>& controller);

}  // namespace plexora
