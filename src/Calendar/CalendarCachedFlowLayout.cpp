/*
 * Answers layout queries by looking them up in cellAttributesCache, which has to be filled from
 * outside this class before the collection view asks.
 */
#include "Calendar/CalendarCachedFlowLayout.h"

#include "UIKit/UICollectionView.h"

namespace plexora {

using namespace UIKit;

CalendarCachedFlowLayout::CalendarCachedFlowLayout() = default;

CalendarCachedFlowLayout::~CalendarCachedFlowLayout() = default;

std::optional<UICollectionViewLayoutAttributes> CalendarCachedFlowLayout::layoutAttributesForItem(
    const Foundation::IndexPath& indexPath) const {
    auto found = cellAttributesCache.find(indexPath);
    // An uncached path gives no attributes; there is no fallback to the flow computation.
    if (found == cellAttributesCache.end()) return std::nullopt;
    return found->second;
}

// Content as large as the bounds leaves nothing to scroll; a detached layout reports zero size.
CGSize CalendarCachedFlowLayout::collectionViewContentSize() const {
    const auto* shown = collectionView();
    return shown ? shown->bounds().size : CGSize{};
}

std::vector<UICollectionViewLayoutAttributes> CalendarCachedFlowLayout::cachedCells(
    const std::optional<CGRect>& within) const {
    std::vector<UICollectionViewLayoutAttributes> found;
    // The map's ordering gives the index order.
    for (const auto& [path, attributes] : cellAttributesCache) {
        if (!within || attributes.frame.intersects(*within)) found.push_back(attributes);
    }
    return found;
}

}  // namespace plexora
