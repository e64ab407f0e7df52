/*
 * Drives the calendar report's screen and passes user actions on to m_presenter. viewDidLoad asks
 * the presenter to start when there is no data yet; loadCalendar then stores the data source and
 * builds the bars and the content, and reloadCalendar swaps in a newer source and closes or moves
 * popovers according to the operation that caused it. m_dataSource, m_currentDate and
 * m_currentCalendarViewType are the shared state: the bars, the title and the month, week or day
 * child are made from them, so they must be set before those are built. Most steps do nothing
 * while the source or presenter is null.
 */
#include "Calendar/CalendarViewController.h"

#include "PluginController/InstanceCarrierProtocol.h"

#include "Calendar/CalendarBottomBar.h"
#include "Calendar/CalendarDataSource.h"
#include "Calendar/CalendarDatePicker.h"
#include "Calendar/CalendarHeaderBar.h"
#include "Calendar/CalendarPresenter.h"
#include "Calendar/CalendarReportViewController.h"
#include "Calendar/DayView/DayViewController.h"
#include "Calendar/MonthView/MonthViewController.h"
#include "Calendar/WeekView/WeekViewController.h"
#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Dispatcher/ModuleProtocols.h"
#include "Dispatcher/PageComponentBarItems.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Parent/ParentNavigationController.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterTitleList.h"
#include "ToolBar/UIButton+Badge.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPopoverPresentationController.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;
using Ops = ReportServiceOperations;

// The filter list gets callbacks, not values, because neither the data source nor the presenter
// exists yet. Each call reads the current member, so a source swapped by reloadCalendar is picked
// up, and null is returned until one is set. The callbacks hold a bare this, so the list must not
// be used after the screen is gone.
CalendarViewController::CalendarViewController()
    : m_currentDate(Foundation::Date::now()),
      m_titleFilters(std::make_shared<CustomFilterTitleList>(
          *this, [this] { return m_dataSource ? &m_dataSource->report() : nullptr; },
          [this] { return m_presenter.get(); })) {}

// Ends the registration made in viewDidLoad, which would otherwise stay in the default center
// after the screen is gone.
CalendarViewController::~CalendarViewController() {
    Foundation::NotificationCenter::defaultCenter().removeObserver(m_orientationObserver);
}

// --- Life cycle ------------------------------------------------------------------------------------

void CalendarViewController::viewDidLoad() {
    view()->setBackgroundColor(ColorConstants::background());
    ParentViewController::viewDidLoad();
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Dropping the earlier token first keeps a single registration if the view is loaded more than
    // once; otherwise one turn of the device would run the handler twice.
    center.removeObserver(m_orientationObserver);
    // Both the observer and the button callbacks go through a weak pointer, so neither keeps the
    // screen alive, and a late call finds it gone instead of touching freed memory. This needs the
    // screen to be owned by a shared pointer.
    std::weak_ptr<CalendarViewController> weak =
        std::static_pointer_cast<CalendarViewController>(sharedController());
    m_orientationObserver = center.addObserver(
        Foundation::Notification::Name{CalendarNotifications::gridMonthOrientationDidChange}, nullptr,
        Base::weakCallback(weak, [](CalendarViewController& self, const Foundation::Notification&) {
            self.dismissPopover();
        }));
    // The shell's way back to its list (the sliding pane's menu item).
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(reserved);
    // With a source already in place there is nothing to ask for, so the presenter is told only
    // when the screen is still empty.
    if (!m_dataSource && m_presenter) m_presenter->viewHasLoaded();
}

// Rebuilds the bar on each appearance, so the title and the search count match the current source.
// Before any source has arrived this leaves the right side empty.
void CalendarViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    updateNavigationBar();
}

// --- Loading -------------------------------------------------------------------------------------

void CalendarViewController::loadCalendar(const std::shared_ptr<CalendarDataSource>& dataSource) {
    // The bars and the content are added to view(), so it has to exist first. Loading also runs
    // viewDidLoad, which sets its own background; the colour on the next line must come after it
    // or it would be overwritten.
    loadViewIfNeeded();
    view()->setBackgroundColor(ColorConstants::secondaryBackground());
    // The source, view type and date are set before any bar is built: headerBar() and bottomBar()
    // read the source only when they create their bar, and contentController() picks the child by
    // the view type.
    m_dataSource = dataSource;
    m_currentCalendarViewType = dataSource->initialView();
    m_currentDate = dataSource->initialDate;
    updateNavigationBar();
    addHeaderBar();
    addBottomBar();
    addContentViewController();
    hideContentLoader();
    tellHostHeight();
}

