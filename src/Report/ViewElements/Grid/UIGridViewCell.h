#pragma once
// One row of the grid: a field view per column laid out at the widths the
// header measured (77 points in, 40 between), the row accessory and a
// hairline separator kept at the grid's edges so they stay in view while the
// columns scroll, the row's behaviour flags and its long press.

#include "Report/ViewElements/Grid/UIGridAccessoryView.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class UIGridViewCell;

class GridCellDelegate {
public:
    virtual ~GridCellDelegate();
    virtual void didLongPressCell(UIGridViewCell& cell) = 0;
    virtual void overFlowMenuTappedOnCell(UIGridViewCell& cell, UIKit::UIView& sender) = 0;
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() = 0;
    virtual void reconfigureFieldViews(UIGridViewCell& cell) = 0;
};

class UIGridViewCell : public UIKit::UITableViewCell, public UIGridAccessoryViewDelegate {
public:
    static constexpr UIKit::CGFloat fieldLeading = 77;
    static constexpr UIKit::CGFloat fieldGap = 40;
    static constexpr UIKit::CGFloat fieldMargin = 15;
    static constexpr UIKit::CGFloat minimumFieldHeight = 44;

    UIGridViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~UIGridViewCell() override;

    // The grid generation the field views were built for; none before the first build.
    const std::optional<std::uint64_t>& uuid() const { return m_uuid; }
    void setUuid(std::optional<std::uint64_t> uuid) { m_uuid = uuid; }
    const std::vector<UIKit::CGFloat>& widthArray() const { return m_widthArray; }
    void setWidthArray(std::vector<UIKit::CGFloat> widths) { m_widthArray = std::move(widths); }
    const std::vector<std::shared_ptr<UIKit::UIView>>& fieldViews() const { return m_fieldViews; }
    UIGridAccessoryView& leftAccessoryView() const { return *m_leftAccessoryView; }
    UIKit::UIView& seperatorView() const { return *m_seperatorView; }
    std::shared_ptr<GridCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GridCellDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<UIKit::UIScrollView> tableScrollView() const { return m_tableScrollView.lock(); }
    void setTableScrollView(std::weak_ptr<UIKit::UIScrollView> view) { m_tableScrollView = std::move(view); }

    bool hasLongPressActions() const { return m_hasLongPressActions; }
    void setHasLongPressActions(bool on) { m_hasLongPressActions = on; }
    bool hasOverflowActions() const { return m_hasOverflowActions; }
    void setHasOverflowActions(bool on);
    bool showSeperator() const { return m_showSeperator; }
    void setShowSeperator(bool on);
    bool hasTapAction() const { return m_hasTapAction; }
    void setHasTapAction(bool on) { m_hasTapAction = on; }
    bool allowEditing() const { return m_allowEditing; }
    void setAllowEditing(bool on) { m_allowEditing = on; }
    UIKit::UILongPressGestureRecognizer& longPressGestureRecognizer() const { return *m_longPress; }

    // Replaces the row's field views and lays them out at widthArray.
    void configure(std::vector<std::shared_ptr<UIKit::UIView>> views);
    // The row's name for a screen reader: its fields' texts in column order,
    // whether or not the grid scrolls them into view.
    void nameFromFields();
    // Whether the row holds one field view per column laid out at these widths.
    bool hasFieldViews(std::size_t columns, const std::vector<UIKit::CGFloat>& widths) const;
    // Keeps accessory, separator and selection at the grid's edges after the
    // grid scrolled sideways or changed width.
    void followGrid();

    // --- UIGridAccessoryViewDelegate ----------------------------------------------------------
    void didTapOverflow(UIKit::UIView& view) override;
    void didTapShowHide(UIKit::UIButton&) override {}
    void didTapSelect(UIKit::UIButton&) override {}
    void didTapDeselect(UIKit::UIButton&) override {}
    std::optional<RIRavaRodidirov::ThemeInfo> theme() override;

    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;
    void setEditing(bool editing, bool animated) override;
    // A row of plain labels is as tall as its tallest label: reckoned here,
    // as the row's constraints would, without a solver for every row.
    UIKit::CGSize systemLayoutSizeFitting(UIKit::CGSize targetSize, UIKit::UILayoutPriority horizontal,
                                          UIKit::UILayoutPriority vertical) override;
    void tintColorDidChange() override;
    void didMoveToSuperview() override;
    std::string className() const override;

private:
    class LongPressGate;

    // The grid's left edge in the row's coordinates, the grid's width, and
    // whether the accessory sits at the right edge.
    struct GridEdges {
        UIKit::CGFloat left;
        UIKit::CGFloat width;
        bool rightToLeft;
    };

    void setupViews();
    std::optional<GridEdges> gridEdges() const;
    void setPinConstants(const GridEdges& edges);
    void installSelectedBackground();
    void pinAccessoryAndSeperator();
    void pinSelectedBackground();
    void layoutFieldViews();
    std::optional<UIKit::CGFloat> labelRowHeight(UIKit::UILayoutPriority vertical) const;
    void applySelectionLook(bool value, bool animated, bool highlight);
    bool shouldBeginLongPress(UIKit::UIGestureRecognizer& recognizer) const;

    std::optional<std::uint64_t> m_uuid;
    std::vector<UIKit::CGFloat> m_widthArray;
    std::vector<std::shared_ptr<UIKit::UIView>> m_fieldViews;
    // The widths the field views were laid out at (widthArray may change after).
    std::vector<UIKit::CGFloat> m_laidOutWidths;
    std::shared_ptr<UIGridAccessoryView> m_leftAccessoryView;
    std::shared_ptr<UIKit::UIView> m_seperatorView;
    std::weak_ptr<GridCellDelegate> m_delegate;
    std::weak_ptr<UIKit::UIScrollView> m_tableScrollView;
    bool m_hasLongPressActions = false;
    bool m_hasOverflowActions = false;
    bool m_showSeperator = true;
    // The separator's look follows m_showSeperator on the next turn of the main queue.
    bool m_seperatorUpdateQueued = false;
    bool m_hasTapAction = true;
    bool m_allowEditing = true;
    // Accessory and separator (8) and selection (4) tied to the row at the grid's edges.
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_gridPins;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> m_backgroundPins;
    std::weak_ptr<UIKit::UIView> m_pinnedBackground;
    bool m_pinnedRightToLeft = false;
    std::shared_ptr<LongPressGate> m_gate;
    std::shared_ptr<UIKit::UILongPressGestureRecognizer> m_longPress;
};

}  // namespace plexora
