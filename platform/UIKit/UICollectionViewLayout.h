#pragma once
// What a collection view asks its layout: where each item and supplementary
// view goes, how big the content is, and when to recompute.

#include "Foundation/IndexPath.h"
#include "UIKit/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UICollectionView;

enum class UICollectionElementCategory { cell = 0, supplementaryView = 1, decorationView = 2 };

// Supplementary kinds of the flow layout, as the platform names them.
inline constexpr const char* UICollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* UICollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

struct UICollectionViewLayoutAttributes {
    Foundation::IndexPath indexPath;
    UICollectionElementCategory category = UICollectionElementCategory::cell;
    std::string elementKind;  // supplementary views only
    CGRect frame;
    long zIndex = 0;
    double alpha = 1;
    bool isHidden = false;

    CGSize size() const { return frame.size; }
    CGPoint center() const { return {frame.midX(), frame.midY()}; }
    bool operator==(const UICollectionViewLayoutAttributes&) const = default;
};

class UICollectionViewLayout {
public:
    UICollectionViewLayout();
    virtual ~UICollectionViewLayout();
    UICollectionViewLayout(const UICollectionViewLayout&) = delete;
    UICollectionViewLayout& operator=(const UICollectionViewLayout&) = delete;

    UICollectionView* collectionView() const { return m_collectionView; }
    // Recomputes before the next query.
    void invalidateLayout();
    bool isValid() const { return m_valid; }

    virtual void prepare();
    virtual CGSize collectionViewContentSize() const;
    virtual std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElements(const CGRect& rect) const;
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItem(
        const Foundation::IndexPath& indexPath) const;
    virtual std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(
        const std::string& kind, const Foundation::IndexPath& indexPath) const;
    // A bounds change (scrolling or resizing) that needs a new layout.
    virtual bool shouldInvalidateLayout(const CGRect& newBounds) const;
    virtual bool flipsHorizontallyInOppositeLayoutDirection() const;

    // Prepares if invalid; the collection view calls it before reading.
    void prepareIfNeeded();

private:
    friend class UICollectionView;
    UICollectionView* m_collectionView = nullptr;
    bool m_valid = false;
};

}  // namespace UIKit
