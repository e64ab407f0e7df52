/*
 * Turns number text as people write it into one raw ASCII value, or reports why it cannot. The
 * text is first normalised, then stripped of its sign and of one affix, and the remaining body is
 * parsed separately under each candidate convention. Readings that fit are compared by value, and
 * a finished text that gives two different numbers is refused. The public readers differ only in
 * the conventions they pass to the common routine, and their order matters because the first
 * fitting reading supplies the result. Marks and affixes go through the same normalisation as the
 * text, since matching is done byte by byte.
 */
#include "RIRavaRodidirov/Form/NumberText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <optional>

namespace RIRavaRodidirov {

namespace {

// Marks the normalised text uses for the Arabic decimal and grouping
// separators: each convention reads them as its own.
constexpr char kArabicDecimal = '\x01';
constexpr char kArabicGrouping = '\x02';

// Calls `each(code point, its UTF-8)` for every code point; a byte that is
// no UTF-8 comes as U+FFFD with the byte.
template <typename Each>
void forEachCodePoint(std::string_view text, Each&& each) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < length;) {
        const std::int32_t start = at;
        UChar32 c = 0;
        // U8_NEXT moves `at` past the whole sequence and sets a negative value for ill-formed
        // input, so `start` has to be saved beforehand to cut out the original bytes.
        U8_NEXT(bytes, at, length, c);
        if (c < 0) c = 0xFFFD;
        each(c, text.substr(std::size_t(start), std::size_t(at - start)));
    }
}

bool isDecimalDigit(UChar32 c) {
    // Only the decimal digit category counts, so a superscript two or a Roman numeral character is
    // not a digit here.
    return u_charType(c) == U_DECIMAL_DIGIT_NUMBER;
}

// One sign, digits and marks: every digit ASCII, every minus "-", every plus
// "+", every space " ", every apostrophe "'", the full-width comma and stop
// "," and "."; the Arabic separators as their marks; the invisible
// direction marks, which carry no value, gone.
std::string normalised(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCodePoint(text, [&](UChar32 c, std::string_view bytes) {
        if (c < 0x80) {
            // Other ASCII characters, letters included, pass through unchanged; it is parseIn that
            // later refuses those with no place in a number.
            out += static_cast<char>(c == '\t' ? ' ' : c);
        } else if (isDecimalDigit(c)) {
            // For a decimal digit the value is 0 to 9, so the sum stays within '0' to '9':
            // Arabic-Indic five (U+0665) becomes "5".
            out += static_cast<char>('0' + u_charDigitValue(c));
        } else {
            switch (c) {
                case 0x2212:  // minus sign
                case 0xFE63:  // small hyphen-minus
                case 0xFF0D:  // full-width hyphen-minus
                    out += '-';
                    break;
                case 0xFE62:
                case 0xFF0B:
                    out += '+';
                    break;
                case 0x00A0:
                case 0x2007:
                case 0x2009:
                case 0x202F:
                case 0x3000:
                    out += ' ';
                    break;
                case 0x2019:
                case 0x02BC:
                case 0xFF07:
                    out += '\'';
                    break;
                case 0xFF0C:
                    out += ',';
                    break;
                case 0xFF0E:
                    out += '.';
                    break;
                case 0x066B:
                    out += kArabicDecimal;
                    break;
                case 0x066C:
                    out += kArabicGrouping;
                    break;
                case 0x200E:
                case 0x200F:
                case 0x061C:
                case 0x200B:
                case 0xFEFF:
                case 0x2066:
                case 0x2067:
                case 0x2068:
                case 0x2069:
                    // Nothing is appended, so a direction mark between two digits does not split
                    // the number.
                    break;
                default:
                    // Unknown characters keep their original bytes, which lets parseIn report them
                    // as written.
                    out += bytes;
            }
        }
    });
    return out;
}

