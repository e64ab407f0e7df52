/*
 * Builds a day's hour column and event area and turns a long press into a time range for a new
 * event. refreshUI stores the model, rebuilds the subviews a grouped day needs and zeroes
 * m_contentScrollBounds; the next layoutSubviews sees that zero, measures the scroll area,
 * computes the event blocks from it and lays the timeline out again. The hour column and the
 * content are two scroll views that scrollViewDidScroll keeps at the same height. A press runs
 * through longPressed, which sizes the drag block, starts or stops the edge-scroll timer and ends
 * in finishDrag; the block reads its times from its own position in the content. Selections, new
 * events and the show-less tap go out through the presenter.
 */
#include "Calendar/DayView/DayView.h"

#include "Calendar/DayView/DayPreviewView.h"
#include "Calendar/DayView/DayViewCell.h"
#include "Calendar/Shared/CalendarConstants.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/UIView+ListSource.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"
#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"

#include "Base/WeakCallback.h"
#include "Foundation/Calendar.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/Timer.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using namespace UIKit;
namespace CalendarCore = RIRavaRodidirov::Reports;

namespace {

// Minutes are added to offsets as plain points below, and timeAt divides by 60, so blocks, marker
// and dragged times agree only while an hour is 60 points high.
constexpr CGFloat dayHourHeight = DayViewConstants::heightBetweenHours;
// Half an hour at one point a minute: a drag never makes the block shorter than this.
constexpr CGFloat dayBlockMinimumHeight = 30;
// How close to the top or bottom of the visible area the finger must come before the timeline
// starts to scroll.
constexpr CGFloat dayEdgeBand = 30;

// "1 PM" read in English and written as the user's locale writes an hour.
std::string dayHourText(const std::string& row) {
    // Blank rows stay in the list as empty texts, because a row's index decides where its label
    // and line stand.
    if (row.empty()) return "";
    Foundation::DateFormatter reader;
    // The rows are English whatever the user's language, so the reader needs a fixed locale; with
    // the user's own, "PM" might not parse and the label would come out empty.
    reader.setLocale(Foundation::Locale("en"));
    reader.setDateFormat("h a");
    auto time = reader.date(row);
    return time ? CalendarCore::time(*time, CalendarCore::TimeStyle::short_) : "";
}

// The texts are made on the first call and kept for the life of the process, so a locale changed
// later does not reach them.
const std::vector<std::string>& dayHourTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const auto& row : DayViewConstants::hoursArray()) out.push_back(dayHourText(row));
        return out;
    }();
    return texts;
}

}  // namespace

DayPresenterProtocol::~DayPresenterProtocol() = default;
DayViewProtocol::~DayViewProtocol() = default;
CurrentTimeLable::~CurrentTimeLable() = default;

// --- The drag's block ------------------------------------------------------------------------------

DayPanAnimationView::DayPanAnimationView() : UIButton(CGRect{}) {
    setContentHorizontalAlignment(UIControlContentHorizontalAlignment::leading);
    setBackgroundColor(CalendarConstants::eventColour());
    if (auto* title = titleLabel())
        title->setFont(FontManager::shared().customFont(DayViewConstants::draggableEventFontSize,
                                                        UIFontWeight::regular));
    layer().setCornerRadius(3);
    layer().setOpacity(0.7f);
    setClipsToBounds(true);
}

DayPanAnimationView::~DayPanAnimationView() = default;

