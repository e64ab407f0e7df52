/*
 * Compiles patterns with ICU and runs them over UTF-16 copies of UTF-8 text. A pattern is compiled
 * once in make() and then shared, read-only, by copies of the expression, while each search
 * creates a matcher of its own. The search methods go through scan(), which checks the range, sets
 * the bounds and passes each match to a visitor that collects, counts, replaces or stops.
 * Replacement also expands a template for each match and converts the result back to UTF-8.
 */
#include "Foundation/RegularExpression.h"

#include "Foundation/IcuSupport.h"

#include <unicode/regex.h>

namespace Foundation {

struct NSRegularExpression::Impl {
    std::string pattern;
    unsigned options = 0;
    std::unique_ptr<icu::RegexPattern> compiled;  // const use only: thread-safe
};

// An index past the last group gives the same answer as a group that took no part, so callers
// can't tell the two apart here.
NSRange NSTextCheckingResult::range(std::size_t index) const {
    return index < ranges.size() ? ranges[index] : NSRange{NSNotFound, 0};
}

RegularExpressionError::RegularExpressionError(std::string pattern, std::string reason, int offset)
    : m_pattern(std::move(pattern)), m_reason(std::move(reason)), m_offset(offset) {}

std::string RegularExpressionError::localizedDescription() const {
    return "The value \"" + m_pattern + "\" is invalid (" + m_reason + " at offset " + std::to_string(m_offset) +
           ").";
}

// The constructor is private, so a new expression comes from make() and m_impl holds a compiled
// pattern.
NSRegularExpression::NSRegularExpression(std::shared_ptr<const Impl> impl) : m_impl(std::move(impl)) {}

Base::Expected<NSRegularExpression, Base::Error> NSRegularExpression::make(std::string_view pattern, unsigned options) {
    // Each option is mapped by hand to its ICU flag. Bits outside this list have no effect on
    // matching, yet options() still returns them.
    uint32_t flags = 0;
    if (options & caseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options & allowCommentsAndWhitespace) flags |= UREGEX_COMMENTS;
    if (options & ignoreMetacharacters) flags |= UREGEX_LITERAL;
    if (options & dotMatchesLineSeparators) flags |= UREGEX_DOTALL;
    if (options & anchorsMatchLines) flags |= UREGEX_MULTILINE;
    if (options & useUnixLineSeparators) flags |= UREGEX_UNIX_LINES;
    if (options & useUnicodeWordBoundaries) flags |= UREGEX_UWORD;
    UParseError parseError{};
    UErrorCode status = U_ZERO_ERROR;
    auto impl = std::make_shared<Impl>();
    impl->pattern = std::string(pattern);
    impl->options = options;
    impl->compiled.reset(icu::RegexPattern::compile(Icu::toUnicode(pattern), flags, parseError, status));
    // ICU reports a bad pattern through status, and parseError then holds the offset that goes
    // into the error.
    if (U_FAILURE(status) || !impl->compiled) {
        return Base::makeUnexpected(Base::makeError<RegularExpressionError>(std::string(pattern), u_errorName(status),
                                                                            parseError.offset));
    }
    return NSRegularExpression(std::move(impl));
}

const std::string& NSRegularExpression::pattern() const { return m_impl->pattern; }

unsigned NSRegularExpression::options() const { return m_impl->options; }

std::size_t NSRegularExpression::numberOfCaptureGroups() const {
    UErrorCode status = U_ZERO_ERROR;
    // The group count is asked of a matcher, so one is made without any input text. Group 0 isn't
    // counted: "(a)(b)" gives 2, while a match of it holds 3 ranges.
    std::unique_ptr<icu::RegexMatcher> matcher(m_impl->compiled->matcher(status));
    return U_SUCCESS(status) ? static_cast<std::size_t>(matcher->groupCount()) : 0;
}

std::optional<std::size_t> NSRegularExpression::captureGroupIndex(std::string_view name) const {
    UErrorCode status = U_ZERO_ERROR;
    int32_t index = m_impl->compiled->groupNumberFromName(Icu::toUnicode(name), status);
    // An unknown name comes back as a failure status rather than a special index, so status must
    // be read before the index is used.
    if (U_FAILURE(status)) return std::nullopt;
    return static_cast<std::size_t>(index);
}

namespace {

// Runs the matcher over the text and hands each match to `visit` (which
// answers whether to go on). Returns false when the range is not in the text.
template <typename Visit>
bool scan(const icu::RegexPattern& pattern, const std::u16string& units, std::optional<NSRange> range,
          unsigned matchingOptions, Visit&& visit) {
    auto length = static_cast<NSInteger>(units.size());
    NSRange within = range.value_or(NSRange{0, length});
    // A location equal to the length is allowed, for an empty range at the end. With "abc", {3, 0}
    // passes and {2, 2} is refused because it ends at 4.
    if (within.location < 0 || within.length < 0 || within.location > length || within.upperBound() > length)
        return false;
    // This constructor aliases the buffer instead of copying it, and false says that it needn't be
    // null-terminated. `units` must therefore outlive the matcher; a temporary passed by a caller
    // lives until scan() returns.
    icu::UnicodeString text(false, units.data(), static_cast<int32_t>(units.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    if (U_FAILURE(status)) return false;
    matcher->region(within.location, within.upperBound(), status);
    // Transparent bounds let lookaround and word boundaries see text outside the range. Anchoring
    // bounds, on unless the caller opts out, let ^ and $ match at the edges of the range.
    matcher->useTransparentBounds(matchingOptions & NSRegularExpression::withTransparentBounds);
    matcher->useAnchoringBounds(!(matchingOptions & NSRegularExpression::withoutAnchoringBounds));
    auto collect = [&]() {
        NSTextCheckingResult result;
        // The loop includes groupCount() itself because group 0 is the whole match.
        for (int32_t g = 0; g <= matcher->groupCount(); ++g) {
            UErrorCode s = U_ZERO_ERROR;
            int32_t start = matcher->start(g, s);
            int32_t end = matcher->end(g, s);
            // ICU reports -1 for a group that took no part. "(a)|(b)" on "b" gives {0, 1},
            // {NSNotFound, 0}, {0, 1}.
            result.ranges.push_back(start < 0 || U_FAILURE(s) ? NSRange{NSNotFound, 0} : NSRange{start, end - start});
        }
        return result;
    };
    // An anchored search yields at most one match, which must begin at the start of the range but
    // needn't reach its end. The visitor's answer is not needed, as nothing follows.
    if (matchingOptions & NSRegularExpression::anchored) {
        if (matcher->lookingAt(status) && U_SUCCESS(status)) visit(collect(), *matcher);
        return true;
    }
    // After an empty match find() moves on by itself, so a pattern such as "x*" can't loop for
    // ever.
    while (matcher->find(status) && U_SUCCESS(status)) {
        if (!visit(collect(), *matcher)) break;
    }
    return true;
}

}  // namespace

std::vector<NSTextCheckingResult> NSRegularExpression::matches(std::string_view text, std::optional<NSRange> range,
                                                               unsigned matchingOptions) const {
    std::vector<NSTextCheckingResult> out;
    // The result of scan() is dropped: a range outside the text simply leaves the vector empty.
    scan(*m_impl->compiled, Strings::toUtf16(text), range, matchingOptions, [&](NSTextCheckingResult r, auto&) {
        out.push_back(std::move(r));
        return true;
    });
    return out;
}

std::optional<NSTextCheckingResult> NSRegularExpression::firstMatch(std::string_view text,
                                                                    std::optional<NSRange> range,
                                                                    unsigned matchingOptions) const {
    std::optional<NSTextCheckingResult> out;
    scan(*m_impl->compiled, Strings::toUtf16(text), range, matchingOptions, [&](NSTextCheckingResult r, auto&) {
        out = std::move(r);
        // Answering false ends the scan, so the rest of the text isn't searched.
        return false;
    });
    return out;
}

std::size_t NSRegularExpression::numberOfMatches(std::string_view text, std::optional<NSRange> range,
                                                 unsigned matchingOptions) const {
    std::size_t count = 0;
    scan(*m_impl->compiled, Strings::toUtf16(text), range, matchingOptions, [&](const NSTextCheckingResult&, auto&) {
        ++count;
        return true;
    });
    return count;
}

NSRange NSRegularExpression::rangeOfFirstMatch(std::string_view text, std::optional<NSRange> range,
                                               unsigned matchingOptions) const {
    auto match = firstMatch(text, range, matchingOptions);
    return match ? match->range() : NSRange{NSNotFound, 0};
}

namespace {

// "$n" takes as many digits as still name a group; "\x" is x; a "$" without a
// group number stands for itself.
void expandTemplate(std::u16string& out, std::u16string_view tmpl, const std::u16string& text,
                    const NSTextCheckingResult& match) {
    // The count includes group 0, so valid group numbers run from 0 to groups - 1.
    const std::size_t groups = match.numberOfRanges();
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        char16_t c = tmpl[i];
        // A backslash that ends the template has nothing to escape and is copied as it is.
        if (c == u'\\' && i + 1 < tmpl.size()) {
            out += tmpl[++i];
            continue;
        }
        if (c == u'$' && i + 1 < tmpl.size() && tmpl[i + 1] >= u'0' && tmpl[i + 1] <= u'9') {
            std::size_t group = static_cast<std::size_t>(tmpl[++i] - u'0');
            while (i + 1 < tmpl.size() && tmpl[i + 1] >= u'0' && tmpl[i + 1] <= u'9') {
                std::size_t longer = group * 10 + static_cast<std::size_t>(tmpl[i + 1] - u'0');
                // With 3 ranges, "$12" stops at group 1 because 12 is not below 3, and the "2" is
                // then copied as text. With 13 ranges it would name group 12.
                if (longer >= groups) break;
                group = longer;
                ++i;
            }
            NSRange r = match.range(group);
            // A group that doesn't exist or took no part inserts nothing, but its "$" and digits
            // are still consumed.
            if (group < groups && r.location != NSNotFound)
                out.append(text, static_cast<std::size_t>(r.location), static_cast<std::size_t>(r.length));
            continue;
        }
        out += c;
    }
}

}  // namespace

std::string NSRegularExpression::stringByReplacingMatches(std::string_view text, std::string_view replacementTemplate,
                                                          std::optional<NSRange> range,
                                                          unsigned matchingOptions) const {
    std::u16string units = Strings::toUtf16(text);
    std::u16string tmpl = Strings::toUtf16(replacementTemplate);
    std::u16string out;
    // Marks the end of the input already written to `out`, either copied or replaced.
    std::size_t copied = 0;
    bool inText = scan(*m_impl->compiled, units, range, matchingOptions, [&](const NSTextCheckingResult& match, auto&) {
        auto start = static_cast<std::size_t>(match.range().location);
        // Replacing "b" in "abcb" with "[$0]" copies "a", adds "[b]" and sets copied to 2, then
        // copies "c" and adds "[b]", giving "a[b]c[b]".
        out.append(units, copied, start - copied);
        expandTemplate(out, tmpl, units, match);
        copied = start + static_cast<std::size_t>(match.range().length);
        return true;
    });
    if (!inText) return std::string(text);
    // Keeps the text after the last match, including whatever lies beyond the searched range.
    out.append(units, copied, std::u16string::npos);
    return Strings::fromUtf16(out);
}

std::string NSRegularExpression::escapedPattern(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Working byte by byte is fine for UTF-8, since the bytes of a multibyte character never
        // equal an ASCII one. "a.b" becomes "a\.b".
        if (std::string_view("\\*?+[(){}^$|./").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

std::string NSRegularExpression::escapedTemplate(std::string_view text) {
    std::string out;
    for (char c : text) {
        // These are the two characters expandTemplate() treats specially. "$1" becomes "\$1",
        // which expands back to a literal "$1".
        if (c == '\\' || c == '$') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace Foundation