// Shrinks the caller's view in place. Testing for ' ' alone covers tabs and the wide or no-break
// spaces that normalised has already turned into it; a line break is not trimmed.
void trim(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A convention's marks as the normalised text has them.
struct Convention {
    std::string decimal;
    std::string grouping;
    // Size of the group next to the decimal point; `secondary` is the size of the groups further
    // left, and zero or less there means the same size as `primary`.
    int primary = 0;
    int secondary = 0;

    static Convention of(const NumberFormatStyle& style) {
        auto mark = [](std::string text) {
            // U+00A0 and U+2019 in a style read as the normalised text has them.
            return normalised(text);
        };
        return {mark(style.decimalSeparator), mark(style.groupingSeparator), style.groupingSize,
                style.secondaryGroupingSize};
    }
};

// When `fault` is set by an early return, the digits gathered so far are incomplete and must not
// be used as a value.
struct Parsed {
    std::string digits;    // the whole part's digits
    std::string fraction;  // after the point
    bool point = false;
    NumberTextFault fault = NumberTextFault::none;
    std::string offending;
};

// Takes the whole part split at its grouping marks, leftmost group first. With sizes 3 and 2,
// "12,34,567" passes, while "123,456" fails because its first group is longer than 2.
bool wellGrouped(const std::vector<std::string_view>& groups, const Convention& convention) {
    if (groups.size() < 2) return true;
    if (convention.primary <= 0) return false;
    const auto secondary =
        static_cast<std::size_t>(convention.secondary > 0 ? convention.secondary : convention.primary);
    // The leftmost group may be short but not empty, so ",234" is refused.
    if (groups.front().empty() || groups.front().size() > secondary) return false;
    for (std::size_t index = 1; index + 1 < groups.size(); ++index)
        if (groups[index].size() != secondary) return false;
    return groups.back().size() == static_cast<std::size_t>(convention.primary);
}

// The unsigned body read in one convention.
Parsed parseIn(std::string_view body, const Convention& convention, bool finished) {
    Parsed parsed;
    // Views into `body`, cut at each grouping mark. The digits are collected separately without
    // marks, so the groups serve only to judge the grouping.
    std::vector<std::string_view> groups;
    std::size_t groupStart = 0;
    // Remembered rather than returned at once, so that a stray character later in the text is
    // still reported as notANumber.
    bool groupedFraction = false;
    for (std::size_t at = 0; at < body.size();) {
        const std::string_view rest = body.substr(at);
        const char c = body[at];
        if (isDigit(c)) {
            (parsed.point ? parsed.fraction : parsed.digits) += c;
            ++at;
            continue;
        }
        // The decimal mark is tested first and wins if both marks match. Prefix matching allows
        // for marks longer than one byte.
        const bool isDecimal = c == kArabicDecimal || rest.starts_with(convention.decimal);
        const bool isGrouping =
            !convention.grouping.empty() && (c == kArabicGrouping || rest.starts_with(convention.grouping));
        // The Arabic marks take one byte in normalised text, whatever the length of the
        // convention's own marks.
        const std::size_t width = (c == kArabicDecimal || c == kArabicGrouping) ? 1
                                  : isDecimal                                   ? convention.decimal.size()
                                                                                : convention.grouping.size();
        if (isDecimal) {
            // A second decimal mark rules the convention out: "1.234.567" cannot be read where "."
            // is the decimal point.
            if (parsed.point) {
                parsed.fault = NumberTextFault::notANumber;
                parsed.offending = std::string(body.substr(at, width));
                return parsed;
            }
            // The decimal mark closes the last whole-part group, so "1.234,5" read with a decimal
            // comma gives the groups "1" and "234".
            groups.push_back(body.substr(groupStart, at - groupStart));
            parsed.point = true;
        } else if (isGrouping) {
            if (parsed.point) {
                groupedFraction = true;
            } else {
                groups.push_back(body.substr(groupStart, at - groupStart));
                groupStart = at + width;
            }
        } else {
            // The character that has no place here, whole.
            std::size_t length = 1;
            // Continuation bytes have the form 10xxxxxx; taking them along keeps a character such
            // as "€", three bytes long, in one piece.
            while (at + length < body.size() &&
                   (static_cast<unsigned char>(body[at + length]) & 0xC0) == 0x80)
                ++length;
            parsed.fault = NumberTextFault::notANumber;
            // The one-byte mark stands for U+066C in normalised text, so the real character is put
            // back for the report. This happens in a convention without a grouping mark.
            parsed.offending = c == kArabicGrouping ? "\u066C" : std::string(body.substr(at, length));
            return parsed;
        }
        at += width;
    }
    // With a decimal mark the last group was already added in the loop; adding it here too would
    // count it twice.
    if (!parsed.point) groups.push_back(body.substr(groupStart));
    if (groupedFraction) {
        parsed.fault = NumberTextFault::misplacedGrouping;
        return parsed;
    }
    // Group sizes are judged only for a finished text: "1,23" may be on its way to "1,234", and
    // until then it reads as 123.
    if (finished && groups.size() > 1) {
        // The groups as written, the grouping marks left out.
        std::vector<std::string_view> digitGroups;
        for (auto group : groups) {
            std::size_t digits = 0;
            while (digits < group.size() && isDigit(group[digits])) ++digits;
            digitGroups.push_back(group.substr(0, digits));
        }
        if (!wellGrouped(digitGroups, convention)) parsed.fault = NumberTextFault::misplacedGrouping;
    }
    return parsed;
}

struct Signed {
    // A view into the text given to peeled, so that string must outlive this struct.
    std::string_view body;
    bool negative = false;
    bool signs = false;  // more than one sign, or one out of place
};

// The sign and the affixes peeled off the trimmed text: "-$5", "$-5", "5 $".
Signed peeled(std::string_view text, const std::vector<std::string>& affixes) {
    Signed out;
    int signCount = 0;
    // Takes at most one sign per call and counts it. The spaces behind it go too, so an affix or
    // digit can follow directly.
    auto takeSign = [&] {
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            out.negative = text.front() == '-';
            ++signCount;
            text.remove_prefix(1);
            trim(text);
        }
    };
    trim(text);
    takeSign();
    bool affixed = false;
    for (const auto& affix : affixes) {
        const std::string mark = normalised(affix);
        // An empty mark would match any text and end the search before a real affix was tried.
        if (mark.empty()) continue;
        if (text.starts_with(mark)) {
            text.remove_prefix(mark.size());
            trim(text);
            affixed = true;
            break;
        }
    }
    // Second chance for a sign, after the affix as in "$-5". Without an affix it also catches the
    // second sign of "--5", which brings the count to two.
    takeSign();
    // Only one affix is removed. In "$5$" the trailing "$" stays in the body, where parseIn
    // refuses it.
    if (!affixed) {
        for (const auto& affix : affixes) {
            const std::string mark = normalised(affix);
            if (!mark.empty() && text.ends_with(mark)) {
                text.remove_suffix(mark.size());
                trim(text);
                break;
            }
        }
    }
    out.signs = signCount > 1;
    out.body = text;
    return out;
}

