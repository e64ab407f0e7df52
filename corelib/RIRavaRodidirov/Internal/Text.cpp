/*
 * Compares texts as Unicode through ICU's NFC normalizer and lowercases ASCII letters, leaving
 * other bytes as they are.
 */
#include "RIRavaRodidirov/Internal/Text.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace RIRavaRodidirov::internal {

bool canonicallyEqual(std::string_view lhs, std::string_view rhs) {
    // Equal bytes need no ICU, so they match even when the normalizer cannot be loaded.
    if (lhs == rhs) return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return false;
    auto a = nfc->normalize(icu::UnicodeString::fromUTF8(lhs), status);
    auto b = nfc->normalize(icu::UnicodeString::fromUTF8(rhs), status);
    return U_SUCCESS(status) && a == b;
}

bool canonicallyEqualOptional(const std::optional<std::string>& lhs, const std::optional<std::string>& rhs) {
    // Two absent texts are equal, but an absent one does not match an empty one.
    if (!lhs || !rhs) return !lhs && !rhs;
    return canonicallyEqual(std::string_view(*lhs), std::string_view(*rhs));
}

std::string lowercasedASCII(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace RIRavaRodidirov::internal