// Takes a newer source without rebuilding the bars or changing the date and view type on show, so
// the user stays where they were. What happens to an open popover depends on the operation that
// led here.
void CalendarViewController::reloadCalendar(const std::shared_ptr<CalendarDataSource>& dataSource,
                                            const Ops& operation) {
    m_dataSource = dataSource;
    updateNavigationBar();
    updateBottomBar();
    hideContentLoader();
    // An ungrouped calendar refreshes the child on show in place; a grouped one gets a new child
    // built from the new source.
    if (!dataSource->isGrouped()) {
        if (auto content = calendarContentView()) content->reloadUI(dataSource, m_currentDate);
    } else {
        addContentViewController();
    }
    if (const auto* submitted = operation.get<Ops::FormSubmit>()) {
        hideActionLoader(true);
        // A submitted form normally closes the popover it came from. If the submission also opens
        // a new window, the popover stays and is only moved to the middle, as after a custom
        // action.
        if (submitted->containsNewWindowOpenURL) {
            recenterPopoverView();
        } else {
            dismissPopover();
        }
    } else if (operation.is<Ops::CustomAction>()) {
        hideActionLoader(true);
        recenterPopoverView();
    } else if (isPadIdiom()) {
        std::weak_ptr<CalendarViewController> weak =
            std::static_pointer_cast<CalendarViewController>(sharedController());
        // For other operations on a tablet, the popover is closed from the loader's completion
        // callback, so that the loader over it is dealt with first. The screen's own loader is
        // hidden separately.
        hideActionLoaderForPopOver(
            true, Base::weakCallback(weak, [](CalendarViewController& self) { self.dismissPopover(); }));
        hideActionLoader(true);
    } else {
        hideActionLoader(true);
    }
    tellHostHeight();
}

// The host is held weakly, so a calendar without one, or whose host has gone, skips this.
void CalendarViewController::tellHostHeight() {
    if (auto host = m_componentUIDelegate.lock()) host->updateReportHeight(0);
}

void CalendarViewController::hideAllLoaders() {
    hideContentLoader();
    hideActionLoader(true);
}

// Passes the date on show, so a refresh stays on the period the user is looking at. A null
// presenter casts to null and nothing happens.
void CalendarViewController::refreshView() {
    if (auto* presenter = dynamic_cast<CalendarPresenterProtocol*>(m_presenter.get()))
        presenter->refresh(m_currentDate);
}

// --- Bars ------------------------------------------------------------------------------------------