// `places` counts the fraction digits as written, trailing zeros included: "2.50" has two.
struct Candidate {
    std::string raw;
    std::size_t places = 0;
};

std::string rawOf(const Parsed& parsed, bool negative) {
    std::string raw = parsed.digits;
    // A point with nothing after it is kept, so "5." stays "5." in the raw value.
    if (parsed.point) raw += "." + parsed.fraction;
    // Negative zero is zero.
    const bool zero = (!parsed.digits.empty() || !parsed.fraction.empty()) &&
                      std::all_of(raw.begin(), raw.end(), [](char c) { return c == '0' || c == '.'; });
    // "-0.00" comes out as "0.00". A sign with a lone decimal mark holds no digit, so it does not
    // count as zero and keeps its minus.
    if (negative && !zero) raw.insert(0, "-");
    return raw;
}

// Whether two raw values are the same number: "2.50" and "2.5" are.
bool sameNumber(const std::string& a, const std::string& b) {
    // Compares as text, so long numbers lose no precision. Trailing zeros go only when there is a
    // point, leaving "100" alone; "007.50" becomes "7.5", and "0.5" keeps the zero before its
    // point.
    auto canonical = [](std::string raw) {
        if (raw.find('.') != std::string::npos) {
            while (!raw.empty() && raw.back() == '0') raw.pop_back();
            if (!raw.empty() && raw.back() == '.') raw.pop_back();
        }
        const bool negative = !raw.empty() && raw.front() == '-';
        std::size_t first = negative ? 1 : 0;
        while (first + 1 < raw.size() && raw[first] == '0' && raw[first + 1] != '.') ++first;
        return (negative ? "-" : "") + raw.substr(first);
    };
    return canonical(a) == canonical(b);
}

