#pragma once
// One day of a calendar report as a vertical timeline: hour labels down the
// leading side, a scrolling area with a line per hour and the day's event
// blocks side by side where they overlap; today's current time as a red
// line; press and drag on the timeline to pick a new event's quarter-hour
// range (the timeline scrolls by itself near its edges). A grouped day has
// its group's name above it and can show a collapsed summary instead.

#include "Calendar/DayView/DayEventModel.h"
#include "Calendar/DayView/DayFlowLayout.h"

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class DayPreviewView;

// The day presenter as its view reaches it.
class DayPresenterProtocol {
public:
    virtual ~DayPresenterProtocol();
    virtual void itemDidSelect(const std::optional<std::vector<EventModel>>& events,
                               const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
    virtual void showLessTapped() = 0;
    virtual void addNewEvent(Foundation::Date startTime, Foundation::Date endTime) = 0;
};

class DayViewProtocol {
public:
    virtual ~DayViewProtocol();
    virtual const DayViewDataSource& dataSource() const = 0;
    virtual void setDataSource(DayViewDataSource dataSource) = 0;
    virtual void refreshUI(const DayViewDataSource& dataSource) = 0;
};

// Where the finger is against where the press began, and which way the timeline scrolls.
enum class FingerPosition { top, bottom };
enum class FreeScrollDirection { top, bottom };

// The block that follows the finger while a new event is dragged out; its
// times are its top and bottom edges snapped down to quarter hours.
class DayPanAnimationView final : public UIKit::UIButton {
public:
    DayPanAnimationView();
    ~DayPanAnimationView() override;

    Foundation::Date viewDate = Foundation::Date::now();
    std::optional<Foundation::Date> eventStartTime;
    std::optional<Foundation::Date> eventEndTime;
    FingerPosition fingerPostion = FingerPosition::bottom;

    // Reads both times off the frame and stores them; empty texts without a superview.
    std::string startTime();
    std::string endTime();
    void layoutSubviews() override;
    std::string className() const override { return "DayPanAnimationView"; }

private:
    std::optional<Foundation::Date> timeAt(UIKit::CGFloat y) const;
};

// Today's marker: a red line with a dot at its start.
class CurrentTimeLine final : public UIKit::UIView {
public:
    CurrentTimeLine();
    ~CurrentTimeLine() override;
    UIKit::UIView& circleView() const { return *m_circleView; }
    void layoutSubviews() override;
    std::string className() const override { return "CurrentTimeLine"; }

private:
    std::shared_ptr<UIKit::UIView> m_circleView;
};

// The current time written beside the marker, in the hour column (the
// name is spelt as the system spells it).
class CurrentTimeLable final : public UIKit::UILabel {
public:
    using UIKit::UILabel::UILabel;
    ~CurrentTimeLable() override;
    std::string className() const override { return "CurrentTimeLable"; }
};

class DayView final : public UIKit::UIView,
                      public DayViewProtocol,
                      public UIKit::UICollectionViewDataSource,
                      public UIKit::UICollectionViewDelegate {
public:
    // Midnight at the start of the day lies one hour band down the content.
    static constexpr UIKit::CGFloat contentHeight = 1560.5;
    static constexpr UIKit::CGFloat autoScrollInterval = 0.0025;

    explicit DayView(std::shared_ptr<DayPresenterProtocol> presenter);
    ~DayView() override;

    const DayViewDataSource& dataSource() const override { return m_dataSource; }
    void setDataSource(DayViewDataSource dataSource) override { m_dataSource = std::move(dataSource); }
    void refreshUI(const DayViewDataSource& dataSource) override;
    const std::shared_ptr<DayPresenterProtocol>& presenter() const { return m_presenter; }

    // --- What a person sees ------------------------------------------------------------------
    UIKit::UIScrollView& hoursView();
    UIKit::UIScrollView& contentScrollView();
    UIKit::UICollectionView& eventsCollectionView();
    UIKit::UIButton& header();
    UIKit::UIButton& showLessButton();
    DayPreviewView& quickPreviewView();
    DayPanAnimationView& panAnimationView();
    CurrentTimeLine& currentTimeLine();
    CurrentTimeLable& currentTimeLabel();
    const std::vector<std::shared_ptr<UIKit::UILabel>>& hourLabels() const { return m_hourLabels; }
    const std::vector<std::shared_ptr<UIKit::UIView>>& hourLines() const { return m_hourLines; }
    const DayFlowLayoutDataSource& flowLayoutDataSource() const { return m_flowLayoutDataSource; }
    const std::shared_ptr<UIKit::UILongPressGestureRecognizer>& longPressGesture() const {
        return m_longPressGesture;
    }
    bool isAutoScrolling() const;

    // --- The drag ------------------------------------------------------------------------------
    void longPressed(UIKit::UIGestureRecognizer& gesture);
    void fingerReleased(Foundation::Date eventStartDate, Foundation::Date eventEndDate);

    // --- Data source and delegates of the events and the scroll views --------------------------
    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) override;
    void didSelectItem(UIKit::UICollectionView& collectionView,
                       const Foundation::IndexPath& indexPath) override;
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;

