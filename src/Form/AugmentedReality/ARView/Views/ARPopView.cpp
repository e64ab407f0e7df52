#include "Form/AugmentedReality/ARView/Views/ARPopView.h"

#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARView/FormARColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

ARPopView& ARPopView::shared() {
    static const std::shared_ptr<ARPopView> card = [] {
        auto made = UIKit::UIView::make<ARPopView>();
        made->setTranslatesAutoresizingMaskIntoConstraints(false);
        return made;
    }();
    return *card;
}

ARPopView::ARPopView() : m_font(FontManager::shared().customFont(16, UIKit::UIFontWeight::regular)) {
    configure();
}

ARPopView::~ARPopView() = default;

UIKit::UILabel& ARPopView::textLabel() {
    if (!m_textLabel) {
        m_textLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_textLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textLabel->setFont(m_font);
        m_textLabel->setNumberOfLines(0);
        m_textLabel->setLineBreakMode(UIKit::NSLineBreakMode::byTruncatingTail);
    }
    return *m_textLabel;
}

void ARPopView::setText(std::string text) {
    m_text = std::move(text);
    textLabel().setText(m_text);
}

void ARPopView::configure() {
    // The shadow stays on the outer view; the rounded background clips.
    layer().setShadowColor(UIKit::UIColor::black());
    layer().setShadowRadius(8);
    layer().setShadowOpacity(0.15F);
    layer().setShadowOffset({0, 5});
    auto background = UIKit::UIView::make();
    background->setTranslatesAutoresizingMaskIntoConstraints(false);
    background->setBackgroundColor(FormARColorConstants::arHelpViewBackgroundColor());
    background->layer().setCornerRadius(8);
    background->setClipsToBounds(true);
    addSubview(background);
    auto& label = textLabel();
    background->addSubview(label.sharedView());
    activateConstraints(
        {edgesEqual(*background, *this), edgesEqual(label, *background, {insets, insets, insets, insets})});
}

void ARPopView::show(UIKit::CGPoint point, UIKit::CGFloat offset, UIKit::UIView& container,
                     const std::string& text, bool animated) {
    container.addSubview(sharedView());
    setText(text);
    const auto frame = container.frame();
    // Wrapped lines fit the widest card the margins leave.
    textLabel().setPreferredMaxLayoutWidth(std::max<UIKit::CGFloat>(frame.size.width - 2 * popViewInsets - 2 * insets, 0));
    const UIKit::CGFloat below = frame.size.height - point.y;
    auto centre = centerXAnchor().constraintEqualTo(container.leadingAnchor(), point.x);
    centre->setPriority(UIKit::LayoutPriority::defaultHigh);
    std::vector<NSLayoutConstraint::Pointer> constraints{
        centre,
        leadingAnchor().constraintGreaterThanOrEqualTo(container.leadingAnchor(), popViewInsets),
        trailingAnchor().constraintLessThanOrEqualTo(container.trailingAnchor(), -popViewInsets),
    };
    if (below > point.y) {
        constraints.push_back(topAnchor().constraintEqualTo(container.topAnchor(), point.y + offset));
        constraints.push_back(bottomAnchor().constraintLessThanOrEqualTo(container.bottomAnchor(), -popViewInsets));
    } else {
        constraints.push_back(bottomAnchor().constraintEqualTo(container.bottomAnchor(), -(below + offset)));
        constraints.push_back(topAnchor().constraintGreaterThanOrEqualTo(container.topAnchor(), popViewInsets));
    }
    NSLayoutConstraint::activate(constraints);
    if (animated) {
        animateShow();
    } else {
        setAlpha(1);
    }
}

void ARPopView::animateShow() {
    setAlpha(0);
    std::weak_ptr<UIKit::UIView> weak = sharedView();
    UIKit::UIView::animate(0.3, Base::weakCallback(weak, [](UIKit::UIView& self) { self.setAlpha(1); }));
}

}  // namespace plexora
