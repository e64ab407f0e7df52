#pragma once
// One day's events in a week row: coloured chips that flow left to right
// and wrap into three rows (five on a tablet row of 100 points or more);
// when they do not all fit, the last place becomes a "+ N more" chip that
// stands for every event not shown. A tap reports the chip's record IDs; a
// long press anywhere asks for a new event on the day.

#include "Calendar/CalendarCachedFlowLayout.h"
#include "Calendar/WeekView/WeekViewModel.h"

#include "UIKit/Forward.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIView.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class WeekPresenterProtocol {
public:
    virtual ~WeekPresenterProtocol();
    virtual void recordIDsTapped(const std::vector<std::string>& recordIDs, Foundation::Date selectedDate,
                                 const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
    virtual void addNewEvent(Foundation::Date viewDate) = 0;
};

// The chips shown: one event each, or several in the overflow chip.
struct WeekEventsViewDataSource {
    std::optional<std::vector<std::vector<WeekEvent>>> events;

    std::optional<std::string> eventsTitle(long item) const;
    std::optional<UIKit::UIColor> textColor(long item) const;
    std::optional<UIKit::UIColor> backgroundColor(long item) const;

private:
    const std::vector<WeekEvent>* item(long index) const;
};

// One layout pass of a day's chips in a size.
class WeekEventsViewHelper {
public:
    WeekEventsViewHelper(std::optional<WeekEventsViewModel> weekEvents, UIKit::CGSize viewSize);

    const std::map<Foundation::IndexPath, UIKit::UICollectionViewLayoutAttributes>& cellAttributes() const {
        return m_cellAttributes;
    }
    const WeekEventsViewDataSource& dataSource() const { return m_dataSource; }
    int maxRows() const { return m_maxRows; }
    UIKit::CGFloat itemHeight() const { return m_itemHeight; }

    // The chip's width: its name's width (50 when empty) and 15 for the margins.
    UIKit::CGFloat itemWidth(std::size_t item) const;
    // A name's width, measured once for the life of the process.
    static UIKit::CGFloat textWidth(const std::string& text, UIKit::CGFloat height);

private:
    void configure();
    void placeOverflowChip(std::size_t item, UIKit::CGFloat nextWidth,
                           std::vector<std::vector<WeekEvent>>& items);
    void setFrame(std::size_t item, UIKit::CGRect frame);

    std::optional<WeekEventsViewModel> m_weekEvents;
    UIKit::CGSize m_viewSize;
    UIKit::CGFloat m_lineSpacing;
    UIKit::CGFloat m_interItemSpacing;
    int m_numberOfRows = 0;
    int m_maxRows;
    UIKit::CGFloat m_itemHeight;
    std::map<Foundation::IndexPath, UIKit::UICollectionViewLayoutAttributes> m_cellAttributes;
    WeekEventsViewDataSource m_dataSource;
};

class WeekEventsFlowLayout final : public CalendarCachedFlowLayout {
public:
    WeekEventsFlowLayout();
    ~WeekEventsFlowLayout() override;

    std::vector<UIKit::UICollectionViewLayoutAttributes> layoutAttributesForElements(
        const UIKit::CGRect& rect) const override;
    bool flipsHorizontallyInOppositeLayoutDirection() const override;
};

class WeekEventCell final : public UIKit::UICollectionViewCell {
public:
    static constexpr const char* reuseIdentifier = "WeekEventCell";
    explicit WeekEventCell(std::string reuseIdentifier = WeekEventCell::reuseIdentifier);
    ~WeekEventCell() override;

    void configure(const std::optional<std::string>& title, const std::optional<UIKit::UIColor>& textColor,
                   const std::optional<UIKit::UIColor>& bgColor);
    UIKit::UILabel& titleLabel();
    std::string className() const override { return "WeekEventCell"; }

private:
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
};

class WeekEventsView final : public UIKit::UIView,
                             public UIKit::UICollectionViewDataSource,
                             public UIKit::UICollectionViewDelegate {
public:
    WeekEventsView();
    ~WeekEventsView() override;

    std::shared_ptr<WeekPresenterProtocol> presenter;
    Foundation::Date viewDate = Foundation::Date::now();
    std::optional<WeekEventsViewModel> eventsViewModel;

    // Lays the chips out again for the current size and day.
    void refreshView();
    const WeekEventsViewDataSource& viewDataSource() const { return m_viewDataSource; }
    UIKit::UICollectionView& collectionView() const { return *m_collectionView; }
    const std::shared_ptr<UIKit::UIButton>& newEventView() const { return m_newEventView; }
    void longPressed(UIKit::UIGestureRecognizer& gesture);

    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) override;
    void didSelectItem(UIKit::UICollectionView& collectionView,
                       const Foundation::IndexPath& indexPath) override;
    void layoutSubviews() override;
    std::string className() const override { return "WeekEventsView"; }

private:
    void attach();
    void removeNewEventView();

    WeekEventsViewDataSource m_viewDataSource;
    std::shared_ptr<UIKit::UIButton> m_newEventView;
    std::shared_ptr<WeekEventsFlowLayout> m_flowLayout;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
    std::shared_ptr<UIKit::UILongPressGestureRecognizer> m_longPress;
    // The size the chips were last laid out for: a new size lays them out again.
    UIKit::CGSize m_laidOutSize;
};

}  // namespace plexora
