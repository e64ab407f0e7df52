#pragma once
// A small tablet card for the progress of a records download: a title, a
// bar, a line of text and a close button that asks the delegate to cancel.

#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace plexora {

class ProgressView;

class IPadDownloadProgressViewControllerDelegate {
public:
    virtual ~IPadDownloadProgressViewControllerDelegate();
    virtual void downloadProgressCancelled() = 0;
};

class IPadDownloadProgressViewController : public UIKit::UIViewController {
public:
    IPadDownloadProgressViewController();
    ~IPadDownloadProgressViewController() override;

    std::shared_ptr<IPadDownloadProgressViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<IPadDownloadProgressViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    void cancelButtonTapped();
    // Fills the bar to downloaded / total and says how many of how many
    // (the localised "recordsummary.label.of");
    // a total of zero or less leaves the bar empty.
    void updateProgressView(long downloadedRecords, long recordsTotalcount);

    ProgressView& progressView() const { return *m_progressView; }
    UIKit::UIView& contentView();
    UIKit::UILabel& textLabel();
    UIKit::UILabel& titleLabel();
    UIKit::UIButton& closeButton();

    void viewDidLoad() override;
    std::string className() const override;

private:
    std::weak_ptr<IPadDownloadProgressViewControllerDelegate> m_delegate;
    const UIKit::CGFloat m_viewCornerRadius = 5;
    std::shared_ptr<ProgressView> m_progressView;
    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UIButton> m_closeButton;
};

}  // namespace plexora