CalendarHeaderBar& CalendarViewController::headerBar() {
    // The navigation flag and the first weekday are read once, when the bar is made, and later
    // calls return the same bar. Made without a source, it has no navigation and a week starting
    // on Sunday.
    if (!m_headerBar) {
        const bool navigation = m_dataSource && !m_dataSource->isScrollableCalendar();
        m_headerBar =
            UIView::make<CalendarHeaderBar>(Foundation::Date::now(), navigation, false, m_presenter);
        m_headerBar->firstWeekDay = m_dataSource ? m_dataSource->weekStartsOn() : CalWeekDay::Sun;
        m_headerBar->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_headerBar;
}

CalendarBottomBar& CalendarViewController::bottomBar() {
    if (!m_bottomBar) {
        if (m_dataSource) {
            m_bottomBar = UIView::make<CalendarBottomBar>(
                m_dataSource->allowedViews(), m_dataSource->initialView(), m_dataSource->containsFilter(),
                m_presenter, m_dataSource->filterBadgeCount());
        } else {
            // Without a source the bar has no view segments, no filter and a count of 0;
            // addBottomBar also gives it zero height then.
            m_bottomBar = UIView::make<CalendarBottomBar>(std::vector<CalendarViewType>{},
                                                          CalendarViewType::Month, false, m_presenter, 0);
        }
        m_bottomBar->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_bottomBar;
}

void CalendarViewController::addHeaderBar() {
    auto& bar = headerBar();
    bar.updateHeader(m_dataSource ? m_dataSource->initialDate : Foundation::Date::now(),
                     m_currentCalendarViewType);
    view()->addSubview(m_headerBar);
    activateConstraints({
        horizontalEdgesEqual(bar, *view()),
        {bar.heightAnchor().constraintEqualToConstant(CalendarConstants::headerBarHeight()),
         bar.topAnchor().constraintEqualTo(view()->safeAreaLayoutGuide()->topAnchor())},
    });
}

void CalendarViewController::addBottomBar() {
    auto& bar = bottomBar();
    view()->addSubview(m_bottomBar);
    const auto safe = view()->safeAreaLayoutGuide();
    activateConstraints({
        horizontalEdgesEqual(bar, *safe),
        {bar.bottomAnchor().constraintEqualTo(safe->bottomAnchor()),
         bar.heightAnchor().constraintEqualToConstant(m_dataSource ? CalendarConstants::bottomBarHeight()
                                                                   : 0)},
    });
}

// Changes only the header's text; m_currentDate is left alone and has its own setter.
void CalendarViewController::updateHeader(Foundation::Date date) {
    headerBar().updateHeader(date, m_currentCalendarViewType);
}

// The filter count is all that is refreshed here, so a report without a filter is skipped, and no
// bar is created just for this.
void CalendarViewController::updateBottomBar() {
    if (!m_dataSource || !m_dataSource->containsFilter()) return;
    bottomBar().refresh(m_dataSource->filterBadgeCount());
}

std::string CalendarViewController::navigationTitle() const {
    return m_dataSource ? m_dataSource->title() : std::string();
}

// Sends the host its buttons and title, each governed by its own flag. The presenter pointer is
// known to be valid past the embed check, because embed can only be non-null when the cast
// succeeded.
void CalendarViewController::configureEmbedPropertiesNavBar() {
    auto* presenter = dynamic_cast<CalendarPresenter*>(m_presenter.get());
    const OMLKit::EmbedProperties* embed = presenter ? presenter->embedProperties() : nullptr;
    // A calendar shown on its own sends nothing to a host.
    if (!embed) return;
    const auto& flags = embed->reportEmbedProperties();
    const auto weak = weakAs<CalendarViewController>();
    std::vector<PageComponentBarButtonItem> items;
    if (flags.isShown("kq_MobileViewHeaderMenu") && presenter->canAddRecord()) {
        // The calendar's header offers adding alone.
        for (const auto& action : presenter->headerActions(std::nullopt)) {
            (void)action;
            items.emplace_back(
                templateImage(SharedAssets::icAdd),
                Base::weakCallback(weak, [](CalendarViewController& self, PageComponentBarButtonItem&) {
                    self.addTapped();
                }));
        }
    }
    if (flags.isShown("kq_MobileViewSearch")) {
        items.emplace_back(
            templateImage(SharedAssets::icFooterSearch),
            Base::weakCallback(weak, [](CalendarViewController& self, PageComponentBarButtonItem&) {
                // The host's button is no view of the calendar: the
                // search anchors on the calendar itself.
                if (self.m_presenter) self.m_presenter->performSearchAction(*self.view());
            }));
    }
    auto host = m_componentUIDelegate.lock();
    if (!host) return;
    // The list is sent even when empty, so buttons from an earlier call do not linger on the host
    // once their flags or rights no longer apply.
    host->updateRightBarButtons(std::move(items));
    if (!flags.isShown("kq_MobileViewTitle")) return;
    // The title reacts to taps only if there is a filter to choose: with 0 entries it is plain
    // text, with 1 or more it opens the sheet.
    const bool interaction = m_titleFilters->numberOfElements(*dropDownController()->dropDownView()) > 0;
    host->updateTitleItem(PageComponentTitleItem{
        navigationTitle(), std::nullopt, interaction,
        Base::weakCallback(weak, [](CalendarViewController& self) { self.toolbarTitleViewTapped(); })});
}

// The host is updated first, whether or not a source exists. The screen's own items are then built
// anew, so the add button follows the report's current rights and the search badge its current
// count.
void CalendarViewController::updateNavigationBar() {
    configureEmbedPropertiesNavBar();
    if (!m_dataSource) {
        navigationItem().setRightBarButtonItems({});
        return;
    }
    const auto title = navigationTitle();
    setTitle(title);
    setNavigationTitle(title, std::string(), dropDownController(), false);
    std::vector<std::shared_ptr<UIBarButtonItem>> items;
    if (m_dataSource->canAddRecords()) {
        auto add = UIBarButtonItem::withImage(templateImage(SharedAssets::icAdd));
        add->setTarget(std::static_pointer_cast<CalendarViewController>(sharedController()),
                       &CalendarViewController::addTapped);
        add->setAccessibilityLabel(KQLocalizedString("report.label.add"));
        items.push_back(add);
    }
    auto search = makeBadgeBarButton(templateImage(SharedAssets::icFooterSearch), m_dataSource->searchBadgeCount(),
                                     {CalendarConstants::searchIconWidth, CalendarConstants::searchIconWidth});
    search.button->addTarget(std::static_pointer_cast<CalendarViewController>(sharedController()),
                             &CalendarViewController::searchTapped, UIControlEvents::touchUpInside);
    search.item->setAccessibilityIdentifier("Calendar Search");
    search.button->setAccessibilityLabel(KQLocalizedString("ui.label.search"));
    items.push_back(search.item);
    navigationItem().setRightBarButtonItems(items);
}

void CalendarViewController::addTapped() {
    if (m_presenter) m_presenter->performAddAction();
}

void CalendarViewController::searchTapped(UIControl& button) {
    if (m_presenter) m_presenter->performSearchAction(button);
}

// --- The title's custom filters ----------------------------------------------------------------

const std::shared_ptr<DropDownController>& CalendarViewController::dropDownController() {
    return m_titleFilters->dropDownController();
}

void CalendarViewController::toolbarTitleViewTapped() {
    showToolbarActionSheet(dropDownController());
}

// --- Content -------------------------------------------------------------------------------------

std::shared_ptr<CalendarChildViewProtocol> CalendarViewController::contentController() {
    // Children are built from the source and report back to the presenter, so without either there
    // is no content, and addContentViewController stops there.
    if (!m_dataSource || !m_presenter) return nullptr;
    std::shared_ptr<CalendarContentViewController> content;
    std::shared_ptr<CalendarContentPresenter> presenter;
    switch (m_currentCalendarViewType) {
        case CalendarViewType::Month: {
            auto month = UIViewController::make<MonthViewController>(m_dataSource, m_currentDate);
            month->setBaseReportViewProtocol(sharedAs<CalendarViewController>());
            content = month;
            presenter = std::make_shared<MonthControllerPresenter>();
            break;
        }
        case CalendarViewType::Day:
            content = UIViewController::make<DayViewController>(m_dataSource, m_currentDate);
            presenter = std::make_shared<DayControllerPresenter>();
            break;
        case CalendarViewType::Week:
            content = UIViewController::make<WeekViewController>(m_dataSource, m_currentDate);
            presenter = std::make_shared<WeekControllerPresenter>();
            break;
    }
    if (!content) return nullptr;
    // Links the three parts: the child's presenter reports to the calendar's presenter, knows the
    // child as its interface, and is handed to the child. If the calendar's presenter does not
    // implement the delegate interface, the cast gives null.
    presenter->setDelegate(std::dynamic_pointer_cast<CalendarChildViewDelegate>(m_presenter));
    presenter->setUserInterface(content);
    content->setPresenter(presenter);
    return content;
}

void CalendarViewController::addContentViewController() {
    if (auto shown = calendarContentView()) shown->clear();
    auto made = contentController();
    if (!made) return;
    auto& child = made->contentController();
    auto shared = child.sharedController();
    addChild(shared);
    auto childView = child.view();
    childView->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(childView);
    // The child is added after the bars, so it would cover them where they overlap; sending it to
    // the back keeps the header and bottom bar on top.
    view()->sendSubviewToBack(childView.get());
    child.didMove(this);
    const auto safe = view()->safeAreaLayoutGuide();
    activateConstraints({
        {childView->topAnchor().constraintEqualTo(safe->topAnchor(), CalendarConstants::headerBarHeight()),
         childView->bottomAnchor().constraintEqualTo(
             safe->bottomAnchor(), -(m_dataSource ? CalendarConstants::bottomBarHeight() : 0))},
        horizontalEdgesEqual(*childView, *safe),
    });
    // Only a weak reference is kept: the parent's list of children, filled by addChild, is what
    // keeps the child alive. Once it is removed, calendarContentView() returns null.
    m_calendarContentView = made;
}

// The argument is not used: the child is chosen by m_currentCalendarViewType, so
// setCurrentCalendarViewType must be called first or the previous type is shown again.
void CalendarViewController::showCalendarView(CalendarViewType) {
    addContentViewController();
}

void CalendarViewController::showDatePicker(const std::shared_ptr<UIButton>& button) {
    auto delegate = std::dynamic_pointer_cast<CalendarDatePickerDelegate>(m_presenter);
    // A tablet shows the picker in a popover pointing at the pressed button; a phone lays it over
    // the whole calendar view.
    if (isPadIdiom()) {
        auto picker = UIViewController::make<CalendarDatePickerController>(m_currentDate);
        picker->setDelegate(delegate);
        auto navigation = UIViewController::make<ParentNavigationController>(picker);
        navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
        navigation->setPreferredContentSize({320, 200});
        if (auto popover = navigation->popoverPresentationController()) {
            popover->setSourceView(button);
            if (button) popover->setSourceRect(button->bounds());
            popover->setPermittedArrowDirections(UIPopoverArrowDirection::up);
        }
        present(navigation, true);
        return;
    }
    // One picker at a time: one already showing slides away first.
    for (const auto& subview : std::vector<std::shared_ptr<UIView>>(view()->subviews())) {
        if (auto* shown = dynamic_cast<CalendarDatePicker*>(subview.get()))
            shown->hideDatePickerWithAnimation(nullptr);
    }
    auto picker = UIView::make<CalendarDatePicker>(m_currentDate);
    picker->setDelegate(delegate);
    picker->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(picker);
    fillSuperView(*picker);
    // Turns the new constraints into real frames before the picker is shown, so it does not start
    // from an empty one.
    view()->layoutIfNeeded();
    picker->showDatePicker();
}

// --- Record actions ------------------------------------------------------------------------------

void CalendarViewController::performRecordAction(const ReportAction& action,
                                                 const RR::Reports::Record& record) {
    if (m_presenter) m_presenter->didPerformRecordAction(action, record);
}

void CalendarViewController::didInteract(const ReportInteraction& interaction) {
    if (m_presenter) m_presenter->didInteract(interaction);
}

// --- Popovers ------------------------------------------------------------------------------------

UINavigationController* CalendarViewController::presentedPopover() const {
    if (!isPadIdiom()) return nullptr;
    auto presented = presentedViewController();
    auto* navigation = dynamic_cast<UINavigationController*>(presented.get());
    if (!navigation) return nullptr;
    auto top = navigation->topViewController();
    if (!top) return nullptr;
    const bool popover = navigation->modalPresentationStyle() == UIModalPresentationStyle::popover;
    const bool ours = dynamic_cast<DetailViewController*>(top.get()) ||
                      dynamic_cast<CalendarReportViewController*>(top.get());
    return popover || ours ? navigation : nullptr;
}

void CalendarViewController::dismissPopover() {
    if (auto* navigation = presentedPopover()) navigation->dismiss(true);
}

void CalendarViewController::closeController() {
    // Any presented controller counts here, not just those presentedPopover() accepts. It alone is
    // dismissed, without animation; with nothing presented, or on a phone, the calendar itself is
    // closed.
    auto presented = isPadIdiom() ? presentedViewController() : nullptr;
    if (!presented) return dismissPresentedThenController(*this);
    presented->dismiss(false);
}

void CalendarViewController::recenterPopoverView() {
    auto* navigation = presentedPopover();
    if (!navigation) return;
    auto top = navigation->topViewController();
    if (auto popover = top ? top->popoverPresentationController() : nullptr) {
        const auto bounds = view()->bounds();
        popover->setSourceView(view());
        // The anchor is a rectangle without size, in effect a point, 175 above the centre. In a
        // view of 1000 by 800 with its origin at zero it lies at 500, 225.
        popover->setSourceRect({bounds.midX(), bounds.midY() - 175, 0, 0});
    }
}

// UIKit calls this when the user dismisses the popover, not when code calls dismiss, so closing
// through dismissPopover does not post the notification.
void CalendarViewController::presentationControllerDidDismiss(UIPresentationController&) {
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name{CalendarNotifications::calendarPopoverDismissed});
}

}  // namespace plexora
