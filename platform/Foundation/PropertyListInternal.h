#pragma once
// Helpers shared by the property-list and strings-table readers. Both forms
// are read and written by libplist; what is ours is the guard in front of it
// (nesting depth, the size a binary list expands to) and the conversion to
// and from PropertyListValue.

#include "Base/Error.h"
#include "Foundation/PropertyListSerialization.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Foundation::plist_detail {

// Deeper nesting than this is refused rather than recursed into.
constexpr int kMaxDepth = 512;

// The decoded size a document of `inputSize` bytes may reach. Shared objects
// of a binary list count at every reference, so a few KB could otherwise
// expand to gigabytes.
constexpr std::uint64_t decodedByteBudget(std::size_t inputSize) {
    return (std::uint64_t{64} << 20) + std::uint64_t{64} * inputSize;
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

// Values as nodes. With `keyedReferences` a dictionary holding only
// "CF$UID" and a non-negative integer becomes a reference (UID) node, as
// binary keyed archives store them; null values are refused.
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
