#pragma once
// The style text HTML content of a page uses for the application's font:
// four web-font faces and a body rule, or the system font without them.

#include <string>

namespace plexora {

struct PageWebViewHelper {
    static std::string getFontFaceCssHtmlString();
};

}  // namespace plexora
