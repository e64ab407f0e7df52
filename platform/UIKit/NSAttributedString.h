#pragma once
// Attributed text: a string with runs of attributes over ranges counted in
// UTF-16 code units, as the platform counts them. Attribute values are a
// small closed variant, so equality and copies are plain value operations.

#include "Foundation/StringUtils.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace UIKit {

class UIImage;

using Foundation::NSRange;
using NSInteger = Foundation::NSInteger;

enum class NSTextAlignment { left = 0, center = 1, right = 2, justified = 3, natural = 4 };
enum class NSLineBreakMode {
    byWordWrapping = 0,
    byCharWrapping,
    byClipping,
    byTruncatingHead,
    byTruncatingTail,
    byTruncatingMiddle,
};
enum class NSWritingDirection { natural = -1, leftToRight = 0, rightToLeft = 1 };

// NSUnderlineStyle raw values (also used for strikethrough).
namespace NSUnderlineStyle {
inline constexpr NSInteger none = 0;
inline constexpr NSInteger single = 0x01;
inline constexpr NSInteger thick = 0x02;
inline constexpr NSInteger double_ = 0x09;
inline constexpr NSInteger patternDot = 0x0100;
inline constexpr NSInteger patternDash = 0x0200;
inline constexpr NSInteger byWord = 0x8000;
}  // namespace NSUnderlineStyle

struct NSParagraphStyle {
    NSTextAlignment alignment = NSTextAlignment::natural;
    CGFloat lineSpacing = 0;
    CGFloat paragraphSpacing = 0;
    CGFloat paragraphSpacingBefore = 0;
    CGFloat minimumLineHeight = 0;  // 0: no bound
    CGFloat maximumLineHeight = 0;  // 0: no bound
    CGFloat lineHeightMultiple = 0;
    CGFloat firstLineHeadIndent = 0;
    CGFloat headIndent = 0;
    CGFloat tailIndent = 0;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
    NSWritingDirection baseWritingDirection = NSWritingDirection::natural;

    static NSParagraphStyle default_() { return {}; }
    bool operator==(const NSParagraphStyle&) const = default;
};
using NSMutableParagraphStyle = NSParagraphStyle;

// An inline image; compared by identity, as the platform does.
class NSTextAttachment {
public:
    NSTextAttachment() = default;
    explicit NSTextAttachment(std::shared_ptr<UIImage> image) : m_image(std::move(image)) {}
    virtual ~NSTextAttachment();

    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<UIImage> image) { m_image = std::move(image); }
    // Zero bounds: the image's own size on the baseline.
    CGRect bounds() const { return m_bounds; }
    void setBounds(CGRect bounds) { m_bounds = bounds; }
    // The size it takes in a line.
    CGSize displaySize() const;

private:
    std::shared_ptr<UIImage> m_image;
    CGRect m_bounds;
};

// Keys, with the platform's raw values.
namespace NSAttributedStringKey {
inline constexpr std::string_view font = "NSFont";
inline constexpr std::string_view foregroundColor = "NSColor";
inline constexpr std::string_view backgroundColor = "NSBackgroundColor";
inline constexpr std::string_view link = "NSLink";
inline constexpr std::string_view underlineStyle = "NSUnderline";
inline constexpr std::string_view underlineColor = "NSUnderlineColor";
inline constexpr std::string_view strikethroughStyle = "NSStrikethrough";
inline constexpr std::string_view strikethroughColor = "NSStrikethroughColor";
inline constexpr std::string_view paragraphStyle = "NSParagraphStyle";
inline constexpr std::string_view kern = "NSKern";
inline constexpr std::string_view baselineOffset = "NSBaselineOffset";
inline constexpr std::string_view attachment = "NSAttachment";
}  // namespace NSAttributedStringKey

// Numbers (styles, kern, offsets) are doubles; a link is its URL text.
using AttributeValue =
    std::variant<double, std::string, UIFont, UIColor, NSParagraphStyle, std::shared_ptr<NSTextAttachment>>;
using Attributes = std::map<std::string, AttributeValue, std::less<>>;
// One set of attributes held by every run and text made with it: a list
// gives each value of a column the same style, and texts sharing it compare
// and copy their runs without walking the set. Never null in a run.
using SharedAttributes = std::shared_ptr<const Attributes>;
SharedAttributes shareAttributes(Attributes attributes);

// Typed reads of one attribute; null when missing or of another type.
template <typename T>
const T* attributeValue(const Attributes& attributes, std::string_view key) {
    auto it = attributes.find(key);
    return it == attributes.end() ? nullptr : std::get_if<T>(&it->second);
}
std::optional<UIFont> fontAttribute(const Attributes& attributes);
std::optional<UIColor> colorAttribute(const Attributes& attributes, std::string_view key);
std::optional<NSParagraphStyle> paragraphStyleAttribute(const Attributes& attributes);
double numberAttribute(const Attributes& attributes, std::string_view key, double fallback = 0);

// One edit of a text: the units of `range` replaced by `length` units, the
// same edit in UTF-8 bytes beside it. What measured the text before can
// then measure again only around the edit.
struct TextEdit {
    NSRange range;
    NSInteger length = 0;
    std::size_t byteLocation = 0;
    std::size_t byteLength = 0;
    std::size_t bytes = 0;
    bool operator==(const TextEdit&) const = default;
};

enum class EnumerationOptions { none = 0, reverse = 1, longestEffectiveRangeNotRequired = 2 };