// Turns a height in the timeline into a time on viewDate's day, one point to the minute. The
// result is empty only if the calendar can't form the date.
std::optional<Foundation::Date> DayPanAnimationView::timeAt(CGFloat y) const {
    // Quarter hours from the top of the day's first band, on the page's day whatever time of
    // day its date carries. The bands are the clock's hours, so the time is the band's clock
    // time on that day, not that many hours after midnight: on a daylight-saving day the two
    // differ by the hour gained or lost. Past the last band is the next day's midnight.
    const int minutes = int(std::floor(y + 1));
    // The first band lies before midnight, hence the minus one. For y = 200, minutes is 201, so
    // the hour is 201 / 60 - 1 = 2 and the minute 21 / 15 * 15 = 15, which gives 2:15. The point
    // added to y above lets an edge at 59 already count as midnight.
    const int hour = minutes / 60 - 1;
    const int minute = (minutes % 60) / 15 * 15;
    const auto calendar = Foundation::Calendar::current();
    const auto day = CalendarCore::CalendarDates::startOfDate(viewDate);
    // Moves hours outside 0 to 23 onto a neighbouring day. Hour 24 gives one whole day and hour 0
    // of the next; hour -1 gives -(24 / 24) = -1 and hour 23 of the day before. Plain division
    // would turn -1 into 0 and leave a negative hour.
    const int wholeDays = hour >= 0 ? hour / 24 : -((23 - hour) / 24);
    auto parts = calendar.dateComponents(
        {Foundation::CalendarComponent::year, Foundation::CalendarComponent::month,
         Foundation::CalendarComponent::day},
        wholeDays == 0
            ? day
            : calendar.dateByAdding(Foundation::CalendarComponent::day, wholeDays, day).value_or(day));
    parts.hour = hour - 24 * wholeDays;
    parts.minute = minute;
    parts.second = 0;
    auto time = calendar.date(parts);
    if (!time) return time;
    // A clock time the day skips (its band lies in the jump forward) reads as the first time
    // after the jump, never past the times of the bands below it.
    const auto shown = calendar.dateComponents(
        {Foundation::CalendarComponent::hour, Foundation::CalendarComponent::minute}, *time);
    // On an ordinary day the calendar gives back the clock time it was asked for, and the search
    // below is not needed.
    if (shown.hour == parts.hour && shown.minute == parts.minute) return time;
    const auto zone = calendar.timeZone();
    const int offsetAfter = zone.secondsFromGMT(*time);
    const double skipped =
        ((shown.hour.value_or(0) - *parts.hour) * 60 + shown.minute.value_or(0) - minute) * 60.0;
    // Steps back to a moment before the jump. If 2:30 is skipped and the calendar answers 3:30,
    // skipped is 3600 seconds and before lands on 1:30, still on the old offset. The 60-second
    // floor keeps the interval from being empty.
    double before = time->timeIntervalSince1970 - std::max(skipped, 60.0);
    double after = time->timeIntervalSince1970;
    // Halves the interval down to one second. before stays on the old offset and after on the new
    // one, so after ends at the first second past the jump, 3:00 in the example above.
    while (after - before > 1) {
        const double middle = std::floor((before + after) / 2);
        (zone.secondsFromGMT(Foundation::Date{middle}) == offsetAfter ? after : before) = middle;
    }
    return Foundation::Date{after};
}

std::string DayPanAnimationView::startTime() {
    auto* parent = superview();
    if (!parent) return "";
    // The edge is measured in the superview's coordinates, so the block has to sit directly in the
    // scrolled content for the height to mean a time of day. Without a superview the function
    // returns early and the stored time keeps its old value.
    const CGFloat top = convert(bounds(), parent).minY();
    eventStartTime = timeAt(top);
    return eventStartTime ? CalendarCore::time(*eventStartTime, CalendarCore::TimeStyle::hourMinute) : "";
}

std::string DayPanAnimationView::endTime() {
    auto* parent = superview();
    if (!parent) return "";
    const CGRect frameInParent = convert(bounds(), parent);
    // Uses the bottom edge with the same rounding down as the top. A block from 270 to 300 reads
    // 3:30 to 4:00.
    eventEndTime = timeAt(frameInParent.minY() + frameInParent.height());
    return eventEndTime ? CalendarCore::time(*eventEndTime, CalendarCore::TimeStyle::hourMinute) : "";
}

void DayPanAnimationView::layoutSubviews() {
    UIButton::layoutSubviews();
    // Reading the texts also refreshes eventStartTime and eventEndTime, so a layout pass keeps the
    // stored times in step with the frame.
    const auto start = startTime();
    const auto end = endTime();
    const std::string title = start + " - " + end;
    // Title and insets are set only when they differ, so a pass that changes nothing does not
    // touch the button again.
    if (UIButton::title(UIControlState::normal) != title) {
        setTitle(title);
        setTitleColor(UIColor::white());
    }
    const CGFloat height = bounds().height();
    UIEdgeInsets insets{0, 10, 0, 10};
    // Keeps the times in the 40 points nearest the moving edge of a tall block. At a height of 100
    // with the finger at the bottom, the top inset is 60. Blocks up to 60 high keep the title in
    // the middle.
    if (height > 60 && fingerPostion == FingerPosition::bottom) insets = {height - 40, 10, 0, 10};
    if (height > 60 && fingerPostion == FingerPosition::top) insets = {0, 10, height - 40, 10};
    if (insets != contentEdgeInsets()) setContentEdgeInsets(insets);
}

// --- Current time marker ---------------------------------------------------------------------------

CurrentTimeLine::CurrentTimeLine() : UIView(CGRect{}), m_circleView(UIView::make()) {
    m_circleView->setBackgroundColor(UIColor::red());
    m_circleView->setClipsToBounds(true);
    m_circleView->layer().setCornerRadius(3.5);
    addSubview(m_circleView);
}

CurrentTimeLine::~CurrentTimeLine() = default;

void CurrentTimeLine::layoutSubviews() {
    UIView::layoutSubviews();
    m_circleView->setFrame({5, bounds().height() / 2 - 3.5, 7, 7});
    m_circleView->layer().setCornerRadius(3.5);
}

