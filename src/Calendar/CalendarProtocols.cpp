/*
 * Supplies the shared behaviour of calendar contents: choosing between a group grid and a single
 * calendar view, refreshing what is shown and detaching from the parent controller. Control starts
 * in the presenter's viewHasLoaded, which asks the screen to configureUI, and that picks the
 * layout from the data source. The data source, date and delegate are reached through virtual
 * accessors, so no state is kept here. Page turns travel the other way, from
 * transitionAnimationCompleted to the delegate.
 */
#include "Calendar/CalendarProtocols.h"

#include "Calendar/CalendarDataSource.h"
#include "Calendar/CalendarGridViewController.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

// A derived destructor calls its base's, so these interfaces need a destructor body even where
// their other methods are pure.
CalendarEventTapDelegate::~CalendarEventTapDelegate() = default;
MonthViewDelegate::~MonthViewDelegate() = default;
GridMonthViewDelegate::~GridMonthViewDelegate() = default;
DayViewDelegate::~DayViewDelegate() = default;
CalendarChildViewDelegate::~CalendarChildViewDelegate() = default;
CalendarDatePickerDelegate::~CalendarDatePickerDelegate() = default;
CalendarPresenterProtocol::~CalendarPresenterProtocol() = default;
CalendarInteractorOutputProtocol::~CalendarInteractorOutputProtocol() = default;
InfinitePageInputProtocol::~InfinitePageInputProtocol() = default;
InfinitePageOutputProtocol::~InfinitePageOutputProtocol() = default;
InfiniteDatePageProtocol::~InfiniteDatePageProtocol() = default;
CalendarChildViewProtocol::~CalendarChildViewProtocol() = default;
CalendarChildViewPresenterProtocol::~CalendarChildViewPresenterProtocol() = default;
CalendarViewProtocol::~CalendarViewProtocol() = default;
CalendarGridViewInputProtocols::~CalendarGridViewInputProtocols() = default;
CalendarGridViewProtocol::~CalendarGridViewProtocol() = default;
CalendarGridCellProtocol::~CalendarGridCellProtocol() = default;

namespace {

// Tablets show a grid whenever the configuration has groups; phones when
// the report is grouped.
bool showsGroupGrid(const CalendarDataSource& source) {
    if (isPadIdiom()) return source.numberOfGroups() > 0;
    return source.isGrouped();
}

}  // namespace

// Without a data source the single calendar view is added, since the grid test needs one to read.
void CalendarChildViewProtocol::configureUI() {
    if (dataSource() && showsGroupGrid(*dataSource())) return addMultipleGridsCalendar();
    addCalendarView();
}

void CalendarChildViewProtocol::reloadUI(const std::shared_ptr<CalendarDataSource>& dataSource,
                                         Foundation::Date viewDate) {
    // Source and date are stored before the refresh, so code that reads them back through the
    // accessors sees the new values.
    setDataSource(dataSource);
    setCurrentViewDate(viewDate);
    if (!dataSource || !dataSource->isGrouped()) {
        if (auto pager = pageView()) pager->refresh(viewDate);
    } else if (auto grid = gridView()) {
        grid->refresh();
    }
}

void CalendarChildViewProtocol::addMultipleGridsCalendar() {
    auto& controller = contentController();
    auto grid = UIKit::UIViewController::make<CalendarGridViewController>();
    auto contentPresenter = presenter();
    // Delegate and input are set before grid->view() below, because the first access to a
    // controller's view loads it.
    if (contentPresenter) grid->setDelegate(contentPresenter->delegate());
    grid->setInputProtocol(contentPresenter);
    setGridView(grid);
    controller.addChild(grid);
    auto gridView = grid->view();
    // Left on, the autoresizing mask would add constraints that conflict with the edge constraints
    // below.
    gridView->setTranslatesAutoresizingMaskIntoConstraints(false);
    controller.view()->addSubview(gridView);
    grid->didMove(&controller);
    const auto safe = controller.view()->safeAreaLayoutGuide();
    activateConstraints({edgesEqual(*gridView, *safe)});
}

void CalendarChildViewProtocol::clear() {
    auto& controller = contentController();
    // With no parent there is nothing to detach, so a second call does nothing.
    if (!controller.parent()) return;
    controller.willMove(nullptr);
    // viewIfLoaded avoids loading a view just to remove it.
    if (auto view = controller.viewIfLoaded()) view->removeFromSuperview();
    controller.removeFromParent();
}

void CalendarChildViewPresenterProtocol::viewHasLoaded() {
    if (auto screen = userInterface()) screen->configureUI();
}

CalendarViewType CalendarChildViewPresenterProtocol::calendarViewType() const {
    auto screen = userInterface();
    return screen ? screen->viewType() : CalendarViewType::Month;
}

// Without a screen there are no items; with one there is at least one, so 3 groups give 3 and 0
// groups give 1.
int CalendarChildViewPresenterProtocol::numberOfItems() const {
    auto screen = userInterface();
    if (!screen) return 0;
    const int groups = screen->dataSource() ? screen->dataSource()->numberOfGroups() : 0;
    return groups > 0 ? groups : 1;
}

int CalendarChildViewPresenterProtocol::maxNumberOfItemsPerRow() const {
    return isPadIdiom() ? 2 : 1;
}

CalendarViewModel CalendarChildViewPresenterProtocol::expandedViewModel(int) const {
    return DayViewModel::placeholder();
}

void CalendarChildViewPresenterProtocol::transitionAnimationCompleted(TransitionDirection,
                                                                      Foundation::Date date) {
    auto screen = userInterface();
    auto listener = delegate();
    // The view type comes from the screen, so the date is reported when both screen and delegate
    // still exist.
    if (screen && listener) listener->viewDidChange(screen->viewType(), date);
}

}  // namespace plexora
