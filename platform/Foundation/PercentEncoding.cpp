/*
 * Escapes UTF-8 text scalar by scalar and turns escapes back into bytes. Encoding copies a
 * permitted scalar whole or escapes each of its bytes; decoding works byte by byte and judges the
 * UTF-8 once at the end, since one character may span several escapes.
 */
#include "Foundation/PercentEncoding.h"

#include "Foundation/StringUtilsInternal.h"

namespace Foundation::Strings {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string addingPercentEncoding(std::string_view s, const CharacterSet& allowed) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t start = i;
        char32_t scalar = Detail::decode(s, i);
        // A bad byte decodes as U+FFFD; it is escaped as the byte it is, so nothing is lost.
        bool genuine = scalar != Detail::kReplacement || s.compare(start, i - start, "\xEF\xBF\xBD") == 0;
        if (genuine && allowed.contains(scalar)) {
            out.append(s, start, i - start);
            continue;
        }
        // A scalar "é" outside the set has the bytes C3 A9 and becomes "%C3%A9".
        for (std::size_t k = start; k < i; ++k) {
            auto byte = static_cast<unsigned char>(s[k]);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

std::optional<std::string> removingPercentEncoding(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must exist: in "a%4" the sign is at 1 and 1 + 2 reaches the size 3, so the
        // result is null.
        if (i + 2 >= s.size()) return std::nullopt;
        int high = hexValue(s[i + 1]);
        int low = hexValue(s[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

}  // namespace Foundation::Strings
