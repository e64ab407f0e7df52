#pragma once
// The fixed grid of a month page: an optional header (group title and
// week-days row) across the top, then six rows of seven day cells sharing
// what is left; the grid never scrolls and mirrors in right-to-left
// languages.

#include "Calendar/CalendarCachedFlowLayout.h"
#include "Calendar/MonthView/MonthDataSource.h"

#include <map>

namespace plexora {

class MonthFlowLayout final : public CalendarCachedFlowLayout {
public:
    MonthFlowLayout();
    ~MonthFlowLayout() override;

    MonthDataSource dataSource;

    void prepare() override;
    std::vector<UIKit::UICollectionViewLayoutAttributes> layoutAttributesForElements(
        const UIKit::CGRect& rect) const override;
    std::optional<UIKit::UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(
        const std::string& kind, const Foundation::IndexPath& indexPath) const override;
    bool flipsHorizontallyInOppositeLayoutDirection() const override;

    // The header's height for the data source's view model.
    UIKit::CGFloat headerHeight() const;

private:
    std::map<Foundation::IndexPath, UIKit::UICollectionViewLayoutAttributes> m_headerAttributesCache;
};

}  // namespace plexora
