// Conversion between PropertyListValue and libplist's node trees.

#include "Foundation/PropertyListInternal.h"
#include "Foundation/StringUtils.h"

#include <plist/plist.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Foundation::plist_detail {

namespace {

using NodeResult = Base::Expected<Node, Base::Error>;
using ValueResult = Base::Expected<PropertyListValue, Base::Error>;

NodeResult fail(Base::Error error) {
    return Base::makeUnexpected(std::move(error));
}

// Takes ownership of a fresh libplist node: from here on the Node frees it unless release() hands
// it on.
NodeResult node(plist_t made) {
    return Node(made);
}

// Text as an XML 1.0 document can hold it: a control character but tab and
// the line ends, and U+FFFE and U+FFFF, have no place there, not even as a
// character reference, and are written as U+FFFD (the text is UTF-8 by now).
std::string xmlHeldText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
        // U+FFFE is EF BF BE and U+FFFF is EF BF BF, so masking off the lowest bit of the third
        // byte matches both with one comparison. The size test keeps a cut-off sequence at the end
        // from being read past.
        const bool noncharacter = c == 0xEF && i + 2 < text.size() &&
                                  static_cast<unsigned char>(text[i + 1]) == 0xBF &&
                                  (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE;
        if (control || noncharacter) {
            out += "\xEF\xBF\xBD";
            // Skips the two trailing bytes; the loop's own step passes the first.
            if (noncharacter) i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Builds the tree from the leaves up, each level holding its unfinished container in a Node. An
// early return at any level therefore frees what was built so far, and the error passes up through
// all callers.
NodeResult toNode(const PropertyListValue& value, bool keyedReferences, int depth) {
    // The root has depth 0, so a value exactly kMaxDepth levels below it is still accepted. The
    // limit bounds the recursion and with it the stack.
    if (depth > kMaxDepth) return fail(unsupported("nesting too deep"));
    switch (value.type()) {
        case PropertyListValue::Type::null:
            return fail(unsupported("null"));
        case PropertyListValue::Type::boolean:
            return node(plist_new_bool(*value.asBool() ? 1 : 0));
        case PropertyListValue::Type::integer:
            // The cast keeps the bits: -1 becomes 2^64 - 1, and the cast back in fromNode gives -1
            // again.
            return node(plist_new_uint(static_cast<std::uint64_t>(*value.asInteger())));
        case PropertyListValue::Type::real:
            return node(plist_new_real(*value.asReal()));
        case PropertyListValue::Type::string: {
            const std::string& text = *value.asString();
            // Has to come before c_str(), since libplist takes the text up to its first NUL and
            // would silently drop the rest. xmlHeldText also counts on the UTF-8 check made here.
            if (auto error = unstorableText(text, false)) return fail(error);
            return node(plist_new_string(xmlHeldText(text).c_str()));
        }
        case PropertyListValue::Type::data: {
            const Data& data = *value.asData();
            return node(plist_new_data(reinterpret_cast<const char*>(data.bytes()), data.count()));
        }
        case PropertyListValue::Type::date: {
            const auto parts = dateParts(*value.asDate());
            if (!parts) return fail(unsupported("a date outside 1933 to 2069"));
            return node(plist_new_date(parts->seconds, parts->micro));
        }
        case PropertyListValue::Type::array: {
            Node array(plist_new_array());
            for (const auto& item : *value.asArray()) {
                auto child = toNode(item, keyedReferences, depth + 1);
                if (!child) return child;
                // The array owns the child once it is appended, so the Node must let go of it or
                // it would be freed twice.
                plist_array_append_item(array.get(), child->release());
            }
            return array;
        }
        case PropertyListValue::Type::dictionary: {
            const auto& dictionary = *value.asDictionary();
            if (keyedReferences) {
                // With keyedReferences, {"CF$UID": 5} becomes a reference node holding 5. Without
                // it, the same value is written as a plain dictionary with one entry.
                if (auto uid = keyedReference(dictionary)) return node(plist_new_uid(*uid));
            }
            Node dict(plist_new_dict());
            for (auto entry : dictionary) {
                if (auto error = unstorableText(entry.key, true)) return fail(error);
                auto child = toNode(entry.value, keyedReferences, depth + 1);
                if (!child) {
                    // Names the key nearest to the null. The new detail is no longer just "null",
                    // so outer dictionaries pass it on as it is: {"a": {"b": null}} reports key
                    // "b", while {"a": [null]} reports "a", because arrays add nothing.
                    if (auto e = Base::errorAs<PropertyListError>(child.error()); e && e->detail() == "null")
                        return fail(unsupported("null under key \"" + entry.key + "\""));
                    return child;
                }
                plist_dict_set_item(dict.get(), xmlHeldText(entry.key).c_str(), child->release());
            }
            return dict;
        }
    }
    // Reached only when the type matches none of the cases above.
    return fail(unsupported("unknown value"));
}

// A null pointer counts as empty text, whatever length came with it.
std::string text(const char* bytes, std::uint64_t length) {
    return readableText(std::string_view(bytes ? bytes : "", bytes ? length : 0));
}

// Copies a tree into values without taking ownership: the nodes stay with the caller. Only the
// iterators and the key strings handed out by libplist belong to this function, and every way out
// of the loops has to free them.
ValueResult fromNode(plist_t node, TextBytes textBytes, int depth) {
    if (depth > kMaxDepth) return Base::makeUnexpected(malformed("nesting too deep"));
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t flag = 0;
            plist_get_bool_val(node, &flag);
            return PropertyListValue(flag != 0);
        }
        case PLIST_UINT: {
            std::uint64_t bits = 0;
            plist_get_uint_val(node, &bits);
            // The signed cast tests the top bit, so numbers up to 2^63 - 1 skip the comparison and
            // its temporary node.
            if (static_cast<std::int64_t>(bits) < 0) {
                // A negative number and an unsigned one past 2^63 share their
                // bits; only the first compares equal to a plain 8-byte node.
                Node plain(plist_new_uint(bits));
                if (!plist_compare_node_value(node, plain.get()))
                    return Base::makeUnexpected(malformed("integer out of range"));
            }
            return PropertyListValue(static_cast<std::int64_t>(bits));
        }
        case PLIST_REAL: {
            double real = 0;
            plist_get_real_val(node, &real);
            return PropertyListValue(real);
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            std::uint64_t length = 0;
            const char* bytes = plist_get_string_ptr(node, &length);
            // Only TextBytes::utf8 refuses bad bytes. Otherwise text() falls back on readableText,
            // which turns them into characters.
            if (textBytes == TextBytes::utf8 &&
                !Strings::isValidUtf8(std::string_view(bytes ? bytes : "", bytes ? length : 0)))
                return Base::makeUnexpected(malformed("text that is not UTF-8"));
            return PropertyListValue(text(bytes, length));
        }
        case PLIST_DATA: {
            std::uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            return PropertyListValue(Data(reinterpret_cast<const std::uint8_t*>(bytes), bytes ? length : 0));
        }
        case PLIST_DATE: {
            std::int32_t seconds = 0, micro = 0;
            plist_get_date_val(node, &seconds, &micro);
            // The reader saturates dates it cannot keep to the lowest value.
            if (seconds == INT32_MIN) return Base::makeUnexpected(malformed("a date outside 1933 to 2069"));
            // Seconds count from 2001 and micro adds to them: 10 and 500000 give 10.5.
            return PropertyListValue(Date::fromReferenceDate(seconds + micro / 1e6));
        }
        case PLIST_UID: {
            std::uint64_t uid = 0;
            plist_get_uid_val(node, &uid);
            // A larger number would turn negative in the cast below, and keyedReference would no
            // longer take the dictionary for a reference.
            if (uid > static_cast<std::uint64_t>(INT64_MAX))
                return Base::makeUnexpected(malformed("bad reference"));
            // The one-entry dictionary is the shape keyedReference looks for, so a reference that
            // is read can be written as one again.
            return PropertyListValue(
                PropertyListValue::Dictionary{{kUIDKey, static_cast<std::int64_t>(uid)}});
        }
        case PLIST_ARRAY: {
            PropertyListValue::Array items;
            items.reserve(plist_array_get_size(node));
            plist_array_iter iterator = nullptr;
            plist_array_new_iter(node, &iterator);
            for (;;) {
                plist_t item = nullptr;
                plist_array_next_item(node, iterator, &item);
                // A null item marks the end, which is why item is reset on every turn.
                if (!item) break;
                auto value = fromNode(item, textBytes, depth + 1);
                if (!value) {
                    std::free(iterator);
                    return value;
                }
                items.push_back(std::move(*value));
            }
            std::free(iterator);
            return PropertyListValue(std::move(items));
        }
        case PLIST_DICT: {
            PropertyListValue::Dictionary dictionary;
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iterator, &key, &item);
                if (!item) {
                    // The key is an allocated copy that the caller must free; freeing null does
                    // nothing.
                    std::free(key);
                    break;
                }
                const std::string_view raw = key ? std::string_view(key) : std::string_view();
                if (textBytes == TextBytes::utf8 && !Strings::isValidUtf8(raw)) {
                    std::free(key);
                    std::free(iterator);
                    return Base::makeUnexpected(malformed("a key that is not UTF-8"));
                }
                // raw points into key, so the name has to be copied before key is freed.
                std::string name = text(raw.data(), raw.size());
                std::free(key);
                auto value = fromNode(item, textBytes, depth + 1);
                if (!value) {
                    std::free(iterator);
                    return value;
                }
                // If two keys end up with the same name, the later value replaces the earlier one
                // at the earlier position.
                dictionary.set(name, std::move(*value));
            }
            std::free(iterator);
            return PropertyListValue(std::move(dictionary));
        }
        default:
            return Base::makeUnexpected(malformed("a value of unknown type"));
    }
}

}  // namespace

