/*
 * Gives reusable views constraint layout and self-sizing, and gives cells a content view that
 * fills them. Self-sizing runs from preferredLayoutAttributesFitting() through the virtual
 * systemLayoutSizeFitting(), which a cell passes on to its content view.
 */
#include "UIKit/UICollectionViewCell.h"

#include "UIKit/NSLayoutConstraint.h"

namespace UIKit {

UICollectionReusableView::UICollectionReusableView(std::string reuseIdentifier)
    : UIView(CGRect(0, 0, 50, 50)), m_reuseIdentifier(std::move(reuseIdentifier)) {
    installConstraintLayoutEngine();
}
UICollectionReusableView::~UICollectionReusableView() = default;
void UICollectionReusableView::prepareForReuse() {}
UICollectionViewLayoutAttributes UICollectionReusableView::preferredLayoutAttributesFitting(
    const UICollectionViewLayoutAttributes& attributes) {
    // Starts from a copy so that path, kind and origin survive; only the size is replaced.
    auto fitted = attributes;
    fitted.frame.size = systemLayoutSizeFitting(attributes.frame.size, LayoutPriority::fittingSizeLevel,
                                                LayoutPriority::fittingSizeLevel);
    return fitted;
}
std::string UICollectionReusableView::className() const { return "UICollectionReusableView"; }

UICollectionViewCell::UICollectionViewCell(std::string reuseIdentifier)
    : UICollectionReusableView(std::move(reuseIdentifier)) {
    m_contentView = UIView::make(bounds());
    m_contentView->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                       UIViewAutoresizing::flexibleHeight);
    addSubview(m_contentView);
}
UICollectionViewCell::~UICollectionViewCell() = default;

void UICollectionViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    // The old view must leave the hierarchy before its pointer is overwritten. Index 0 puts the
    // new one behind the content view, and null just removes the background.
    if (m_backgroundView) m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView) insertSubview(m_backgroundView, 0);
    setNeedsLayout();
}

void UICollectionViewCell::layoutSubviews() {
    UIView::layoutSubviews();
    // Uses the size with a zero origin, so a shifted bounds origin does not displace the content.
    const CGRect b({0, 0}, bounds().size);
    m_contentView->setFrame(b);
    if (m_backgroundView) m_backgroundView->setFrame(b);
}

CGSize UICollectionViewCell::systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority horizontal,
                                                      UILayoutPriority vertical) {
    // Constraints on the cell itself, outside the content view, therefore do not affect its
    // self-sized result.
    return m_contentView->systemLayoutSizeFitting(targetSize, horizontal, vertical);
}

std::string UICollectionViewCell::className() const { return "UICollectionViewCell"; }

}  // namespace UIKit
