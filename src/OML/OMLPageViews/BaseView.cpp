/*
 * Gives a page element its common frame: background, rounded corners, insets and an optional tap
 * action, all read from the handler. configure() adds the view from contentView() and pins it
 * inside this one; a tap on it then travels through contentViewTapped() to the page delegate.
 */
#include "OML/OMLPageViews/BaseView.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIGestureRecognizer.h"

namespace plexora {

// Hex notation is tried first and rgb notation second; text that fits neither gives no colour,
// leaving the fallback to the caller.
std::optional<UIKit::UIColor> dynamicPageColor(const std::string& text) {
    auto color = hexString(text, 1);
    if (!color) color = rgbString(text, 1);
    if (!color) return std::nullopt;
    return dynamicColor(*color);
}

BaseView::BaseView(BaseViewHandler handler, std::weak_ptr<PageDelegate> pageDelegate, Options options)
    : PageParentView(std::move(pageDelegate)), m_handler(std::move(handler)), m_options(options) {}

BaseView::~BaseView() = default;

const std::shared_ptr<UIKit::UIView>& BaseView::baseView() {
    // Created once and then reused, so configuring, hiding and showing all act on the same view.
    if (!m_baseView) {
        m_baseView = UIView::make();
        m_baseView->setBackgroundColor(UIKit::UIColor::clear());
        m_baseView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_baseView;
}

std::shared_ptr<UIKit::UIView> BaseView::contentView() {
    return baseView();
}

const UIKit::UIColor& BaseView::dynamicBgColor() {
    // Worked out once and cached, so a later change to the handler's colour would not show here. A
    // missing or unreadable colour counts as clear.
    if (!m_dynamicBgColor)
        m_dynamicBgColor =
            dynamicPageColor(m_handler.base.bgColor.value_or("")).value_or(UIKit::UIColor::clear());
    return *m_dynamicBgColor;
}

void BaseView::contentViewTapped(UIKit::UIGestureRecognizer&) {
    // The delegate may be gone by the time of the tap, which is then ignored.
    auto delegate = pageDelegate();
    if (m_handler.action.action && delegate) delegate->performOnTap(*m_handler.action.action);
}

void BaseView::configure() {
    PageParentView::configure();
    setClipsToBounds(true);
    auto content = contentView();
    addSubview(content);
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->setBackgroundColor(
        hexString(m_handler.base.bgColor.value_or(""), 1).value_or(UIKit::UIColor::clear()));
    if (m_handler.base.cornerRadius) {
        content->layer().setCornerRadius(*m_handler.base.cornerRadius);
        // Without masking, subviews would still draw over the rounded corners.
        content->layer().setMasksToBounds(true);
    }
    const auto& insets = m_handler.base.insets;
    const UIKit::UIEdgeInsets edges{insets.top, insets.left, insets.bottom, insets.right};
    if (m_options.shouldImposeHighPriorityOnTrailingConstraints) {
        alignSuperViewWithHighPriorityOnTrailing(*content, edges);
    } else {
        alignSuperView(*content, edges);
    }
    // Configuring again must not stack a second tap on the same content.
    if (m_tap && m_tap->view()) m_tap->view()->removeGestureRecognizer(m_tap.get());
    m_tap.reset();
    if (m_handler.action.action) {
        // UIKit's labels and image views ignore touches by default, so a tap on such content needs
        // this.
        content->setUserInteractionEnabled(true);
        m_tap = std::make_shared<UIKit::UITapGestureRecognizer>();
        m_tap->addTarget(sharedAs<BaseView>(), &BaseView::contentViewTapped);
        content->addGestureRecognizer(m_tap);
    }
}

// Only the content is hidden; its constraints stay active, so the element keeps its space.
void BaseView::hideContent() {
    contentView()->setHidden(true);
}
void BaseView::showContent() {
    contentView()->setHidden(false);
}

}  // namespace plexora
