#pragma once
// The footer of a paged list while more records can be loaded: a spinner,
// and after 8 seconds a slow-network message faded in under it. A page that
// ends without rows (failed, timed out, unreadable) ends both; the next try
// starts them again.

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class LoadingFooterView : public UIKit::UIView {
public:
    static constexpr double messageLabelFontSize = 14;

    LoadingFooterView(UIKit::CGRect frame, std::optional<std::string> slowNetworkMessage);
    ~LoadingFooterView() override;

    // The message font: the application's regular font grown with the text size.
    static UIKit::UIFont messageFont();
    // The footer a paged table shows under its rows, sized to its message at
    // the table's width (a tablet adds 90 points, a phone 55); the owners'
    // one way of making it.
    static std::shared_ptr<LoadingFooterView> make(double tableWidth);
    // The footer once nothing more loads: an empty view of the least height.
    static std::shared_ptr<UIKit::UIView> emptyFooter();

    double slowNetThresoldValue = 8.0;
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityIndicator() const {
        return m_activityIndicator;
    }
    const std::optional<std::string>& contentMessage() const { return m_contentMessage; }
    void setContentMessage(std::optional<std::string> message);
    UIKit::UILabel& contentMessageLabel() const { return *m_contentMessageLabel; }
    UIKit::UIView& contentHolderView() const { return *m_contentHolderView; }
    bool isMessageAtTop() const;
    void showSlowNetworkLabel();
    // A page is on its way: the spinner turns, and the message follows after
    // the threshold unless it is already shown or due.
    void startLoading();
    // The page ended without filling the footer: no spinner, no message.
    void endLoading();
    std::string className() const override;

private:
    void setupConstraints();
    void scheduleSlowNetworkLabel();

    std::shared_ptr<UIKit::NSLayoutConstraint> m_contentHolderViewTopConstrain;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_contentHolderViewYConstrain;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<UIKit::UIView> m_contentHolderView;
    std::shared_ptr<UIKit::UILabel> m_contentMessageLabel;
    std::optional<std::string> m_slowNetworkRandomString;
    std::optional<std::string> m_contentMessage;
    std::weak_ptr<Foundation::Timer> m_timer;
};

}  // namespace plexora
