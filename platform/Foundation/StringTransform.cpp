#include "Foundation/StringTransform.h"

#include "Foundation/IcuSupport.h"
#include "Foundation/StringUtilsInternal.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>

#include <map>
#include <mutex>

namespace Foundation::Strings {

namespace {

struct CachedTransform {
    std::mutex mutex;
    std::unique_ptr<icu::Transliterator> transliterator;  // null: not a known transform
};

std::shared_ptr<CachedTransform> transform(std::string_view id, bool reverse) {
    // The platform accepts a trailing ";" ("Latin-ASCII; Lower;"); the engine does not.
    std::string trimmed(id);
    while (!trimmed.empty() && (trimmed.back() == ';' || trimmed.back() == ' ')) trimmed.pop_back();
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<CachedTransform>> cache;
    std::string key = (reverse ? "R:" : "F:") + trimmed;
    std::lock_guard lock(mutex);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    auto entry = std::make_shared<CachedTransform>();
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    if (!trimmed.empty()) {
        entry->transliterator.reset(icu::Transliterator::createInstance(
            Icu::toUnicode(trimmed), reverse ? UTRANS_REVERSE : UTRANS_FORWARD, parseError, status));
        if (U_FAILURE(status)) entry->transliterator.reset();
    }
    cache.emplace(key, entry);
    return entry;
}

}  // namespace

std::optional<std::string> applyingTransform(std::string_view s, std::string_view transformId, bool reverse) {
    auto entry = transform(transformId, reverse);
    if (!entry->transliterator) return std::nullopt;
    icu::UnicodeString text = Icu::toUnicode(s);
    {
        std::lock_guard lock(entry->mutex);
        entry->transliterator->transliterate(text);
    }
    return Icu::toUtf8(text);
}

std::string folding(std::string_view s, StringCompareOptions options, const std::optional<Locale>& locale) {
    bool caseless = hasOption(options, StringCompareOptions::caseInsensitive);
    bool diacriticless = hasOption(options, StringCompareOptions::diacriticInsensitive);
    bool widthless = hasOption(options, StringCompareOptions::widthInsensitive);
    icu::UnicodeString text = Icu::toUnicode(s);
    if (caseless) {
        auto language = locale ? locale->languageCode() : std::nullopt;
        bool turkic = language && (*language == "tr" || *language == "az");
        text.foldCase(turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
        if (turkic) text.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x130)), icu::UnicodeString(u'i'));
    }
    if (diacriticless || widthless) {
        std::u16string units(reinterpret_cast<const char16_t*>(text.getBuffer()), static_cast<std::size_t>(text.length()));
        auto folded = Detail::fold(units, false, diacriticless, widthless);
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString decomposed(false, folded.text.data(), static_cast<int32_t>(folded.text.size()));
        text = icu::Normalizer2::getNFCInstance(status)->normalize(decomposed, status);
    }
    return Icu::toUtf8(text);
}

}  // namespace Foundation::Strings
