#pragma once
// Mention editing shared by the comments composer and a cell's reply box. A
// mention is a stretch of the text equal to a picked user's display name and
// drawn in the mention colour; no ranges are kept, the text is searched each
// time. Positions and lengths count UTF-16 units, as the text view's ranges do.

#include "RIRavaRodidirov/Report/RecordComments.h"

#include "UIKit/Forward.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora::CommentMentions {

// Left to right, case-sensitive, never overlapping; none for an empty needle.
std::vector<UIKit::NSRange> occurrences(const UIKit::NSAttributedString& text, const std::string& needle);
// Whether any foreground run of the range has the mention colour (same hex).
bool isMention(const UIKit::NSAttributedString& text, UIKit::NSRange range,
               const UIKit::UIColor& mentionColour);
bool overlaps(UIKit::NSRange a, UIKit::NSRange b);

// The text typed after an "@" that starts the text or follows a space, up to
// the first space or the selection start; none when there is no such "@" or
// nothing follows it.
std::optional<std::string> userListQuery(const UIKit::NSAttributedString& text,
                                         UIKit::NSInteger selectionStart);

// The outgoing text: each mention in the colour becomes "@{" + key + "}";
// in the typed text a backslash and the "{" of an "@{" get a backslash before
// them, so that nothing typed reads as a token.
std::string apiString(const UIKit::NSAttributedString& text, const std::vector<RIRavaRodidirov::User>& models,
                      const UIKit::UIColor& mentionColour);

struct MentionHit {
    UIKit::NSRange range;
    std::size_t user = 0;  // index in the models
};
// The first mention (by user, then occurrence) the range touches.
std::optional<MentionHit> touchedMention(const UIKit::NSAttributedString& text, UIKit::NSRange range,
                                         const std::vector<RIRavaRodidirov::User>& models,
                                         const UIKit::UIColor& mentionColour);
// A selection touching mentions becomes the last mention it touches; a
// caret or a select-all stays.
std::optional<UIKit::NSRange> snappedSelection(const UIKit::NSAttributedString& text,
                                               UIKit::NSRange selection,
                                               const std::vector<RIRavaRodidirov::User>& models,
                                               const UIKit::UIColor& mentionColour);
// Moves the box's selection to `snappedSelection`, where that differs.
void snapSelection(UIKit::UITextView& box, const std::vector<RIRavaRodidirov::User>& models,
                   const UIKit::UIColor& mentionColour);
// Puts the text over the range of the box's text, the caret after it.
void replaceText(UIKit::UITextView& box, UIKit::NSRange range, const UIKit::NSAttributedString& text);
// The "@" that a pick replaces (with the query after it), before the caret.
std::optional<UIKit::NSInteger> mentionStart(const UIKit::NSAttributedString& text, UIKit::NSInteger caret);

// Typing attributes: plain text, and a mention in its colour.
UIKit::Attributes plainAttributes();
UIKit::Attributes mentionAttributes(const UIKit::UIColor& mentionColour);

// Adds the user unless one with the same display name is there.
void addModel(std::vector<RIRavaRodidirov::User>& models, const RIRavaRodidirov::User& user);

}  // namespace plexora::CommentMentions
