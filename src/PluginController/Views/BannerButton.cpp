#include "PluginController/Views/BannerButton.h"

#include "PluginController/Views/SyncView.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

BannerButtonDelegate::~BannerButtonDelegate() = default;

BannerProtocol::~BannerProtocol() = default;

BannerButton::BannerButton() : BannerButton(UIKit::CGRect{}) {}

BannerButton::BannerButton(UIKit::CGRect frame) : UIButton(frame) { configure(); }

BannerButton::~BannerButton() = default;

std::string BannerButton::className() const { return "BannerButton"; }

const std::shared_ptr<UIKit::NSLayoutConstraint>& BannerButton::hideConstraint() {
    if (!m_hideConstraint) m_hideConstraint = heightAnchor().constraintEqualToConstant(0);
    return m_hideConstraint;
}

void BannerButton::configure() {
    setHidden(true);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    setTitleColor(UIKit::UIColor::white(), UIKit::UIControlState::normal);
    titleLabel()->setFont(UIKit::UIFont::systemFont(14, UIKit::UIFontWeight::medium));
    setTitle(std::string(), UIKit::UIControlState::normal);
    layer().setShadowColor(UIKit::UIColor::black().withAlphaComponent(0.25));
    layer().setShadowOffset({0, 1});
    layer().setShadowRadius(4);
    layer().setShadowOpacity(1.0);
    hideConstraint()->setActive(true);
}

void BannerButton::show(std::optional<std::string> text, std::optional<UIKit::UIColor> textColor,
                        std::optional<UIKit::UIColor> color, Action action, bool animated,
                        std::optional<BannerPositionType> positionType) {
    m_positionType = positionType;
    setTitle(std::move(text), UIKit::UIControlState::normal);
    setTitleColor(textColor.value_or(UIKit::UIColor::white()), UIKit::UIControlState::normal);
    setBackgroundColor(color ? *color : tintColor());
    if (m_actionToken >= 0) removeHandler(m_actionToken);
    m_actionToken = -1;
    if (action) {
        m_actionToken = addHandler([action = std::move(action)](UIKit::UIControl&) { action(); },
                                   UIKit::UIControlEvents::touchUpInside);
    }
    hideConstraint()->setActive(false);
    setHidden(false);
    if (auto* parent = superview()) {
        if (animated) {
            std::weak_ptr<UIKit::UIView> weak = parent->sharedView();
            UIView::animate(0.2,
                            Base::weakCallback(weak, [](UIKit::UIView& view) { view.layoutIfNeeded(); }));
        } else {
            parent->layoutIfNeeded();
        }
    }
}

void BannerButton::hide(bool animated) { collapseStrip(*this, hideConstraint(), animated); }

void BannerButton::layoutSubviews() {
    UIButton::layoutSubviews();
    if (!superview() || isHidden()) return;
    if (auto listener = delegate()) listener->bannerHeightUpdated(frame().size.height);
}

}  // namespace plexora
