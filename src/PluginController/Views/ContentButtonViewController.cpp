#include "PluginController/Views/ContentButtonViewController.h"

#include "Constants/HelperColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/FormClientError.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlatformVersion.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

#include <limits>

namespace plexora {

using UIKit::UIView;

namespace {

UIKit::UIFont customFont(UIKit::CGFloat points, UIKit::UIFontWeight weight) {
    return FontManager::shared().customFont(preferredTextSize() + points, weight);
}

std::shared_ptr<UIKit::UILabel> makeLabel(UIKit::CGFloat points, UIKit::UIFontWeight weight) {
    auto label = UIView::make<UIKit::UILabel>();
    label->setFont(customFont(points, weight));
    label->setTextColor(HelperColorConstants::contentLabelTextColor());
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setNumberOfLines(0);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

bool isLocationAccessDenied(const Base::Error& error) {
    const auto* client = Base::errorAs<FormClientError>(error);
    return client && client->errorCase() == FormClientError::Case::LocationAccessDenied;
}

}  // namespace

ContentButtonViewControllerDelegate::~ContentButtonViewControllerDelegate() = default;

// --- ContentButton ----------------------------------------------------------------

ContentButton::ContentButton() : UIKit::UIButton(UIKit::UIButtonType::system) {}

ContentButton::~ContentButton() = default;

void ContentButton::configure() {
    if (!shouldRespondToTintChange) return;
    auto tint = tintColor();
    if (isSolid) {
        setBackgroundColor(tint);
        setTitleColor(UIKit::UIColor::white());
        if (auto* image = imageView()) image->setTintColor(UIKit::UIColor::white());
    } else {
        setBackgroundColor(std::nullopt);
        setTitleColor(tint);
        if (auto* image = imageView()) image->setTintColor(tint);
    }
}

void ContentButton::tintColorDidChange() {
    UIKit::UIButton::tintColorDidChange();
    configure();
}

UIKit::UIActivityIndicatorView& ContentButton::loader() {
    if (!m_loader) {
        m_loader = versionedActivityIndicator();
        m_loader->setHidesWhenStopped(true);
        addSubview(m_loader);
        activateConstraints({
            centersEqual(*m_loader, *this),
            {m_loader->widthAnchor().constraintEqualToConstant(19)},
        });
    }
    return *m_loader;
}

// --- ContentButtonViewController -----------------------------------------------------

ContentButtonViewController::ContentButtonViewController(Base::Error error)
    : m_error(std::move(error)),
      m_messageLabel(makeLabel(9 + 5, UIKit::UIFontWeight::regular)),
      m_titleLabel(makeLabel(11 + 5, UIKit::UIFontWeight::semibold)),
      m_reportButton(UIView::make<ContentButton>()) {
    m_titleLabel->setLineBreakMode(UIKit::NSLineBreakMode::byWordWrapping);
    auto& button = *m_reportButton;
    button.layer().setCornerRadius(5);
    button.layer().setBorderColor(HelperColorConstants::contentButtonBorderColor());
    if (auto* title = button.titleLabel()) title->setFont(customFont(8 + 5, UIKit::UIFontWeight::medium));
    button.sizeToFit();
    button.setContentEdgeInsets({0, 15, 0, 15});
    button.setTitleColor(HelperColorConstants::contentLabelTextColor());
    button.setTranslatesAutoresizingMaskIntoConstraints(false);
    styleDidChange();
    buttonTextDidChange();
    m_messageLabel->setText(m_message);
    m_titleLabel->setText(title().empty() ? std::nullopt : std::optional(title()));
}

ContentButtonViewController::~ContentButtonViewController() = default;

void ContentButtonViewController::didMake() {
    ParentViewController::didMake();
    std::weak_ptr<UIKit::UIViewController> weakSelf = sharedController();
    m_reportButton->addHandler(
        Base::weakCallback<ContentButtonViewController>(
            weakSelf, [](ContentButtonViewController& self, UIKit::UIControl&) { self.buttonPressed(); }),
        UIKit::UIControlEvents::touchUpInside);
}

void ContentButtonViewController::setStyle(Style style) {
    m_style = style;
    styleDidChange();
}

void ContentButtonViewController::setHeaderText(std::optional<std::string> text) {
    m_headerText = std::move(text);
    m_titleLabel->setText(m_headerText);
}

void ContentButtonViewController::setMessage(std::optional<std::string> message) {
    m_message = std::move(message);
    m_messageLabel->setText(m_message);
}

void ContentButtonViewController::setButtonText(std::optional<std::string> text) {
    m_buttonText = std::move(text);
    buttonTextDidChange();
}

void ContentButtonViewController::setDelegate(std::weak_ptr<ContentButtonViewControllerDelegate> delegate) {
    m_delegate = std::move(delegate);
}

void ContentButtonViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    auto& root = *view();
    root.addSubview(m_messageLabel);
    root.addSubview(m_titleLabel);
    root.addSubview(m_reportButton);
    auto safe = root.safeAreaLayoutGuide();
    UIKit::NSLayoutConstraint::activate({
        m_messageLabel->centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
        m_messageLabel->centerYAnchor().constraintEqualTo(safe->centerYAnchor()),
        m_messageLabel->widthAnchor().constraintLessThanOrEqualToConstant(334),
        m_titleLabel->centerXAnchor().constraintEqualTo(safe->centerXAnchor()),
        m_titleLabel->bottomAnchor().constraintEqualTo(m_messageLabel->topAnchor(), -6),
        m_titleLabel->leadingAnchor().constraintGreaterThanOrEqualTo(safe->leadingAnchor(), 15),
        m_titleLabel->trailingAnchor().constraintLessThanOrEqualTo(safe->trailingAnchor(), -15),
        m_reportButton->centerXAnchor().constraintEqualTo(root.centerXAnchor()),
        m_reportButton->heightAnchor().constraintEqualToConstant(41),
        m_reportButton->widthAnchor().constraintLessThanOrEqualTo(root.widthAnchor()),
        m_reportButton->topAnchor().constraintEqualTo(m_messageLabel->bottomAnchor(), 29),
    });
}

void ContentButtonViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    ParentViewController::traitCollectionDidChange(previous);
    if (!isSystemVersionAtLeast(13)) return;
    if (!previous || previous->userInterfaceStyle != traitCollection().userInterfaceStyle) {
        m_reportButton->layer().setBorderColor(HelperColorConstants::contentButtonBorderColor());
    }
}