// --- The day ----------------------------------------------------------------------------------------

DayView::DayView(std::shared_ptr<DayPresenterProtocol> presenter)
    : UIView(CGRect{}),
      m_flowLayoutDataSource(std::vector<DayEventViewModel>{}, Foundation::Date::now(), CGRect{}),
      m_presenter(std::move(presenter)) {
    // The model has to be in place before buildTimeline, which asks it whether a group is shown.
    // The event layout starts with an empty list, so its total width can be read before the first
    // real layout.
    m_dataSource.viewModel = DayViewModel::placeholder();
    buildTimeline();
}

DayView::~DayView() {
    // Invalidates the repeating timer, which would otherwise go on firing after the view is gone.
    stopAutoScroll();
}

bool DayView::isAutoScrolling() const {
    // The timer is held weakly, so one that has been released counts as stopped, as does one that
    // was invalidated.
    auto timer = m_scrollTimer.lock();
    return timer && timer->isValid();
}

CGFloat DayView::timelineTop() const {
    return isShowingGroup() ? CalendarConstants::groupHeaderHeight : 0;
}

// Connects the view as list source, scroll delegate and gesture target. These need a shared owner,
// which does not exist while the constructor runs, so layoutSubviews calls this again and the
// steps must bear being repeated.
void DayView::attach() {
    auto self = sharedAs<DayView>();
    if (!self) return;
    if (m_eventsCollectionView) serveAsListSource(*this, *m_eventsCollectionView);
    if (m_hoursView) m_hoursView->setDelegate(self);
    if (m_contentScrollView) m_contentScrollView->setDelegate(self);
    if (!m_longPressGesture) {
        m_longPressGesture = std::make_shared<UILongPressGestureRecognizer>();
        m_longPressGesture->addTarget(self, &DayView::longPressed);
    }
    // Checked because this runs on each layout pass: the recogniser is added once and not again
    // while it already sits on the content view.
    if (m_contentScrollView && m_longPressGesture->view() != m_contentScrollView.get())
        m_contentScrollView->addGestureRecognizer(m_longPressGesture);
}

UIScrollView& DayView::hoursView() {
    if (!m_hoursView) {
        m_hoursView = UIView::make<UIScrollView>(CGRect{});
        m_hoursView->setShowsVerticalScrollIndicator(false);
        m_hoursView->setShowsHorizontalScrollIndicator(false);
    }
    return *m_hoursView;
}

UIScrollView& DayView::contentScrollView() {
    if (!m_contentScrollView) {
        m_contentScrollView = UIView::make<UIScrollView>(CGRect{});
        m_contentScrollView->setClipsToBounds(true);
    }
    return *m_contentScrollView;
}

// Creates the layout together with the collection view, so m_layout is set whenever the collection
// view exists; updateEventLayout relies on that.
UICollectionView& DayView::eventsCollectionView() {
    if (!m_eventsCollectionView) {
        m_layout = std::make_shared<DayFlowLayout>();
        m_eventsCollectionView = UIView::make<UICollectionView>(CGRect{}, m_layout);
        m_eventsCollectionView->setBackgroundColor(UIColor::clear());
        m_eventsCollectionView->setScrollEnabled(true);
        m_eventsCollectionView->setBounces(false);
        m_eventsCollectionView->registerCell<DayViewCell>(DayViewCell::reuseIdentifier);
    }
    return *m_eventsCollectionView;
}

UIButton& DayView::header() {
    if (!m_header) {
        m_header = UIView::make<UIButton>(CGRect{});
        m_header->setTitleEdgeInsets({0, 10, 0, 10});
        m_header->setTitle(isShowingGroup() ? std::optional(m_dataSource.viewModel.groupModel->groupName)
                                            : std::nullopt);
        m_header->setTitleColor(ColorConstants::black());
        // The name only heads the day: a touch on it belongs to the cell below.
        m_header->setUserInteractionEnabled(false);
        if (auto* title = m_header->titleLabel())
            title->setFont(FontManager::shared().customFont(CalendarConstants::groupHeaderFontSize,
                                                            UIFontWeight::semibold));
        m_headerHeight = timelineTop();
        addSubview(m_header);
        addBorder(*m_header, UIRectEdge::bottom, tableSeparatorColor(), 0.5);
    }
    return *m_header;
}

UIButton& DayView::showLessButton() {
    if (!m_showLessButton) {
        m_showLessButton = UIView::make<UIButton>(CGRect{});
        m_showLessButton->setTitle(KQLocalizedString("calendar.label.showless"));
        if (auto* title = m_showLessButton->titleLabel())
            title->setFont(
                FontManager::shared().customFont(DayViewConstants::showLessFontSize, UIFontWeight::regular));
        m_showLessButton->setTitleColor(tintColor());
        // The target is added here once, at creation, and attach does not repeat it, so the first
        // call must come when the view already has a shared owner.
        if (auto self = sharedAs<DayView>())
            m_showLessButton->addTarget(self, &DayView::showLessPressed, UIControlEvents::touchUpInside);
    }
    return *m_showLessButton;
}

