#pragma once
// The blocking card of an action: a dimming mask over the host and, in the
// middle of its safe area, a rounded card with the spinner and the message.
// An ending turns the spinner into a tick or an icon and reports back; an
// error ending instead grows a "Dismiss" button and waits for the user.
// The view knows nothing of hosts: the action loading mixin places and
// removes it.

#include "PluginController/LoaderCompletionType.h"
#include "PluginController/Views/IndefiniteLoadingView.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ActionLoadingView : public UIKit::UIView, public IndefiniteLoadingViewDelegate {
public:
    using Completion = std::function<void()>;

    // The only way to make the card: the handler (kept weakly) lends the
    // theme colour; the spinner turns from the start.
    static std::shared_ptr<ActionLoadingView> make(std::weak_ptr<UIKit::UIViewController> themeHandler);
    explicit ActionLoadingView(std::weak_ptr<UIKit::UIViewController> themeHandler);
    ~ActionLoadingView() override;

    std::shared_ptr<UIKit::UIViewController> themeHandler() const override { return m_themeHandler.lock(); }
    const std::optional<std::string>& message() const { return m_message; }
    // Shown at once in the label; none leaves it empty.
    void setMessage(std::optional<std::string> message);

    // The success ending: a drawn tick, then the completion 1.3 s later.
    void completeAnimating(Completion completion);
    // The other endings: the icon pops, then the completion 1.0 s after the
    // pop; for an error the icon shakes and the completion waits for
    // "Dismiss" (a later error ending replaces the kept one).
    void completeAnimating(std::shared_ptr<UIKit::UIImage> image, ImageAnimationType animationType,
                           LoaderCompletionType type, Completion completion);

    // How many endings the card has started; the mixin tells a superseded
    // ending from the latest by it.
    unsigned endingCount() const { return m_endingCount; }
    // A kept "Dismiss" completion that a later ending took over from is
    // handed back here and no longer runs on a tap.
    Completion takeKeptCompletion();
    // Set by the mixin once the card's fade-out has begun: it is on its way
    // out and no longer the screen's card.
    bool isFadingOut() const { return m_fadingOut; }
    void setFadingOut(bool on) { m_fadingOut = on; }

    IndefiniteLoadingView& activityIndicator() const { return *m_activityIndicator; }
    UIKit::UIView& backgroundView() const { return *m_backgroundView; }
    UIKit::UIView& contentView() const { return *m_contentView; }
    UIKit::UIButton& alertButton() const { return *m_alertButton; }
    UIKit::UILabel& textLabel() const { return *m_textLabel; }
    UIKit::UIView& separator() const { return *m_separator; }

    std::string className() const override;

private:
    void setupView();
    void setupConstraints();
    void setButtonState(bool hidden, UIKit::CGFloat height, UIKit::CGFloat spacing);
    void showAlertButton();
    void alertButtonAction();

    std::shared_ptr<IndefiniteLoadingView> m_activityIndicator;
    std::shared_ptr<UIKit::UIView> m_backgroundView;
    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<UIKit::UIButton> m_alertButton;
    std::shared_ptr<UIKit::UILabel> m_textLabel;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_alertButtonHeightConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_topAnchorConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_bottomAnchorConstraint;
    Completion m_completion;
    std::weak_ptr<UIKit::UIViewController> m_themeHandler;
    std::optional<std::string> m_message;
    unsigned m_endingCount = 0;
    bool m_fadingOut = false;
};

}  // namespace plexora
