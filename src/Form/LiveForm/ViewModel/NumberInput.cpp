#include "Form/LiveForm/ViewModel/NumberInput.h"

#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "Foundation/NumberFormatter.h"
#include "Foundation/StringUtils.h"

#include <cctype>
#include <initializer_list>
#include <vector>

namespace plexora {

using RIRavaRodidirov::FieldType;
using RIRavaRodidirov::NumberFormatType;

namespace {

bool isNumericKind(FieldType type) {
    return type == FieldType::number || type == FieldType::decimal || type == FieldType::percentage ||
           type == FieldType::currency;
}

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
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

void replaceAll(std::string& text, std::string_view part, std::string_view with) {
    if (part.empty() || part == with) return;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + with.size()))
        text.replace(at, part.size(), with);
}

bool allDigits(std::string_view text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

NumberFormatStyle NumberFormatStyle::of(NumberFormatType type) {
    switch (type) {
        case NumberFormatType::plain:
            return {0, 0, "", "."};
        case NumberFormatType::commaGroupingDecimalPoint:
            return {3, 3, ",", "."};
        case NumberFormatType::indianGrouping:
            return {3, 2, ",", "."};
        case NumberFormatType::spaceGroupingDecimalComma:
            return {3, 3, " ", ","};
        case NumberFormatType::pointGroupingDecimalComma:
            return {3, 3, ".", ","};
        case NumberFormatType::apostropheGroupingDecimalPoint:
            return {3, 3, "'", "."};
    }
    return {};
}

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

bool hasMaxLimitCrossed(const FieldViewModel& viewModel, std::string_view proposed) {
    const auto limits = textLimits(viewModel);
    if (!limits) return false;
    std::string counted(proposed);
    if (limits->numeric) {
        removeAll(counted, "-");
        const std::string separator = decimalSeparator(viewModel);
        if (const auto at = counted.rfind(separator); at != std::string::npos) {
            const auto fraction = std::string_view(counted).substr(at + separator.size());
            if (Foundation::Strings::characterCount(fraction) > limits->decimalLength) return true;
        }
        removeAll(counted, separator);
    }
    return Foundation::Strings::characterCount(counted) > limits->maximumCharacters;
}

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
    formatter.setMaximumFractionDigits(std::max(0, maximumFractionDigits));
    formatter.setRoundingMode(Foundation::NumberFormatterRoundingMode::down);
    formatter.setGroupingSize(style.groupingSize);
    formatter.setSecondaryGroupingSize(style.secondaryGroupingSize);
    formatter.setGroupingSeparator(style.groupingSeparator);
    formatter.setDecimalSeparator(style.decimalSeparator);
}

std::string formatRawNumber(const Foundation::NumberFormatter& formatter, std::string_view raw) {
    if (!isRawNumber(raw)) return std::string(raw);
    // ".5" and "12." in the form the decimal reader takes.
    std::string exact(raw);
    const bool negative = !exact.empty() && exact.front() == '-';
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

std::string rawNumber(std::string_view shown, const NumberFormatStyle& style) {
    std::string raw(shown);
    removeAll(raw, style.groupingSeparator);
    replaceAll(raw, style.decimalSeparator, ".");
    return raw;
}

namespace {

// The Arabic-Indic digits (U+0660 to U+0669, and the extended U+06F0 to
// U+06F9) as ASCII digits, the Arabic decimal separator as the format's and
// the Arabic thousands separator as its grouping mark.
std::string westernDigits(std::string_view text, const NumberFormatStyle& style) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        if (lead == 0xD9 && next >= 0xA0 && next <= 0xA9) {
            out += static_cast<char>('0' + (next - 0xA0));
        } else if (lead == 0xDB && next >= 0xB0 && next <= 0xB9) {
            out += static_cast<char>('0' + (next - 0xB0));
        } else if (lead == 0xD9 && next == 0xAB) {
            out += style.decimalSeparator;
        } else if (lead == 0xD9 && next == 0xAC && !style.groupingSeparator.empty()) {
            out += style.groupingSeparator;
        } else {
            out += text[at];
            continue;
        }
        ++at;
    }
    return out;
}

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The first character of the text that is neither a digit nor one of the
// allowed marks; empty when there is none.
std::string firstStranger(std::string_view text, std::initializer_list<std::string_view> allowed) {
    for (const std::string& character : Foundation::Strings::characters(text)) {
        if (character.size() == 1 && std::isdigit(static_cast<unsigned char>(character[0]))) continue;
        bool known = false;
        for (auto mark : allowed) known = known || (!mark.empty() && character == mark);
        if (!known) return character;
    }
    return {};
}

// Whether the grouped whole part has its marks between whole groups: the
// last group of the primary size, those before it of the secondary size, the
// first of one digit up to the secondary size.
bool wellGrouped(std::string_view whole, const NumberFormatStyle& style) {
    std::vector<std::string_view> groups;
    for (std::size_t from = 0;;) {
        const auto at = whole.find(style.groupingSeparator, from);
        groups.push_back(
            whole.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + style.groupingSeparator.size();
    }
    if (groups.size() < 2 || style.groupingSize <= 0) return groups.size() < 2;
    const auto secondary = static_cast<std::size_t>(
        style.secondaryGroupingSize > 0 ? style.secondaryGroupingSize : style.groupingSize);
    if (groups.front().empty() || groups.front().size() > secondary) return false;
    for (std::size_t index = 1; index + 1 < groups.size(); ++index)
        if (groups[index].size() != secondary) return false;
    return groups.back().size() == static_cast<std::size_t>(style.groupingSize);
}

}  // namespace

TypedNumber readTypedNumber(std::string_view typed, const NumberFormatStyle& style, NumberReading reading) {
    const std::string text = westernDigits(typed, style);
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    const std::string& grouping = style.groupingSeparator;
    TypedNumber result;
    result.offending = firstStranger(rest, {style.decimalSeparator, grouping, reading.fraction ? "." : ""});
    if (!result.offending.empty()) {
        result.fault = TypedNumberFault::notANumber;
        return result;
    }
    // Where the decimal point is, if the text has one.
    std::string_view point = style.decimalSeparator;
    std::size_t points = occurrences(rest, point);
    if (points == 0 && reading.fraction && point != ".") {
        point = ".";
        points = occurrences(rest, point);
        // Dots that group a number ("1.234.567", "1.234" with two places
        // kept) are not decimal points.
        if (grouping == "." && points == 1 && reading.decimalLength >= 0 &&
            rest.size() - rest.find('.') - 1 > static_cast<std::size_t>(reading.decimalLength))
            points = 0;
        if (points > 1 && grouping == ".") points = 0;
    }
    if (points > 1) {
        result.fault = TypedNumberFault::notANumber;
        result.offending = std::string(point);
        return result;
    }
    const auto at = points == 1 ? rest.find(point) : std::string_view::npos;
    const auto whole = rest.substr(0, at);
    const auto fraction = at == std::string_view::npos ? std::string_view() : rest.substr(at + point.size());
    if (!allDigits(fraction) || (reading.finished && !grouping.empty() && !wellGrouped(whole, style))) {
        result.fault = TypedNumberFault::misplacedGrouping;
        return result;
    }
    std::string digits(whole);
    removeAll(digits, grouping);
    result.raw = (negative ? "-" : "") + digits;
    if (at != std::string_view::npos) result.raw += "." + std::string(fraction);
    return result;
}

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

bool isRawNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const auto at = text.find('.');
    const auto whole = text.substr(0, at);
    const auto fraction = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    if (whole.empty() && fraction.empty()) return false;
    return allDigits(whole) && allDigits(fraction);
}

}  // namespace plexora