DayPreviewView& DayView::quickPreviewView() {
    if (!m_quickPreviewView) m_quickPreviewView = UIView::make<DayPreviewView>();
    return *m_quickPreviewView;
}

DayPanAnimationView& DayView::panAnimationView() {
    if (!m_panAnimationView) m_panAnimationView = UIView::make<DayPanAnimationView>();
    return *m_panAnimationView;
}

CurrentTimeLine& DayView::currentTimeLine() {
    if (!m_currentTimeLine) {
        m_currentTimeLine = UIView::make<CurrentTimeLine>();
        m_currentTimeLine->setBackgroundColor(UIColor::red());
    }
    return *m_currentTimeLine;
}

CurrentTimeLable& DayView::currentTimeLabel() {
    if (!m_currentTimeLabel) {
        m_currentTimeLabel = UIView::make<CurrentTimeLable>();
        m_currentTimeLabel->setFont(
            FontManager::shared().customFont(DayViewConstants::currentTimeFontSize, UIFontWeight::medium));
        m_currentTimeLabel->setTextAlignment(NSTextAlignment::center);
        m_currentTimeLabel->setNumberOfLines(0);
        m_currentTimeLabel->setTextColor(UIColor::red());
    }
    return *m_currentTimeLabel;
}

// Fills the two scroll views with a line and a label for each hour text. The scroll views and the
// collection view are reused if they exist, while lines and labels are made anew, so clearDay has
// to run before a second build or the old ones stay on screen.
void DayView::buildTimeline() {
    auto& hours = hoursView();
    auto& content = contentScrollView();
    addSubview(m_hoursView);
    addSubview(m_contentScrollView);
    const auto& texts = dayHourTexts();
    m_hourLines.clear();
    m_hourLabels.clear();
    for (std::size_t row = 0; row < texts.size(); ++row) {
        auto line = UIView::make();
        // The first and last rows keep their line, so that indexes match the texts, but it is
        // drawn clear.
        const bool edge = row == 0 || row + 1 == texts.size();
        line->setBackgroundColor(edge ? std::optional(UIColor::clear())
                                      : std::optional(tableSeparatorColor()));
        content.addSubview(line);
        m_hourLines.push_back(line);
        auto label = UIView::make<UILabel>();
        label->setText(texts[row]);
        label->setFont(
            FontManager::shared().customFont(DayViewConstants::hourFontSize, UIFontWeight::regular));
        label->setTextAlignment(NSTextAlignment::center);
        // "10:00 AM" stays on one line in the narrow column, smaller if need be.
        label->setNumberOfLines(1);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(0.6);
        hours.addSubview(label);
        m_hourLabels.push_back(label);
    }
    // Added after the hour lines so that event blocks cover them; the show-less button follows and
    // lies above the blocks.
    content.addSubview(eventsCollectionView().sharedView());
    if (isShowingGroup() && !isPadIdiom()) content.addSubview(showLessButton().sharedView());
    m_timelineBuilt = true;
    attach();
    setNeedsLayout();
}

void DayView::clearDay() {
    if (m_hoursView) {
        // Walks a copy, because taking a view out changes the list being walked. The current-time
        // label goes with the hour labels, and the line and a drag block go with the content
        // below.
        for (const auto& label : std::vector<std::shared_ptr<UIView>>(m_hoursView->subviews()))
            label->removeFromSuperview();
        m_hoursView->removeFromSuperview();
    }
    if (m_contentScrollView) {
        for (const auto& view : std::vector<std::shared_ptr<UIView>>(m_contentScrollView->subviews()))
            view->removeFromSuperview();
        m_contentScrollView->removeFromSuperview();
    }
    if (m_eventsCollectionView) m_eventsCollectionView->removeFromSuperview();
    m_hourLabels.clear();
    m_hourLines.clear();
    // Stops layoutTimeline after the header until buildTimeline runs again; the views remain as
    // members, ready for reuse.
    m_timelineBuilt = false;
}

void DayView::addQuickPreview() {
    auto& preview = quickPreviewView();
    addSubview(m_quickPreviewView);
    // Pinned rather than framed: the summary lays its parts out by constraints,
    // which need its edges known to the layout (a frame alone leaves it at its
    // parts' smallest size).
    activateConstraints({edgesEqual(preview, *this, {timelineTop(), 0, 0, 0})});
    // Filled from m_dataSource, so refreshUI has to store the new model before it comes here.
    preview.refresh(m_dataSource);
    m_previewShown = true;
    setNeedsLayout();
}

