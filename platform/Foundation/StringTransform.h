#pragma once
// Transliteration with the platform's transform identifiers, including
// compound ones such as "Latin-ASCII; Lower;".

#include "Foundation/Locale.h"
#include "Foundation/StringUtils.h"

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

namespace StringTransform {
inline constexpr std::string_view toLatin = "Any-Latin";
inline constexpr std::string_view latinToArabic = "Latin-Arabic";
inline constexpr std::string_view latinToCyrillic = "Latin-Cyrillic";
inline constexpr std::string_view latinToGreek = "Latin-Greek";
inline constexpr std::string_view latinToHangul = "Latin-Hangul";
inline constexpr std::string_view latinToHebrew = "Latin-Hebrew";
inline constexpr std::string_view latinToHiragana = "Latin-Hiragana";
inline constexpr std::string_view latinToKatakana = "Latin-Katakana";
inline constexpr std::string_view latinToThai = "Latin-Thai";
inline constexpr std::string_view hiraganaToKatakana = "Hiragana-Katakana";
inline constexpr std::string_view mandarinToLatin = "Han-Latin";
inline constexpr std::string_view stripDiacritics = "NFD; [:Nonspacing Mark:] Remove; NFC";
inline constexpr std::string_view stripCombiningMarks = "NFD; [:M:] Remove; NFC";
inline constexpr std::string_view fullwidthToHalfwidth = "Fullwidth-Halfwidth";
inline constexpr std::string_view toUnicodeName = "Any-Name";
inline constexpr std::string_view toXMLHex = "Any-Hex/XML";
}  // namespace StringTransform

namespace Strings {

// Null when the identifier names no transform.
std::optional<std::string> applyingTransform(std::string_view s, std::string_view transform, bool reverse);

// folding(options:locale:) with caseInsensitive, diacriticInsensitive and
// widthInsensitive.
std::string folding(std::string_view s, StringCompareOptions options,
                    const std::optional<Locale>& locale = std::nullopt);

}  // namespace Strings
}  // namespace Foundation
