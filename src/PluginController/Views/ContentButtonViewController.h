#pragma once
// The general error screen: an optional header, message and action button
// for one error. A press turns the button into a spinner (except for a
// denied location, which only opens the settings) and tells the delegate,
// which ends it with finishPress once the press has had its answer.

#include "Parent/ParentViewController.h"
#include "PluginController/FontHandlingProtocol.h"

#include "Base/Error.h"
#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ContentButtonViewController;

class ContentButtonViewControllerDelegate {
public:
    virtual ~ContentButtonViewControllerDelegate();
    virtual void contentButtonViewController(ContentButtonViewController& controller, UIKit::UIButton& button,
                                             const Base::Error& error) = 0;
};

// A button styled from its tint: solid (white title on the tint) or plain.
// The content button applies tint styling only while it responds to tint.
class ContentButton : public UIKit::UIButton {
public:
    ContentButton();
    ~ContentButton() override;

    bool isSolid = false;
    bool shouldRespondToTintChange = false;
    virtual void configure();
    void tintColorDidChange() override;

    UIKit::UIActivityIndicatorView& loader();
    bool hasLoader() const { return m_loader != nullptr; }

private:
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_loader;
};

class ContentButtonViewController : public ParentViewController,
                                    public FontHandling<ContentButtonViewController> {
public:
    enum class Style { plain = 0, tinted = 1 };

    explicit ContentButtonViewController(Base::Error error);
    ~ContentButtonViewController() override;

    Style style() const { return m_style; }
    virtual void setStyle(Style style);
    const std::optional<std::string>& headerText() const { return m_headerText; }
    virtual void setHeaderText(std::optional<std::string> text);
    const std::optional<std::string>& message() const { return m_message; }
    virtual void setMessage(std::optional<std::string> message);
    const std::optional<std::string>& buttonText() const { return m_buttonText; }
    virtual void setButtonText(std::optional<std::string> text);
    std::shared_ptr<ContentButtonViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    virtual void setDelegate(std::weak_ptr<ContentButtonViewControllerDelegate> delegate);
    const Base::Error& error() const { return m_error; }
    // Ends the busy state of a press: the spinner stops and the button takes
    // touches again; `outcome`, when given, replaces the message.
    void finishPress(std::optional<std::string> outcome);

    UIKit::UILabel& messageLabel() { return *m_messageLabel; }
    UIKit::UILabel& titleLabel() { return *m_titleLabel; }
    ContentButton& reportButton() { return *m_reportButton; }

    void viewDidLoad() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    void reloadFont();

protected:
    void didMake() override;

private:
    void styleDidChange();
    void buttonTextDidChange();
    void buttonPressed();

    Style m_style = Style::plain;
    std::optional<std::string> m_headerText;
    std::optional<std::string> m_message;
    std::optional<std::string> m_buttonText;
    std::weak_ptr<ContentButtonViewControllerDelegate> m_delegate;
    Base::Error m_error;
    std::shared_ptr<UIKit::UILabel> m_messageLabel;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<ContentButton> m_reportButton;
};

}  // namespace plexora