TypedNumber readIn(std::string_view text, const std::vector<Convention>& conventions,
                   const NumberReading& reading) {
    TypedNumber result;
    // Must stay a named local, because the peeled body is a view into it.
    const std::string plainText = normalised(text);
    const Signed signedText = peeled(plainText, reading.affixes);
    if (signedText.signs) {
        result.fault = NumberTextFault::notANumber;
        result.offending = "-";
        return result;
    }
    const std::string_view body = signedText.body;
    if (body.empty() || body == "." || body == std::string_view(&kArabicDecimal, 1)) {
        // Nothing yet, a lone sign or a lone point: no number and no fault; a
        // finished edit completes it to nothing.
        if (plainText.find_first_not_of(' ') == std::string::npos) return result;
        // The raw value can therefore be "-", "." or "-." with no fault set, so a caller cannot
        // take the absence of a fault to mean a complete number.
        result.raw = signedText.negative ? "-" : "";
        if (!body.empty()) result.raw += ".";
        return result;
    }
    std::vector<Candidate> fits;
    // A misplaced grouping mark in one convention outranks a stray character in another, whichever
    // is tried first.
    NumberTextFault worst = NumberTextFault::notANumber;
    std::string offending;
    for (const auto& convention : conventions) {
        const Parsed parsed = parseIn(body, convention, reading.finished);
        // In a field without fractions, a reading with digits after the point does not fit. This
        // can settle a text: "1.234" with a grouping point leaves only 1234, as the plain reading
        // 1.234 drops out. A bare "5." still passes.
        if (parsed.fault == NumberTextFault::none && parsed.point && !parsed.fraction.empty() &&
            !reading.fraction) {
            if (offending.empty()) offending = convention.decimal;
            continue;
        }
        if (parsed.fault == NumberTextFault::misplacedGrouping) worst = NumberTextFault::misplacedGrouping;
        if (parsed.fault != NumberTextFault::none) {
            // The first refusal with a character to show wins, so the report follows the order of
            // the conventions.
            if (offending.empty()) offending = parsed.offending;
            continue;
        }
        fits.push_back({rawOf(parsed, signedText.negative), parsed.fraction.size()});
    }
    if (fits.empty()) {
        result.fault = worst;
        if (worst == NumberTextFault::notANumber) result.offending = offending;
        return result;
    }
    const auto limit = static_cast<std::size_t>(reading.decimalLength);
    // Readings within the allowed places are preferred. With two places allowed and a grouping
    // point, "1.234" is read as 1234, since the plain reading has three places.
    std::vector<Candidate> within;
    for (const auto& fit : fits)
        if (reading.decimalLength < 0 || fit.places <= limit) within.push_back(fit);
    // If every reading is too long, all of them are kept, so the raw value can still show the
    // digits that were typed.
    const auto& chosen = within.empty() ? fits : within;
    const bool agree = std::all_of(chosen.begin(), chosen.end(),
                                   [&](const Candidate& c) { return sameNumber(c.raw, chosen.front().raw); });
    result.raw = chosen.front().raw;
    // With no limit on places, a finished "1.234" under a grouping point could be 1234 or 1.234,
    // so the value is cleared. While typing, the first convention's reading stands instead.
    if (!agree && reading.finished) {
        result.raw.clear();
        result.fault = NumberTextFault::ambiguous;
    } else if (within.empty()) {
        // The raw value is left in full, not rounded or cut: "1.2345" with two places allowed
        // keeps all four.
        result.fault = NumberTextFault::tooManyPlaces;
    }
    return result;
}

}  // namespace

