#pragma once
// Numbers to text and back in a locale and style. Properties read back the
// value in force (the locale's own unless set).

#include "Foundation/Locale.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

enum class NumberFormatterStyle {
    none = 0,
    decimal = 1,
    currency = 2,
    percent = 3,
    scientific = 4,
    spellOut = 5,
    ordinal = 6,
    currencyISOCode = 8,
    currencyPlural = 9,
    currencyAccounting = 10,
};

enum class NumberFormatterRoundingMode { ceiling = 0, floor = 1, down = 2, up = 3, halfEven = 4, halfDown = 5, halfUp = 6 };

class NumberFormatter {
public:
    NumberFormatter();  // style none, current locale
    NumberFormatter(const NumberFormatter& other);
    NumberFormatter& operator=(const NumberFormatter& other);
    ~NumberFormatter();

    // Setting the style resets digits and grouping to the style's defaults,
    // as the platform does; set those after the style.
    NumberFormatterStyle numberStyle() const { return m_settings.style; }
    void setNumberStyle(NumberFormatterStyle style);
    const Locale& locale() const { return m_settings.locale; }
    void setLocale(const Locale& locale);

    int minimumFractionDigits() const;
    void setMinimumFractionDigits(int digits);
    int maximumFractionDigits() const;
    void setMaximumFractionDigits(int digits);
    int minimumIntegerDigits() const;
    void setMinimumIntegerDigits(int digits);
    int maximumIntegerDigits() const;
    void setMaximumIntegerDigits(int digits);

    bool usesGroupingSeparator() const;
    void setUsesGroupingSeparator(bool uses);
    // A grouping size of 0 turns grouping off.
    int groupingSize() const;
    void setGroupingSize(int size);
    int secondaryGroupingSize() const;
    void setSecondaryGroupingSize(int size);
    std::string groupingSeparator() const;
    void setGroupingSeparator(std::string separator);
    std::string decimalSeparator() const;
    void setDecimalSeparator(std::string separator);

    std::string currencyCode() const;
    void setCurrencyCode(std::string code);
    std::string currencySymbol() const;
    void setCurrencySymbol(std::string symbol);
    std::string percentSymbol() const;
    std::string minusSign() const;

    NumberFormatterRoundingMode roundingMode() const { return m_settings.roundingMode; }
    void setRoundingMode(NumberFormatterRoundingMode mode);

    std::string positivePrefix() const;
    void setPositivePrefix(std::string prefix);
    std::string positiveSuffix() const;
    void setPositiveSuffix(std::string suffix);
    std::string negativePrefix() const;
    void setNegativePrefix(std::string prefix);
    std::string negativeSuffix() const;
    void setNegativeSuffix(std::string suffix);

    // Accept surrounding spaces and loose grouping when parsing.
    bool isLenient() const { return m_settings.lenient; }
    void setLenient(bool lenient);

    // Null only for a value the style cannot write (not a number in spell-out).
    std::optional<std::string> string(double value) const;
    // Null unless the whole text reads as a number.
    std::optional<double> number(std::string_view text) const;
    // A decimal number written in digits ("-1234.5", "1e3"; POSIX form) formatted
    // exactly, without passing through a double; null for any other text.
    std::optional<std::string> stringFromDecimal(std::string_view decimal) const;

    static std::string localizedString(double value, NumberFormatterStyle style);

    struct Settings {
        NumberFormatterStyle style = NumberFormatterStyle::none;
        Locale locale = Locale::current();
        std::optional<int> minimumFractionDigits, maximumFractionDigits;
        std::optional<int> minimumIntegerDigits, maximumIntegerDigits;
        std::optional<bool> usesGroupingSeparator;
        std::optional<int> groupingSize, secondaryGroupingSize;
        std::optional<std::string> groupingSeparator, decimalSeparator;
        std::optional<std::string> currencyCode, currencySymbol;
        NumberFormatterRoundingMode roundingMode = NumberFormatterRoundingMode::halfEven;
        std::optional<std::string> positivePrefix, positiveSuffix, negativePrefix, negativeSuffix;
        bool lenient = false;
    };
    struct Engine;

private:
    std::shared_ptr<Engine> engine() const;
    void changed();

    Settings m_settings;
    mutable std::shared_ptr<Engine> m_engine;
};

}  // namespace Foundation
