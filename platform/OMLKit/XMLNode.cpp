/*
 * Turns markup text into a tree of values that own their strings, so the pugixml document can go
 * once the tree is built. The bytes are first made valid UTF-8, then parsed, then the depth is
 * measured by a loop, and last the elements are converted by recursion. That order matters: the
 * conversion has no depth check of its own. A fault comes back as a MarkupError whose path is a
 * line number, or empty when there is no element to point at.
 */
#include "OMLKit/XMLNode.h"

#include "Foundation/StringUtils.h"
#include "Foundation/ValidUtf8.h"

#include <pugixml.hpp>

#include <algorithm>

namespace OMLKit {

namespace {

std::string trimmedText(std::string text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
    auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at first. For text of spaces alone both iterators are then the
    // end, which gives an empty string instead of a reversed range.
    auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isSpace).base();
    return std::string(first, last);
}

XMLNode convert(const pugi::xml_node& element) {
    XMLNode node;
    node.name = element.name();
    for (const auto& attribute : element.attributes())
        node.attributes.emplace_back(attribute.name(), attribute.value());
    std::string text;
    // Text before and after a child element is joined and trimmed once at the end: " a ", a child
    // and " b " give "a  b". Where the child stood between the pieces is not kept.
    for (const auto& child : element.children()) {
        if (child.type() == pugi::node_element) {
            node.children.push_back(convert(child));
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    node.text = trimmedText(std::move(text));
    return node;
}

pugi::xml_node firstElement(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// The first element deeper than the limit, found without recursing, or null.
pugi::xml_node tooDeep(const pugi::xml_node& root) {
    int depth = 0;
    pugi::xml_node node = root;
    while (node) {
        // The root counts as depth 0, so with the limit of 512 an element at depth 512 passes and
        // one at 513 is returned.
        if (depth > XMLNode::kMaxDepth) return node;
        if (const auto child = firstElement(node.first_child())) {
            node = child;
            ++depth;
            continue;
        }
        // The next element in document order: a sibling here or of an ancestor.
        for (;;) {
            // Tested before looking for a sibling, so the walk ends on its way back up and never
            // leaves the root's subtree.
            if (node == root) return {};
            if (const auto next = firstElement(node.next_sibling())) {
                node = next;
                break;
            }
            node = node.parent();
            --depth;
        }
    }
    return {};
}

std::size_t lineOf(std::string_view markup, std::ptrdiff_t offset) {
    const auto end = markup.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ptrdiff_t(markup.size()));
    return 1 + std::size_t(std::count(markup.begin(), end, '\n'));
}

}  // namespace

MarkupError::MarkupError(std::string path, std::string message)
    : m_path(std::move(path)), m_message(std::move(message)) {}

std::string MarkupError::localizedDescription() const {
    return m_path.empty() ? "page markup: " + m_message : "page markup at " + m_path + ": " + m_message;
}

Base::Expected<XMLNode, Base::Error> XMLNode::node(std::string_view given) {
    // The parser takes the bytes as they come: a byte that is not UTF-8 shows
    // as U+FFFD, as other outside text does, and the rest of the page still opens.
    std::string repaired;
    // This view points into either the caller's bytes or the repaired copy, so the copy has to
    // live as long as the function. Lines are counted in the same text that was parsed, since a
    // repair may shift offsets.
    std::string_view markup = given;
    if (!Foundation::Strings::isValidUtf8(given)) {
        repaired = Foundation::Strings::validUtf8(given);
        markup = repaired;
    }
    pugi::xml_document document;
    const auto result =
        document.load_buffer(markup.data(), markup.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        return Base::makeUnexpected(Base::makeError<MarkupError>(
            "line " + std::to_string(lineOf(markup, result.offset)), result.description()));
    }
    const auto root = document.document_element();
    if (!root) return Base::makeUnexpected(Base::makeError<MarkupError>("", "no element in the markup"));
    if (const auto deep = tooDeep(root)) {
        return Base::makeUnexpected(
            Base::makeError<MarkupError>("line " + std::to_string(lineOf(markup, deep.offset_debug())),
                                         "elements nested more than " + std::to_string(kMaxDepth) + " deep"));
    }
    return convert(root);
}

// With a repeated attribute the first one wins. The pointer leads into this node and lasts only
// while its attributes are unchanged.
const std::string* XMLNode::attribute(std::string_view key) const {
    for (const auto& [name, value] : attributes)
        if (name == key) return &value;
    return nullptr;
}

// An attribute that is present but empty gives an empty string, not nullopt.
std::optional<std::string> XMLNode::optionalAttribute(std::string_view key) const {
    if (const auto* value = attribute(key)) return *value;
    return std::nullopt;
}

const XMLNode* XMLNode::child(std::string_view childName) const {
    for (const auto& node : children)
        if (node.name == childName) return &node;
    return nullptr;
}

}  // namespace OMLKit
