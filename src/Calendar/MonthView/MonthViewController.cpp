/*
 * Arranges the month screen, a week-days row over a pager of months with a day's records below it
 * on the scrollable phone layout, and holds the presenter that feeds it. A tapped day travels from
 * the page to monthDidSelect and on to createRecordListDataSource, which stores the date on the
 * screen, looks up its records and shows either the list or the no-records label. A page turn puts
 * up a loader instead, and the reload that follows reaches the same method through
 * refreshRecordList, which takes the loader down. The space under the pager is shared by loader,
 * label and list, so showing one has to clear the others.
 */
#include "Calendar/MonthView/MonthViewController.h"

#include "Calendar/CalendarDataSource.h"
#include "Calendar/CalendarEventLookup.h"
#include "Calendar/CalendarReportViewController.h"
#include "Calendar/InfiniteDatePageController.h"
#include "Calendar/MonthView/GridMonthView.h"
#include "Calendar/MonthView/MonthView.h"
#include "Calendar/MonthView/WeekDaysRowView.h"
#include "Constants/ColorConstants.h"
#include "Constants/HelperColorConstants.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;
namespace Dates = RR::Reports::CalendarDates;

MonthViewController::MonthViewController(std::shared_ptr<CalendarDataSource> dataSource,
                                         Foundation::Date viewDate)
    : CalendarContentViewController(std::move(dataSource), viewDate, CalendarViewType::Month) {}

MonthViewController::~MonthViewController() = default;

// Without a data source the answer is false, so the pager is then treated as filling the screen.
bool MonthViewController::isPhoneScrollable() const {
    return m_dataSource && m_dataSource->monthViewType() == MonthViewType::phoneScrollable;
}

// Made on first use, like the label, heading and loader below. The member stays null until its
// accessor has run, so code that passes the member to addSubview calls the accessor first.
WeekDaysRowView& MonthViewController::weekDaysRowView() {
    if (!m_weekDaysRowView) {
        m_weekDaysRowView = UIView::make<WeekDaysRowView>();
        m_weekDaysRowView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_weekDaysRowView;
}

UILabel& MonthViewController::noContentLabel() {
    if (!m_noContentLabel) {
        m_noContentLabel = UIView::make<UILabel>();
        m_noContentLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_noContentLabel->setBackgroundColor(ColorConstants::groupedBackground());
        m_noContentLabel->setTextAlignment(NSTextAlignment::center);
        m_noContentLabel->setText(KQLocalizedString("ui.label.norecords"));
        m_noContentLabel->setTextColor(HelperColorConstants::contentLabelTextColor());
        m_noContentLabel->setFont(FontManager::shared().customFont(17, UIFontWeight::regular));
    }
    return *m_noContentLabel;
}

UIButton& MonthViewController::recordListDateLabel() {
    if (!m_recordListDateLabel) {
        m_recordListDateLabel = UIView::make<UIButton>();
        auto& label = *m_recordListDateLabel;
        label.setTranslatesAutoresizingMaskIntoConstraints(false);
        // A heading drawn as a button for its insets: it takes no touch.
        label.setUserInteractionEnabled(false);
        label.setContentHorizontalAlignment(UIControlContentHorizontalAlignment::leading);
        label.setContentVerticalAlignment(UIControlContentVerticalAlignment::bottom);
        const bool compact = DeviceType::isCompactPhone();
        // The order is top, left, bottom, right: {0, 15, 5, 0} on a compact phone and {0, 15, 10,
        // 15} elsewhere. With the title aligned to the bottom, its text sits 5 or 10 points above
        // the heading's lower edge.
        label.setContentEdgeInsets({0, 15, compact ? 5.0 : 10.0, compact ? 0.0 : 15.0});
        label.setBackgroundColor(ColorConstants::groupedBackground());
        label.setTitleColor(HelperColorConstants::contentLabelTextColor());
        if (auto* title = label.titleLabel())
            title->setFont(FontManager::shared().customFont(13, UIFontWeight::regular));
    }
    return *m_recordListDateLabel;
}

UIActivityIndicatorView& MonthViewController::loader() {
    if (!m_loader) {
        m_loader = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium);
        m_loader->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_loader->setBackgroundColor(ColorConstants::groupedBackground());
        m_loader->setHidesWhenStopped(true);
    }
    return *m_loader;
}

// In place of the content base's: the month sits on the grouped background in
// a scroll view of its own, which must exist before the presenter lays it out.
void MonthViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(ColorConstants::groupedBackground());
    createScrollableContentView();
    if (m_presenter) m_presenter->viewHasLoaded();
}