NumberFormatStyle NumberFormatStyle::of(NumberFormatType type) {
    switch (type) {
        case NumberFormatType::plain:
            // The empty grouping mark makes parseIn skip its grouping test and
            // writtenNumberExample leave the digits ungrouped.
            return {0, 0, "", "."};
        case NumberFormatType::commaGroupingDecimalPoint:
            return {3, 3, ",", "."};
        case NumberFormatType::indianGrouping:
            // Three digits next to the point, then pairs: "12,34,567".
            return {3, 2, ",", "."};
        case NumberFormatType::spaceGroupingDecimalComma:
            return {3, 3, " ", ","};
        case NumberFormatType::pointGroupingDecimalComma:
            return {3, 3, ".", ","};
        case NumberFormatType::apostropheGroupingDecimalPoint:
            return {3, 3, "'", "."};
    }
    // Reached only for a value outside the cases above; the member defaults equal the plain style.
    return {};
}

std::string asciiDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCodePoint(text, [&](UChar32 c, std::string_view bytes) {
        // Unlike normalised, this leaves signs, spaces and separators alone. Ill-formed bytes
        // arrive as U+FFFD, which is no digit, so they are copied unchanged.
        if (c >= 0x80 && isDecimalDigit(c))
            out += static_cast<char>('0' + u_charDigitValue(c));
        else
            out += bytes;
    });
    return out;
}

bool holdsLetterOrSpace(std::string_view text, const NumberFormatStyle& style) {
    const bool groupsWithSpace = style.groupingSeparator == " ";
    bool held = false;
    forEachCodePoint(text, [&](UChar32 c, std::string_view) {
        const auto kind = u_charType(c);
        const bool space = u_isUWhiteSpace(c) || kind == U_SPACE_SEPARATOR;
        // Letters of any script count but symbols do not: "5€" holds none, while "5kr" does.
        if (u_isalpha(c) || (space && !groupsWithSpace)) held = true;
    });
    return held;
}

TypedNumber readNumberText(std::string_view text, const NumberFormatStyle& style,
                           const NumberReading& reading) {
    // The style's convention goes first because readIn falls back on the first fitting reading
    // while a text is being typed. Plain is added only when it differs, to avoid reading the same
    // convention twice.
    std::vector<Convention> conventions{Convention::of(style)};
    if (style != NumberFormatStyle::of(NumberFormatType::plain))
        conventions.push_back(Convention::of(NumberFormatStyle::of(NumberFormatType::plain)));
    return readIn(text, conventions, reading);
}

TypedNumber readNumberInAnyFormat(std::string_view text, const NumberReading& reading) {
    // The loop below relies on the formats having the values 0 to 5; a format numbered higher
    // would not be tried. "1,234,567" fits only comma grouping and gives 1234567, while a finished
    // "1,234" is ambiguous with the decimal comma.
    std::vector<Convention> conventions;
    for (int format = 0; format <= 5; ++format)
        conventions.push_back(Convention::of(NumberFormatStyle::of(static_cast<NumberFormatType>(format))));
    return readIn(text, conventions, reading);
}

std::string writtenNumberExample(const NumberFormatStyle& style, int decimalLength) {
    // 1234567 grouped as the style groups it, then up to two places.
    std::string whole = "1234567";
    if (style.groupingSize > 0 && !style.groupingSeparator.empty()) {
        std::string grouped;
        int inGroup = 0;
        int size = style.groupingSize;
        // Walks from the last digit to the first; the decrement inside the test lets the unsigned
        // index stop after 0.
        for (std::size_t at = whole.size(); at-- > 0;) {
            // The separator is inserted only when another digit follows, so none ends up in front.
            // With sizes 3 and 2 the groups form as "567", "34", "12", giving "12,34,567".
            if (inGroup == size) {
                grouped.insert(0, style.groupingSeparator);
                inGroup = 0;
                size = style.secondaryGroupingSize > 0 ? style.secondaryGroupingSize : style.groupingSize;
            }
            grouped.insert(grouped.begin(), whole[at]);
            ++inGroup;
        }
        whole = grouped;
    }
    // A negative length, which means no limit when reading, gives an example without decimals
    // here; lengths above two show two.
    const int places = std::clamp(decimalLength, 0, 2);
    if (places == 0) return whole;
    return whole + style.decimalSeparator + std::string("89").substr(0, std::size_t(places));
}

}  // namespace RIRavaRodidirov
