#include "OML/List/ListGridLayout.h"

#include "UIKit/UICollectionView.h"

#include <algorithm>

namespace plexora {

namespace {
constexpr UIKit::CGFloat listGridSpacing = 5;
}

// The markup asks for at least one column; fewer would leave no width.
ListGridLayout::ListGridLayout(int numberOfColumns) : m_numberOfColumns(std::max(1, numberOfColumns)) {}

ListGridLayout::~ListGridLayout() = default;

void ListGridLayout::prepare() {
    if (auto* grid = collectionView()) {
        // Each setter asks for another pass: only what differs is set.
        if (minimumLineSpacing() != listGridSpacing) setMinimumLineSpacing(listGridSpacing);
        if (minimumInteritemSpacing() != listGridSpacing) setMinimumInteritemSpacing(listGridSpacing);
        if (!(sectionInset() == UIKit::UIEdgeInsets{})) setSectionInset({});
        const auto columns = UIKit::CGFloat(m_numberOfColumns);
        const UIKit::CGFloat width = grid->frame().size.width / columns - (columns - 1) * listGridSpacing;
        // A height above zero makes the items size themselves.
        const UIKit::CGSize estimated{std::max<UIKit::CGFloat>(0, width), 1};
        if (!(estimatedItemSize() == estimated)) setEstimatedItemSize(estimated);
    }
    UICollectionViewFlowLayout::prepare();
}

}  // namespace plexora
