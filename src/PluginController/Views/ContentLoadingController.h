#pragma once
// The loading screen: a spinner in the middle of the safe area with an
// optional message under it, switched to a slow-network text once its
// threshold passes. While that timer is pending the run loop keeps the
// screen alive, also after its parent has let it go.

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ContentLoadingController : public UIKit::UIViewController {
public:
    explicit ContentLoadingController(bool showSlowNetworkMessage);
    ~ContentLoadingController() override;

    std::optional<std::string> tag;
    // Seconds from the loading of the view to the slow-network text.
    double slowNetThresoldValue = 8.0;
    bool shouldShowSlowNetworkMessage = true;

    // A fresh slow-network text at each read.
    std::string slowNetworkRandomString() const;

    const std::optional<std::string>& contentMessage() const { return m_contentMessage; }
    // Shows the text (none when empty) and fades it in, also for the same text.
    void setContentMessage(std::optional<std::string> message);

    UIKit::UIActivityIndicatorView& activityIndicator();
    UIKit::UILabel& contentMessageLabel();
    // The pending slow-network timer, if any.
    std::shared_ptr<Foundation::Timer> timer() const { return m_timer.lock(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void setupAccessibility();
    // The timer's action.
    void showSlowNetworkLabel();

private:
    void setupConstraints();

    std::optional<std::string> m_contentMessage;
    std::weak_ptr<Foundation::Timer> m_timer;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<UIKit::UILabel> m_contentMessageLabel;
};

}  // namespace plexora
