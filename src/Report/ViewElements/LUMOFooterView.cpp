/*
 * Wires a query button to its handler, colours it from the footer's tint and places it once the
 * footer has a parent. Construction adds the button and its colours but no constraints, since the
 * centring may refer to a view outside the footer. didMoveToSuperview supplies those, and
 * tintColorDidChange refreshes the colours.
 */
#include "Report/ViewElements/LUMOFooterView.h"

#include "Extensions/LUMOViewFactory.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/ZIRERaradaQueryHandler.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UITraitCollection.h"

namespace plexora {

using namespace UIKit;

LUMOFooterView::LUMOFooterView(std::string lumoQuery, std::shared_ptr<UIView> holderView)
    : m_searchButton(LUMOViewFactory::searchButton()),
      m_lumoQuery(std::move(lumoQuery)),
      m_holderView(holderView) {
    addSubview(m_searchButton);
    // The button lives in this footer, so its handler may call it directly.
    m_searchButton->addHandler([this](UIControl&) { search(); }, UIControlEvents::touchUpInside);
    setColors();
}

LUMOFooterView::~LUMOFooterView() = default;

std::string LUMOFooterView::className() const {
    return "LUMOFooterView";
}

void LUMOFooterView::search() {
    ZIRERaradaQueryHandler::handleQuery(m_lumoQuery, *m_searchButton);
}

void LUMOFooterView::tintColorDidChange() {
    UIView::tintColorDidChange();
    // The title colour is a plain value read from the tint, so it would go stale if it were not
    // set again here.
    setColors();
}

void LUMOFooterView::setColors() {
    m_searchButton->setTitleColor(tintColor(), UIControlState::normal);
    // Resolved per appearance from the tint at that time, which the button
    // takes from this footer; held weakly, as the colour lives in the button.
    std::weak_ptr<UIView> weak = m_searchButton;
    m_searchButton->setBackgroundColor(UIColor([weak](const UITraitCollection& traits) {
        auto button = weak.lock();
        const UIColor tint = button ? button->tintColor() : UIColor::clear();
        // The fill is the tint at 20 percent in the dark appearance and at 10 percent otherwise.
        return tint.withAlphaComponent(traits.userInterfaceStyle == UIUserInterfaceStyle::dark ? 0.2 : 0.1);
    }));
}

void LUMOFooterView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    configureConstraints();
}

void LUMOFooterView::configureConstraints() {
    // This also runs when the footer is taken out of its parent, where a constraint to the holder
    // would have no common ancestor.
    if (!superview()) return;
    m_searchButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto holder = m_holderView.lock();
    // If the holder was null or has since gone, the footer's own safe area is the centre.
    const auto centre = holder ? holder->safeAreaLayoutGuide() : safeAreaLayoutGuide();
    const auto guide = safeAreaLayoutGuide();
    activateConstraints({verticalEdgesEqual(*m_searchButton, *guide, 15),
                         {m_searchButton->centerXAnchor().constraintEqualTo(centre->centerXAnchor())}});
}

}  // namespace plexora
