#include "OML/OMLPageViews/ButtonView.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "OML/OMLPageNotifications.h"
#include "OML/OMLPageViews/TextView.h"

#include "Foundation/NotificationCenter.h"
#include "OMLKit/NSXMLParser.h"
#include "UIKit/CALayer.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"

namespace plexora {

// A button's title is styled as a text of the same properties.
std::optional<UIKit::NSMutableAttributedString> attributedString(const OMLKit::ButtonProperties& button) {
    return attributedString(static_cast<const OMLKit::TextProperties&>(button));
}

ButtonView::ButtonView(OMLKit::ButtonProperties buttonProperties, std::weak_ptr<PageDelegate> pageDelegate)
    : BaseView(BaseViewHandler{buttonProperties, buttonProperties}, std::move(pageDelegate), Options{}),
      m_buttonProperties(std::move(buttonProperties)) {}

ButtonView::~ButtonView() = default;

const std::shared_ptr<UIKit::UIView>& ButtonView::button() {
    if (!m_button) {
        m_button = UIView::make();
        m_button->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_button->layer().setMasksToBounds(true);
    }
    return m_button;
}

const std::shared_ptr<UIKit::UILabel>& ButtonView::titleLabel() {
    if (!m_titleLabel) {
        m_titleLabel = UIView::make<UIKit::UILabel>();
        m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_titleLabel;
}

void ButtonView::refreshTitle() {
    titleLabel()->setNumberOfLines(m_buttonProperties.maxLines);
    auto title = attributedString(m_buttonProperties);
    titleLabel()->setAttributedText(title ? std::optional<UIKit::NSAttributedString>(*title) : std::nullopt);
}

void ButtonView::configure() {
    BaseView::configure();
    button()->addSubview(titleLabel());
    alignSuperView(*titleLabel(), {10, 10, 10, 10});
    refreshTitle();
}

void ButtonView::configureObserver() {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    const Foundation::Notification::Name name(relationshipNotificationName(identifier()));
    center.removeObserver(Foundation::ObjectIdentity(this), name);
    center.addObserver(sharedAs<ButtonView>(), name, nullptr, &ButtonView::observe);
}

void ButtonView::observe(const Foundation::Notification& notification) {
    if (auto text = notification.object.as<std::string>()) {
        m_buttonProperties.value = *text;
        refreshTitle();
        button()->setHidden(false);
        activityIndicator().stopAnimating();
        return;
    }
    auto action = notification.object.as<PageNotificationActionType>();
    if (!action) return;
    switch (action->kind) {
        case PageNotificationActionType::Kind::showLoader:
            button()->setHidden(true);
            activityIndicator().startAnimating();
            break;
        case PageNotificationActionType::Kind::hideLoader:
            button()->setHidden(false);
            activityIndicator().stopAnimating();
            break;
        case PageNotificationActionType::Kind::update:
            button()->setHidden(false);
            activityIndicator().stopAnimating();
            if (action->node) update(*action->node);
            break;
    }
}

void ButtonView::update(const OMLKit::XMLNode& node) {
    auto parsed = OMLKit::NSXMLParser::parseNode(node);
    if (!parsed) return;
    if (auto* button = std::get_if<OMLKit::ButtonProperties>(&*parsed)) {
        m_buttonProperties = std::move(*button);
        setBaseViewHandler(BaseViewHandler{m_buttonProperties, m_buttonProperties});
        refreshTitle();
    }
}

void ButtonView::layoutSubviews() {
    BaseView::layoutSubviews();
    button()->layer().setCornerRadius(m_buttonProperties.rounded ? button()->frame().size.height / 2 : 3);
}

}  // namespace plexora
