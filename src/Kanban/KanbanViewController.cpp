/*
 * Shows a report as a row of columns and passes the user's actions on to m_presenter. A board
 * arrives through reloadCompleteUI, which stores it in m_report, tears down the previous columns,
 * builds one per category, lays them out by frame and then starts the fetches of those in reach.
 * Scrolling later starts the remaining fetches through fetchViewingReportController. Columns
 * report back through the delegate methods, which refresh the footer or reset the board. The total
 * in the footer has two sources, the presenter and m_totalRecordsCount, and updateReport prefers
 * the latter. The presenter may be null, and the calls to it are guarded for that.
 */
#include "Kanban/KanbanViewController.h"

#include "Kanban/KanbanListReport/KanbanReportListPresenter.h"
#include "Kanban/KanbanListReport/KanbanReportListViewController.h"
#include "Kanban/KanbanPresenter.h"
#include "Kanban/ViewHelpers/KanbanColorConstants.h"
#include "Kanban/ViewHelpers/KanbanViewConstructor.h"

#include "Constants/SharedAssets.h"
#include "Dispatcher/ModuleProtocols.h"
#include "Dispatcher/PageComponentBarItems.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterTitleList.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIWindow.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;
using RR::Reports::KanbanReport;

// The first lambda reads m_report at the time of the call, so it gives null until a board has
// arrived and the newest report after a reload. The pointer it returns points into m_report and is
// good only until the next board is assigned there.
KanbanViewController::KanbanViewController(RR::Component component)
    : m_component(std::move(component)),
      m_titleFilters(std::make_shared<CustomFilterTitleList>(
          *this, [this] { return m_report ? &m_report->report : nullptr; },
          [this]() -> CustomFilterPresenterProtocol* { return this; })) {
    m_stackView = std::make_shared<UIStackView>();
    m_stackView->setAxis(NSLayoutConstraintAxis::horizontal);
    // The stack is sized to its columns, so equal shares are each column's width.
    m_stackView->setDistribution(UIStackViewDistribution::fillEqually);
    m_stackView->setAlignment(UIStackViewAlignment::fill);
    m_stackView->setSpacing(stackSpacing);
    m_footerView = std::make_shared<ReportFooterView>(CGRect{});
    // The footer is placed by constraints, while the stack of columns is placed by frame in
    // layoutColumns. Left on, the autoresizing mask would add constraints of its own that conflict
    // with the footer's.
    m_footerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The presenter is set after construction and no report is known yet, so the footer starts
    // with a plain state that refreshFooter replaces when a board arrives.
    ReportFooterView::NormalViewModel initial;
    initial.isSearchable = true;
    initial.isSortable = true;
    initial.showTotalRecords = true;
    m_footerView->setState(initial);
    m_scrollView = std::make_shared<UIScrollView>();
    m_scrollView->setBackgroundColor(KanbanColorConstants::kanbanScrollViewBackGround());
    m_scrollView->setShowsHorizontalScrollIndicator(false);
}

KanbanViewController::~KanbanViewController() = default;

const std::shared_ptr<DropDownController>& KanbanViewController::dropDownController() {
    return m_titleFilters->dropDownController();
}

// Without a tablet the width is 80 % of the shorter side, so turning the device does not stretch
// the columns: a 390 x 844 portrait view gives 390 * 80 / 100 = 312. In landscape a height of 360
// with no top inset gives 288. It asks for view(), so it belongs after the view can be loaded.
CGFloat KanbanViewController::reportViewWidth() {
    if (isPadIdiom()) return 340;
    const CGRect frame = view()->frame();
    if (frame.width() <= frame.height()) return frame.width() * 80 / 100;
    // Landscape: the status bar's height joins the view's height.
    const CGFloat statusBar = view()->window() ? view()->window()->safeAreaInsets().top : 0;
    return (statusBar + frame.height()) * 80 / 100;
}

void KanbanViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    // The presenter has to be set before the view loads for this call to start it; a presenter set
    // later is not started from here.
    if (m_presenter) m_presenter->viewDidLoad();
    view()->setBackgroundColor(KanbanColorConstants::kanbanScrollViewBackGround());
    m_longPress = std::make_shared<UILongPressGestureRecognizer>();
    m_longPress->setMinimumPressDuration(minimumPressDuration);
    m_longPress->addTarget(self<KanbanViewController>(), &KanbanViewController::longGestureAction);
    // The recognizer sits on the whole board rather than on a column, so one drag can be followed
    // from column to column.
    view()->addGestureRecognizer(m_longPress);
    navigationItem().setTitleView(nullptr);
    navigationItem().setTitle(m_component.displayName());
    if (const auto& reserved = holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(reserved);
}

void KanbanViewController::viewDidLayoutSubviews() {
    ParentViewController::viewDidLayoutSubviews();
    layoutColumns();
}

void KanbanViewController::layoutColumns() {
    // The stack has no superview before the first board and between setupViews and
    // constructLayout, and a layout pass that falls there has nothing to place.
    if (!m_stackView->superview()) return;
    const CGRect before = m_stackView->frame();
    KanbanViewConstructor::layoutStack(*m_scrollView, *m_stackView, reportViewWidth(),
                                       m_reportViewControllers.size(), stackSpacing);
    // This runs on every layout pass of the screen, so the columns are laid out at once only if
    // the stack's frame really changed, such as after a rotation.
    if (m_stackView->frame() != before) m_stackView->layoutIfNeeded();
}

// --- A board arrived --------------------------------------------------------------------------

void KanbanViewController::reloadCompleteUI(const KanbanReport& report) {
    // Stored before anything else because configureNavigation and the title's filter list read
    // m_report rather than the parameter.
    m_report = report;
    // The old columns must go before the loop below, which appends to m_reportViewControllers and
    // to the stack; otherwise the new columns would join the old ones.
    setupViews();
    for (const auto& category : report.categories) {
        addReportView(KanbanReportListView::make(
            sharedController(), report, category, m_component, self<KanbanBaseRefreshProtocol>(),
            m_presenter && m_presenter->embedProperties()
                ? std::optional<OMLKit::EmbedProperties>(*m_presenter->embedProperties())
                : std::nullopt));
    }
    refreshFooter(report, m_presenter ? m_presenter->totalRecordsCount() : std::nullopt);
    configureNavigation();
    KanbanViewConstructor constructor{m_footerView, m_stackView, m_scrollView, view(),
                                      m_presenter ? m_presenter->uiConfiguration().showFooter : true};
    constructor.constructLayout();
    // Layout is forced now rather than left to the next pass, because fetchViewingReportController
    // compares column frames with the visible edge and would otherwise decide on frames that are
    // not yet set.
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
    layoutColumns();
    fetchViewingReportController();
    if (auto host = m_componentUIDelegate.lock()) host->updateReportHeight(0);
    // A right-to-left board opens at its far end, where its first column is.
    if (appLayoutIsRightToLeft() && !report.categories.empty()) {
        view()->layoutIfNeeded();
        // The offset is the part of the content that does not fit: content 1090 wide in a view 390
        // wide is scrolled to 700, without animation. An empty board is left where it is.
        m_scrollView->setContentOffset({m_scrollView->contentSize().width - view()->frame().width(), 0},
                                       false);
    }
}

// Empties the board for reloadCompleteUI and refreshView. m_report and m_appliedCustomFilter are
// kept, so the title's filter list still has a report to work from until the next one arrives.
void KanbanViewController::setupViews() {
    // A copy is walked, since removing a column from its superview also takes it out of the
    // stack's arranged views. The scroll view's subviews are copied below for the same reason.
    const auto arranged = m_stackView->arrangedSubviews();
    for (const auto& column : arranged) column->removeFromSuperview();
    m_stackView->removeFromSuperview();
    const auto content = m_scrollView->subviews();
    for (const auto& view : content) view->removeFromSuperview();
    m_scrollView->removeFromSuperview();
    // The footer is placed again with the board; its old constraints go with it.
    m_footerView->removeFromSuperview();
    // The delegates are set here and not in the constructor, where no shared pointer to the screen
    // can be had yet.
    m_scrollView->setDelegate(self<UIScrollViewDelegate>());
    m_footerView->setDelegate(self<ReportFooterDelegate>());
    removeChildViewControllers();
    m_reportViewControllers.clear();
    // A fresh value drops the drag's references to columns and cells that have just been removed.
    m_viewProperty = ViewProperty{};
}

