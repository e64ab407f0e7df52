/*
 * Finds "${...}" placeholders in layout text and swaps them for attributed values. One scan,
 * matches, serves both the listing of names and the replacement, so the two agree on what counts
 * as a placeholder. The matcher holds no state of its own.
 */
#include "Report/Layout/LinkNameMatcher.h"

#include "Foundation/StringUtils.h"

namespace plexora {

namespace Key = UIKit::NSAttributedStringKey;

std::vector<LinkNameMatcher::Match> LinkNameMatcher::matches(const std::string& input) const {
    std::vector<Match> found;
    std::size_t at = 0;
    while ((at = input.find("${", at)) != std::string::npos) {
        // For "Hi ${A}!" at is 3 and close is 6, which gives the range {3, 4} and the name "A";
        // the next search starts at 7, so matches never overlap.
        const auto close = input.find('}', at + 2);
        // Without a closing brace from here on, no later placeholder can be complete either, so
        // the scan ends.
        if (close == std::string::npos) break;
        // find counts bytes, while attributed strings count UTF-16 units, so both ends are
        // converted.
        const auto start = Foundation::Strings::utf16Offset(input, at);
        const auto end = Foundation::Strings::utf16Offset(input, close + 1);
        found.push_back({UIKit::NSRange{start, end - start}, input.substr(at + 2, close - at - 2)});
        at = close + 1;
    }
    return found;
}

std::vector<std::string> LinkNameMatcher::getFieldLinkName(const std::string& input) const {
    std::vector<std::string> names;
    for (auto& match : matches(input)) names.push_back(std::move(match.linkName));
    return names;
}

UIKit::NSAttributedString LinkNameMatcher::replaceLinknames(
    const std::string& input, const std::map<std::string, UIKit::NSAttributedString>& values, const UIKit::UIFont& font,
    const std::optional<UIKit::UIColor>& color, bool addUnderline, UIKit::NSTextAlignment textAlignment) const {
    UIKit::NSMutableAttributedString result(input);
    if (!result.empty()) {
        // The base attributes go on before any replacement, so they do not overwrite those of the
        // inserted texts.
        const auto whole = result.fullRange();
        if (addUnderline) result.addAttribute(Key::underlineStyle, double(UIKit::NSUnderlineStyle::single), whole);
        result.addAttribute(Key::font, font, whole);
        UIKit::NSParagraphStyle paragraph;
        paragraph.alignment = textAlignment;
        result.addAttribute(Key::paragraphStyle, paragraph, whole);
        if (color) result.addAttribute(Key::foregroundColor, *color, whole);
    }
    // Ranges refer to the unchanged input, so each replacement shifts the later ones: in "${A}
    // ${B}" a five-unit text for A adds 1, and B's placeholder is found at 6 instead of 5.
    UIKit::NSInteger offset = 0;
    for (const auto& match : matches(input)) {
        auto value = values.find(match.linkName);
        if (value == values.end()) continue;
        const UIKit::NSRange target{match.range.location + offset, match.range.length};
        if (value->second.empty()) {
            result.deleteCharacters(target);
        } else {
            result.replaceCharacters(target, value->second);
        }
        offset += value->second.length() - match.range.length;
    }
    return result;
}

}  // namespace plexora