void MonthViewController::createScrollableContentView() {
    m_contentScrollView = UIView::make<UIScrollView>();
    m_contentScrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_contentScrollView->setDelaysContentTouches(true);
    m_containerView = UIView::make();
    m_containerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Both views join the hierarchy before the constraints are activated, since a constraint
    // between views without a common ancestor cannot be.
    view()->addSubview(m_contentScrollView);
    m_contentScrollView->addSubview(m_containerView);
    // The month and its list fill the screen; the list scrolls within.
    m_contentScrollView->setScrollEnabled(false);
    // A scroll view's edge anchors stand for its content and its width and height anchors for its
    // frame. The container therefore takes its size from the frame, which gives everything pinned
    // to its bottom edge a definite place.
    activateConstraints({
        {m_contentScrollView->widthAnchor().constraintEqualTo(view()->widthAnchor()),
         m_contentScrollView->heightAnchor().constraintEqualTo(view()->heightAnchor())},
        centersEqual(*m_contentScrollView, *view()),
        {m_containerView->widthAnchor().constraintEqualTo(m_contentScrollView->widthAnchor()),
         m_containerView->heightAnchor().constraintEqualTo(m_contentScrollView->heightAnchor()),
         m_containerView->topAnchor().constraintEqualTo(m_contentScrollView->topAnchor())},
        // Both ends: the content is as wide as the screen in either direction of writing.
        horizontalEdgesEqual(*m_containerView, *m_contentScrollView),
    });
}

// Needs m_dataSource to be set; addCalendarView checks that before calling. The model has neither
// group nor events, because the row depends only on the date and the first day of the week.
void MonthViewController::addWeekDaysHeader() {
    auto& row = weekDaysRowView();
    row.setDataSource(
        WeekDaysRowDataSource{MonthViewModel(std::nullopt, m_currentViewDate, m_dataSource->weekStartsOn())});
    // The row may be the one clearScrollableCalendar took out earlier. Leaving its superview
    // dropped the constraints that tied it there, so they are made anew each time.
    m_containerView->addSubview(m_weekDaysRowView);
    activateConstraints({
        horizontalEdgesEqual(row, *m_containerView),
        {row.topAnchor().constraintEqualTo(m_containerView->topAnchor()),
         row.heightAnchor().constraintEqualToConstant(MonthViewConstants::weekDaysRowHeight())},
    });
}

// Builds the ungrouped arrangement, and adds nothing without a data source. Each call makes a new
// pager, so an earlier one has to be taken out first with clearScrollableCalendar.
void MonthViewController::addCalendarView() {
    if (!m_dataSource) return;
    addWeekDaysHeader();
    m_pageView = UIViewController::make<InfiniteDatePageController>(
        m_currentViewDate, CalendarViewType::Month, isPhoneScrollable());
    // The presenter takes both roles: its view(date) builds a page and its transitionCompleted
    // follows a turn. Both are connected before view() is first asked for, as that loads the
    // pager's view.
    m_pageView->setInputProtocol(m_presenter);
    m_pageView->setOutputProtocol(m_presenter);
    // Containment has a fixed order: addChild, then the child's view, then didMove.
    // clearScrollableCalendar undoes it with willMove(nullptr), removal of the view and
    // removeFromParent.
    addChild(m_pageView);
    auto pagerView = m_pageView->view();
    pagerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_containerView->addSubview(pagerView);
    m_pageView->didMove(this);
    // The same height the week-days row was given, so the pager starts at the row's lower edge.
    const CGFloat top = MonthViewConstants::weekDaysRowHeight();
    auto constraints = joinedConstraints({
        horizontalEdgesEqual(*pagerView, *m_containerView),
        {pagerView->topAnchor().constraintEqualTo(m_containerView->topAnchor(), top)},
    });
    if (isPhoneScrollable()) {
        // Six week rows of fixed height, leaving the rest of the container to the records: a row
        // height of 50 would make the pager 300 high.
        constraints.push_back(pagerView->heightAnchor().constraintEqualToConstant(
            6 * MonthViewConstants::iPhoneMonthGridHeight()));
    } else {
        // No records are listed under the month in this layout, so the pager takes all the
        // remaining height.
        constraints.push_back(pagerView->bottomAnchor().constraintEqualTo(m_containerView->bottomAnchor()));
    }
    NSLayoutConstraint::activate(constraints);
    m_pageView->refresh(m_currentViewDate);
}

