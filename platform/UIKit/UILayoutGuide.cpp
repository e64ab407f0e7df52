#include "UIKit/UILayoutGuide.h"

#include "UIKit/UIView.h"

#include <algorithm>

namespace UIKit {

UILayoutGuide::UILayoutGuide() : UILayoutGuide(Kind::user) {}

UILayoutGuide::UILayoutGuide(Kind kind) : m_kind(kind), m_node(new detail::LayoutItemNode) {
    m_node->guide = this;
}

UILayoutGuide::~UILayoutGuide() {
    m_node->ownerGone();
}

UIEdgeInsets UILayoutGuide::systemInsets() const {
    if (!m_owningView) return {};
    switch (m_kind) {
        case Kind::safeArea: return m_owningView->safeAreaInsets();
        case Kind::layoutMargins: return m_owningView->effectiveLayoutMargins();
        case Kind::readableContent: {
            UIEdgeInsets insets = m_owningView->effectiveLayoutMargins();
            const CGFloat width = m_owningView->bounds().size.width - insets.horizontal();
            if (width > readableWidth) {
                const CGFloat extra = (width - readableWidth) / 2;
                insets.left += extra;
                insets.right += extra;
            }
            return insets;
        }
        case Kind::user: break;
    }
    return {};
}

CGRect UILayoutGuide::layoutFrame() const {
    if (m_kind == Kind::user || !m_owningView) return m_frame;
    // In the owner's bounds: a scrolled view's guide frames what it shows.
    return systemInsets().inset(m_owningView->bounds());
}

NSLayoutXAxisAnchor UILayoutGuide::leadingAnchor() const { return LayoutItem(*this).leadingAnchor(); }
NSLayoutXAxisAnchor UILayoutGuide::trailingAnchor() const { return LayoutItem(*this).trailingAnchor(); }
NSLayoutXAxisAnchor UILayoutGuide::leftAnchor() const { return LayoutItem(*this).leftAnchor(); }
NSLayoutXAxisAnchor UILayoutGuide::rightAnchor() const { return LayoutItem(*this).rightAnchor(); }
NSLayoutXAxisAnchor UILayoutGuide::centerXAnchor() const { return LayoutItem(*this).centerXAnchor(); }
NSLayoutYAxisAnchor UILayoutGuide::topAnchor() const { return LayoutItem(*this).topAnchor(); }
NSLayoutYAxisAnchor UILayoutGuide::bottomAnchor() const { return LayoutItem(*this).bottomAnchor(); }
NSLayoutYAxisAnchor UILayoutGuide::centerYAnchor() const { return LayoutItem(*this).centerYAnchor(); }
NSLayoutDimension UILayoutGuide::widthAnchor() const { return LayoutItem(*this).widthAnchor(); }
NSLayoutDimension UILayoutGuide::heightAnchor() const { return LayoutItem(*this).heightAnchor(); }

}  // namespace UIKit