    void layoutSubviews() override;
    void tintColorDidChange() override;
    std::string className() const override { return "DayView"; }

private:
    bool isShowingGroup() const { return m_dataSource.viewModel.groupModel.has_value(); }
    UIKit::CGFloat timelineTop() const;
    void attach();
    void buildTimeline();
    void clearDay();
    void addQuickPreview();
    void applyBackgroundColors();
    void updateEventLayout();
    void scrollToFirstEvent();
    void layoutTimeline();
    // The current-time marker: shown on today's ungrouped day, at the time of the last refresh.
    void updateTimeIndicator();
    void updateFrame();
    // The scroll view the drag moves and measures.
    UIKit::UIScrollView& outerView();
    void autoScroll(FreeScrollDirection direction);
    void updateContentOffset(FreeScrollDirection direction);
    void stopAutoScroll();
    void finishDrag(bool report);
    void showLessPressed();

    UIKit::CGPoint m_initialPoint;
    // Where the finger is against the top of the visible timeline; it stays
    // there while the timeline scrolls under it.
    UIKit::CGFloat m_fingerInView = 0;
    bool m_dragging = false;
    bool m_autoScrollStep = false;
    std::weak_ptr<Foundation::Timer> m_scrollTimer;
    DayViewDataSource m_dataSource;
    DayFlowLayoutDataSource m_flowLayoutDataSource;
    std::shared_ptr<UIKit::UILongPressGestureRecognizer> m_longPressGesture;
    std::shared_ptr<DayPresenterProtocol> m_presenter;
    std::shared_ptr<DayPanAnimationView> m_panAnimationView;
    std::shared_ptr<CurrentTimeLine> m_currentTimeLine;
    std::shared_ptr<CurrentTimeLable> m_currentTimeLabel;
    std::shared_ptr<UIKit::UIButton> m_showLessButton;
    std::shared_ptr<UIKit::UIScrollView> m_hoursView;
    std::shared_ptr<UIKit::UIScrollView> m_contentScrollView;
    std::shared_ptr<UIKit::UIButton> m_header;
    UIKit::CGFloat m_headerHeight = 0;
    std::shared_ptr<DayFlowLayout> m_layout;
    std::shared_ptr<DayPreviewView> m_quickPreviewView;
    std::shared_ptr<UIKit::UICollectionView> m_eventsCollectionView;
    std::vector<std::shared_ptr<UIKit::UILabel>> m_hourLabels;
    std::vector<std::shared_ptr<UIKit::UIView>> m_hourLines;
    bool m_timelineBuilt = false;
    bool m_previewShown = false;
    UIKit::CGRect m_contentScrollBounds;
};

}  // namespace plexora