void DayView::applyBackgroundColors() {
    const auto colour =
        isShowingGroup() ? ColorConstants::secondaryGroupedBackground() : ColorConstants::background();
    header().setBackgroundColor(colour);
    hoursView().setBackgroundColor(colour);
    contentScrollView().setBackgroundColor(colour);
}

// Shows a new day. A group's day is rebuilt as either a summary or a full timeline; a day that is
// not grouped keeps the timeline it has and gets a fresh marker. Event blocks are not placed here
// but in the layout pass requested at the end.
void DayView::refreshUI(const DayViewDataSource& dataSource) {
    panAnimationView().viewDate = dataSource.viewModel.viewDate;
    m_dataSource = dataSource;
    // An empty rectangle marks the event layout as out of date; without this reset layoutSubviews
    // would go on showing the previous day's blocks.
    m_contentScrollBounds = CGRect{};
    const auto& model = m_dataSource.viewModel;
    auto removePreview = [this] {
        if (m_quickPreviewView) m_quickPreviewView->removeFromSuperview();
        m_previewShown = false;
    };
    if (model.groupModel) {
        header().setTitle(model.groupModel->groupName);
        removePreview();
        clearDay();
        if (model.isPreview) {
            addQuickPreview();
        } else {
            buildTimeline();
        }
    } else {
        if (model.isGrouped) {
            removePreview();
            clearDay();
            buildTimeline();
        }
        updateTimeIndicator();
    }
    applyBackgroundColors();
    setNeedsLayout();
}

void DayView::layoutTimeline() {
    const CGFloat width = bounds().width();
    const CGFloat top = timelineTop();
    const CGFloat height = std::max<CGFloat>(0, bounds().height() - top);
    const CGFloat hourWidth = DayViewConstants::hourViewWidth;
    if (m_header) m_header->setFrame({0, 0, width, m_headerHeight});
    if (!m_timelineBuilt) return;
    // The hours stand on the leading side: on the right, right to left.
    const bool rightToLeft =
        effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    // The content starts after the hour column, or at 0 when that column stands on the right.
    const CGFloat contentX = rightToLeft ? 0 : hourWidth;
    m_hoursView->setFrame(
        {rightToLeft ? std::max<CGFloat>(0, width - hourWidth) : 0, top, hourWidth, height});
    m_contentScrollView->setFrame({contentX, top, std::max<CGFloat>(0, width - hourWidth), height});
    // Overlapping events side by side may need more room than is visible; the lines and the
    // collection view then take the wider width, and the content scrolls sideways.
    const CGFloat eventsWidth =
        std::max(m_flowLayoutDataSource.eventsTotalWidth(), m_contentScrollView->bounds().width());
    for (std::size_t row = 0; row < m_hourLines.size(); ++row)
        m_hourLines[row]->setFrame({0, dayHourHeight * CGFloat(row), eventsWidth, 0.5});
    for (std::size_t row = 0; row < m_hourLabels.size(); ++row) {
        auto& label = *m_hourLabels[row];
        const CGSize size = label.sizeThatFits({hourWidth, 1000});
        // Labels are centred on their hour's line. The first line lies at 0, where half the label
        // would be cut off, so that label is centred in its band instead.
        const CGFloat centre = row == 0 ? dayHourHeight / 2 : dayHourHeight * CGFloat(row);
        label.setFrame({0, centre - size.height / 2, hourWidth, size.height});
    }
    const CGFloat hoursEnd = m_hourLabels.empty() ? contentHeight : m_hourLabels.back()->frame().maxY();
    m_hoursView->setContentSize({hourWidth, hoursEnd});
    m_eventsCollectionView->setFrame({0, 0, eventsWidth, contentHeight});
    m_contentScrollView->setContentSize({eventsWidth, contentHeight});
    if (m_showLessButton && m_showLessButton->superview() == m_contentScrollView.get()) {
        const CGSize size = m_showLessButton->sizeThatFits({width, DayViewConstants::showLessHeight});
        // Centres the button in the whole view, though its x counts from the content's edge. With
        // a view 400 wide, content starting at 50 and a button 80 wide, x is 200 - 50 - 40 = 110,
        // which is 160 in the view.
        const CGFloat x = width / 2 - contentX - size.width / 2;
        m_showLessButton->setFrame({x, contentHeight - DayViewConstants::showLessHeight, size.width,
                                    DayViewConstants::showLessHeight});
    }
    if (m_currentTimeLine && m_currentTimeLine->superview()) {
        // Only the width follows the layout; the height at which the line stands is left to
        // updateFrame.
        auto frame = m_currentTimeLine->frame();
        frame.size.width = eventsWidth;
        if (frame != m_currentTimeLine->frame()) m_currentTimeLine->setFrame(frame);
    }
}

