#include "Foundation/Locale.h"

#include "Foundation/IcuSupport.h"

#include <unicode/dcfmtsym.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>

#include <mutex>

namespace Foundation {

namespace {

constexpr const char* kDefaultIdentifier = "en_US";

struct ProcessLocale {
    std::mutex mutex;
    std::optional<std::string> current;
    std::optional<std::vector<std::string>> preferred;
};

ProcessLocale& processLocale() {
    // Kept for the process: a thread may read it while the exit runs.
    static ProcessLocale& state = *new ProcessLocale();
    return state;
}

std::string canonical(std::string_view identifier) {
    std::string id(identifier);
    for (char& c : id) {
        if (c == '-') c = '_';
    }
    // Keep "@calendar=…" and similar keywords as ICU writes them.
    icu::Locale loc(id.c_str());
    if (loc.isBogus()) return id;
    return loc.getName();
}

std::optional<std::string> nonEmpty(const char* s) {
    if (s == nullptr || *s == '\0') return std::nullopt;
    return std::string(s);
}

std::vector<std::string> toVector(const char* const* list) {
    std::vector<std::string> out;
    for (; list != nullptr && *list != nullptr; ++list) out.emplace_back(*list);
    return out;
}

}  // namespace

Locale::Locale(std::string_view identifier) : m_identifier(canonical(identifier)) {}

Locale Locale::current() {
    auto& state = processLocale();
    std::lock_guard lock(state.mutex);
    Locale locale;
    locale.m_identifier = state.current.value_or(kDefaultIdentifier);
    return locale;
}

void Locale::setCurrent(const std::optional<Locale>& locale) {
    auto& state = processLocale();
    std::optional<std::string> id;
    if (locale) id = locale->identifier();
    std::lock_guard lock(state.mutex);
    state.current = std::move(id);
}

Locale Locale::autoupdatingCurrent() {
    Locale locale;
    locale.m_autoupdating = true;
    return locale;
}

std::vector<std::string> Locale::preferredLanguages() {
    auto& state = processLocale();
    std::lock_guard lock(state.mutex);
    return state.preferred.value_or(std::vector<std::string>{"en"});
}

void Locale::setPreferredLanguages(std::vector<std::string> languages) {
    auto& state = processLocale();
    std::lock_guard lock(state.mutex);
    state.preferred = std::move(languages);
}

LanguageDirection Locale::characterDirection(std::string_view languageCode) {
    if (languageCode.empty()) return LanguageDirection::unknown;
    UErrorCode status = U_ZERO_ERROR;
    std::string id = canonical(languageCode);
    // ICU answers left-to-right for anything it does not know; only real
    // languages get a direction.
    icu::Locale loc(id.c_str());
    UErrorCode likelyStatus = U_ZERO_ERROR;
    char maximised[ULOC_FULLNAME_CAPACITY] = {};
    uloc_addLikelySubtags(id.c_str(), maximised, sizeof maximised, &likelyStatus);
    char script[ULOC_SCRIPT_CAPACITY] = {};
    uloc_getScript(maximised, script, sizeof script, &likelyStatus);
    if (U_FAILURE(likelyStatus) || script[0] == '\0') return LanguageDirection::unknown;
    ULayoutType layout = uloc_getCharacterOrientation(loc.getName(), &status);
    if (U_FAILURE(status)) return LanguageDirection::unknown;
    switch (layout) {
        case ULOC_LAYOUT_LTR: return LanguageDirection::leftToRight;
        case ULOC_LAYOUT_RTL: return LanguageDirection::rightToLeft;
        case ULOC_LAYOUT_TTB: return LanguageDirection::topToBottom;
        case ULOC_LAYOUT_BTT: return LanguageDirection::bottomToTop;
        default: return LanguageDirection::unknown;
    }
}

std::vector<std::string> Locale::isoRegionCodes() { return toVector(icu::Locale::getISOCountries()); }

std::vector<std::string> Locale::isoLanguageCodes() { return toVector(icu::Locale::getISOLanguages()); }

std::vector<std::string> Locale::availableIdentifiers() {
    int32_t count = 0;
    const icu::Locale* list = icu::Locale::getAvailableLocales(count);
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) out.emplace_back(list[i].getName());
    return out;
}

std::string Locale::identifier() const { return m_autoupdating ? current().m_identifier : m_identifier; }

// Every translated text asks for the language, and reading an identifier
// into an engine locale each time cost more than the lookup of the text: the
// answer for the last identifier is kept per thread.
std::optional<std::string> Locale::languageCode() const {
    thread_local std::optional<std::string> lastIdentifier;
    thread_local std::optional<std::string> lastCode;
    std::string id = identifier();
    if (id != lastIdentifier) {
        lastCode = nonEmpty(Icu::locale(*this).getLanguage());
        lastIdentifier = std::move(id);
    }
    return lastCode;
}

