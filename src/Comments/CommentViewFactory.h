#pragma once
// The text views, labels and buttons the comments screen and its cells share.
// Each is new, without autoresizing-mask constraints; sizes are the preferred
// text size plus the points named.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <memory>

namespace plexora {

struct CommentViewFactory {
    static std::shared_ptr<UIKit::UITextView> textfield();
    static std::shared_ptr<UIKit::UIButton> sendButton();
    static std::shared_ptr<UIKit::UILabel> placeholder();
    static std::shared_ptr<UIKit::UIButton> clearButton();
    static std::shared_ptr<UIKit::UILabel> idView();
    static std::shared_ptr<UIKit::UITextView> descriptionView();
    static std::shared_ptr<UIKit::UILabel> date_TimeView();
    static std::shared_ptr<UIKit::UIButton> replyButton();
    static std::shared_ptr<UIKit::UILabel> replyLabel();
    static std::shared_ptr<UIKit::UIButton> numberOfRepliesView();
    static std::shared_ptr<UIKit::UIButton> replyButtonforIpad();
    static std::shared_ptr<UIKit::UIButton> deleteButtonforIpad();
    static std::shared_ptr<UIKit::UILabel> replyingToView();
};

// The send button, or the spinner in its place: a 39-point square after the
// text box, on its bottom line, the given inset from the box's trailing edge.
void activateSendButtonPlace(const UIKit::UIView& button, const UIKit::UIView& textBox,
                             const UIKit::UIView& box, UIKit::CGFloat trailingInset);

}  // namespace plexora
