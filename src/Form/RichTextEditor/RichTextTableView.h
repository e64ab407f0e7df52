#pragma once
// The live preview of a table about to be inserted: a small grid with the
// row numbers down its first column and the column numbers along its first
// row, the middle folded to a narrow "..." row or column at the preview's
// limits. Swipes set the size (right adds a column, left removes one, down
// adds a row, up removes one) while a hint bubble teaches each swipe in turn.

#include "Form/RichTextEditor/RichTextTableInfo.h"
#include "Form/RichTextEditor/RichTextTableTooltip.h"

#include "UIKit/Forward.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UIView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plexora {

// One cell of the preview: a number, an ellipsis, or nothing.
class RichTextTableCollectionViewCell final : public UIKit::UICollectionViewCell {
public:
    static constexpr UIKit::CGFloat collapsedPadding = 4;
    static constexpr UIKit::CGFloat expandedPadding = 10;

    explicit RichTextTableCollectionViewCell(std::string reuseIdentifier = {});
    ~RichTextTableCollectionViewCell() override;

    const std::shared_ptr<UIKit::UILabel>& label() const { return m_label; }
    RichTextTableInfo::ViewMode mode;
    void reconfigure();
    std::string className() const override { return "RichTextTableCollectionViewCell"; }

private:
    std::shared_ptr<UIKit::UILabel> m_label;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_collapsedConstraints;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_expandedConstraints;
};

// "empty", "collapsed", "collapsedEmpty", or "expanded_" and the title.
std::string reuseIdentifier(const RichTextTableInfo::ViewMode& mode);

class RichTextTableView final : public UIKit::UIView,
                                public UIKit::UICollectionViewDataSource,
                                public UIKit::UICollectionViewDelegateFlowLayout {
public:
    static std::shared_ptr<RichTextTableView> make(UIKit::CGRect frame = {});
    explicit RichTextTableView(UIKit::CGRect frame);
    ~RichTextTableView() override;

    RichTextTableInfo tableInfo;
    // Width and height of one full cell.
    UIKit::CGSize allowedSize{70, 30};

    const std::shared_ptr<UIKit::UIView>& bgView() const { return m_bgView; }
    const std::shared_ptr<UIKit::UICollectionView>& collectionView() const { return m_collectionView; }
    const std::shared_ptr<RichTextTableTooltip>& animatingView() const { return m_animatingView; }
    const std::vector<RichTextTableTooltipInfo>& animationInfos() const { return m_animationInfos; }
    bool animationStarted() const { return m_animationStarted; }

    // Starts the hints, once.
    void animate();
    void proceedFurtherAnimation();
    // The grid with its one-point lines around and between the cells.
    UIKit::CGSize getSize() const;
    void panned(UIKit::UIGestureRecognizer& recognizer);
    void addRow();
    void deleteRow();
    void addColumn1();
    void deleteColumn1();

    void layoutSubviews() override;
    std::string className() const override { return "RichTextTableView"; }

    long numberOfSections(UIKit::UICollectionView& collectionView) override;
    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const UIKit::IndexPath& indexPath) override;
    UIKit::CGSize sizeForItem(UIKit::UICollectionView& collectionView,
                              UIKit::UICollectionViewFlowLayout& layout,
                              const UIKit::IndexPath& indexPath) override;
    UIKit::UIEdgeInsets insetForSection(UIKit::UICollectionView& collectionView,
                                        UIKit::UICollectionViewFlowLayout& layout, long section) override;

private:
    void setup();
    void reloadData();
    void reloadAxis(double delay, bool animated);
    // Drops the first queued hint that teaches this swipe.
    void removeHint(RichTextTableTooltipInfo::Type type, bool reversed);
    void resized();
    // One more row or column (count), or one fewer down to one; hint is the
    // tip that names it.
    void grow(RichTextTableTooltipInfo::Type hint, std::int64_t& count);
    void shrink(RichTextTableTooltipInfo::Type hint, std::int64_t& count);

    std::shared_ptr<UIKit::UIView> m_bgView;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
    std::shared_ptr<RichTextTableTooltip> m_animatingView;
    std::vector<RichTextTableTooltipInfo> m_animationInfos;
    bool m_animationStarted = false;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_collectionViewWidthConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_collectionViewHeightConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_collectionViewLeadingConstraint;
    // Sets the grid's top edge.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_collectionViewTrailingConstraint;
};

}  // namespace plexora
