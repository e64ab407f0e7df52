#include "Calendar/MonthView/MonthFlowLayout.h"

#include "UIKit/UICollectionView.h"

namespace plexora {

using namespace UIKit;

MonthFlowLayout::MonthFlowLayout() : dataSource(MonthViewModel::placeholder()) {}

MonthFlowLayout::~MonthFlowLayout() = default;

CGFloat MonthFlowLayout::headerHeight() const {
    const auto& model = dataSource.flowLayoutHelper.viewModel;
    CGFloat height = 0;
    if (model.groupModel) height += CalendarConstants::groupHeaderHeight;
    if (model.containsWeekHeader) height += MonthViewConstants::weekDaysRowHeight();
    return height;
}

void MonthFlowLayout::prepare() {
    UICollectionViewFlowLayout::prepare();
    cellAttributesCache.clear();
    const auto* grid = collectionView();
    if (!grid) return;
    const CGFloat width = grid->bounds().width();
    const CGFloat height = grid->bounds().height() - grid->contentInset().top - grid->contentInset().bottom;
    const CGFloat header = headerHeight();
    m_headerAttributesCache.clear();
    const auto& model = dataSource.flowLayoutHelper.viewModel;
    if (model.groupModel || model.containsWeekHeader) {
        UICollectionViewLayoutAttributes attributes;
        attributes.indexPath = Foundation::IndexPath(0, 0);
        attributes.category = UICollectionElementCategory::supplementaryView;
        attributes.elementKind = UICollectionElementKindSectionHeader;
        attributes.frame = {0, 0, width, header};
        m_headerAttributesCache[attributes.indexPath] = attributes;
    }
    const CGFloat rowHeight = (height - header) / 6;
    const CGFloat columnWidth = width / 7;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            UICollectionViewLayoutAttributes attributes;
            attributes.indexPath = Foundation::IndexPath(row * 7 + column, 0);
            attributes.frame = {column * columnWidth, header + row * rowHeight, columnWidth, rowHeight};
            cellAttributesCache[attributes.indexPath] = attributes;
        }
    }
}

std::vector<UICollectionViewLayoutAttributes> MonthFlowLayout::layoutAttributesForElements(
    const CGRect& rect) const {
    std::vector<UICollectionViewLayoutAttributes> found;
    for (const auto& [path, attributes] : m_headerAttributesCache) {
        if (attributes.frame.intersects(rect)) found.push_back(attributes);
    }
    const auto cells = cachedCells(rect);
    found.insert(found.end(), cells.begin(), cells.end());
    return found;
}

std::optional<UICollectionViewLayoutAttributes> MonthFlowLayout::layoutAttributesForSupplementaryView(
    const std::string&, const Foundation::IndexPath& indexPath) const {
    auto found = m_headerAttributesCache.find(indexPath);
    if (found == m_headerAttributesCache.end()) return std::nullopt;
    return found->second;
}

// The grid mirrors with the direction its screen is laid out in, as the
// weekday row above it does: an application read right to left on a
// left-to-right device mirrors both.
bool MonthFlowLayout::flipsHorizontallyInOppositeLayoutDirection() const {
    return true;
}

}  // namespace plexora