void MonthViewController::clearScrollableCalendar() {
    if (m_weekDaysRowView) m_weekDaysRowView->removeFromSuperview();
    // parent() tells whether the pager is still attached, so a second call finds nothing to undo.
    if (m_pageView && m_pageView->parent()) {
        m_pageView->willMove(nullptr);
        m_pageView->view()->removeFromSuperview();
        m_pageView->removeFromParent();
    }
}

void MonthViewController::clearGridCalendar() {
    // The grid is held through another type, and the cast finds its controller side. A missing
    // grid casts to null as well, so the next line covers both cases.
    auto* grid = dynamic_cast<UIViewController*>(m_gridView.get());
    if (!grid || !grid->parent()) return;
    grid->willMove(nullptr);
    grid->view()->removeFromSuperview();
    grid->removeFromParent();
}

void MonthViewController::reloadUI(const std::shared_ptr<CalendarDataSource>& dataSource,
                                   Foundation::Date viewDate) {
    if (isPadIdiom()) {
        // Tablets build the arrangement again for each load, a grid when
        // the new load has groups.
        clearGridCalendar();
        clearScrollableCalendar();
        if (dataSource && dataSource->numberOfGroups() > 0) {
            addMultipleGridsCalendar();
        } else {
            addCalendarView();
        }
    }
    m_dataSource = dataSource;
    m_currentViewDate = viewDate;
    // A grouped load ends here: the week-days row, the pager and the record list belong to the
    // ungrouped month.
    if (m_dataSource && m_dataSource->isGrouped()) {
        if (m_gridView) m_gridView->refresh();
        return;
    }
    if (m_weekDaysRowView) {
        // A new load can start the week on another day, so the row gets a new model along with the
        // pages.
        m_weekDaysRowView->setDataSource(WeekDaysRowDataSource{
            MonthViewModel(std::nullopt, m_currentViewDate, m_dataSource->weekStartsOn())});
    }
    // Comes after the data source and date are stored, because the presenter builds its pages from
    // what the screen holds.
    if (m_pageView) m_pageView->refresh(viewDate);
    if (isPhoneScrollable()) {
        // The presenter is held by its base type, and only the month's own one keeps a record
        // list. This call also ends the loader that a page turn put up.
        if (auto* month = dynamic_cast<MonthControllerPresenter*>(m_presenter.get()))
            month->refreshRecordList();
    }
}

// Stretches a view from the pager's lower edge to the container's. The view must already be in the
// container, and without a pager it gets no constraints. Both choices of fullWidth give the same
// width and position; they differ only in the anchors used.
void MonthViewController::placeUnderMonth(UIView& under, bool fullWidth) {
    if (!m_pageView) return;
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints{
        under.topAnchor().constraintEqualTo(m_pageView->view()->bottomAnchor()),
        under.bottomAnchor().constraintEqualTo(m_containerView->bottomAnchor()),
    };
    if (fullWidth) {
        constraints.push_back(under.leadingAnchor().constraintEqualTo(m_containerView->leadingAnchor()));
        constraints.push_back(under.trailingAnchor().constraintEqualTo(m_containerView->trailingAnchor()));
    } else {
        constraints.push_back(under.centerXAnchor().constraintEqualTo(m_containerView->centerXAnchor()));
        constraints.push_back(under.widthAnchor().constraintEqualTo(m_containerView->widthAnchor()));
    }
    NSLayoutConstraint::activate(constraints);
}

void MonthViewController::showLoader() {
    if (m_noContentLabel) m_noContentLabel->removeFromSuperview();
    // Hidden and not removed, so that showRecordList can bring the same list back.
    if (m_recordList) m_recordList->view()->setHidden(true);
    auto& spinner = loader();
    // A second turn may come before the first month has loaded; the check keeps the loader from
    // being placed and constrained twice.
    if (!spinner.superview()) {
        m_containerView->addSubview(m_loader);
        placeUnderMonth(spinner, true);
    }
    spinner.startAnimating();
}

void MonthViewController::stopLoader() {
    // Reads the member and not the accessor, so stopping never creates a loader.
    if (!m_loader) return;
    m_loader->stopAnimating();
    // Taking it out also drops its constraints, and showLoader places it afresh next time because
    // it has no superview.
    m_loader->removeFromSuperview();
}

void MonthViewController::showNoRecordsLabel() {
    auto& label = noContentLabel();
    // Two empty days in a row would otherwise add a second set of constraints to a label already
    // in place; removing it first discards the old set. The member keeps the label alive
    // meanwhile.
    label.removeFromSuperview();
    m_containerView->addSubview(m_noContentLabel);
    if (m_recordList) m_recordList->view()->setHidden(true);
    placeUnderMonth(label, false);
}

