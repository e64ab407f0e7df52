#pragma once
// Locales by identifier ("en_US", "ar_SA", "de"), with a process-wide current
// locale and preferred-language list that tests can set.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

enum class LanguageDirection { unknown = 0, leftToRight = 1, rightToLeft = 2, topToBottom = 3, bottomToTop = 4 };

class Locale {
public:
    // The canonical form of the identifier ("en-US" becomes "en_US").
    explicit Locale(std::string_view identifier);

    // The process-wide locale; "en_US" until set. A copy keeps its identifier.
    static Locale current();
    // Null restores the default.
    static void setCurrent(const std::optional<Locale>& locale);
    // A locale that follows every later change of current().
    static Locale autoupdatingCurrent();
    // Language identifiers in order of preference; ["en"] until set.
    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);
    static LanguageDirection characterDirection(std::string_view languageCode);
    static std::vector<std::string> isoRegionCodes();
    static std::vector<std::string> isoLanguageCodes();
    static std::vector<std::string> availableIdentifiers();

    std::string identifier() const;
    std::optional<std::string> languageCode() const;
    std::optional<std::string> regionCode() const;
    std::optional<std::string> scriptCode() const;
    bool isAutoupdating() const { return m_autoupdating; }

    std::string decimalSeparator() const;
    std::string groupingSeparator() const;
    // The ten digits the locale writes numbers with, 0 to 9 ("٠" … "٩" in Arabic).
    std::array<std::string, 10> digits() const;
    std::optional<std::string> currencyCode() const;
    std::string currencySymbol() const;
    bool usesMetricSystem() const;

    // Names in this locale's language; null when unknown.
    std::optional<std::string> localizedStringForIdentifier(std::string_view identifier) const;
    std::optional<std::string> localizedStringForLanguageCode(std::string_view code) const;
    std::optional<std::string> localizedStringForRegionCode(std::string_view code) const;
    std::optional<std::string> localizedStringForCurrencyCode(std::string_view code) const;

    // Equal when the identifiers match (an autoupdating locale compares as its current identifier).
    bool operator==(const Locale& other) const { return identifier() == other.identifier(); }

private:
    Locale() = default;
    std::string m_identifier;
    bool m_autoupdating = false;
};

}  // namespace Foundation
