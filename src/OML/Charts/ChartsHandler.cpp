#include "OML/Charts/ChartsHandler.h"

#include "Utilities/PlexoraIcon.h"

#include "Foundation/Bundle.h"
#include "Foundation/StringUtils.h"
#include "UIKit/NSDataAsset.h"

#include <fstream>
#include <sstream>

namespace plexora {

std::string ChartsHandler::contentOf(const std::string& js) {
    const auto path = frameworkBundle().path(js, "js");
    if (!path) return "";
    std::ifstream file(*path, std::ios::binary);
    if (!file) return "";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The replacements run in order over the whole text, so a placeholder
// inside the JSON is filled as well.
std::string ChartsHandler::parse() const {
    auto asset = UIKit::NSDataAsset::named("Charts", frameworkBundle());
    std::string html = asset ? asset->data().toString() : "";
    if (!Foundation::Strings::isValidUtf8(html)) html.clear();
    using Foundation::Strings::replacingOccurrences;
    html = replacingOccurrences(html, "${JSON}", m_json);
    html = replacingOccurrences(html, "${jquery}", contentOf("jquery"));
    html = replacingOccurrences(html, "${d3.min}", contentOf("d3.min"));
    html = replacingOccurrences(html, "${kq.min}", contentOf("kq.min"));
    html = replacingOccurrences(html, "${kqpageLiveChart}", contentOf("pagechart"));
    return html;
}

}  // namespace plexora
