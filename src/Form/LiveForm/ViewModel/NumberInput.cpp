/*
 * Converts numbers between their raw, shown and editable texts and checks typed text against a
 * field's limits. textLimits reads the limits from the view model, and decimalSeparator and
 * hasMaxLimitCrossed build on it. isRawNumber is the gate for display: formatRawNumber and
 * displayedRawNumber return text that fails it unchanged. The functions keep no state between
 * calls, so a formatter passed in must already be configured for the field's format.
 */
#include "Form/LiveForm/ViewModel/NumberInput.h"

#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "Foundation/NumberFormatter.h"
#include "Foundation/StringUtils.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cctype>
#include <cstdint>

namespace plexora {

using RIRavaRodidirov::FieldType;
using RIRavaRodidirov::NumberFormatType;

namespace {

bool isNumericKind(FieldType type) {
    return type == FieldType::number || type == FieldType::decimal || type == FieldType::percentage ||
           type == FieldType::currency;
}

// Gives nullopt when the view model is of another type, which lets textLimits try one type after
// another. Whether the field is numeric comes from its field type, not from the view model's
// class.
template <typename ViewModel>
std::optional<TextLimits> limitsOf(const FieldViewModel& viewModel) {
    const auto* typed = viewModel.as<ViewModel>();
    if (!typed) return std::nullopt;
    return TextLimits{isNumericKind(viewModel->fieldType()), typed->maximumCharacters, typed->decimalLength,
                      typed->numberFormat};
}

// The view models that carry limits; one line per kind.
constexpr std::optional<TextLimits> (*limitKinds[])(const FieldViewModel&) = {
    limitsOf<SingleLineViewModel>,
    limitsOf<PercentageDecimalViewModel>,
    limitsOf<CurrencyViewModel>,
};

void removeAll(std::string& text, std::string_view part) {
    if (part.empty()) return;
    // The search resumes at the same index because erasing moves the following text there.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

void replaceAll(std::string& text, std::string_view part, std::string_view with) {
    if (part.empty() || part == with) return;
    // Resuming after the inserted text keeps a replacement that contains the searched part from
    // being replaced again without end.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + with.size()))
        text.replace(at, part.size(), with);
}

// True for an empty text; callers that need at least one digit must check that themselves.
bool allDigits(std::string_view text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::optional<TextLimits> textLimits(const FieldViewModel& viewModel) {
    if (!viewModel) return std::nullopt;
    for (auto limits : limitKinds)
        if (auto found = limits(viewModel)) return found;
    return std::nullopt;
}

std::string decimalSeparator(const FieldViewModel& viewModel) {
    const auto limits = textLimits(viewModel);
    if (!limits || !limits->numeric) return ".";
    return NumberFormatStyle::of(limits->numberFormat).decimalSeparator;
}

// Text exactly at a limit passes. With decimalLength 2 and separator ".", "-12.34" has two
// fraction digits and counts as four characters, while "12.345" is refused for its fraction
// whatever the maximum length. Grouping separators are not removed, so they would count as
// characters.
bool hasMaxLimitCrossed(const FieldViewModel& viewModel, std::string_view proposed) {
    const auto limits = textLimits(viewModel);
    if (!limits) return false;
    std::string counted(proposed);
    if (limits->numeric) {
        removeAll(counted, "-");
        const std::string separator = decimalSeparator(viewModel);
        // The fraction must be measured before the separator is removed, since afterwards nothing
        // marks where it starts.
        if (const auto at = counted.rfind(separator); at != std::string::npos) {
            const auto fraction = std::string_view(counted).substr(at + separator.size());
            if (Foundation::Strings::characterCount(fraction) > limits->decimalLength) return true;
        }
        removeAll(counted, separator);
    }
    return Foundation::Strings::characterCount(counted) > limits->maximumCharacters;
}

// An empty text and a lone "-" pass, because typing may continue from them. A second separator
// lands in the tail and fails the digit check: "1.2.3" splits into "1" and "2.3".
bool isNumericInput(std::string_view text, std::string_view separator) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const auto at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at == std::string_view::npos) return allDigits(text);
    return allDigits(text.substr(0, at)) && allDigits(text.substr(at + separator.size()));
}

void configureNumberFormatter(Foundation::NumberFormatter& formatter, NumberFormatType type,
                              int maximumFractionDigits) {
    const auto style = NumberFormatStyle::of(type);
    formatter.setNumberStyle(Foundation::NumberFormatterStyle::decimal);
    formatter.setMinimumFractionDigits(0);
    // A negative digit count is treated as 0. With 2 digits and rounding down, 1.239 becomes 1.23
    // and -1.239 becomes -1.23.
    formatter.setMaximumFractionDigits(std::max(0, maximumFractionDigits));
    formatter.setRoundingMode(Foundation::NumberFormatterRoundingMode::down);
    formatter.setGroupingSize(style.groupingSize);
    // The secondary size applies to the groups left of the first one: sizes 3 and 2 write 1234567
    // as 12,34,567.
    formatter.setSecondaryGroupingSize(style.secondaryGroupingSize);
    formatter.setGroupingSeparator(style.groupingSeparator);
    formatter.setDecimalSeparator(style.decimalSeparator);
}

std::string formatRawNumber(const Foundation::NumberFormatter& formatter, std::string_view raw) {
    if (!isRawNumber(raw)) return std::string(raw);
    // ".5" and "12." in the form the decimal reader takes.
    std::string exact(raw);
    const bool negative = !exact.empty() && exact.front() == '-';
    // Indexing here and back() below are valid because isRawNumber guarantees at least one digit.
    // "-.5" becomes "-0.5".
    if (exact[negative ? 1 : 0] == '.') exact.insert(negative ? 1 : 0, "0");
    if (exact.back() == '.') exact.pop_back();
    return formatter.stringFromDecimal(exact).value_or(std::string(raw));
}

namespace {

// Typed digits in the script the formatter draws its digits in, so a number
// never shows two scripts ("١,٢٣٤.٥", not "١,٢٣٤.5").
std::string inFormatterDigits(const Foundation::NumberFormatter& formatter, std::string_view digits) {
    std::string shown;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            shown += digit;
            continue;
        }
        // Each digit is formatted alone, so leading and trailing zeros survive: "050" stays three
        // digits. Only the first character of the result is kept, dropping anything the formatter
        // appends.
        const std::string local =
            formatter.stringFromDecimal(std::string(1, digit)).value_or(std::string(1, digit));
        // The digit's one character: a lead byte and its continuation bytes.
        std::size_t length = 1;
        while (length < local.size() && (static_cast<unsigned char>(local[length]) & 0xC0) == 0x80) ++length;
        shown += local.empty() ? std::string(1, digit) : local.substr(0, length);
    }
    return shown;
}

}  // namespace

