#pragma once
// One block of the day timeline: the block's events listed as 19-point rows
// of titles from the top; when they do not all fit, the last row that fits
// counts the rest ("+ 3 more", or "4 events" when it is the only row). A
// tap on any row calls the completion the day view gave the cell.

#include "Calendar/CalendarCachedFlowLayout.h"
#include "Calendar/DayView/DayEventModel.h"

#include "UIKit/Forward.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewFlowLayout.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

// The rows of a block: one event each, the last one possibly several (the
// overflow row).
struct DayEventsViewDataSource {
    std::optional<std::vector<std::vector<EventModel>>> events;

    std::optional<std::string> eventsTitle(long row) const;
    std::optional<UIKit::UIColor> textColor(long row) const;
    std::optional<UIKit::UIColor> backgroundColor(long row) const;

private:
    const std::vector<EventModel>* row(long index) const;
};

// Builds the rows that fit a size and their frames.
class DayEventsViewHelper {
public:
    DayEventsViewHelper(std::optional<std::vector<EventModel>> events, UIKit::CGSize viewSize);
    void configure();

    const std::map<Foundation::IndexPath, UIKit::UICollectionViewLayoutAttributes>& cellAttributes() const {
        return m_cellAttributes;
    }
    const DayEventsViewDataSource& dataSource() const { return m_dataSource; }

private:
    std::optional<std::vector<EventModel>> m_dayEvents;
    UIKit::CGSize m_viewSize;
    std::map<Foundation::IndexPath, UIKit::UICollectionViewLayoutAttributes> m_cellAttributes;
    DayEventsViewDataSource m_dataSource;
};

class DayEventsFlowLayout final : public CalendarCachedFlowLayout {
public:
    DayEventsFlowLayout();
    ~DayEventsFlowLayout() override;

    // Every row, whatever the rectangle.
    std::vector<UIKit::UICollectionViewLayoutAttributes> layoutAttributesForElements(
        const UIKit::CGRect& rect) const override;
    bool shouldInvalidateLayout(const UIKit::CGRect& newBounds) const override;
};

// One row.
class DayEventCell final : public UIKit::UICollectionViewCell {
public:
    static constexpr const char* reuseIdentifier = "DayEventCell";
    explicit DayEventCell(std::string reuseIdentifier = DayEventCell::reuseIdentifier);
    ~DayEventCell() override;

    void configure(const std::optional<std::string>& title, const std::optional<UIKit::UIColor>& textColor,
                   const std::optional<UIKit::UIColor>& bgColor, bool bordered);
    UIKit::UILabel& titleLabel();
    std::string className() const override { return "DayEventCell"; }

private:
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
};

class DayViewCell final : public UIKit::UICollectionViewCell,
                          public UIKit::UICollectionViewDataSource,
                          public UIKit::UICollectionViewDelegate {
public:
    static constexpr const char* reuseIdentifier = "DayViewCell";
    explicit DayViewCell(std::string reuseIdentifier = DayViewCell::reuseIdentifier);
    ~DayViewCell() override;

    std::function<void()> cellOnSelectionCompletion;

    const std::optional<std::vector<EventModel>>& events() const { return m_events; }
    // Rebuilds the rows for the cell's size.
    void setEvents(std::optional<std::vector<EventModel>> events);
    const DayEventsViewDataSource& dataSource() const { return m_dataSource; }
    UIKit::UICollectionView& collectionView() const { return *m_collectionView; }
    UIKit::CGFloat rowsHeight() const;

    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) override;
    void didSelectItem(UIKit::UICollectionView& collectionView,
                       const Foundation::IndexPath& indexPath) override;
    void layoutSubviews() override;
    std::string className() const override { return "DayViewCell"; }

private:
    DayEventsViewDataSource m_dataSource;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_collectionViewHeightConstraint;
    std::shared_ptr<DayEventsFlowLayout> m_flowLayout;
    std::optional<std::vector<EventModel>> m_events;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
};

}  // namespace plexora
