/*
 * Builds the CSS that gives a page its fonts: a font-face rule for each of four weights and a body
 * rule naming them, or a system font stack when FontManager has no addresses.
 */
#include "Html/PageWebViewHelper.h"

#include "SectionList/Utils/FontManager.h"
#include "SectionList/Utils/FontURLS.h"

namespace plexora {

namespace {

std::string pageFontFaceRule(const std::string& family, const std::string& address) {
    return "    @font-face {\n"
           "    font-family: '" +
           family +
           "' ;\n"
           "    src:url(\"" +
           address +
           "\");\n"
           "    }\n";
}

}  // namespace

std::string PageWebViewHelper::getFontFaceCssHtmlString() {
    const auto urls = FontManager::shared().fontServerURLS();
    if (!urls) return "body{font-family: -apple-system, BlinkMacSystemFont, sans-serif;}";
    // In CSS the later families in the body rule are fallbacks, so bold text must name its own
    // family.
    return pageFontFaceRule("kqnormal", urls->regular) + pageFontFaceRule("kqnormal-bold", urls->bold) +
           pageFontFaceRule("kqnormal-semibold", urls->semibold) +
           pageFontFaceRule("kqnormal-light", urls->light) +
           "    body {\n"
           "    font-family: 'kqnormal', 'kqnormal-bold', 'kqnormal-semibold', 'kqnormal-light';\n"
           "    }\n";
}

}  // namespace plexora
