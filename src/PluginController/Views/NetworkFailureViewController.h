#pragma once
// The network failure screen: a message just above the middle and a reload
// button just below it. A tap while the network is reachable starts the
// button turning and asks the delegate to load again.

#include "Parent/ParentViewController.h"
#include "PluginController/FontHandlingProtocol.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class NetworkFailureControllerDelegate {
public:
    virtual ~NetworkFailureControllerDelegate();
    virtual void didTapReloadButton(UIKit::UIButton& button) = 0;
};

class NetworkFailureViewController : public ParentViewController,
                                     public FontHandling<NetworkFailureViewController> {
public:
    NetworkFailureViewController();
    ~NetworkFailureViewController() override;

    const std::optional<std::string>& message() const { return m_message; }
    void setMessage(std::optional<std::string> message);
    std::shared_ptr<NetworkFailureControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<NetworkFailureControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    UIKit::UILabel& messageLabel() { return *m_messageLabel; }
    UIKit::UIButton& networkButton() { return *m_networkButton; }

    void viewDidLoad() override;

    static constexpr const char* rotationKey = "networkButtonRotate";

protected:
    void didMake() override;

private:
    friend class FontHandling<NetworkFailureViewController>;
    void setupConstraints();
    void buttonPressed();
    void beginAnimation();
    void reloadFont();

    std::optional<std::string> m_message;
    std::weak_ptr<NetworkFailureControllerDelegate> m_delegate;
    std::shared_ptr<UIKit::UILabel> m_messageLabel;
    std::shared_ptr<UIKit::UIButton> m_networkButton;
};

}  // namespace plexora