void KanbanViewController::removeChildViewControllers() {
    // Copied as well, because removeFromParent shortens the list of children during the loop.
    const auto children = this->children();
    // Loaders are hidden on any child that has them, before the check for column controllers, so
    // the children that stay in place lose theirs too.
    for (const auto& child : children) {
        if (auto* loading = dynamic_cast<ActionLoadingProtocol*>(child.get()))
            loading->hideActionLoader(true);
        if (auto* content = dynamic_cast<ContentLoadingProtocol*>(child.get())) content->hideContentLoader();
        // The board's own loading and error screens stay.
        if (!dynamic_cast<KanbanReportListViewController*>(child.get())) continue;
        // UIKit's order for taking out a child controller: announce the move to no parent, remove
        // its view, then detach it.
        child->willMove(nullptr);
        child->view()->removeFromSuperview();
        child->removeFromParent();
    }
}

void KanbanViewController::addReportView(const std::shared_ptr<KanbanReportListView>& column) {
    column->setDelegate(self<KanbanReportListViewInteractionDelegate>());
    m_reportViewControllers.push_back(column);
    m_stackView->addArrangedSubview(column);
}

// Only the right edge is tested, so columns already scrolled past on the left count as well if
// they have no data. With columns 312 wide, a spacing of 25 and a visible width of 390 at offset
// 0, the third column starts at 674 plus the inset and waits for a scroll.
void KanbanViewController::fetchViewingReportController() {
    const CGFloat visibleRight = m_scrollView->contentOffset().x + m_scrollView->frame().width();
    for (const auto& column : m_reportViewControllers) {
        // Column frames are in the stack, which starts at the content's inset.
        if (column->frame().origin.x + KanbanViewConstructor::inset >= visibleRight) continue;
        auto list = column->listReportViewController();
        if (!list || !list->presenter() || list->presenter()->isDataFetched() ||
            column->isDataFetchTriggerd())
            continue;
        // Marked before the fetch starts, so that another scroll ending while the data is still on
        // its way does not ask for it twice.
        column->setDataFetchTriggerd(true);
        list->presenter()->fetchKanbanData();
    }
}

void KanbanViewController::hideAllLoaders() {
    hideContentLoader();
    hideActionLoader(true);
    hideErrorMessage();
}

// Shows the count without remembering it. updateTotalRecordsCount also stores it, and that stored
// value is what viewRecordCountFailed and updateReport look at.
void KanbanViewController::updateViewRecordCount(std::optional<int> count) {
    m_footerView->updateTotalCount(count);
}

void KanbanViewController::viewRecordCountFailed() {
    // A column's count may have given the total meanwhile.
    if (m_totalRecordsCount) return;
    m_footerView->showCountFailed();
}

void KanbanViewController::reloadReport() {
    if (m_presenter) m_presenter->reloadReport();
}

void KanbanViewController::refreshColumnsBeside(const std::string& editedKey) {
    for (const auto& column : m_reportViewControllers) {
        auto list = column->listReportViewController();
        // The edited column is passed over, and so are columns without data, which get theirs from
        // their first fetch when they scroll into reach.
        if (column->kanbanCategory().key == editedKey || !list || !list->presenter() ||
            !list->presenter()->isDataFetched())
            continue;
        list->presenter()->refreshKeepingPlace();
    }
}

void KanbanViewController::refreshView() {
    setupViews();
    ContentLoadingProtocol::showContentLoader(std::nullopt, UIColor::clear());
    if (m_presenter) m_presenter->reloadReport();
}

// --- What the columns ask of the board ------------------------------------------------------------

