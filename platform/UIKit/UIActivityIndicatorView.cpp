/*
 * Keeps a spinner's visibility in step with whether it runs. Starting shows the view, and stopping
 * hides it if it hides when stopped. The style gives the size and, unless a colour was set, the
 * colour too.
 */
#include "UIKit/UIActivityIndicatorView.h"

namespace UIKit {

namespace {
bool isLarge(UIActivityIndicatorViewStyle s) {
    return s == UIActivityIndicatorViewStyle::large || s == UIActivityIndicatorViewStyle::whiteLarge;
}
}  // namespace

UIActivityIndicatorView::UIActivityIndicatorView(UIActivityIndicatorViewStyle style)
    : UIView(CGRect{}), m_style(style) {
    // Needs m_style set first, as intrinsicContentSize reads it: 37 by 37 for the large styles,
    // else 20 by 20.
    setFrame(CGRect({0, 0}, intrinsicContentSize()));
    setHidden(true);
    setUserInteractionEnabled(false);
}

UIActivityIndicatorView::~UIActivityIndicatorView() = default;

void UIActivityIndicatorView::setStyle(UIActivityIndicatorViewStyle style) {
    m_style = style;
    // Going from medium to large moves the intrinsic size from 20 to 37, but the frame is left as
    // it was.
    invalidateIntrinsicContentSize();
}

UIColor UIActivityIndicatorView::color() const {
    if (m_color) return *m_color;
    switch (m_style) {
        case UIActivityIndicatorViewStyle::white:
        case UIActivityIndicatorViewStyle::whiteLarge:
            return UIColor::white();
        case UIActivityIndicatorViewStyle::gray:
            return UIColor::gray();
        default:
            return UIColor::secondaryLabel();
    }
}

void UIActivityIndicatorView::setColor(std::optional<UIColor> color) {
    m_color = color ? std::make_unique<UIColor>(std::move(*color)) : nullptr;
}

void UIActivityIndicatorView::setHidesWhenStopped(bool on) {
    m_hidesWhenStopped = on;
    // A running spinner just stores the flag for stopAnimating to read; a stopped one follows at
    // once, so passing false shows it.
    if (!m_animating) setHidden(on);
}

void UIActivityIndicatorView::startAnimating() {
    m_animating = true;
    setHidden(false);
}

void UIActivityIndicatorView::stopAnimating() {
    m_animating = false;
    if (m_hidesWhenStopped) setHidden(true);
}

CGSize UIActivityIndicatorView::intrinsicContentSize() const {
    return isLarge(m_style) ? CGSize{37, 37} : CGSize{20, 20};
}

std::vector<std::string> UIActivityIndicatorView::debugAttributes() const {
    std::vector<std::string> attrs = UIView::debugAttributes();
    attrs.push_back(m_animating ? "animating" : "stopped");
    return attrs;
}

}  // namespace UIKit