void DayView::layoutSubviews() {
    attach();
    UIView::layoutSubviews();
    header();
    layoutTimeline();
    // Events need the real size of the scroll area, which the first layoutTimeline has just set.
    // If that is still empty the mark stays and a later pass tries again. The second
    // layoutTimeline is needed because the new blocks may have changed the total width.
    if (m_timelineBuilt && m_contentScrollBounds == CGRect{}) {
        m_contentScrollBounds = m_contentScrollView->bounds();
        if (m_contentScrollBounds != CGRect{}) {
            updateEventLayout();
            layoutTimeline();
        }
    }
}

// Computes the blocks for the current model and hands the same result to the layout and, through
// the member, to numberOfItems and cellForItem. Both must be in place before reloadData, or the
// item count and the frames could disagree.
void DayView::updateEventLayout() {
    const auto& model = m_dataSource.viewModel;
    m_flowLayoutDataSource =
        DayFlowLayoutDataSource(model.eventsViewModel, model.viewDate, m_contentScrollBounds);
    m_layout->setDataSource(m_flowLayoutDataSource);
    m_eventsCollectionView->reloadData();
    m_layout->invalidateLayout();
    if (!model.isGrouped) scrollToFirstEvent();
}

// Brings the front event of the list into view. It does not search for the earliest, so the order
// of the list decides.
void DayView::scrollToFirstEvent() {
    const auto& model = m_dataSource.viewModel;
    if (!model.eventsViewModel || model.eventsViewModel->empty() || model.isGrouped) return;
    const auto first = model.eventsViewModel->front().startTime;
    // Leaves out the band that lies before midnight, so the event appears one hour below the top
    // edge. With 60-point hours an event at 9:30 stands at 630 and the offset is 570.
    contentScrollView().setContentOffset(
        {0, dayHourHeight * CalendarCore::hour(first) + CalendarCore::minute(first)}, false);
}

// --- Current time --------------------------------------------------------------------------------

void DayView::updateTimeIndicator() {
    // The old marker comes off first, so moving from today to another day leaves none behind.
    if (m_currentTimeLine) m_currentTimeLine->removeFromSuperview();
    if (m_currentTimeLabel) m_currentTimeLabel->removeFromSuperview();
    const auto& model = m_dataSource.viewModel;
    if (!CalendarCore::CalendarDates::isToday(model.viewDate) || model.isGrouped || !m_timelineBuilt) return;
    contentScrollView().addSubview(currentTimeLine().sharedView());
    hoursView().addSubview(currentTimeLabel().sharedView());
    updateFrame();
}

void DayView::updateFrame() {
    const auto now = Foundation::Date::now();
    const int hour = CalendarCore::hour(now);
    const int minute = CalendarCore::minute(now);
    auto& label = currentTimeLabel();
    label.setText(CalendarCore::time(now, CalendarCore::TimeStyle::hourMinute));
    // The last term skips the band before midnight. At 14:20 with 60-point hours, y is 840 + 20 +
    // 60 = 920.
    const CGFloat y = dayHourHeight * hour + minute + dayHourHeight;
    const CGFloat lineWidth = std::max(m_flowLayoutDataSource.eventsTotalWidth(),
                                       m_contentScrollView ? m_contentScrollView->bounds().width() : 0);
    currentTimeLine().setFrame({0, y, lineWidth, 1});
    // From minute 14 to minute 48 the time fits between two hour labels and is drawn small and
    // clear. Otherwise it is a white box 40 high: at 9:05, y is 605 and the box runs from 585 to
    // 625, over the hour label centred at 600.
    const bool awayFromHour = minute >= 14 && minute <= 48;
    const CGFloat labelHeight = awayFromHour ? 10 : 40;
    const CGFloat labelTop = awayFromHour ? y - 6 : y - 20;
    label.setBackgroundColor(awayFromHour ? std::optional(UIColor::clear()) : ColorConstants::white());
    const CGFloat hourWidth = DayViewConstants::hourViewWidth;
    const CGSize size = label.sizeThatFits({hourWidth, labelHeight});
    // Near a full hour the white label must hide that hour's label from edge to edge.
    const CGFloat labelWidth = awayFromHour ? std::min(hourWidth, size.width) : hourWidth;
    label.setFrame({(hourWidth - labelWidth) / 2, labelTop, labelWidth, labelHeight});
    // An hour label lying above the box would show through the time.
    if (m_hoursView) m_hoursView->bringSubviewToFront(&label);
}

// --- Events ------------------------------------------------------------------------------------------

long DayView::numberOfItems(UICollectionView&, long) {
    return long(m_flowLayoutDataSource.sortedFrames().size());
}

