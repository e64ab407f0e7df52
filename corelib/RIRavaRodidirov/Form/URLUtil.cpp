#include "RIRavaRodidirov/Form/URLUtil.h"

namespace RIRavaRodidirov {
namespace {

std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}};
        bool matched = false;
        for (auto [entity, c] : kEntities) {
            if (text.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size() - 1;
                matched = true;
                break;
            }
        }
        if (!matched) return std::nullopt;
    }
    return out;
}

// Reads `prefix`, then text up to `terminator`; advances `rest`.
std::optional<std::string> take(std::string_view& rest, std::string_view prefix, char terminator) {
    if (rest.substr(0, prefix.size()) != prefix) return std::nullopt;
    rest.remove_prefix(prefix.size());
    auto end = rest.find(terminator);
    if (end == std::string_view::npos) return std::nullopt;
    auto value = unescape(rest.substr(0, end));
    rest.remove_prefix(end + 1);
    return value;
}

}  // namespace

std::optional<URLUtil::URLElements> URLUtil::url(std::string_view stored) {
    std::string_view rest = stored;
    auto href = take(rest, "<a href=\"", '"');
    if (!href) return std::nullopt;
    auto title = take(rest, " title=\"", '"');
    if (!title) return std::nullopt;
    auto linkName = take(rest, ">", '<');
    if (!linkName || rest != "/a>") return std::nullopt;
    return URLElements{*href, *title, *linkName};
}

std::string URLUtil::url(const URLElements& elements) {
    return "<a href=\"" + escape(elements.url) + "\" title=\"" + escape(elements.title) + "\">" +
           escape(elements.linkName) + "</a>";
}

std::string URLUtil::escaped(std::string_view text) {
    return escape(text);
}

}  // namespace RIRavaRodidirov
