// A record's comment with the server's mention ranges, as the comments screen shows it, and the
// composer's mention editing over the same text. The input: byte 0 the number of mentions
// (mod 4), then each mention's location and length (little-endian int32, UTF-16 units), then
// the comment's text.
#include "support/FuzzInput.h"
#include "support/FuzzTarget.h"

#include "Comments/CommentDataSource.h"
#include "Comments/CommentMentions.h"

#include "RIRavaRodidirov/Report/RecordComments.h"

#include "UIKit/UIColor.h"

PLX_FUZZ_TARGET(comment_mentions) {
    namespace RR = RIRavaRodidirov;
    plxfuzz::FuzzInput in(input);
    RR::Comment comment;
    comment.id = "c1";
    for (int count = in.byte() % 4; count > 0; --count) {
        RR::CommentMention mention;
        mention.location = in.int32();
        mention.length = in.int32();
        comment.mentions.push_back(mention);
    }
    comment.comment = std::string(in.rest());
    RR::CommentsList list;
    list.comments.push_back(comment);
    list.totalCount = 1;
    plexora::CommentDataSource source(list, false, false);
    const auto text = source.getDescription(comment);
    const auto colour = UIKit::UIColor::blue();
    RR::User user;
    user.displayName = "Ann";
    user.mentionKey = "u-ann";
    const std::vector<RR::User> users{user};
    (void)plexora::CommentMentions::occurrences(text, "Ann");
    (void)plexora::CommentMentions::apiString(text, users, colour);
    (void)plexora::CommentMentions::userListQuery(text, text.length());
    (void)plexora::CommentMentions::mentionStart(text, text.length());
    (void)plexora::CommentMentions::snappedSelection(text, {0, text.length()}, users, colour);
}
