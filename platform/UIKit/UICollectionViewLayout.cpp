/*
 * Tracks whether a layout is up to date, running the subclass's prepare at most once per
 * invalidation, and gives neutral answers (no content, no attributes, no recompute on a bounds
 * change) for subclasses to override.
 */
#include "UIKit/UICollectionViewLayout.h"

#include "UIKit/UICollectionView.h"

namespace UIKit {

UICollectionViewLayout::UICollectionViewLayout() = default;
UICollectionViewLayout::~UICollectionViewLayout() = default;

void UICollectionViewLayout::invalidateLayout() {
    m_valid = false;
    if (m_collectionView) m_collectionView->setNeedsLayout();
}

void UICollectionViewLayout::prepareIfNeeded() {
    if (m_valid) return;
    // Set before prepare runs, so that an invalidateLayout made inside prepare clears it again and
    // the next call prepares once more; set afterwards, that request would be lost.
    m_valid = true;
    prepare();
}

void UICollectionViewLayout::prepare() {}
CGSize UICollectionViewLayout::collectionViewContentSize() const { return {}; }
std::vector<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForElements(const CGRect&) const {
    return {};
}
std::optional<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForItem(
    const Foundation::IndexPath&) const {
    return std::nullopt;
}
std::optional<UICollectionViewLayoutAttributes> UICollectionViewLayout::layoutAttributesForSupplementaryView(
    const std::string&, const Foundation::IndexPath&) const {
    return std::nullopt;
}
bool UICollectionViewLayout::shouldInvalidateLayout(const CGRect&) const { return false; }
bool UICollectionViewLayout::flipsHorizontallyInOppositeLayoutDirection() const { return false; }

}  // namespace UIKit
