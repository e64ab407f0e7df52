#include "Comments/CommentViewController.h"

#include "Constants/ColorConstants.h"
#include "Utilities/Translator.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"

namespace plexora {

using namespace UIKit;

CommentViewController::CommentViewController(ReportComponent report, std::string recordID, bool isReadOnly,
                                             bool renderIpadUI,
                                             std::optional<std::string> commentIdFromNotification)
    : m_report(std::move(report)),
      m_recordID(std::move(recordID)),
      m_isReadOnly(isReadOnly),
      m_renderIpadUI(renderIpadUI),
      m_commentIdFromNotification(std::move(commentIdFromNotification)) {}

CommentViewController::~CommentViewController() = default;

std::string CommentViewController::className() const {
    return "CommentViewController";
}

CGFloat CommentViewController::preferredHeight() const {
    // No comment is listed yet: the content adds nothing.
    return defaultViewHeight + bottomViewHeight();
}

void CommentViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    setTitle(KQLocalizedString("recordComments.comments"));
    view()->setBackgroundColor(ColorConstants::background().value_or(UIColor::white()));
}

void CommentViewController::viewDidLayoutSubviews() {
    ParentViewController::viewDidLayoutSubviews();
    // Only a change is reported: the host's new height lays this screen out again.
    const auto height = preferredHeight();
    if (m_reportedHeight == height) return;
    m_reportedHeight = height;
    if (auto delegate = m_delegate.lock()) delegate->didUpdateHeight(*this, height);
}

void CommentViewController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    // An unknown count is not a count of zero: the record keeps the one it has.
    if (!m_commentCount) return;
    if (auto delegate = m_commentCountUpdateDelegate.lock()) delegate->updateCommentsCount(*m_commentCount);
}

}  // namespace plexora
