/*
 * Breaks each section's items into lines across the scrolling axis and stacks header, lines and
 * footer along it. The setters store a value and invalidate; prepare() then rebuilds the frames
 * from the collection view's counts, the delegate or these properties. The query methods read what
 * the last prepare() left behind and compute no frames, so it must have run before they are asked.
 */
#include "UIKit/UICollectionViewFlowLayout.h"

#include "UIKit/UICollectionView.h"

#include <algorithm>
#include <utility>

namespace UIKit {

UICollectionViewFlowLayout::UICollectionViewFlowLayout() = default;
UICollectionViewFlowLayout::~UICollectionViewFlowLayout() = default;

// Like the setters below, stores the value before invalidating, so whatever reacts to the
// invalidation already sees the new one.
void UICollectionViewFlowLayout::setScrollDirection(UICollectionViewScrollDirection direction) {
    m_direction = direction;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setItemSize(CGSize size) {
    m_itemSize = size;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setEstimatedItemSize(CGSize size) {
    m_estimatedItemSize = size;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setMinimumLineSpacing(CGFloat spacing) {
    m_lineSpacing = spacing;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setMinimumInteritemSpacing(CGFloat spacing) {
    m_interitemSpacing = spacing;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setSectionInset(UIEdgeInsets insets) {
    m_sectionInset = insets;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setSectionInsetReference(
    UICollectionViewFlowLayoutSectionInsetReference reference) {
    m_insetReference = reference;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setHeaderReferenceSize(CGSize size) {
    m_headerSize = size;
    invalidateLayout();
}
void UICollectionViewFlowLayout::setFooterReferenceSize(CGSize size) {
    m_footerSize = size;
    invalidateLayout();
}

namespace {

// How far the reference edges lie inside the content area's: nothing for
// the content inset itself; the safe area or the layout margins only where
// they reach past the content inset.
UIEdgeInsets sectionInsetReferenceExtra(const UICollectionView& cv,
                                        UICollectionViewFlowLayoutSectionInsetReference reference) {
    using Reference = UICollectionViewFlowLayoutSectionInsetReference;
    if (reference == Reference::fromContentInset) return {};
    const UIEdgeInsets edges =
        reference == Reference::fromSafeArea ? cv.safeAreaInsets() : cv.effectiveLayoutMargins();
    const UIEdgeInsets content = cv.adjustedContentInset();
    // An edge of 16 over a content inset of 10 adds 6; an edge of 8 adds 0 rather than -2, so the
    // reference never pulls items outward.
    auto past = [](CGFloat edge, CGFloat inset) { return std::max<CGFloat>(0, edge - inset); };
    return {past(edges.top, content.top), past(edges.left, content.left), past(edges.bottom, content.bottom),
            past(edges.right, content.right)};
}

}  // namespace

void UICollectionViewFlowLayout::prepare() {
    // Cleared before the test for a collection view, so a detached layout reports no elements and
    // a zero size instead of stale frames.
    m_items.clear();
    m_supplementary.clear();
    m_sectionItems.clear();
    m_contentSize = {};
    UICollectionView* cv = collectionView();
    if (!cv) return;
    // Null both without a delegate and with one that lacks the flow methods; either way the
    // layout's own properties are used.
    auto flow = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(cv->delegate());
    const bool vertical = m_direction == UICollectionViewScrollDirection::vertical;
    const CGSize bounds = cv->bounds().size;
    const CGFloat cross = vertical ? bounds.width : bounds.height;
    const bool mirrored =
        flipsHorizontallyInOppositeLayoutDirection() &&
        cv->effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    // Only the edges across the scrolling axis move: along it the content
    // inset already keeps the first and last lines clear. Lines are laid out
    // left to right and the collection view mirrors them, so a mirrored
    // layout takes the right edge's reference on its left.
    UIEdgeInsets reference = sectionInsetReferenceExtra(*cv, m_insetReference);
    if (mirrored) std::swap(reference.left, reference.right);
    const CGFloat referenceStart = vertical ? reference.left : reference.top;
    const CGFloat referenceEnd = vertical ? reference.right : reference.bottom;
    // Frames are built in (main, cross) terms and turned into rectangles at the end.
    auto rect = [vertical](CGFloat main, CGFloat crossPos, CGFloat mainLength, CGFloat crossLength) {
        // For example main 100, cross 10, lengths 44 and 80 become x 10, y 100, 80 wide and 44
        // high when vertical, and x 100, y 10, 44 wide and 80 high when horizontal.
        return vertical ? CGRect(crossPos, main, crossLength, mainLength) : CGRect(main, crossPos, mainLength, crossLength);
    };
    CGFloat main = 0;
    const long sections = cv->numberOfSections();
    // Sized up front so that an empty section still has its own, empty, list and later sections
    // keep their index.
    m_sectionItems.resize(size_t(sections));
    for (long s = 0; s < sections; ++s) {
        const UIEdgeInsets inset = flow ? flow->insetForSection(*cv, *this, s) : m_sectionInset;
        const CGFloat lineSpacing = flow ? flow->minimumLineSpacingForSection(*cv, *this, s) : m_lineSpacing;
        const CGFloat interSpacing = flow ? flow->minimumInteritemSpacingForSection(*cv, *this, s) : m_interitemSpacing;
        const CGSize header = flow ? flow->referenceSizeForHeader(*cv, *this, s) : m_headerSize;
        const CGSize footer = flow ? flow->referenceSizeForFooter(*cv, *this, s) : m_footerSize;

        const CGFloat headerLength = vertical ? header.height : header.width;
        // The frame starts at cross position 0 and takes the full cross length, so neither section
        // insets nor the inset reference narrow a header.
        if (headerLength > 0) {
            m_supplementary.push_back({IndexPath(0, s), UICollectionElementCategory::supplementaryView,
                                       UICollectionElementKindSectionHeader, rect(main, 0, headerLength, cross), 10});
        }
        main += headerLength + (vertical ? inset.top : inset.left);
        const CGFloat crossStart = referenceStart + (vertical ? inset.left : inset.top);
        const CGFloat crossEnd = cross - referenceEnd - (vertical ? inset.right : inset.bottom);

        // Items wait here until the line is complete, because centring needs the thickness of the
        // thickest one first.
        std::vector<std::pair<long, CGSize>> line;
        CGFloat lineCross = crossStart;
        bool firstLine = true;
        auto finishLine = [&] {
            // Makes the closing call below harmless for a section without items: no spacing is
            // added and nothing is placed.
            if (line.empty()) return;
            // Spacing goes between lines only: two lines of 50 with a spacing of 10 take 110, not
            // 120.
            if (!firstLine) main += lineSpacing;
            firstLine = false;
            CGFloat thickness = 0;
            for (auto& [item, size] : line) thickness = std::max(thickness, vertical ? size.height : size.width);
            CGFloat c = crossStart;
            for (auto& [item, size] : line) {
                const CGFloat itemMain = vertical ? size.height : size.width;
                const CGFloat itemCross = vertical ? size.width : size.height;
                // Items of one line are centred across its thickness.
                m_sectionItems[size_t(s)].push_back(m_items.size());
                // The index saved just before is the place this entry is about to take, so the two
                // pushes must stay in this order. In a line of thickness 60, an item of 40 is
                // moved in by 10.
                m_items.push_back({IndexPath(item, s), UICollectionElementCategory::cell, {},
                                   rect(main + (thickness - itemMain) / 2, c, itemMain, itemCross)});
                c += itemCross + interSpacing;
            }
            main += thickness;
            line.clear();
            lineCross = crossStart;
        };
        const long items = cv->numberOfItems(s);
        for (long i = 0; i < items; ++i) {
            CGSize size = m_itemSize;
            // The delegate's size wins over the estimate. Without such a delegate both estimated
            // dimensions must be above zero before cells are measured; otherwise the fixed item
            // size stands.
            if (flow) {
                size = flow->sizeForItem(*cv, *this, IndexPath(i, s));
            } else if (m_estimatedItemSize.width > 0 && m_estimatedItemSize.height > 0) {
                size = cv->preferredSizeForItem(IndexPath(i, s), m_estimatedItemSize);
            }
            const CGFloat itemCross = vertical ? size.width : size.height;
            // With edges 0 and 320, spacing 10 and items of 100, the third item ends at 220 + 100
            // = 320 and fits, while the fourth would end at 430 and wraps. The small tolerance
            // absorbs rounding when widths should fill the line exactly. An item too wide for a
            // line still gets one to itself, because an empty line is never finished here.
            if (!line.empty() && lineCross + itemCross > crossEnd + 1e-9) finishLine();
            line.emplace_back(i, size);
            lineCross += itemCross + interSpacing;
        }
        // The last line has not been closed by a wrap, so it must be placed before the bottom
        // inset and footer are added.
        finishLine();
        main += vertical ? inset.bottom : inset.right;
        const CGFloat footerLength = vertical ? footer.height : footer.width;
        if (footerLength > 0) {
            m_supplementary.push_back({IndexPath(0, s), UICollectionElementCategory::supplementaryView,
                                       UICollectionElementKindSectionFooter, rect(main, 0, footerLength, cross), 10});
        }
        main += footerLength;
    }
    // The cross length is the bounds' own even if an oversized item sticks out, so such an item
    // does not widen the content.
    m_contentSize = vertical ? CGSize{cross, main} : CGSize{main, cross};
}

CGSize UICollectionViewFlowLayout::collectionViewContentSize() const { return m_contentSize; }

std::vector<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForElements(
    const CGRect& rect) const {
    std::vector<UICollectionViewLayoutAttributes> found;
    for (const auto* list : {&m_items, &m_supplementary}) {
        for (const auto& a : *list) {
            // Elements with a zero or negative width or height are left out here, though
            // layoutAttributesForItem() still returns them.
            if (a.frame.size.width > 0 && a.frame.size.height > 0 && a.frame.intersects(rect)) found.push_back(a);
        }
    }
    return found;
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForItem(
    const Foundation::IndexPath& indexPath) const {
    // The sign is tested before the cast, since a negative section would turn into a huge unsigned
    // index.
    if (indexPath.section < 0 || size_t(indexPath.section) >= m_sectionItems.size()) return std::nullopt;
    const auto& items = m_sectionItems[size_t(indexPath.section)];
    if (indexPath.row < 0 || size_t(indexPath.row) >= items.size()) return std::nullopt;
    return m_items[items[size_t(indexPath.row)]];
}

std::optional<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForSupplementaryView(
    const std::string& kind, const Foundation::IndexPath& indexPath) const {
    for (const auto& a : m_supplementary) {
        // Only the section is compared, so the row in the path passed in does not matter.
        if (a.elementKind == kind && a.indexPath.section == indexPath.section) return a;
    }
    return std::nullopt;
}

bool UICollectionViewFlowLayout::shouldInvalidateLayout(const CGRect& newBounds) const {
    UICollectionView* cv = collectionView();
    // Scrolling moves the bounds' origin and leaves the size alone, so it does not cause a new
    // layout. Any size change does, even one along the scrolling axis.
    return cv && !(newBounds.size == cv->bounds().size);
}

// prepare() reads this too: it swaps the left and right reference edges on the understanding that
// the frames are mirrored afterwards.
bool UICollectionViewFlowLayout::flipsHorizontallyInOppositeLayoutDirection() const { return true; }

}  // namespace UIKit
