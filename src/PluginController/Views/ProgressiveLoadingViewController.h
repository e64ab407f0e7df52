#pragma once
// The progress card of a long operation the user may stop (a report
// download): a ring with a stop button inside, the message under it, a
// paused mark and a tick that pops in on completion, over a dimmed screen.
// The progressive loading mixin places and removes it.

#include "PluginController/Views/CircularProgressView.h"

#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ProgressiveLoadingViewControllerDelegate {
public:
    virtual ~ProgressiveLoadingViewControllerDelegate();
    virtual void didTapPause(UIKit::UIButton& sender) = 0;
};

class ProgressiveLoadingViewController : public UIKit::UIViewController, public CircularProgressViewDelegate {
public:
    enum class State { loading, paused, complete };

    ProgressiveLoadingViewController();
    ~ProgressiveLoadingViewController() override;

    // The state last set; assigning it alone changes nothing on screen.
    State state = State::loading;

    std::shared_ptr<ProgressiveLoadingViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ProgressiveLoadingViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    const std::optional<std::string>& message() const { return m_message; }
    void setMessage(std::optional<std::string> message);

    // Records the state and shows its arrangement.
    void setState(State newState);
    // Draws the fraction in the ring.
    void updateProgress(float progress);
    // State complete and the localised completed text.
    void progressLoadingCompleted() override;

    UIKit::UIView& contentView();
    UIKit::UILabel& textLabel();
    UIKit::UIButton& pauseButton();
    UIKit::UIImageView& playButtonImageView();
    UIKit::UIImageView& successImageView();

    // Set by the mixin while the card fades out: it is no longer the
    // screen's card.
    bool isFadingOut() const { return m_fadingOut; }
    void setFadingOut(bool on) { m_fadingOut = on; }

    void viewDidLoad() override;
    std::string className() const override;

private:
    void setupView();
    void setupConstraints();
    void showArrangement(State shown);
    void pauseButtonTapped(UIKit::UIButton& sender);

    std::weak_ptr<ProgressiveLoadingViewControllerDelegate> m_delegate;
    std::optional<std::string> m_message;
    std::shared_ptr<CircularProgressView> m_circularProgressView;
    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UIButton> m_pauseButton;
    std::shared_ptr<UIKit::UIImageView> m_playButtonImageView;
    std::shared_ptr<UIKit::UIImageView> m_successImageView;
    bool m_fadingOut = false;
};

}  // namespace plexora