std::shared_ptr<UICollectionViewCell> DayView::cellForItem(UICollectionView& collectionView,
                                                           const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<DayViewCell>(
        collectionView.dequeueReusableCell(DayViewCell::reuseIdentifier, indexPath));
    const auto& blocks = m_flowLayoutDataSource.sortedEvents();
    std::optional<std::vector<EventModel>> events;
    // An index outside the sorted events leaves the cell without events instead of reading past
    // the end.
    if (indexPath.item() >= 0 && std::size_t(indexPath.item()) < blocks.size())
        events = blocks[std::size_t(indexPath.item())].events;
    if (auto frame = collectionView.layoutAttributesForItem(indexPath)) cell->setFrame(frame->frame);
    cell->setEvents(events);
    // The cell owns this callback, so holding the cell strongly in it would keep the cell alive
    // for good. The events are copied in and stay those the cell was set up with.
    std::weak_ptr<DayViewCell> weakCell = cell;
    cell->cellOnSelectionCompletion = [weakSelf = weakAs<DayView>(), weakCell, events] {
        auto self = weakSelf.lock();
        auto shown = weakCell.lock();
        if (self && shown && self->m_presenter) self->m_presenter->itemDidSelect(events, shown);
    };
    return cell;
}

void DayView::didSelectItem(UICollectionView& collectionView, const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<DayViewCell>(collectionView.cellForItem(indexPath));
    if (cell && m_presenter) m_presenter->itemDidSelect(cell->events(), cell);
}

void DayView::scrollViewDidScroll(UIScrollView& scrollView) {
    // Stops sideways scrolling past the start of the content, which would pull the blocks away
    // from the hour column.
    if (scrollView.contentOffset().x < 0) scrollView.setContentOffset({0, scrollView.contentOffset().y});
    if (!m_hoursView || !m_contentScrollView) return;
    if (&scrollView != m_hoursView.get()) {
        // Moving the other view can call back into this function. By then the two heights are
        // equal, so the comparison ends the exchange.
        if (m_hoursView->contentOffset().y != scrollView.contentOffset().y)
            m_hoursView->setContentOffset({m_hoursView->contentOffset().x, scrollView.contentOffset().y});
        m_hoursView->setContentInset(scrollView.contentInset());
    } else if (m_contentScrollView->contentOffset().y != scrollView.contentOffset().y) {
        m_contentScrollView->setContentOffset(
            {m_contentScrollView->contentOffset().x, scrollView.contentOffset().y});
    }
}

void DayView::showLessPressed() {
    if (m_presenter) m_presenter->showLessTapped();
}

void DayView::tintColorDidChange() {
    UIView::tintColorDidChange();
    // The button was given the colour as a value when it was made and needs the new one set.
    if (m_showLessButton) m_showLessButton->setTitleColor(tintColor());
}

// --- Drag to create --------------------------------------------------------------------------------

UIScrollView& DayView::outerView() {
    return contentScrollView();
}

void DayView::fingerReleased(Foundation::Date eventStartDate, Foundation::Date eventEndDate) {
    if (m_presenter) m_presenter->addNewEvent(eventStartDate, eventEndDate);
}

// Ends a drag and, if report is set and a block was being dragged, passes its range on. A press
// that never began inside the timeline has no drag and reports nothing.
void DayView::finishDrag(bool report) {
    auto& block = panAnimationView();
    stopAutoScroll();
    if (report && m_dragging) {
        // Read the range off the block as it stands, laid out or not.
        block.startTime();
        // Both reads must come before the block is removed, since without a superview they would
        // store nothing.
        block.endTime();
        if (block.eventStartTime && block.eventEndTime)
            fingerReleased(*block.eventStartTime, *block.eventEndTime);
    }
    block.removeFromSuperview();
    m_dragging = false;
}

