#pragma once
// A record's comments. It is opened for a report's record, read-only or
// not, pushed on the record's stack or embedded in the tablet detail column,
// optionally at a comment a notification names. Embedded, it reports its
// height (its content with its fixed parts) to its host; leaving, it tells
// the screen it came from how many comments the record has once it knows.
// The comments themselves come with the comment service (not in the core
// yet): until then the screen knows no count and reports none.

#include "Comments/CommentProtocols.h"
#include "Parent/ParentViewController.h"
#include "Parent/ViewControllerHeightUpdateDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CommentViewController final : public ParentViewController {
public:
    // The fixed parts around the comments: the screen's own top part and the
    // input at the bottom (none when the comments are read-only).
    static constexpr UIKit::CGFloat defaultViewHeight = 44;
    static constexpr UIKit::CGFloat inputViewHeight = 56;

    CommentViewController(ReportComponent report, std::string recordID, bool isReadOnly, bool renderIpadUI,
                          std::optional<std::string> commentIdFromNotification);
    ~CommentViewController() override;

    const ReportComponent& report() const { return m_report; }
    const std::string& recordID() const { return m_recordID; }
    bool isReadOnly() const { return m_isReadOnly; }
    bool renderIpadUI() const { return m_renderIpadUI; }
    const std::optional<std::string>& commentIdFromNotification() const {
        return m_commentIdFromNotification;
    }

    void setCommentCountUpdateDelegate(std::weak_ptr<CommentCountsUpdateDelegate> delegate) {
        m_commentCountUpdateDelegate = std::move(delegate);
    }
    void setDelegate(std::weak_ptr<ViewControllerHeightUpdateDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    // The record's comment count, once the comments are read or one is added.
    void setCommentCount(long count) { m_commentCount = count; }
    std::optional<long> commentCount() const { return m_commentCount; }
    UIKit::CGFloat bottomViewHeight() const { return m_isReadOnly ? 0 : inputViewHeight; }
    // What the host should give the screen: content plus the fixed parts.
    UIKit::CGFloat preferredHeight() const;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    std::string className() const override;

private:
    ReportComponent m_report;
    std::string m_recordID;
    bool m_isReadOnly;
    bool m_renderIpadUI;
    std::optional<std::string> m_commentIdFromNotification;
    std::weak_ptr<CommentCountsUpdateDelegate> m_commentCountUpdateDelegate;
    std::weak_ptr<ViewControllerHeightUpdateDelegate> m_delegate;
    std::optional<long> m_commentCount;
    std::optional<UIKit::CGFloat> m_reportedHeight;
};

}  // namespace plexora
