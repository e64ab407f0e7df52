#pragma once
// Items in lines that wrap: rows when scrolling vertically, columns when
// scrolling horizontally, with section insets (measured from the content
// inset, the safe area or the layout margins), spacing and header and
// footer sizes, from the layout's properties or the delegate's answers.
// Headers and footers span the whole width whatever the reference.

#include "UIKit/UICollectionViewLayout.h"

#include <vector>

namespace UIKit {

enum class UICollectionViewScrollDirection { vertical = 0, horizontal = 1 };
// The edges section insets are measured from, across the scrolling axis.
enum class UICollectionViewFlowLayoutSectionInsetReference {
    fromContentInset = 0,
    fromSafeArea = 1,
    fromLayoutMargins = 2
};

class UICollectionViewFlowLayout : public UICollectionViewLayout {
public:
    // estimatedItemSize value that turns on self-sizing cells.
    static constexpr CGSize automaticSize{-1, -1};

    UICollectionViewFlowLayout();
    ~UICollectionViewFlowLayout() override;

    UICollectionViewScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(UICollectionViewScrollDirection direction);
    CGSize itemSize() const { return m_itemSize; }
    void setItemSize(CGSize size);
    CGSize estimatedItemSize() const { return m_estimatedItemSize; }
    void setEstimatedItemSize(CGSize size);
    CGFloat minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(CGFloat spacing);
    CGFloat minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(CGFloat spacing);
    UIEdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(UIEdgeInsets insets);
    UICollectionViewFlowLayoutSectionInsetReference sectionInsetReference() const { return m_insetReference; }
    void setSectionInsetReference(UICollectionViewFlowLayoutSectionInsetReference reference);
    CGSize headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(CGSize size);
    CGSize footerReferenceSize() const { return m_footerSize; }
    void setFooterReferenceSize(CGSize size);
    bool sectionHeadersPinToVisibleBounds() const { return m_pinHeaders; }
    void setSectionHeadersPinToVisibleBounds(bool on) { m_pinHeaders = on; }

    void prepare() override;
    CGSize collectionViewContentSize() const override;
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElements(const CGRect& rect) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItem(
        const Foundation::IndexPath& indexPath) const override;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(
        const std::string& kind, const Foundation::IndexPath& indexPath) const override;
    // Only a change of size recomputes; scrolling alone does not.
    bool shouldInvalidateLayout(const CGRect& newBounds) const override;
    bool flipsHorizontallyInOppositeLayoutDirection() const override;

private:
    std::vector<UICollectionViewLayoutAttributes> m_items, m_supplementary;
    std::vector<std::vector<size_t>> m_sectionItems;  // index into m_items per section and item
    CGSize m_contentSize;
    UICollectionViewScrollDirection m_direction = UICollectionViewScrollDirection::vertical;
    CGSize m_itemSize{50, 50};
    CGSize m_estimatedItemSize{0, 0};
    CGFloat m_lineSpacing = 10;
    CGFloat m_interitemSpacing = 10;
    UIEdgeInsets m_sectionInset;
    UICollectionViewFlowLayoutSectionInsetReference m_insetReference =
        UICollectionViewFlowLayoutSectionInsetReference::fromContentInset;
    CGSize m_headerSize, m_footerSize;
    bool m_pinHeaders = false;
};

}  // namespace UIKit
