/*
 * Turns numbers into text and back through ICU. Setters only record a value in the settings and
 * drop the cached engine; the next call that needs ICU builds an engine from the settings and
 * keeps it until another setter runs. One lock shared by the formatters guards the cached engine
 * pointers, and a lock inside each engine guards the use of its ICU object. Callers hold a shared
 * pointer to the engine, so one dropped halfway through a call stays alive until that call ends.
 * The settings have no lock of their own, so a formatter must not be changed while another thread
 * uses it.
 */
#include "Foundation/NumberFormatter.h"

#include "Foundation/IcuSupport.h"

#include <unicode/decimfmt.h>
#include <unicode/rbnf.h>

#include <cmath>
#include <map>
#include <mutex>

namespace Foundation {

// The ICU object with the lock that serialises its use. The decimal pointer borrows from format
// and stays null for the rule-based styles (spell-out and ordinal), which have no pattern, symbols
// or affixes to adjust.
struct NumberFormatter::Engine {
    std::mutex mutex;
    std::unique_ptr<icu::NumberFormat> format;
    icu::DecimalFormat* decimal = nullptr;  // the same object when it is a decimal format
};

namespace {

// Guards m_engine in every formatter. It is taken before the prototype lock in createFormat and
// must not be taken while an engine lock is held; callers therefore fetch the engine first and
// lock it afterwards.
std::mutex& slotMutex() {
    static std::mutex mutex;
    return mutex;
}

// The none style starts from the decimal format, and createFormat then strips its grouping and
// fraction digits.
UNumberFormatStyle icuStyle(NumberFormatterStyle style) {
    switch (style) {
        case NumberFormatterStyle::none:
        case NumberFormatterStyle::decimal: return UNUM_DECIMAL;
        case NumberFormatterStyle::currency: return UNUM_CURRENCY;
        case NumberFormatterStyle::percent: return UNUM_PERCENT;
        case NumberFormatterStyle::scientific: return UNUM_SCIENTIFIC;
        case NumberFormatterStyle::spellOut: return UNUM_SPELLOUT;
        case NumberFormatterStyle::ordinal: return UNUM_ORDINAL;
        case NumberFormatterStyle::currencyISOCode: return UNUM_CURRENCY_ISO;
        case NumberFormatterStyle::currencyPlural: return UNUM_CURRENCY_PLURAL;
        case NumberFormatterStyle::currencyAccounting: return UNUM_CURRENCY_ACCOUNTING;
    }
    // Reached only by a value that is no enumerator, such as a cast 7, which the enum skips.
    return UNUM_DECIMAL;
}

// Prototypes per locale and style: loading locale data is the slow part.
std::unique_ptr<icu::NumberFormat> createFormat(const Locale& locale, NumberFormatterStyle style) {
    // The map is shared by all formatters and its entries are never handed out, only clones of
    // them, so a caller's settings cannot leak into another formatter.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::NumberFormat>> prototypes;
    // The style number follows the identifier: en_US with percent gives "en_US#3".
    std::string key = locale.identifier() + '#' + std::to_string(static_cast<int>(style));
    std::lock_guard lock(mutex);
    auto found = prototypes.find(key);
    if (found == prototypes.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::NumberFormat> made;
        icu::Locale loc = Icu::locale(locale);
        // These two styles are built directly as rule-based formats, so icuStyle is not consulted
        // for them.
        if (style == NumberFormatterStyle::spellOut || style == NumberFormatterStyle::ordinal) {
            made = std::make_unique<icu::RuleBasedNumberFormat>(
                style == NumberFormatterStyle::spellOut ? icu::URBNF_SPELLOUT : icu::URBNF_ORDINAL, loc, status);
        } else {
            made.reset(icu::NumberFormat::createInstance(loc, icuStyle(style), status));
        }
        // ICU warnings, such as falling back to a parent locale, do not count as failure. On a
        // real failure the root locale's decimal format takes the place and is cached under the
        // requested key, so the failed load is not repeated.
        if (U_FAILURE(status) || !made) {
            status = U_ZERO_ERROR;
            made.reset(icu::NumberFormat::createInstance(icu::Locale::getRoot(), UNUM_DECIMAL, status));
        }
        // Applied to the prototype, so each clone inherits it: with half-even rounding, 1234.5
        // comes out as 1234.
        if (style == NumberFormatterStyle::none) {
            made->setGroupingUsed(false);
            made->setMaximumFractionDigits(0);
        }
        found = prototypes.emplace(key, std::move(made)).first;
    }
    return std::unique_ptr<icu::NumberFormat>(found->second->clone());
}

// Writes one text to both the plain and the monetary symbol, because currency patterns read the
// monetary one. Without a value the locale's own symbols stay.
void setSymbol(icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol a,
               icu::DecimalFormatSymbols::ENumberFormatSymbol b, const std::optional<std::string>& value) {
    if (!value) return;
    symbols.setSymbol(a, Icu::toUnicode(*value));
    symbols.setSymbol(b, Icu::toUnicode(*value));
}

}  // namespace

NumberFormatter::NumberFormatter() = default;

// Copies the settings only. The copy builds its own engine on first use, so the two never share an
// ICU object.
NumberFormatter::NumberFormatter(const NumberFormatter& other) : m_settings(other.m_settings) {}

NumberFormatter& NumberFormatter::operator=(const NumberFormatter& other) {
    if (this != &other) {
        m_settings = other.m_settings;
        changed();
    }
    return *this;
}

NumberFormatter::~NumberFormatter() = default;

// Must follow every write to m_settings; otherwise formatting and the getters would go on using an
// engine built from the old values.
void NumberFormatter::changed() {
    std::lock_guard lock(slotMutex());
    m_engine.reset();
}

// The lock is held for the whole build, so two threads asking at once get the same engine rather
// than building one each.
std::shared_ptr<NumberFormatter::Engine> NumberFormatter::engine() const {
    std::lock_guard lock(slotMutex());
    if (m_engine) return m_engine;
    const Settings& s = m_settings;
    auto engine = std::make_shared<Engine>();
    engine->format = createFormat(s.locale, s.style);
    auto* format = engine->format.get();
    engine->decimal = dynamic_cast<icu::DecimalFormat*>(format);
    UErrorCode status = U_ZERO_ERROR;
    // The currency goes in before the digit limits, so that limits set by the caller have the last
    // word. A code that ICU rejects is not reported; the status is cleared and the build goes on.
    if (s.currencyCode) {
        icu::UnicodeString code = Icu::toUnicode(*s.currencyCode);
        format->setCurrency(code.getTerminatedBuffer(), status);
        status = U_ZERO_ERROR;
    }
    // ICU lowers the minimum when a smaller maximum arrives, so with a stored minimum of 5 and
    // maximum of 3 both end up as 3.
    if (s.minimumIntegerDigits) format->setMinimumIntegerDigits(*s.minimumIntegerDigits);
    if (s.maximumIntegerDigits) format->setMaximumIntegerDigits(*s.maximumIntegerDigits);
    // The platform lets the later of min/max win by raising or lowering the other.
    if (s.maximumFractionDigits) format->setMaximumFractionDigits(*s.maximumFractionDigits);
    // Coming after the maximum, a minimum above it raises it: if the locale allows 3 fraction
    // digits and only a minimum of 5 is set, both become 5.
    if (s.minimumFractionDigits) format->setMinimumFractionDigits(*s.minimumFractionDigits);
    if (s.usesGroupingSeparator) format->setGroupingUsed(*s.usesGroupingSeparator);
    format->setLenient(s.lenient);
    if (auto* decimal = engine->decimal) {
        // The cast works because the enumerators of NumberFormatterRoundingMode have the same
        // numbers as ICU's; they must not be reordered.
        decimal->setRoundingMode(static_cast<icu::NumberFormat::ERoundingMode>(s.roundingMode));
        if (s.groupingSize) {
            decimal->setGroupingSize(*s.groupingSize);
            // Runs after usesGroupingSeparator was applied, so a size of 0 wins even over an
            // explicit true.
            if (*s.groupingSize == 0) decimal->setGroupingUsed(false);
        }
        // With a primary size of 3 and a secondary size of 2, 1234567 is grouped as 12,34,567.
        // Zero or less becomes -1, which leaves the secondary size unset so that the primary size
        // repeats.
        if (s.secondaryGroupingSize) decimal->setSecondaryGroupingSize(*s.secondaryGroupingSize > 0 ? *s.secondaryGroupingSize : -1);
        if (s.groupingSeparator || s.decimalSeparator || s.currencySymbol) {
            // ICU exposes its symbols as read-only, so a copy is edited and set back once.
            icu::DecimalFormatSymbols symbols(*decimal->getDecimalFormatSymbols());
            using S = icu::DecimalFormatSymbols;
            setSymbol(symbols, S::kGroupingSeparatorSymbol, S::kMonetaryGroupingSeparatorSymbol, s.groupingSeparator);
            setSymbol(symbols, S::kDecimalSeparatorSymbol, S::kMonetarySeparatorSymbol, s.decimalSeparator);
            // The currency symbol has no monetary twin, so the same slot is passed twice.
            setSymbol(symbols, S::kCurrencySymbol, S::kCurrencySymbol, s.currencySymbol);
            decimal->setDecimalFormatSymbols(symbols);
        }
        if (s.positivePrefix) decimal->setPositivePrefix(Icu::toUnicode(*s.positivePrefix));
        if (s.positiveSuffix) decimal->setPositiveSuffix(Icu::toUnicode(*s.positiveSuffix));
        if (s.negativePrefix) decimal->setNegativePrefix(Icu::toUnicode(*s.negativePrefix));
        if (s.negativeSuffix) decimal->setNegativeSuffix(Icu::toUnicode(*s.negativeSuffix));
    } else {
        format->setRoundingMode(static_cast<icu::NumberFormat::ERoundingMode>(s.roundingMode));
    }
    // Stored only once fully configured, still under the slot lock.
    return m_engine = engine;
}

// Clears digits, grouping and affixes so that the new style's defaults show through. Locale,
// separators, currency, rounding and leniency survive.
void NumberFormatter::setNumberStyle(NumberFormatterStyle style) {
    m_settings.style = style;
    m_settings.minimumFractionDigits.reset();
    m_settings.maximumFractionDigits.reset();
    m_settings.minimumIntegerDigits.reset();
    m_settings.maximumIntegerDigits.reset();
    m_settings.usesGroupingSeparator.reset();
    m_settings.groupingSize.reset();
    m_settings.secondaryGroupingSize.reset();
    m_settings.positivePrefix.reset();
    m_settings.positiveSuffix.reset();
    m_settings.negativePrefix.reset();
    m_settings.negativeSuffix.reset();
    changed();
}

// Values set explicitly still override those of the new locale.
void NumberFormatter::setLocale(const Locale& locale) {
    m_settings.locale = locale;
    changed();
}

// Assigning engages the optional field, which then overrides the locale. These setters cannot
// unset it again.
#define PLX_NUMBER_SETTER(Name, Field, Type)       \
    void NumberFormatter::Name(Type value) {       \
        m_settings.Field = std::move(value);       \
        changed();                                 \
    }

// The integer limits are stored as given; engine() settles a conflict between them.
PLX_NUMBER_SETTER(setMinimumIntegerDigits, minimumIntegerDigits, int)
PLX_NUMBER_SETTER(setMaximumIntegerDigits, maximumIntegerDigits, int)
PLX_NUMBER_SETTER(setUsesGroupingSeparator, usesGroupingSeparator, bool)
PLX_NUMBER_SETTER(setGroupingSize, groupingSize, int)
PLX_NUMBER_SETTER(setSecondaryGroupingSize, secondaryGroupingSize, int)
PLX_NUMBER_SETTER(setGroupingSeparator, groupingSeparator, std::string)
PLX_NUMBER_SETTER(setDecimalSeparator, decimalSeparator, std::string)
PLX_NUMBER_SETTER(setCurrencyCode, currencyCode, std::string)
PLX_NUMBER_SETTER(setCurrencySymbol, currencySymbol, std::string)
PLX_NUMBER_SETTER(setRoundingMode, roundingMode, NumberFormatterRoundingMode)
PLX_NUMBER_SETTER(setPositivePrefix, positivePrefix, std::string)
PLX_NUMBER_SETTER(setPositiveSuffix, positiveSuffix, std::string)
PLX_NUMBER_SETTER(setNegativePrefix, negativePrefix, std::string)
PLX_NUMBER_SETTER(setNegativeSuffix, negativeSuffix, std::string)
PLX_NUMBER_SETTER(setLenient, lenient, bool)

#undef PLX_NUMBER_SETTER

// Min and max fraction digits keep min <= max, the later setting winning.
void NumberFormatter::setMinimumFractionDigits(int digits) {
    m_settings.minimumFractionDigits = digits;
    // With a maximum of 2, setting a minimum of 4 raises the maximum to 4. If no maximum is
    // stored, ICU makes the same adjustment against the locale's value during the build.
    if (m_settings.maximumFractionDigits && *m_settings.maximumFractionDigits < digits)
        m_settings.maximumFractionDigits = digits;
    changed();
}

void NumberFormatter::setMaximumFractionDigits(int digits) {
    m_settings.maximumFractionDigits = digits;
    // The mirror case: with a minimum of 4, setting a maximum of 2 lowers the minimum to 2.
    if (m_settings.minimumFractionDigits && *m_settings.minimumFractionDigits > digits)
        m_settings.minimumFractionDigits = digits;
    changed();
}

namespace {

// Reads a property from the engine (a decimal view for rule-based styles).
template <typename F>
auto readDecimal(const std::shared_ptr<NumberFormatter::Engine>& engine, const Locale& locale, F&& read) {
    // Held while the reader runs. The result is returned by value, so nothing refers into the ICU
    // object after the unlock.
    std::lock_guard lock(engine->mutex);
    if (engine->decimal) return read(*engine->decimal);
    // Rule-based styles answer from the locale's plain decimal format, which carries none of this
    // formatter's settings.
    auto fallback = createFormat(locale, NumberFormatterStyle::decimal);
    return read(*dynamic_cast<icu::DecimalFormat*>(fallback.get()));
}

std::string symbolOf(const icu::DecimalFormat& format, icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    return Icu::toUtf8(format.getDecimalFormatSymbols()->getConstSymbol(which));
}

}  // namespace

int NumberFormatter::minimumFractionDigits() const {
    return readDecimal(engine(), locale(), [](const icu::DecimalFormat& f) { return f.getMinimumFractionDigits(); });
}
int NumberFormatter::maximumFractionDigits() const {
    return readDecimal(engine(), locale(), [](const icu::DecimalFormat& f) { return f.getMaximumFractionDigits(); });
}
int NumberFormatter::minimumIntegerDigits() const {
    return readDecimal(engine(), locale(), [](const icu::DecimalFormat& f) { return f.getMinimumIntegerDigits(); });
}
int NumberFormatter::maximumIntegerDigits() const {
    return readDecimal(engine(), locale(), [](const icu::DecimalFormat& f) { return f.getMaximumIntegerDigits(); });
}
bool NumberFormatter::usesGroupingSeparator() const {
    // Answering from the setting avoids building an engine, and keeps the value visible for
    // rule-based styles, whose fallback would not know it.
    if (m_settings.usesGroupingSeparator) return *m_settings.usesGroupingSeparator;
    return readDecimal(engine(), locale(), [](const icu::DecimalFormat& f) { return bool(f.isGroupingUsed()); });
}
int NumberFormatter::groupingSize() const {
    if (m_settings.groupingSize) return *m_settings.groupingSize;
    return readDecimal(engine(), locale(), [](const icu::DecimalFormat& f) { return f.getGroupingSize(); });
}
int NumberFormatter::secondaryGroupingSize() const {
    if (m_settings.secondaryGroupingSize) return *m_settings.secondaryGroupingSize;
    int size = readDecimal(engine(), locale(),
                           [](const icu::DecimalFormat& f) { return f.getSecondaryGroupingSize(); });
    return size > 0 ? size : 0;
}
std::string NumberFormatter::groupingSeparator() const {
    // The choice matters only for the locale's own separators; one set by the caller was written
    // to both symbols.
    bool monetary = numberStyle() == NumberFormatterStyle::currency;
    return readDecimal(engine(), locale(), [monetary](const icu::DecimalFormat& f) {
        return symbolOf(f, monetary ? icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol
                                    : icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
    });
}
std::string NumberFormatter::decimalSeparator() const {
    bool monetary = numberStyle() == NumberFormatterStyle::currency;
    return readDecimal(engine(), locale(), [monetary](const icu::DecimalFormat& f) {
        return symbolOf(f, monetary ? icu::DecimalFormatSymbols::kMonetarySeparatorSymbol
                                    : icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    });
}
std::string NumberFormatter::currencyCode() const {
    if (m_settings.currencyCode) return *m_settings.currencyCode;
    return readDecimal(engine(), locale(), [](const icu::DecimalFormat& f) {
        return Icu::toUtf8(icu::UnicodeString(f.getCurrency()));
    });
}
std::string NumberFormatter::currencySymbol() const {
    if (m_settings.currencySymbol) return *m_settings.currencySymbol;
    return readDecimal(engine(), locale(), [](const icu::DecimalFormat& f) {
        return symbolOf(f, icu::DecimalFormatSymbols::kCurrencySymbol);
    });
}
std::string NumberFormatter::percentSymbol() const {
    return readDecimal(engine(), locale(), [](const icu::DecimalFormat& f) {
        return symbolOf(f, icu::DecimalFormatSymbols::kPercentSymbol);
    });
}
std::string NumberFormatter::minusSign() const {
    return readDecimal(engine(), locale(), [](const icu::DecimalFormat& f) {
        return symbolOf(f, icu::DecimalFormatSymbols::kMinusSignSymbol);
    });
}

namespace {
// The getter is a member function pointer that fills an output string, which is converted while
// the engine is still locked.
template <typename Get>
std::string affix(const std::shared_ptr<NumberFormatter::Engine>& engine, const Locale& locale, Get get) {
    return readDecimal(engine, locale, [&](const icu::DecimalFormat& f) {
        icu::UnicodeString out;
        (f.*get)(out);
        return Icu::toUtf8(out);
    });
}
}  // namespace

std::string NumberFormatter::positivePrefix() const {
    return affix(engine(), locale(), &icu::DecimalFormat::getPositivePrefix);
}
std::string NumberFormatter::positiveSuffix() const {
    return affix(engine(), locale(), &icu::DecimalFormat::getPositiveSuffix);
}
std::string NumberFormatter::negativePrefix() const {
    return affix(engine(), locale(), &icu::DecimalFormat::getNegativePrefix);
}
std::string NumberFormatter::negativeSuffix() const {
    return affix(engine(), locale(), &icu::DecimalFormat::getNegativeSuffix);
}

std::optional<std::string> NumberFormatter::string(double value) const {
    auto current = engine();
    // Decimal formats write the locale's not-a-number symbol, while rule-based ones give null. The
    // decimal pointer does not change after the build, so it can be read before locking.
    if (std::isnan(value) && !current->decimal) return std::nullopt;
    std::lock_guard lock(current->mutex);
    icu::UnicodeString out;
    current->format->format(value, out);
    return Icu::toUtf8(out);
}

std::optional<std::string> NumberFormatter::stringFromDecimal(std::string_view decimal) const {
    if (decimal.empty()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Keeps the digits as a decimal quantity: "12345678901234567891" would lose its last digits in
    // a double. Text that is not a number fails here, before an engine is needed.
    icu::Formattable value(icu::StringPiece(decimal.data(), static_cast<int32_t>(decimal.size())), status);
    if (U_FAILURE(status)) return std::nullopt;
    auto current = engine();
    std::lock_guard lock(current->mutex);
    icu::UnicodeString out;
    current->format->format(value, out, status);
    if (U_FAILURE(status)) return std::nullopt;
    return Icu::toUtf8(out);
}

std::optional<double> NumberFormatter::number(std::string_view text) const {
    if (text.empty()) return std::nullopt;
    auto current = engine();
    icu::UnicodeString input = Icu::toUnicode(text);
    // Trimming comes before the length comparison below, which must see the trimmed text.
    if (m_settings.lenient) input.trim();
    std::lock_guard lock(current->mutex);
    icu::Formattable result;
    icu::ParsePosition position(0);
    current->format->parse(input, result, position);
    // Parsing may stop early without an error: "12abc" stops at index 2 of 5 and is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Integer results are widened to double, so those beyond 2^53 may be rounded: 9007199254740993
    // becomes 9007199254740992.
    double value = result.getDouble(status);
    if (U_FAILURE(status)) return std::nullopt;
    return value;
}

// Uses the current locale and the style's defaults. A value the style cannot write, such as
// not-a-number in spell-out, gives an empty string.
std::string NumberFormatter::localizedString(double value, NumberFormatterStyle style) {
    NumberFormatter formatter;
    formatter.setNumberStyle(style);
    return formatter.string(value).value_or("");
}

}  // namespace Foundation