// Handles the press as it begins, moves and ends. It is also called by updateContentOffset after
// each scroll step, so that the block grows while a still finger lets the timeline run.
void DayView::longPressed(UIGestureRecognizer& gesture) {
    auto* gestureView = dynamic_cast<UIScrollView*>(gesture.view());
    if (!gestureView) return;
    auto& outer = outerView();
    const auto state = gesture.state();
    const bool moving =
        state == UIGestureRecognizerState::began || state == UIGestureRecognizerState::changed;
    // A held finger stays where it is on the screen while the timeline
    // scrolls beneath it.
    CGFloat y = gesture.location(gestureView).y;
    if (m_autoScrollStep && m_dragging) y = gestureView->contentOffset().y + m_fingerInView;
    const CGFloat yInOuter = gestureView == &outer ? y : gestureView->convert(CGPoint{0, y}, &outer).y;
    // Limits the drag to the day itself. With 60-point hours and a content height of 1560.5, y
    // must lie above 60 and no higher than 1500.5; a move outside leaves the block as it was.
    const bool inBand = y > dayHourHeight && yInOuter <= outer.contentSize().height - dayHourHeight;
    if (!moving) {
        // A lift ends the drag wherever it happens; a cancelled or failed
        // press adds nothing.
        finishDrag(state == UIGestureRecognizerState::ended);
        return;
    }
    if (!inBand) return;
    auto& block = panAnimationView();
    const CGFloat visibleWidth = gestureView->bounds().width();
    if (state == UIGestureRecognizerState::began) {
        m_initialPoint = {0, y};
        m_fingerInView = y - gestureView->contentOffset().y;
        outer.layoutIfNeeded();
        // Clears the times of an earlier drag, so they can't be reported for this one.
        block.eventStartTime.reset();
        block.eventEndTime.reset();
        block.fingerPostion = FingerPosition::bottom;
        // The block starts with its bottom edge at the finger: a press at 300 gives 270 to 300.
        // Near the top the start is held at the first hour, so a press at 70 gives 60 to 90.
        block.setFrame(
            {0, std::max(y - dayBlockMinimumHeight, dayHourHeight), visibleWidth, dayBlockMinimumHeight});
        gestureView->addSubview(block.sharedView());
        m_dragging = true;
        return;
    }
    // A press that began outside the band made no block, and moving into the band later does not
    // start one.
    if (!m_dragging) return;
    m_fingerInView = y - gestureView->contentOffset().y;
    block.fingerPostion = m_initialPoint.y <= y ? FingerPosition::bottom : FingerPosition::top;
    CGFloat top = block.frame().minY();
    CGFloat height = block.frame().height();
    if (block.fingerPostion == FingerPosition::bottom) {
        // Downward, the top stays where the press put it and the bottom follows the finger. From a
        // press at 300 to a finger at 400 the block runs from 270 to 400, which reads 3:30 to
        // 5:30.
        const CGFloat newTop = std::max(m_initialPoint.y - dayBlockMinimumHeight, dayHourHeight);
        if (y - newTop >= dayBlockMinimumHeight) {
            top = newTop;
            height = y - newTop;
        }
    } else if (m_initialPoint.y - y >= dayBlockMinimumHeight) {
        // Upward, the point of the press becomes the bottom edge. From 300 up to 200 the block
        // runs from 200 to 300, which reads 2:15 to 4:00. Moves of less than the minimum height
        // keep the previous frame.
        top = std::max(y, dayHourHeight);
        height = m_initialPoint.y - y;
    }
    block.setFrame({0, top, visibleWidth, height});
    block.setNeedsLayout();
    // The timer is stopped on each handled move and started again only if the finger is still near
    // an edge, so leaving the edge ends the scrolling and crossing to the other edge turns it
    // round.
    stopAutoScroll();
    const CGFloat fromVisibleTop = yInOuter - outer.contentOffset().y;
    if (fromVisibleTop >= outer.bounds().height() - dayEdgeBand) {
        autoScroll(FreeScrollDirection::bottom);
    } else if (yInOuter <= outer.contentOffset().y + dayEdgeBand) {
        autoScroll(FreeScrollDirection::top);
    }
}

void DayView::autoScroll(FreeScrollDirection direction) {
    if (isAutoScrolling()) return;
    auto self = sharedAs<DayView>();
    // The callback holds the view weakly, so the repeating timer does not keep it alive.
    m_scrollTimer = Foundation::Timer::scheduledTimer(
        autoScrollInterval, true, Base::weakCallback(std::weak_ptr<DayView>(self), [direction](DayView& day) {
            day.updateContentOffset(direction);
        }));
}

void DayView::stopAutoScroll() {
    if (auto timer = m_scrollTimer.lock()) timer->invalidate();
    m_scrollTimer.reset();
}

// Moves the timeline one point per tick, about 400 points a second at the 0.0025-second interval,
// and stops the timer at the end of the content.
void DayView::updateContentOffset(FreeScrollDirection direction) {
    auto& outer = outerView();
    CGPoint offset = outer.contentOffset();
    if (direction == FreeScrollDirection::bottom) {
        // The test comes before the step, so the offset may pass the end by up to a point: with
        // 1560.5 of content in a 600-point view it goes from 960 to 961 and stops on the next
        // tick.
        if (outer.contentSize().height - outer.bounds().height() < offset.y) {
            stopAutoScroll();
            return;
        }
        offset.y += 1;
    } else {
        if (offset.y <= 0) {
            stopAutoScroll();
            return;
        }
        offset.y -= 1;
    }
    // Keep the finger where it is on the screen across the step.
    const CGFloat finger = m_fingerInView;
    outer.setContentOffset(offset, false);
    m_fingerInView = finger;
    // Tells longPressed to work out the height from the kept finger position rather than from the
    // gesture. It must be cleared right after the call, or real moves of the finger would be
    // ignored.
    m_autoScrollStep = true;
    if (m_longPressGesture) longPressed(*m_longPressGesture);
    m_autoScrollStep = false;
}

}  // namespace plexora
