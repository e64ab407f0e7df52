#pragma once
// Helpers shared by the property-list and strings-table readers. XML is read
// and written by libplist, behind our guard (nesting depth) and conversion to
// and from PropertyListValue; binary lists are read and written here (libplist's
// binary writer is not deterministic and its dates lose their sign and precision).

#include "Base/Error.h"
#include "Foundation/PropertyListSerialization.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation::plist_detail {

// Deeper nesting than this is refused rather than recursed into.
constexpr int kMaxDepth = 512;

// The size a document of `inputSize` bytes may reach once decoded, counted
// as the XML a rewrite writes (tags, indentation and payload). Shared objects
// of a binary list count at every reference, so a few KB could otherwise
// expand to gigabytes; the decoder and the rewrite hold several times this
// at their peak.
constexpr std::uint64_t decodedByteBudget(std::size_t inputSize) {
    return (std::uint64_t{8} << 20) + std::uint64_t{64} * inputSize;
}

void appendUtf8(std::string& out, char32_t codePoint);

inline Base::Error malformed(std::string detail) {
    return Base::makeError<PropertyListError>(PropertyListError::Kind::malformed, std::move(detail));
}
inline Base::Error unsupported(std::string detail) {
    return Base::makeError<PropertyListError>(PropertyListError::Kind::unsupportedValue, std::move(detail));
}

// A libplist node tree (plist_t), freed with the tree.
struct NodeDeleter {
    void operator()(void* node) const;
};
using Node = std::unique_ptr<void, NodeDeleter>;

constexpr const char* kUIDKey = "CF$UID";

// The reference a { "CF$UID": n } dictionary stands for in a keyed archive.
std::optional<std::uint64_t> keyedReference(const PropertyListValue::Dictionary& dictionary);
// Why a text or key cannot be written (a NUL character, bytes that are not UTF-8); empty when it can.
Base::Error unstorableText(const std::string& text, bool key);
// A date as both forms keep it; null outside 1933 to 2069.
struct DateParts {
    std::int32_t seconds = 0;  // whole seconds since 2001
    std::int32_t micro = 0;
};
std::optional<DateParts> dateParts(const Date& date);
// Single-byte strings of a binary list are ASCII; a writer that put other bytes there meant Latin-1.
std::string readableText(std::string_view raw);

// Values as nodes. With `keyedReferences` a dictionary holding only
// "CF$UID" and a non-negative integer becomes a reference (UID) node, as
// binary keyed archives store them; null values are refused. Text and keys
// are written as XML holds them: a control character but tab and the line
// ends, U+FFFE and U+FFFF become U+FFFD.
Base::Expected<Node, Base::Error> toNode(const PropertyListValue& value, bool keyedReferences);
// How the text of a document is read. An XML document is UTF-8 or malformed; single-byte
// strings of a binary list are ASCII, and a writer that put other bytes there meant Latin-1.
enum class TextBytes { utf8, latin1Fallback };
// Nodes as values; a reference reads as { "CF$UID": n }, the form XML gives.
Base::Expected<PropertyListValue, Base::Error> fromNode(void* node, TextBytes textBytes);

Base::Expected<std::string, Base::Error> writeXML(const PropertyListValue& value);
Base::Expected<Data, Base::Error> writeBinary(const PropertyListValue& value);
Base::Expected<PropertyListValue, Base::Error> readXML(std::string_view xml);
Base::Expected<PropertyListValue, Base::Error> readBinary(const Data& data);

}  // namespace Foundation::plist_detail
