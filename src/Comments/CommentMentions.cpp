/*
 * Treats mentions in comment text as plain stretches found again on each call: a display name is
 * searched for, then its foreground colour decides whether it was picked or merely typed. The
 * search and colour test feed the steps that build the outgoing string, find a touched mention and
 * widen a selection. Nothing is stored between calls, so the attributed text and the caller's list
 * of users are the whole state. A mention therefore counts only while its user is in that list and
 * its letters keep the mention colour.
 */
#include "Comments/CommentMentions.h"

#include "Constants/ColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "Foundation/StringUtils.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace plexora::CommentMentions {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

namespace {

std::string mentionToken(const RR::User& user) {
    return "@{" + user.mentionKey + "}";
}

}  // namespace

std::vector<NSRange> occurrences(const NSAttributedString& text, const std::string& needle) {
    std::vector<NSRange> found;
    // An empty needle would match without moving forward, so the loop below would never end.
    if (needle.empty()) return found;
    const auto wanted = Foundation::Strings::toUtf16(needle);
    const auto& units = text.utf16();
    // Each search resumes past the whole match: "aa" in "aaa" gives only {0, 2}.
    for (auto at = units.find(wanted); at != std::u16string::npos;
         at = units.find(wanted, at + wanted.size()))
        found.push_back({static_cast<NSInteger>(at), static_cast<NSInteger>(wanted.size())});
    return found;
}

bool isMention(const NSAttributedString& text, NSRange range, const UIColor& mentionColour) {
    // Ranges that are empty or reach outside the text are answered here, before the attribute walk
    // sees them.
    if (range.length <= 0 || range.location < 0 || range.location + range.length > text.length())
        return false;
    const auto wanted = mentionColour.hexString();
    bool found = false;
    text.enumerateAttribute(NSAttributedStringKey::foregroundColor, range,
                            [&](const AttributeValue* value, NSRange, bool& stop) {
                                // A run with no colour set, or a value of another type, counts as
                                // not matching.
                                const auto* colour = value ? std::get_if<UIColor>(value) : nullptr;
                                if (colour && colour->hexString() == wanted) {
                                    found = true;
                                    stop = true;
                                }
                            });
    return found;
}

// Ranges are half-open, so neighbours don't overlap: {0, 3} and {3, 2} fail because 3 < 3 is
// false. An empty range, such as a caret, overlaps nothing, even inside a mention.
bool overlaps(NSRange a, NSRange b) {
    if (a.length <= 0 || b.length <= 0) return false;
    return a.location < b.location + b.length && b.location < a.location + a.length;
}

std::optional<std::string> userListQuery(const NSAttributedString& text, NSInteger selectionStart) {
    const auto& units = text.utf16();
    if (selectionStart < 0 || selectionStart > static_cast<NSInteger>(units.size())) return std::nullopt;
    // Cutting the view at the selection start keeps text after the caret out of the query. For "hi
    // @an" with the caret at 6, the "@" is at 3, a space precedes it, and the query is "an".
    const std::u16string_view before(units.data(), static_cast<std::size_t>(selectionStart));
    const auto at = before.rfind(u'@');
    if (at == std::u16string_view::npos) return std::nullopt;
    if (at > 0 && before[at - 1] != u' ') return std::nullopt;
    auto query = before.substr(at + 1);
    if (const auto space = query.find(u' '); space != std::u16string_view::npos)
        query = query.substr(0, space);
    if (query.empty()) return std::nullopt;
    return Foundation::Strings::fromUtf16(query);
}

std::string apiString(const NSAttributedString& text, const std::vector<RR::User>& models,
                      const UIColor& mentionColour) {
    struct Picked {
        NSRange range;
        std::string token;
    };
    std::vector<Picked> picked;
    // Matches are gathered user by user, so they are out of text order until sorted. The stable
    // sort keeps list order among matches with the same start, which lets the earlier user win
    // there.
    for (const auto& user : models)
        for (const auto& found : occurrences(text, user.displayName))
            if (isMention(text, found, mentionColour)) picked.push_back({found, mentionToken(user)});
    std::stable_sort(picked.begin(), picked.end(),
                     [](const Picked& a, const Picked& b) { return a.range.location < b.range.location; });
    // Typed text cannot make a token: a backslash and the brace of a typed
    // "@{" go out escaped, so that only picked users become mentions.
    const auto& units = text.utf16();
    std::u16string out;
    const auto typed = [&](NSInteger from, NSInteger to) {
        for (auto i = from; i < to; ++i) {
            const char16_t c = units[static_cast<std::size_t>(i)];
            // The look-back reads the full text, not just the current stretch, so a "{" that opens
            // a stretch is still checked against the unit before it. Typed "@{x}" goes out as
            // "@\{x}".
            if (c == u'\\' || (c == u'{' && i > 0 && units[static_cast<std::size_t>(i - 1)] == u'@'))
                out += u'\\';
            out += c;
        }
    };
    // Marks the end of what has been written. For "hi Ann!" with Ann picked under key k1, "hi " is
    // copied, "@{k1}" replaces {3, 3}, this becomes 6, and "!" follows: "hi @{k1}!".
    NSInteger at = 0;
    for (const auto& one : picked) {
        // A match that starts inside one already written is dropped, otherwise its units would go
        // out twice.
        if (one.range.location < at) continue;
        typed(at, one.range.location);
        out += Foundation::Strings::toUtf16(one.token);
        at = one.range.location + one.range.length;
    }
    typed(at, static_cast<NSInteger>(units.size()));
    return Foundation::Strings::fromUtf16(out);
}

