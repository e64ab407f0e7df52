#pragma once
// The list element's grid: a flow layout of a fixed number of columns 5
// points apart, whose items size themselves from an estimated width.

#include "UIKit/UICollectionViewFlowLayout.h"

namespace plexora {

class ListGridLayout final : public UIKit::UICollectionViewFlowLayout {
public:
    explicit ListGridLayout(int numberOfColumns);
    ~ListGridLayout() override;

    int numberOfColumns() const { return m_numberOfColumns; }
    void prepare() override;

private:
    int m_numberOfColumns;
};

}  // namespace plexora