void KanbanViewController::updateReport(const KanbanReport& report) {
    // A stored total wins over the presenter's: with 120 from the presenter and 118 in
    // m_totalRecordsCount the footer gets 118. Only the footer changes here; m_report stays the
    // board that last arrived.
    std::optional<int> total = m_presenter ? m_presenter->totalRecordsCount() : std::nullopt;
    if (m_totalRecordsCount) total = m_totalRecordsCount;
    refreshFooter(report, total);
}

void KanbanViewController::setDragCandidate(const Foundation::IndexPath& indexPath,
                                            const std::shared_ptr<UITableViewCell>& cell) {
    // Kept in m_viewProperty, so the candidate is dropped with the rest of the drag's state when
    // setupViews clears the board.
    m_viewProperty.selectedIndexPath = indexPath;
    m_viewProperty.selectedCell = cell;
}

void KanbanViewController::resetBoard() {
    if (!m_presenter) return;
    // The remembered filter goes straight to the presenter, as it is already stored. Without one
    // the presenter starts over in the same way as when the screen loads.
    if (m_appliedCustomFilter) {
        m_presenter->didApply(*m_appliedCustomFilter);
    } else {
        m_presenter->viewDidLoad();
    }
}

void KanbanViewController::updateTotalRecordsCount(std::optional<int> count) {
    // An empty count clears the stored total, after which updateReport falls back on the
    // presenter's.
    m_totalRecordsCount = count;
    m_footerView->updateTotalCount(count);
}

// --- Footer -----------------------------------------------------------------------------------------

ReportFooterView::NormalViewModel KanbanViewController::footerState(const KanbanReport& report,
                                                                    std::optional<int> total) const {
    // The listing's footer of the board's report part, without group,
    // column choice or aggregates, which a board never offers.
    auto configuration = m_presenter ? m_presenter->footerConfiguration() : FooterConfiguration{};
    if (!m_presenter) {
        // Without a presenter there is no configuration to ask, so the basic actions and the total
        // are switched on, much like the constructor's initial state.
        configuration.allowSearch = configuration.allowAutoFilter = configuration.allowSort =
            configuration.showTotalRecords = true;
    }
    // Set after both cases above, so that a presenter's configuration cannot bring these two back.
    configuration.allowGroup = configuration.allowShowHideColumns = false;
    QuickViewDataSource::State state;
    state.report = report.report;
    // The data source exists for this call alone: it turns the report and the configuration into a
    // footer model. The overrides must follow it, as they replace values in the finished model.
    const QuickViewDataSource footer(std::move(state), QuickViewDataSource::CellConfiguration{},
                                     configuration, QuickViewDataSource::UIConfiguration{},
                                     ReportAction::Permissions{});
    auto model = footer.normalFooterViewModel();
    model.groupBadgeCount = 0;
    model.isAggregateSummaryAvailable = false;
    model.totalRecordsCount = total;
    return model;
}

void KanbanViewController::refreshFooter(const KanbanReport& report, std::optional<int> total) {
    m_footerView->setState(footerState(report, total));
}

void KanbanViewController::footerViewActionTapped(FooterViewActionType action, UIButton& button) {
    if (!m_presenter) return;
    // There is no default case, so a compiler that checks enum switches can point out a new
    // action. The actions at the end have no meaning on a board and are ignored.
    switch (action) {
        case FooterViewActionType::search:
            return m_presenter->performSearchAction(button);
        case FooterViewActionType::filter:
            return m_presenter->performFilterAction(button);
        case FooterViewActionType::sort:
            return m_presenter->performSortAction(button);
        case FooterViewActionType::querySummary:
            return m_presenter->performShowQuerySummary(button);
        case FooterViewActionType::group:
        case FooterViewActionType::showHideColumn:
        case FooterViewActionType::aggregateSummary:
        case FooterViewActionType::selectAll:
        case FooterViewActionType::deselectAll:
            return;
    }
}

void KanbanViewController::scrollViewDidEndDecelerating(UIScrollView&) {
    fetchViewingReportController();
}