std::optional<MentionHit> touchedMention(const NSAttributedString& text, NSRange range,
                                         const std::vector<RR::User>& models, const UIColor& mentionColour) {
    for (std::size_t i = 0; i < models.size(); ++i)
        for (const auto& found : occurrences(text, models[i].displayName))
            if (overlaps(range, found) && isMention(text, found, mentionColour)) return MentionHit{found, i};
    return std::nullopt;
}

std::optional<NSRange> snappedSelection(const NSAttributedString& text, NSRange selection,
                                        const std::vector<RR::User>& models, const UIColor& mentionColour) {
    // Without this, selecting everything would shrink to a single mention.
    if (selection.length == text.length()) return std::nullopt;
    std::optional<NSRange> snapped;
    for (const auto& user : models)
        for (const auto& found : occurrences(text, user.displayName))
            if (overlaps(selection, found) && isMention(text, found, mentionColour)) snapped = found;
    return snapped;
}

// Unlike the query lookup, this accepts an "@" after any character: "a@b" with the caret at 3
// gives 1.
std::optional<NSInteger> mentionStart(const NSAttributedString& text, NSInteger caret) {
    const auto& units = text.utf16();
    if (caret < 0 || caret > static_cast<NSInteger>(units.size())) return std::nullopt;
    const auto at = std::u16string_view(units.data(), static_cast<std::size_t>(caret)).rfind(u'@');
    if (at == std::u16string_view::npos) return std::nullopt;
    return static_cast<NSInteger>(at);
}

void snapSelection(UITextView& box, const std::vector<RR::User>& models, const UIColor& mentionColour) {
    const auto selection = box.selectedRange();
    if (auto snapped = snappedSelection(box.attributedText(), selection, models, mentionColour);
        snapped && !(snapped->location == selection.location && snapped->length == selection.length))
        box.setSelectedRange(*snapped);
}

void replaceText(UITextView& box, NSRange range, const NSAttributedString& text) {
    NSMutableAttributedString edited(box.attributedText());
    edited.replaceCharacters(range, text);
    box.setAttributedText(edited);
    // The caret is set after the new text because its position counts in that text: 8 units put
    // over {3, 3} leave it at 11.
    box.setSelectedRange({range.location + text.length(), 0});
}

Attributes plainAttributes() {
    Attributes attributes;
    attributes[std::string(NSAttributedStringKey::foregroundColor)] =
        ColorConstants::black().value_or(UIColor::black());
    attributes[std::string(NSAttributedStringKey::font)] =
        FontManager::shared().customFont(16, UIFontWeight::regular);
    NSParagraphStyle paragraph;
    const bool rightToLeft =
        UIView::userInterfaceLayoutDirection(UIView::appearance().semanticContentAttribute()) ==
        UIUserInterfaceLayoutDirection::rightToLeft;
    paragraph.alignment = rightToLeft ? NSTextAlignment::right : NSTextAlignment::left;
    attributes[std::string(NSAttributedStringKey::paragraphStyle)] = paragraph;
    return attributes;
}

Attributes mentionAttributes(const UIColor& mentionColour) {
    // Only the colour differs from plain text, and that colour is what later identifies the
    // mention.
    auto attributes = plainAttributes();
    attributes[std::string(NSAttributedStringKey::foregroundColor)] = mentionColour;
    return attributes;
}

void addModel(std::vector<RR::User>& models, const RR::User& user) {
    // Names are compared, not keys, because the text is searched by name. The first user added
    // under a name stays, and it is that user's key that goes out.
    const bool known = std::any_of(models.begin(), models.end(),
                                   [&](const RR::User& one) { return one.displayName == user.displayName; });
    if (!known) models.push_back(user);
}

}  // namespace plexora::CommentMentions