class NSAttributedString {
public:
    NSAttributedString() = default;
    explicit NSAttributedString(std::string_view text, Attributes attributes = {});
    // The text in one run of the shared attributes, taken over rather than copied.
    NSAttributedString(std::string text, SharedAttributes attributes);
    // A one-character string holding an attachment.
    static NSAttributedString withAttachment(std::shared_ptr<NSTextAttachment> attachment);

    // UTF-8 text.
    const std::string& string() const { return m_text; }
    const std::u16string& utf16() const { return m_utf16; }
    // In UTF-16 code units.
    NSInteger length() const { return NSInteger(m_utf16.size()); }
    bool empty() const { return m_utf16.empty(); }

    // The attributes of the character at index and, when asked, the whole
    // run that shares them. A fatal error for an index past the end.
    const Attributes& attributes(NSInteger index, NSRange* effectiveRange = nullptr) const;
    const AttributeValue* attribute(std::string_view key, NSInteger index,
                                    NSRange* effectiveRange = nullptr) const;
    // The longest range around index with the same value for key (null value: absent).
    const AttributeValue* attribute(std::string_view key, NSInteger index, NSRange* longestEffectiveRange,
                                    NSRange inRange) const;

    // Each stretch of the range with one set of attributes / one value of the key
    // (null where absent). Setting stop ends the walk.
    using AttributesBlock = std::function<void(const Attributes&, NSRange, bool& stop)>;
    using AttributeBlock = std::function<void(const AttributeValue*, NSRange, bool& stop)>;
    void enumerateAttributes(NSRange range, const AttributesBlock& block,
                             EnumerationOptions options = EnumerationOptions::none) const;
    void enumerateAttribute(std::string_view key, NSRange range, const AttributeBlock& block,
                            EnumerationOptions options = EnumerationOptions::none) const;

    // Whether some character carries the key.
    bool hasAttribute(std::string_view key) const;

    NSAttributedString attributedSubstring(NSRange range) const;
    bool isEqual(const NSAttributedString& other) const { return *this == other; }
    bool operator==(const NSAttributedString& other) const;
    // Whether this equals whole.attributedSubstring(range), without making it.
    bool isSubstring(const NSAttributedString& whole, NSRange range) const;
    // Whether this equals NSAttributedString(text, attributes), without making it.
    bool isText(std::string_view text, const SharedAttributes& attributes) const;

    // Runs as (range, attributes), for tests and renderers.
    std::vector<std::pair<NSRange, Attributes>> runs() const;
    NSRange fullRange() const { return NSRange{0, length()}; }

protected:
    struct Run {
        NSInteger length = 0;
        SharedAttributes attributes;
    };
    static bool sameAttributes(const SharedAttributes& a, const SharedAttributes& b) {
        return a == b || *a == *b;
    }
    void checkRange(NSRange range, std::string_view operation) const;
    // The shared attributes of the run holding index, which must be in the text.
    const SharedAttributes& runAttributes(NSInteger index) const;
    static const std::vector<Run>& runsOf(const NSAttributedString& text) { return text.m_runs; }
    static bool loneSurrogatesOf(const NSAttributedString& text) { return text.m_loneSurrogates; }
    void syncUtf8();
    void mergeRuns();
    // Splits runs so that a boundary falls at index; returns the run index starting there.
    std::size_t splitAt(NSInteger index);
    // The edit made when the UTF-8 was changed only where the units were,
    // none when it was written again whole. `loneSurrogates`: the new units
    // may hold half a pair.
    std::optional<TextEdit> replaceRange(NSRange range, const std::u16string& text,
                                         const std::vector<Run>& runs, bool loneSurrogates);

    std::string m_text;
    std::u16string m_utf16;
    std::vector<Run> m_runs;  // cover the whole text; no empty runs, neighbours differ
    // Whether the units may hold half a surrogate pair (written as U+FFFD in
    // the UTF-8, so the two forms no longer say the same text).
    bool m_loneSurrogates = false;
};

class NSMutableAttributedString : public NSAttributedString {
public:
    using NSAttributedString::NSAttributedString;
    NSMutableAttributedString(const NSAttributedString& other) : NSAttributedString(other) {}

    void setAttributes(const Attributes& attributes, NSRange range);
    void addAttribute(std::string_view key, AttributeValue value, NSRange range);
    void addAttributes(const Attributes& attributes, NSRange range);
    void removeAttribute(std::string_view key, NSRange range);

    // New text takes the attributes of the first replaced character, else of
    // the one before, else of the one after.
    void replaceCharacters(NSRange range, std::string_view text);
    void replaceCharacters(NSRange range, const NSAttributedString& text);
    void insert(const NSAttributedString& text, NSInteger index);
    void append(const NSAttributedString& text);
    void deleteCharacters(NSRange range);
    void setAttributedString(const NSAttributedString& text);

    // replaceCharacters(range, text), answering the edit when both forms
    // were changed in place (none when the UTF-8 was written again whole).
    std::optional<TextEdit> edit(NSRange range, const NSAttributedString& text);
    // Makes this NSAttributedString(text, attributes). A text already in one
    // run of those very attributes is changed only where the two differ, and
    // the edit is answered (an empty one when they are the same text); else
    // it is made anew and none is answered.
    std::optional<TextEdit> setPlainText(std::string_view text, const SharedAttributes& attributes);
};

std::string toString(const AttributeValue& value);

// An HTML document read as attributed text, as the platform's document
// reader does for the HTML type: the body's text, each run in the font
// family (the first of its list that is registered, else the system font),
// size and colour its elements' inline styles give. Nothing is fetched.
// None when the data holds no document.
std::optional<NSAttributedString> attributedStringFromHTML(std::string_view data);

}  // namespace UIKit
