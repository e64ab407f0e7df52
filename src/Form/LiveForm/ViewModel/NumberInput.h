#pragma once
// The input rules and number display of the text fields: the limits a
// growing text may not cross, the six number formats, and the one decimal
// separator of a numeric field that its keyboard bar offers, its fraction
// rule counts and its raw value turns back into ".". Values are stored raw:
// digits, an optional leading "-" and "." as decimal point, no grouping.

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Foundation/Forward.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/NumberText.h"

#include <optional>
#include <string>
#include <string_view>

namespace plexora {

// How a number format groups and separates; numbers as people write them
// are read by the one reader of the core library.
using RIRavaRodidirov::NumberFormatStyle;
using RIRavaRodidirov::NumberReading;
using RIRavaRodidirov::TypedNumber;
using TypedNumberFault = RIRavaRodidirov::NumberTextFault;

// The limits of a text field's view model; none for a kind without limits
// (multi-line).
struct TextLimits {
    bool numeric = false;
    int maximumCharacters = 0;
    int decimalLength = 0;
    RIRavaRodidirov::NumberFormatType numberFormat = RIRavaRodidirov::NumberFormatType::plain;
};
std::optional<TextLimits> textLimits(const FieldViewModel& viewModel);

// The field's decimal separator: its number format's, "." for a field that
// is not numeric.
std::string decimalSeparator(const FieldViewModel& viewModel);

// Whether the proposed text breaks the field's fraction or length limit.
// Signs and the decimal separator are not counted; characters are
// user-perceived characters.
bool hasMaxLimitCrossed(const FieldViewModel& viewModel, std::string_view proposed);

// Whether a numeric field's text, as it is being typed with the field's
// separator, can still become a number: one leading "-", digits, at most one
// separator. Grouping separators are not allowed while editing.
bool isNumericInput(std::string_view text, std::string_view decimalSeparator);

// Sets the formatter up for a number format, rounding toward zero.
void configureNumberFormatter(Foundation::NumberFormatter& formatter, RIRavaRodidirov::NumberFormatType type,
                              int maximumFractionDigits);

// A raw value written by the formatter, exactly (no double in between: 20
// digits stay 20 digits); text that is not a raw number comes back unchanged.
std::string formatRawNumber(const Foundation::NumberFormatter& formatter, std::string_view raw);

// A stored raw value as a number cell shows it: the whole part grouped by
// the formatter, then its decimal separator and the fraction exactly as
// stored (never rounded, cut or padded; "12." keeps its separator). Text
// that is not a raw number comes back unchanged.
std::string displayedRawNumber(const Foundation::NumberFormatter& formatter, std::string_view raw);

// A shown number as it is drawn among right-to-left text: in a left-to-right
// isolate, each neutral separator (an apostrophe, a space) held by a
// left-to-right mark. Between Arabic-Indic digits such a separator takes
// their right-to-left direction even inside the isolate and draws the
// groups in reverse. Only the shown text gets the marks; every reader drops them.
std::string leftToRightNumber(std::string_view shown);

// A text's ASCII digits in the digits the device's language writes numbers
// in.
std::string inDeviceDigits(std::string_view text);

// A number format's example as a refusal says it: in the device's digits,
// and left to right among right-to-left text.
std::string shownNumberExample(std::string_view example, bool rightToLeft);

// Shown (or typed) text back to the raw value: grouping removed, the
// format's decimal separator turned into ".".
std::string rawNumber(std::string_view shown, const NumberFormatStyle& style);

// What a numeric field makes of a typed (or pasted, or handed over) text:
// the core library's reading (`readNumberText`), in the field's format or
// plain.
TypedNumber readTypedNumber(std::string_view typed, const NumberFormatStyle& style, NumberReading reading);

// The raw value as it is edited: no grouping, the format's separator.
std::string editableNumber(std::string_view raw, const NumberFormatStyle& style);

// A raw value completed at the end of an edit: "12." is "12", a lone "-" or
// "." is empty; other text comes back unchanged.
std::string completedRawNumber(std::string_view raw);

// Whether a text is a raw number: "-12", "3.5", ".5".
bool isRawNumber(std::string_view text);

}  // namespace plexora