void ContentButtonViewController::reloadFont() {
    m_messageLabel->setFont(customFont(9 + 5, UIKit::UIFontWeight::regular));
    if (auto* title = m_reportButton->titleLabel()) title->setFont(customFont(8 + 5, UIKit::UIFontWeight::medium));
}

void ContentButtonViewController::styleDidChange() {
    auto& button = *m_reportButton;
    if (m_style == Style::tinted) {
        button.shouldRespondToTintChange = true;
        button.isSolid = true;
        button.configure();
        // The smallest positive width draws no visible border.
        button.layer().setBorderWidth(std::numeric_limits<UIKit::CGFloat>::min());
    } else {
        button.shouldRespondToTintChange = false;
        button.isSolid = false;
        button.layer().setBorderWidth(1.0);
        button.setTitleColor(HelperColorConstants::contentLabelTextColor());
    }
}

void ContentButtonViewController::buttonTextDidChange() {
    if (m_buttonText && !m_buttonText->empty()) {
        m_messageLabel->setFont(customFont(9 + 5, UIKit::UIFontWeight::regular));
        m_reportButton->setTitle(*m_buttonText);
        m_reportButton->setHidden(false);
    } else {
        m_reportButton->setHidden(true);
    }
}

void ContentButtonViewController::buttonPressed() {
    auto& button = *m_reportButton;
    if (!isLocationAccessDenied(m_error)) {
        button.setTitle(std::string());
        button.setUserInteractionEnabled(false);
        button.loader().startAnimating();
    }
    if (auto target = m_delegate.lock()) target->contentButtonViewController(*this, button, m_error);
}

void ContentButtonViewController::finishPress(std::optional<std::string> outcome) {
    auto& button = *m_reportButton;
    if (button.hasLoader()) button.loader().stopAnimating();
    button.setUserInteractionEnabled(true);
    buttonTextDidChange();
    if (outcome) setMessage(std::move(outcome));
}

}  // namespace plexora