// Gathers what the list needs for the current day, so it must be called after the date has
// changed. Needs m_dataSource to be set.
CalendarReportProperty MonthViewController::recordListProperty(const QuickViewDataSource& dataSource) const {
    CalendarReportProperty property;
    property.eventsDictionary = m_dataSource->kqEventsDictionary();
    property.eventTitleLinkName = m_dataSource->eventTitleLinkName();
    // True only when the report, its base report and the flag are all there and the flag is set;
    // an unset flag counts as not grouped.
    property.isGrouped = dataSource.report() && dataSource.report()->baseReport &&
                         dataSource.report()->baseReport->isGrouped.value_or(false);
    property.isDateFieldConfiguration = m_dataSource->dateFieldConfiguration();
    property.viewType = CalendarViewType::Month;
    property.viewDate = m_currentViewDate;
    return property;
}

// The list controller is created for the first day that has records and reused for later ones. The
// data source must not be null, as it is dereferenced here.
void MonthViewController::showRecordList(const std::shared_ptr<QuickViewDataSource>& dataSource) {
    if (m_noContentLabel) m_noContentLabel->removeFromSuperview();
    if (m_recordList) {
        m_recordList->view()->setHidden(false);
    } else {
        addRecordListVC(dataSource);
    }
    // Set on each call, because a reused list still holds the date and events of the day before.
    // It comes ahead of the reload so that the rows are built with the new values.
    m_recordList->setCalendarReportProperty(recordListProperty(*dataSource));
    updateRecordListDateLabel(*dataSource);
    m_recordList->reloadChildReport(dataSource);
}

void MonthViewController::addRecordListVC(const std::shared_ptr<QuickViewDataSource>& dataSource) {
    // The accessor creates the heading, which has to be in the container before the list's top is
    // tied to its lower edge further down.
    auto& dateLabel = recordListDateLabel();
    m_containerView->addSubview(m_recordListDateLabel);
    if (m_pageView) {
        activateConstraints({
            horizontalEdgesEqual(dateLabel, *m_containerView),
            {dateLabel.topAnchor().constraintEqualTo(m_pageView->view()->bottomAnchor()),
             dateLabel.heightAnchor().constraintEqualToConstant(
                 MonthViewConstants::recordListHeaderDateHeight())},
        });
    }
    m_recordList =
        UIViewController::make<CalendarReportViewController>(UITableViewStyle::grouped, dataSource);
    // Set before view() is asked for below, which is when the list's view loads.
    m_recordList->setCalendarReportProperty(recordListProperty(*dataSource));
    m_recordList->setBaseReportView(m_baseReportViewProtocol);
    addChild(m_recordList);
    m_recordList->didMove(this);
    auto listView = m_recordList->view();
    listView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_containerView->addSubview(listView);
    NSLayoutConstraint::activate({
        listView->widthAnchor().constraintEqualTo(m_containerView->widthAnchor()),
        listView->centerXAnchor().constraintEqualTo(m_containerView->centerXAnchor()),
        listView->topAnchor().constraintEqualTo(dateLabel.bottomAnchor()),
        listView->bottomAnchor().constraintEqualTo(m_containerView->bottomAnchor()),
    });
}

void MonthViewController::updateRecordListDateLabel(const QuickViewDataSource& dataSource) {
    auto& label = recordListDateLabel();
    const bool empty = dataSource.records().empty();
    // Hiding does not give up the heading's height: its constraints still hold, so the list below
    // stays where it is.
    label.setHidden(empty);
    // Two-digit day, short month name and four-digit year, so the fifth of a month starts with 05.
    if (!empty) label.setTitle(Dates::shownString(m_currentViewDate, "dd-MMM-yyyy"));
}

// --- The presenter -------------------------------------------------------------------------------

MonthControllerPresenter::MonthControllerPresenter() : CalendarContentPresenter(CalendarViewType::Month) {}
MonthControllerPresenter::~MonthControllerPresenter() = default;

// Builds the page for a date. Without a screen or its data the pager still gets an empty view, not
// null.
std::shared_ptr<UIView> MonthControllerPresenter::view(Foundation::Date date) {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return UIView::make();
    const auto& source = *screen->dataSource();
    // Only the loaded month shows its events; a page built ahead of a turn
    // stays empty until the calendar reloads.
    std::optional<MonthViewModel::EventsByDay> events;
    if (Dates::isInSameMonth(date, screen->currentViewDate())) events = source.eventsDictionary();
    // The pages carry no week header of their own, because the row above the pager stays in place
    // while they turn.
    MonthViewModel model(std::nullopt, date, source.weekStartsOn(), std::move(events),
                         {.containsWeekHeader = false});
    // Every month but the plain phone month lists each day's events in its cell.
    if (source.monthViewType() != MonthViewType::phoneScrollable)
        return GridMonthRouter::createModule(model, std::weak_ptr<GridMonthViewDelegate>(delegate()));
    // This page reports to the presenter itself, which has a record list to update, while the grid
    // page above reports straight to the delegate. The reference is weak, so a page does not keep
    // its presenter alive; it is empty unless the presenter is owned by a shared_ptr.
    return MonthRouter::createModule(model, weak_from_this());
}