void KanbanViewController::scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) {
    // If the board is still gliding, scrollViewDidEndDecelerating follows and does the fetch once
    // the final position is known.
    if (!willDecelerate) fetchViewingReportController();
}

// --- Title, header action, custom filters ------------------------------------------------------------

void KanbanViewController::configureNavigation() {
    if (!m_report) return;
    // The name of a selected custom filter takes the place of the report's own name in the title.
    const auto& query = m_report->report.queryItems;
    const std::string title = query && query->selectedCustomFilter ? query->selectedCustomFilter->name
                                                                   : m_report->report.meta.displayName;
    setNavigationTitle(title, std::nullopt, dropDownController(), false);
    const auto actions = m_presenter ? m_presenter->headerActions() : std::vector<ReportAction>{};
    // An embedded board also hands its buttons and title to the host page. The host is held weakly
    // and may be gone, hence the checks on it.
    if (m_presenter && m_presenter->embedProperties()) {
        const auto& flags = m_presenter->embedProperties()->reportEmbedProperties();
        auto host = m_componentUIDelegate.lock();
        std::vector<PageComponentBarButtonItem> items;
        if (flags.isShown("kq_MobileViewHeaderMenu")) {
            for (std::size_t i = 0; i < actions.size(); ++i) {
                items.emplace_back(
                    templateImage(SharedAssets::icAdd),
                    Base::weakCallback(weakAs<KanbanViewController>(), [](KanbanViewController& screen) {
                        if (screen.m_presenter) screen.m_presenter->showLiveForm();
                    }));
            }
        }
        // Sent even when the flag hides the header menu; the list is then empty, so the host is
        // told that there are no buttons.
        if (host) host->updateRightBarButtons(std::move(items));
        // The title item needs both flags. If either is off, the title view is cleared here and
        // the host gets an empty title item.
        if (flags.isShown("kq_MobileViewTitle") && flags.isShown("kq_MobileViewHeaderMenu")) {
            // The title answers taps only if the drop-down has at least one entry to offer.
            const bool interaction =
                m_titleFilters->numberOfElements(*dropDownController()->dropDownView()) > 0;
            if (host)
                host->updateTitleItem(PageComponentTitleItem{
                    title, std::nullopt, interaction,
                    Base::weakCallback<KanbanViewController>(
                        weak_from_this(),
                        [](KanbanViewController& screen) { screen.toolbarTitleViewTapped(); })});
        } else {
            navigationItem().setTitleView(nullptr);
            if (host) host->updateTitleItem(std::nullopt);
        }
    }
    // The first action is rightmost.
    std::vector<std::shared_ptr<UIBarButtonItem>> items;
    for (const auto& action : actions) {
        auto add = UIBarButtonItem::withImage(
            templateImage(SharedAssets::icAdd), UIBarButtonItemStyle::plain,
            Base::weakCallback(weakAs<KanbanViewController>(), [](KanbanViewController& screen) {
                if (screen.m_presenter) screen.m_presenter->showLiveForm();
            }));
        add->setAccessibilityIdentifier("kanban.add");
        // A picture alone says nothing to a screen reader: the action's name does.
        add->setAccessibilityLabel(action.title());
        items.insert(items.begin(), add);
    }
    // Replaces the whole set, so calling configureNavigation again does not pile up buttons, and a
    // board without actions ends up with none.
    navigationItem().setRightBarButtonItems(items);
}

void KanbanViewController::didApply(const RR::Reports::CustomFilter& filter) {
    // Stored even when there is no presenter, so that a later resetBoard can apply it.
    m_appliedCustomFilter = filter;
    if (m_presenter) m_presenter->didApply(filter);
}

void KanbanViewController::didRemoveCustomFilter() {
    // With the filter forgotten, resetBoard goes back to the plain start instead of applying it
    // again.
    m_appliedCustomFilter.reset();
    if (m_presenter) m_presenter->didRemoveCustomFilter();
}

void KanbanViewController::toolbarTitleViewTapped() {
    showToolbarActionSheet(dropDownController());
}

}  // namespace plexora
