#pragma once
// A short piece of markup from the server (a field's display name) as
// attributed text in a given font. The markup is parsed by libxml2's HTML
// parser with the network off and no entity or DTD loading; only a small
// set of tags keep a meaning (bold, italic, underline, strike-through, line
// and block breaks, coloured spans and allowed links). Scripts, styles and
// every other tag give their text or nothing; nothing is fetched or run.

#include "UIKit/Forward.h"
#include "UIKit/NSAttributedString.h"

#include <string_view>

namespace RIRavaRodidirov {

UIKit::NSAttributedString htmlAttributed(std::string_view html, const UIKit::UIFont& font);

}  // namespace RIRavaRodidirov