std::string inDeviceDigits(std::string_view text) {
    return inFormatterDigits(Foundation::NumberFormatter(), text);
}

std::string shownNumberExample(std::string_view example, bool rightToLeft) {
    const std::string written = inDeviceDigits(example);
    return rightToLeft ? leftToRightNumber(written) : written;
}

// Works in pieces: "-1234.50" becomes "-", the grouped "1,234", the formatter's separator and then
// "50" digit by digit. Formatting the whole value at once could round the fraction or lose its
// last zero. A raw ".5" has no whole part and is shown without a leading zero.
std::string displayedRawNumber(const Foundation::NumberFormatter& formatter, std::string_view raw) {
    if (!isRawNumber(raw)) return std::string(raw);
    const bool negative = raw.front() == '-';
    const auto unsigned_ = raw.substr(negative ? 1 : 0);
    const auto at = unsigned_.find('.');
    const auto whole = unsigned_.substr(0, at);
    std::string shown = negative ? "-" : "";
    // The fraction never reaches the formatter: only the whole part is grouped.
    if (!whole.empty()) shown += formatter.stringFromDecimal(std::string(whole)).value_or(std::string(whole));
    if (at != std::string_view::npos) {
        shown += formatter.decimalSeparator();
        shown += inFormatterDigits(formatter, unsigned_.substr(at + 1));
    }
    return shown;
}

std::string leftToRightNumber(std::string_view shown) {
    // Nothing shown stays nothing: marks alone would draw an empty box as text.
    if (shown.empty()) return {};
    std::string out = "\u2066";
    const auto length = std::int32_t(shown.size());
    for (std::int32_t at = 0; at < length;) {
        const std::int32_t start = at;
        UChar32 character = 0;
        // Advances by a whole UTF-8 character, so a mark is never inserted between the bytes of
        // one. In "1'234" the mark goes right after the apostrophe; digits get none.
        U8_NEXT(shown.data(), at, length, character);
        out.append(shown.substr(std::size_t(start), std::size_t(at - start)));
        const auto direction = u_charDirection(character);
        if (direction == U_OTHER_NEUTRAL || direction == U_WHITE_SPACE_NEUTRAL) out += "\u200E";
    }
    return out + "\u2069";
}

std::string rawNumber(std::string_view shown, const NumberFormatStyle& style) {
    std::string raw(shown);
    // Grouping has to go first. With "." for grouping and "," for decimals, "1.234,5" becomes
    // "1234,5" and then "1234.5"; in the other order the new decimal point would be removed as
    // grouping.
    removeAll(raw, style.groupingSeparator);
    replaceAll(raw, style.decimalSeparator, ".");
    return raw;
}

TypedNumber readTypedNumber(std::string_view typed, const NumberFormatStyle& style, NumberReading reading) {
    return RIRavaRodidirov::readNumberText(typed, style, reading);
}

// Undoes rawNumber's separator step, so "1234.5" is edited as "1234,5" in a format with a decimal
// comma.
std::string editableNumber(std::string_view raw, const NumberFormatStyle& style) {
    std::string text(raw);
    replaceAll(text, ".", style.decimalSeparator);
    return text;
}

std::string completedRawNumber(std::string_view raw) {
    std::string text(raw);
    if (text == "-" || text == "." || text == "-.") return {};
    if (isRawNumber(text) && text.size() > 1 && text.back() == '.') text.pop_back();
    return text;
}

// Needs a digit on at least one side of the point: "12." and ".5" pass, while "", "-" and "."
// fail. A second point or sign fails as a non-digit.
bool isRawNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const auto at = text.find('.');
    const auto whole = text.substr(0, at);
    const auto fraction = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    if (whole.empty() && fraction.empty()) return false;
    return allDigits(whole) && allDigits(fraction);
}

}  // namespace plexora
