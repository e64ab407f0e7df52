#pragma once
// A flow layout that answers from attributes worked out beforehand: the month
// grid, the day timeline, and the rows of a day's block and the chips of a
// week's day each fill the cache, and the content is as large as the
// collection view that shows it.

#include "UIKit/UICollectionViewFlowLayout.h"

#include <map>
#include <optional>
#include <vector>

namespace plexora {

class CalendarCachedFlowLayout : public UIKit::UICollectionViewFlowLayout {
public:
    ~CalendarCachedFlowLayout() override;

    std::map<Foundation::IndexPath, UIKit::UICollectionViewLayoutAttributes> cellAttributesCache;

    std::optional<UIKit::UICollectionViewLayoutAttributes> layoutAttributesForItem(
        const Foundation::IndexPath& indexPath) const override;
    UIKit::CGSize collectionViewContentSize() const override;

protected:
    CalendarCachedFlowLayout();

    // The cached cells in index order: all of them, or those meeting the rectangle.
    std::vector<UIKit::UICollectionViewLayoutAttributes> cachedCells(
        const std::optional<UIKit::CGRect>& within = std::nullopt) const;
};

}  // namespace plexora
