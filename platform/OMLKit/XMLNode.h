#pragma once
// One element of page markup as a value: its name, its attributes in markup
// order, its text and its child elements. Parsed from markup text (pugixml
// reads it); a page, a row or a single element refreshed by the server
// arrives this way and NSXMLParser turns it into a model value.

#include "Base/Error.h"
#include "Base/Expected.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OMLKit {

struct XMLNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // The element's own character data, trimmed.
    std::string text;
    std::vector<XMLNode> children;
    bool operator==(const XMLNode&) const = default;

    // Elements nest at most this deep below the root; the conversion and the
    // readers above it recurse once per level.
    static constexpr int kMaxDepth = 512;

    // The root element of the markup; malformed markup, markup without an
    // element or nested past kMaxDepth is an error naming the line and what
    // is wrong.
    static Base::Expected<XMLNode, Base::Error> node(std::string_view markup);

    const std::string* attribute(std::string_view key) const;
    std::optional<std::string> optionalAttribute(std::string_view key) const;
    // The first child of that name, or null.
    const XMLNode* child(std::string_view childName) const;
};

// A fault in page markup: where it is ("page.row[1].column[0]") and what.
class MarkupError final : public Base::ErrorBase {
public:
    MarkupError(std::string path, std::string message);
    std::string localizedDescription() const override;
    const std::string& path() const { return m_path; }
    const std::string& message() const { return m_message; }

private:
    std::string m_path;
    std::string m_message;
};

}  // namespace OMLKit
