#pragma once
// What a kept frame of a view may load.

#include "WebKit/WKTypes.h"

namespace plexora {

// A kept frame loads its first page, and afterwards only a link the person
// taps in it: a refresh (by a header or a tag), a reload or a script's
// navigation never loads it again, so a frame shows what it showed first.
bool isKeptFramesOwnLoad(const WebKit::WKNavigationAction& action);

}  // namespace plexora
