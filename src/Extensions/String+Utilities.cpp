/*
 * Holds UTF-8 encoding, number parsing, substring search, search-word highlighting and attachment
 * scaling for the screens. Both boldAndUnderline() forms only choose a bold font and leave the
 * marking to highlight(), which finds its words through ranges(). Positions are counted in UTF-16
 * units, as attributed strings count them, not in the bytes of the UTF-8 input.
 */
#include "Extensions/String+Utilities.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "SectionList/Utils/FontManager.h"

#include "Foundation/Locale.h"
#include "Foundation/NumberFormatter.h"
#include "UIKit/NSAttributedString.h"

namespace plexora {

// The lead byte carries the top bits and each following byte six more. U+00E9 gives 0xC0 | 3 and
// 0x80 | 0x29, the bytes C3 A9. The caller must pass a valid scalar, since surrogates and values
// above 0x10FFFF are not checked for.
std::string stringFromScalar(char32_t scalar) {
    std::string out;
    if (scalar < 0x80) {
        out += static_cast<char>(scalar);
    } else if (scalar < 0x800) {
        out += static_cast<char>(0xC0 | (scalar >> 6));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    } else if (scalar < 0x10000) {
        out += static_cast<char>(0xE0 | (scalar >> 12));
        out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (scalar >> 18));
        out += static_cast<char>(0x80 | ((scalar >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (scalar & 0x3F));
    }
    return out;
}

// English notation is tried first, so text it can read gives the same number on every device.
// Unreadable text and a real zero both return 0, and a caller cannot tell them apart.
UIKit::CGFloat toCGFloatInEngLocale(std::string_view text) {
    Foundation::NumberFormatter english;
    english.setLocale(Foundation::Locale("en_US"));
    std::optional<double> number = english.number(text);
    if (!number) number = Foundation::NumberFormatter().number(text);
    if (!number) return 0;
    return static_cast<UIKit::CGFloat>(static_cast<float>(*number));
}

std::vector<Foundation::NSRange> ranges(std::string_view text, std::string_view substring) {
    std::vector<Foundation::NSRange> found;
    if (substring.empty()) return found;
    const Foundation::NSInteger length = Foundation::Strings::utf16Count(text);
    const Foundation::NSInteger width = Foundation::Strings::utf16Count(substring);
    Foundation::NSInteger start = 0;
    while (start < length) {
        Foundation::NSRange match = Foundation::Strings::range(text, substring, Foundation::StringCompareOptions::none,
                                                               Foundation::NSRange{start, length - start});
        // A match of zero length would leave start where it is and the loop would never end.
        if (match.location == Foundation::NSNotFound || match.length == 0) break;
        found.push_back({match.location, width});
        // The search resumes after the match, so "aa" in "aaa" is found once, at 0, and "ab" in
        // "abab" at 0 and 2.
        start = match.upperBound();
    }
    return found;
}

namespace {

// Title and words are lower-cased before the case-sensitive search, but the attributes go on the
// title as written. Words that overlap simply set the same attributes twice.
UIKit::NSMutableAttributedString highlight(std::string_view title, std::string_view text, const UIKit::UIFont& bold) {
    UIKit::NSMutableAttributedString result{title};
    const std::string lowerTitle = Foundation::Strings::lowercased(title);
    const Foundation::NSInteger length = result.length();
    for (const auto& word : Foundation::Strings::componentsSeparatedBy(text, " ")) {
        if (word.empty()) continue;
        for (Foundation::NSRange range : ranges(lowerTitle, Foundation::Strings::lowercased(word))) {
            // Lower-casing can change lengths; never mark past the title.
            if (range.upperBound() > length) continue;
            result.addAttribute(UIKit::NSAttributedStringKey::underlineStyle, 1.0, range);
            result.addAttribute(UIKit::NSAttributedStringKey::font, bold, range);
        }
    }
    return result;
}

}  // namespace

UIKit::NSMutableAttributedString boldAndUnderline(std::string_view title, std::string_view text,
                                                  UIKit::CGFloat fontSize) {
    return highlight(title, text, FontManager::shared().customFont(fontSize, UIKit::UIFontWeight::bold));
}

UIKit::NSMutableAttributedString boldAndUnderline(std::string_view title, std::string_view text,
                                                  UIKit::CGFloat fontSize, bool isDynamicFont) {
    if (!isDynamicFont) return highlight(title, text, UIKit::UIFont::systemFont(fontSize, UIKit::UIFontWeight::bold));
    // The two fives cancel out: a fontSize of 16 with a preferred text size of 3 gives 17.
    const UIKit::CGFloat size = fontSize - 5 - 2 + preferredTextSize() + 5;
    return highlight(title, text, FontManager::shared().customFont(size, UIKit::UIFontWeight::bold));
}

// The text is const, but its attachments are shared objects, so the new bounds show wherever the
// same attachment is used.
void scaleDownImageToFit(const UIKit::NSAttributedString& text, UIKit::CGFloat maxWidth) {
    text.enumerateAttribute(UIKit::NSAttributedStringKey::attachment, text.fullRange(),
                            [maxWidth](const UIKit::AttributeValue* value, Foundation::NSRange, bool&) {
                                if (!value) return;
                                auto* attachment = std::get_if<std::shared_ptr<UIKit::NSTextAttachment>>(value);
                                if (!attachment || !*attachment) return;
                                UIKit::CGRect bounds = (*attachment)->bounds();
                                if (bounds.size.width <= maxWidth) return;
                                // An attachment of 600 by 300 with maxWidth 300 gets the height
                                // 300 * 300 / 600 = 150. The return above keeps the divisor
                                // positive for any maxWidth of 0 or more.
                                const UIKit::CGFloat height = maxWidth * bounds.size.height / bounds.size.width;
                                (*attachment)->setBounds(UIKit::CGRect{bounds.origin, UIKit::CGSize{maxWidth, height}});
                            });
}

}  // namespace plexora
