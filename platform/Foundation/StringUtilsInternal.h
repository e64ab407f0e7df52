#pragma once
// Private to the Foundation text sources: UTF-8 stepping and folding with a
// map back to the original UTF-16 offsets.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation::Strings::Detail {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the scalar at `i` and moves past it; a bad byte reads as U+FFFD and
// moves one byte.
char32_t decode(std::string_view s, std::size_t& i);
void appendUtf8(std::string& out, char32_t scalar);
inline int utf16Units(char32_t scalar) { return scalar > 0xFFFF ? 2 : 1; }

// Text folded for searching, with the UTF-16 range of the source that each
// folded unit came from.
struct Folded {
    std::u16string text;
    std::vector<std::size_t> begin;
    std::vector<std::size_t> end;
};
Folded fold(std::u16string_view source, bool caseInsensitive, bool diacriticInsensitive, bool widthInsensitive);

}  // namespace Foundation::Strings::Detail
