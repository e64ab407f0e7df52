#pragma once
// Regular expressions in the platform's dialect. Ranges are UTF-16 code units
// of the searched text, as NSRange.

#include "Foundation/StringUtils.h"

#include "Base/Error.h"
#include "Base/Expected.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

// One match: range(at: 0) is the whole match; a group that took no part is
// {NSNotFound, 0}.
struct NSTextCheckingResult {
    std::vector<NSRange> ranges;

    NSRange range() const { return ranges.empty() ? NSRange{NSNotFound, 0} : ranges.front(); }
    NSRange range(std::size_t index) const;
    std::size_t numberOfRanges() const { return ranges.size(); }
    bool operator==(const NSTextCheckingResult&) const = default;
};

// Invalid pattern: the error carries the engine's reason and offset.
class RegularExpressionError final : public Base::ErrorBase {
public:
    RegularExpressionError(std::string pattern, std::string reason, int offset);
    std::string localizedDescription() const override;
    const std::string& pattern() const { return m_pattern; }
    int offset() const { return m_offset; }

private:
    std::string m_pattern;
    std::string m_reason;
    int m_offset;
};

class NSRegularExpression {
public:
    enum Options : unsigned {
        caseInsensitive = 1u << 0,
        allowCommentsAndWhitespace = 1u << 1,
        ignoreMetacharacters = 1u << 2,
        dotMatchesLineSeparators = 1u << 3,
        anchorsMatchLines = 1u << 4,
        useUnixLineSeparators = 1u << 5,
        useUnicodeWordBoundaries = 1u << 6,
    };
    enum MatchingOptions : unsigned {
        reportProgress = 1u << 0,
        reportCompletion = 1u << 1,
        anchored = 1u << 2,
        withTransparentBounds = 1u << 3,
        withoutAnchoringBounds = 1u << 4,
    };

    static Base::Expected<NSRegularExpression, Base::Error> make(std::string_view pattern, unsigned options = 0);

    const std::string& pattern() const;
    unsigned options() const;
    std::size_t numberOfCaptureGroups() const;
    // Group number of a named group, null when there is no such group.
    std::optional<std::size_t> captureGroupIndex(std::string_view name) const;

    // The search covers `range` of the text (the whole text when absent); a
    // range outside the text finds nothing.
    std::vector<NSTextCheckingResult> matches(std::string_view text, std::optional<NSRange> range = std::nullopt,
                                              unsigned matchingOptions = 0) const;
    std::optional<NSTextCheckingResult> firstMatch(std::string_view text, std::optional<NSRange> range = std::nullopt,
                                                   unsigned matchingOptions = 0) const;
    std::size_t numberOfMatches(std::string_view text, std::optional<NSRange> range = std::nullopt,
                                unsigned matchingOptions = 0) const;
    NSRange rangeOfFirstMatch(std::string_view text, std::optional<NSRange> range = std::nullopt,
                              unsigned matchingOptions = 0) const;
    // "$1" inserts group 1, "\\$" a dollar sign; text outside `range` is kept.
    std::string stringByReplacingMatches(std::string_view text, std::string_view replacementTemplate,
                                         std::optional<NSRange> range = std::nullopt,
                                         unsigned matchingOptions = 0) const;

    static std::string escapedPattern(std::string_view text);
    static std::string escapedTemplate(std::string_view text);

    struct Impl;

private:
    explicit NSRegularExpression(std::shared_ptr<const Impl> impl);
    std::shared_ptr<const Impl> m_impl;
};

}  // namespace Foundation
