#include "OML/Charts/ChartsHandler.h"

#include "Utilities/PlexoraIcon.h"

#include "Foundation/Bundle.h"
#include "Foundation/StringUtils.h"
#include "OMLKit/XMLNode.h"
#include "RIRavaRodidirov/JSONReading.h"
#include "UIKit/NSDataAsset.h"

#include <nlohmann/json.hpp>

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

std::optional<std::string> ChartsHandler::refusal(const std::string& json) {
    // Writing the data out again recurses once per level, so it is bounded as elements are.
    if (RIRavaRodidirov::jsonreading::nesting(json) <= OMLKit::XMLNode::kMaxDepth) return std::nullopt;
    return "The chart's data nests more than " + std::to_string(OMLKit::XMLNode::kMaxDepth) + " deep.";
}

std::string ChartsHandler::dataText(const std::string& json) {
    if (refusal(json)) return "null";
    const auto parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    if (parsed.is_discarded()) return "null";
    std::string text;
    try {
        text = parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
    } catch (const nlohmann::ordered_json::exception&) {
        return "null";
    }
    // These characters stand only inside strings, where the escape reads the same.
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '<')
            out += "\\u003c";
        else if (c == '>')
            out += "\\u003e";
        else if (c == '&')
            out += "\\u0026";
        else
            out += c;
    }
    return out;
}

// The scripts go in first and the data last, as data only: nothing in the
// chart's JSON is read as a placeholder, and no HTML parser reads the data.
std::string ChartsHandler::parse() const {
    auto asset = UIKit::NSDataAsset::named("Charts", frameworkBundle());
    std::string html = asset ? asset->data().toString() : "";
    if (!Foundation::Strings::isValidUtf8(html)) html.clear();
    using Foundation::Strings::replacingOccurrences;
    html = replacingOccurrences(html, "${jquery}", contentOf("jquery"));
    html = replacingOccurrences(html, "${d3.min}", contentOf("d3.min"));
    html = replacingOccurrences(html, "${kq.min}", contentOf("kq.min"));
    html = replacingOccurrences(html, "${kqpageLiveChart}", contentOf("pagechart"));
    const auto at = html.find("${JSON}");
    if (at != std::string::npos) html.replace(at, 7, dataText(m_json));
    return html;
}

}  // namespace plexora
