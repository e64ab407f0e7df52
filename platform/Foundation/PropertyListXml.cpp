// XML property lists through libplist. Its reader recurses without a limit,
// so one linear pass measures the nesting first.

#include "Foundation/PropertyListInternal.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace Foundation::plist_detail {

namespace {

// A prefix that runs past the end of the text compares unequal, so callers need no length check.
// `at` must not exceed text.size(), or compare throws.
bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

// Without this check "<arrayish>" would count as an <array>. The end of the text also ends a name,
// so a cut-off tag reads no byte beyond the view.
bool endsName(std::string_view text, std::size_t at) {
    return at >= text.size() || text[at] == '>' || text[at] == '/' || text[at] == ' ' || text[at] == '\t' ||
           text[at] == '\n' || text[at] == '\r';
}

// The deepest nesting of <array> and <dict>, comments, character data
// sections and processing instructions skipped; stops once past the limit.
int nestingDepth(std::string_view xml) {
    int depth = 0;
    int deepest = 0;
    std::size_t at = 0;
    while ((at = xml.find('<', at)) != std::string_view::npos) {
        // An unterminated section moves `at` to the end of the text, where the next find fails and
        // the scan ends.
        auto skipPast = [&](std::string_view end) {
            const auto stop = xml.find(end, at);
            at = stop == std::string_view::npos ? xml.size() : stop + end.size();
        };
        if (startsWith(xml, at, "<!--")) {
            skipPast("-->");
        } else if (startsWith(xml, at, "<![CDATA[")) {
            skipPast("]]>");
        } else if (startsWith(xml, at, "<?")) {
            skipPast("?>");
        } else if (startsWith(xml, at, "</")) {
            if ((startsWith(xml, at, "</array") && endsName(xml, at + 7)) ||
                (startsWith(xml, at, "</dict") && endsName(xml, at + 6)))
                --depth;
            skipPast(">");
        } else {
            const bool container = (startsWith(xml, at, "<array") && endsName(xml, at + 6)) ||
                                   (startsWith(xml, at, "<dict") && endsName(xml, at + 5));
            const auto close = xml.find('>', at);
            // A self-closing container holds nothing and has no closing tag to take its level
            // back. In "<array/>" close is 7 and xml[6] is '/', so depth stays put.
            const bool selfClosing = close != std::string_view::npos && close > at && xml[close - 1] == '/';
            // "<array><dict/><dict>" reaches 2: the first dict is skipped and the second is
            // counted inside the array.
            if (container && !selfClosing && ++depth > deepest) {
                deepest = depth;
                if (deepest > kMaxDepth) return deepest;
            }
            at = close == std::string_view::npos ? xml.size() : close + 1;
        }
    }
    return deepest;
}

}  // namespace

Base::Expected<PropertyListValue, Base::Error> readXML(std::string_view xml) {
    // The length goes to libplist as 32 bits; this bound keeps the cast below from cutting it
    // short.
    if (xml.size() >= std::numeric_limits<std::uint32_t>::max())
        return Base::makeUnexpected(malformed("too large"));
    if (nestingDepth(xml) > kMaxDepth) return Base::makeUnexpected(malformed("nesting too deep"));
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    Node owned(root);
    if (!root) return Base::makeUnexpected(malformed("not an XML property list"));
    return fromNode(root, TextBytes::utf8);
}

Base::Expected<std::string, Base::Error> writeXML(const PropertyListValue& value) {
    auto root = toNode(value, false);
    if (!root) return Base::makeUnexpected(root.error());
    char* text = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root->get(), &text, &length);
    if (!text) return Base::makeUnexpected(unsupported("the writer failed"));
    // The buffer belongs to libplist, so its bytes are copied out by length before its own free
    // function releases it.
    std::string out(text, length);
    plist_to_xml_free(text);
    return out;
}

}  // namespace Foundation::plist_detail