void MonthControllerPresenter::transitionCompleted(TransitionDirection direction, Foundation::Date date,
                                                   const std::shared_ptr<UIView>& contentView) {
    // The month loads anew: a loader until it has, the month's first date marked meanwhile.
    auto screen = userInterface();
    // Both casts act as filters: another kind of screen gets no loader, and a page that does not
    // offer MonthViewProtocol gets no mark.
    if (auto* month = screen ? dynamic_cast<MonthViewController*>(screen.get()) : nullptr) {
        month->showLoader();
        if (auto* page = dynamic_cast<MonthViewProtocol*>(contentView.get()))
            page->highlightFirstDateOfMonth();
    }
    // Called last, so the loader is already up should the load that follows finish at once.
    CalendarContentPresenter::transitionCompleted(direction, date, contentView);
}

// On a screen that is not a month nothing happens, not even the report to the listener. Otherwise
// the listener hears first, and then the records of that day replace those on show.
void MonthControllerPresenter::monthDidSelect(Foundation::Date date, const std::optional<std::string>& group,
                                              const std::shared_ptr<UIView>& sourceView) {
    auto screen = userInterface();
    if (!screen || !dynamic_cast<MonthViewController*>(screen.get())) return;
    if (auto listener = delegate()) listener->monthDidSelect(date, group, sourceView);
    createRecordListDataSource(Dates::startOfDate(date));
}

void MonthControllerPresenter::monthDidLongPress(Foundation::Date date,
                                                 const std::optional<std::string>& group) {
    if (auto listener = delegate()) listener->monthDidLongPress(date, group);
}

// Describes one group's month, or a month with neither group nor events when the index is past the
// last group: with three groups, 0 to 2 have events and 3 has none.
CalendarViewModel MonthControllerPresenter::viewModel(int groupIndex) const {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return MonthViewModel::placeholder();
    const auto& source = *screen->dataSource();
    std::optional<CalendarViewGroupModel> group;
    std::optional<CalendarDataSource::EventsByDay> events;
    if (groupIndex < source.numberOfGroups()) {
        if (const auto* shown = source.group(groupIndex)) group = CalendarViewGroupModel{shown->name};
        events = source.eventsDictionary(groupIndex);
    }
    return MonthViewModel(std::move(group), screen->currentViewDate(), source.weekStartsOn(),
                          std::move(events), {.isGrouped = source.isGrouped()});
}

// Seven row heights, one more than the pager's six, plus the group header; a row of 50 gives 350
// plus that header. A missing screen casts to null and gives 0 too.
CGFloat MonthControllerPresenter::contentViewHeight() const {
    auto screen = userInterface();
    if (!dynamic_cast<MonthViewController*>(screen.get())) return 0;
    return 7 * MonthViewConstants::iPhoneMonthGridHeight() + CalendarConstants::groupHeaderHeight;
}

// Looks the current day up again after a load, leaving the date itself unchanged.
void MonthControllerPresenter::refreshRecordList() {
    if (auto screen = userInterface()) createRecordListDataSource(screen->currentViewDate());
}

void MonthControllerPresenter::createRecordListDataSource(Foundation::Date date) {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return;
    // Stored before the list is shown, since recordListProperty and the heading both read the day
    // from the screen.
    screen->setCurrentViewDate(date);
    const auto& source = *screen->dataSource();
    // Events are looked up by the start of the day, so a date that carries a time of day is
    // brought back to it first.
    auto records = CalendarEventLookup::records(source.kqEventsDictionary(), Dates::startOfDate(date));
    // Taken before the records are moved into the list's data source on the next line; afterwards
    // the vector could no longer be relied on to tell.
    const bool any = !records.empty();
    auto list = CalendarReportViewController::makeDataSource(source.report(), std::move(records));
    auto* month = dynamic_cast<MonthViewController*>(screen.get());
    if (!month) return;
    // The loader fills the same space as the list and the label, so it goes before either appears.
    month->stopLoader();
    if (any) {
        month->showRecordList(list);
    } else {
        month->showNoRecordsLabel();
    }
}

}  // namespace plexora
