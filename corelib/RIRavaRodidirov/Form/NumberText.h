#pragma once
// Numbers as people write them, read one way on every road a number enters
// by (typed, pasted, a link's value, a search). A text is read as the number
// its writer meant only where that is unambiguous: it fits whole the grammar
// of one convention (the field's number format, or plain digits with "." as
// decimal point), or every convention that fits reads the same number.
// Otherwise it is refused, never read as a third number. Every decimal digit
// Unicode knows is a digit; the minus signs (U+2212 too) and a leading "+"
// are signs; the Arabic decimal and grouping marks are the convention's own.

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace RIRavaRodidirov {

// How a number format groups and separates.
struct NumberFormatStyle {
    int groupingSize = 0;
    int secondaryGroupingSize = 0;
    std::string groupingSeparator;
    std::string decimalSeparator = ".";

    static NumberFormatStyle of(NumberFormatType type);
    bool operator==(const NumberFormatStyle&) const = default;
};

// The text with every decimal digit of any script as its ASCII digit; other
// characters unchanged.
std::string asciiDigits(std::string_view text);

// Whether the text holds a letter, or a space where the style groups with
// none: what a currency key does not take.
bool holdsLetterOrSpace(std::string_view text, const NumberFormatStyle& style);

enum class NumberTextFault {
    none,
    notANumber,         // a character that has no place in a number (`offending`)
    misplacedGrouping,  // a grouping mark off a group boundary, or in the fraction
    ambiguous,          // two conventions read two different numbers ("1.234" with a point that groups)
    tooManyPlaces,      // read, with more digits after the point than the field keeps (`raw` has them all)
};

struct NumberReading {
    bool fraction = true;    // the field takes digits after a decimal point
    bool finished = true;    // false: a text still being typed, whose grouping is not judged yet
    int decimalLength = -1;  // digits kept after the point; no limit when negative
    // Texts that may stand once before or after the number (a currency's
    // symbol and code, a percent sign).
    std::vector<std::string> affixes;
};

struct TypedNumber {
    // The raw value: ASCII digits, an optional leading "-", "." as decimal
    // point, no grouping; "-0" is "0". Empty for an empty text.
    std::string raw;
    NumberTextFault fault = NumberTextFault::none;
    std::string offending;  // the first character that has no place in a number
};

// The text read in the style's convention or plain. While typing
// (`finished` false) a reading that two conventions give differently is the
// style's and no fault.
TypedNumber readNumberText(std::string_view text, const NumberFormatStyle& style,
                           const NumberReading& reading);

// The text read in any of the six number formats, for a number whose field's
// format is not known (a report's search): refused when two of them read it
// differently.
TypedNumber readNumberInAnyFormat(std::string_view text, const NumberReading& reading);

// How the style writes a number, for messages: "1,234,567.89", "1.234.567,8",
// "1234567" with no places.
std::string writtenNumberExample(const NumberFormatStyle& style, int decimalLength);

}  // namespace RIRavaRodidirov