std::optional<std::string> Locale::regionCode() const { return nonEmpty(Icu::locale(*this).getCountry()); }

std::optional<std::string> Locale::scriptCode() const { return nonEmpty(Icu::locale(*this).getScript()); }

namespace {
std::string symbol(const Locale& locale, icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(Icu::locale(locale), status);
    if (U_FAILURE(status)) return {};
    return Icu::toUtf8(symbols.getSymbol(which));
}
}  // namespace

std::string Locale::decimalSeparator() const {
    return symbol(*this, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
}

std::string Locale::groupingSeparator() const {
    return symbol(*this, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
}

std::array<std::string, 10> Locale::digits() const {
    using S = icu::DecimalFormatSymbols;
    static constexpr S::ENumberFormatSymbol names[] = {
        S::kZeroDigitSymbol,  S::kOneDigitSymbol,  S::kTwoDigitSymbol, S::kThreeDigitSymbol,
        S::kFourDigitSymbol,  S::kFiveDigitSymbol, S::kSixDigitSymbol, S::kSevenDigitSymbol,
        S::kEightDigitSymbol, S::kNineDigitSymbol};
    std::array<std::string, 10> written;
    UErrorCode status = U_ZERO_ERROR;
    S symbols(Icu::locale(*this), status);
    for (int digit = 0; digit < 10; ++digit) {
        if (U_SUCCESS(status)) written[digit] = Icu::toUtf8(symbols.getSymbol(names[digit]));
        if (written[digit].empty()) written[digit] = std::string(1, char('0' + digit));
    }
    return written;
}

std::optional<std::string> Locale::currencyCode() const {
    UErrorCode status = U_ZERO_ERROR;
    UChar buffer[8] = {};
    int32_t length = ucurr_forLocale(Icu::locale(*this).getName(), buffer, 8, &status);
    if (U_FAILURE(status) || length <= 0) return std::nullopt;
    return Icu::toUtf8(icu::UnicodeString(buffer, length));
}

std::string Locale::currencySymbol() const {
    return symbol(*this, icu::DecimalFormatSymbols::kCurrencySymbol);
}

bool Locale::usesMetricSystem() const {
    UErrorCode status = U_ZERO_ERROR;
    UMeasurementSystem system = ulocdata_getMeasurementSystem(Icu::locale(*this).getName(), &status);
    return U_FAILURE(status) || system != UMS_US;
}

std::optional<std::string> Locale::localizedStringForIdentifier(std::string_view identifier) const {
    icu::UnicodeString name;
    icu::Locale(canonical(identifier).c_str()).getDisplayName(Icu::locale(*this), name);
    if (name.isEmpty()) return std::nullopt;
    return Icu::toUtf8(name);
}

std::optional<std::string> Locale::localizedStringForLanguageCode(std::string_view code) const {
    if (code.empty()) return std::nullopt;
    icu::UnicodeString name;
    icu::Locale(std::string(code).c_str()).getDisplayLanguage(Icu::locale(*this), name);
    std::string out = Icu::toUtf8(name);
    // ICU echoes a code it has no name for.
    if (out.empty() || out == code) return std::nullopt;
    return out;
}

std::optional<std::string> Locale::localizedStringForRegionCode(std::string_view code) const {
    if (code.empty()) return std::nullopt;
    icu::UnicodeString name;
    icu::Locale("und", std::string(code).c_str()).getDisplayCountry(Icu::locale(*this), name);
    std::string out = Icu::toUtf8(name);
    if (out.empty() || out == code) return std::nullopt;
    return out;
}

std::optional<std::string> Locale::localizedStringForCurrencyCode(std::string_view code) const {
    if (code.size() != 3) return std::nullopt;
    icu::UnicodeString iso = Icu::toUnicode(code);
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoice = false;
    int32_t length = 0;
    std::string id = Icu::locale(*this).getName();
    const UChar* name = ucurr_getName(iso.getTerminatedBuffer(), id.c_str(), UCURR_LONG_NAME, &isChoice, &length,
                                      &status);
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || name == nullptr) return std::nullopt;
    std::string out = Icu::toUtf8(icu::UnicodeString(name, length));
    if (out == code) return std::nullopt;
    return out;
}

namespace Icu {

icu::Locale locale(const Foundation::Locale& locale) { return icu::Locale(locale.identifier().c_str()); }

}  // namespace Icu

}  // namespace Foundation