// Gives the number only for a dictionary with exactly one entry, kUIDKey, holding an integer of
// zero or more. A second key, a negative number or a bool makes it an ordinary dictionary.
std::optional<std::uint64_t> keyedReference(const PropertyListValue::Dictionary& dictionary) {
    if (dictionary.size() != 1) return std::nullopt;
    const auto* uid = dictionary.find(kUIDKey);
    if (!uid || !uid->asInteger() || *uid->asInteger() < 0) return std::nullopt;
    return static_cast<std::uint64_t>(*uid->asInteger());
}

// Returns a null error when the text can be stored, so callers test the result as a condition. The
// key flag changes only the wording.
Base::Error unstorableText(const std::string& text, bool key) {
    // NUL is valid UTF-8, so it needs a test of its own.
    if (text.find('\0') != std::string::npos)
        return unsupported(key ? "a key holding a NUL character" : "text holding a NUL character");
    // A writer would put such bytes down as no reader takes them back.
    if (!Strings::isValidUtf8(text))
        return unsupported(key ? "a key that is not UTF-8" : "text that is not UTF-8");
    return nullptr;
}

// Splits a date into whole seconds and microseconds, or gives nothing when the seconds do not fit.
// The lower bound is one above INT32_MIN because fromNode reads that value as a date that could
// not be kept.
std::optional<DateParts> dateParts(const Date& date) {
    // Both forms keep dates as whole seconds since 2001 in 32 bits and microseconds.
    constexpr double kMinDateSeconds = static_cast<double>(INT32_MIN) + 1;
    constexpr double kMaxDateSeconds = static_cast<double>(INT32_MAX);
    const double seconds = date.timeIntervalSinceReferenceDate();
    // Rounding down keeps the microseconds from going negative: -0.25 becomes -1 second and 750000
    // microseconds.
    const double whole = std::floor(seconds);
    // NaN passes both range comparisons, so only isfinite stops it from reaching the casts.
    if (!std::isfinite(seconds) || whole < kMinDateSeconds || whole > kMaxDateSeconds) return std::nullopt;
    const auto micro = static_cast<std::int32_t>(std::lround((seconds - whole) * 1e6));
    // Rounding can reach a full second: a fraction of 0.9999999 gives 1000000, which is held at
    // 999999.
    return DateParts{static_cast<std::int32_t>(whole), std::min(micro, 999999)};
}

// Valid UTF-8 is copied unchanged. Otherwise every byte of the text becomes the character of that
// number, including those in sequences that were valid: a lone E9 becomes U+00E9, written C3 A9.
// No byte needs more than two, hence the reserve.
std::string readableText(std::string_view raw) {
    if (Strings::isValidUtf8(raw)) return std::string(raw);
    std::string out;
    out.reserve(raw.size() * 2);
    for (unsigned char c : raw) appendUtf8(out, c);
    return out;
}

void NodeDeleter::operator()(void* node) const {
    // plist_free frees the node with everything below it, so a Node may hold only a root, never a
    // child still attached to a tree.
    plist_free(static_cast<plist_t>(node));
}

Base::Expected<Node, Base::Error> toNode(const PropertyListValue& value, bool keyedReferences) {
    return toNode(value, keyedReferences, 0);
}

Base::Expected<PropertyListValue, Base::Error> fromNode(void* node, TextBytes textBytes) {
    // Turns a null tree into an error here, so the recursive overload can count on a node.
    if (!node) return Base::makeUnexpected(malformed("empty document"));
    return fromNode(static_cast<plist_t>(node), textBytes, 0);
}

}  // namespace Foundation::plist_detail
