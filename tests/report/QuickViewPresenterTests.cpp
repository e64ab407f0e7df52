// The listing presenter: the grid header's actions in their order, which rows
// may be selected, the fallback from the offline copy to the server (once),
// and query edits that refetch one second later on the main queue.

#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/ReportFooter/ReportFooterRouter.h"

#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Cacher.h"

#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace reporttest;
using namespace plexora;
using Ops = ReportServiceOperations;
using Reports::MenuItem;

// Records what the presenter asks of it and fetches nothing. No answer arrives by itself, so a
// test that wants one calls the presenter's dataLoaded. Calls go into one list in order, which
// lets a test check both what was asked and how often.
class Interactor final : public QuickViewInteractorProtocol, public ReportFooterInteractor {
public:
    // Hands out the same optional that report() reads as const, so a change made through the
    // footer's side shows on the listing's side too.
    std::optional<RIRavaRodidirov::ListReport>& footerReport() override { return loaded; }
    Kind interactorKind() const override { return Kind::listing; }
    void fetchOnlineReport(const RIRavaRodidirov::ComponentProtocol&, bool cache) override {
        // The cache flag becomes part of the recorded name, which is how the fallback test tells
        // its "online+cache" fetch from a plain "online" one.
        calls.push_back(cache ? "online+cache" : "online");
    }
    void refreshOnlineReport(const Ops&, bool) override {
        calls.push_back("refresh");
        // Compares the address of the queue running now with that of the main queue. It adds one
        // entry per refresh, so the length of the list also tells how many refetches came.
        onMain.push_back(Dispatch::DispatchQueue::current() == &Dispatch::DispatchQueue::main());
    }
    void refreshOfflineReport(const Ops&) override { calls.push_back("refresh offline"); }
    void fetchOfflineReport(const RIRavaRodidirov::ComponentProtocol&) override {
        calls.push_back("offline");
    }
    Promises::Promise<int> getAbsoluteRecordCount() override { return Promises::Promise<int>::value(0); }
    const std::optional<RIRavaRodidirov::ListReport>& report() const override { return loaded; }
    void hideColumn(const RIRavaRodidirov::Column& column) override {
        calls.push_back("hide " + column.linkName);
    }
    std::optional<Reports::ReportQueryItems> updateQueryItems(const QueryElement& element) override {
        // Only a sort leaves a mark in the calls. Other query elements pass without a record but
        // get the same answer.
        if (const auto* sort = element.get<QueryElement::Sort>()) {
            calls.push_back(std::string("sort ") + Reports::rawValue(sort->column.sortType));
        }
        // The optional is engaged although its items are empty, unlike the nullopt that the two
        // removals below return. The sort test takes this road to its refetch.
        return Reports::ReportQueryItems{};
    }
    std::optional<Reports::ReportQueryItems> removeQueryElement(const QueryElement&) override {
        return std::nullopt;
    }
    std::optional<Reports::ReportQueryItems> removeQueryElements(const QueryElement&) override {
        return std::nullopt;
    }
    void applyCustomFilter(const Reports::CustomFilter& filter) override {
        calls.push_back("custom " + filter.name);
    }
    void removeCustomFilter() override {}

    // Filled by the fixture's make() with the report the presenter starts from; nullopt stands for
    // a listing that has not loaded yet.
    std::optional<RIRavaRodidirov::ListReport> loaded;
    std::vector<std::string> calls;
    std::vector<bool> onMain;
};

// The download card, as calls.
class Card final : public plexora::ProgressiveLoadingProtocol {
public:
    void showProgressiveLoader(const std::optional<std::string>& message) override {
        // A call without a message is recorded with its trailing space, as "show ", so expected
        // lists must carry that space.
        calls.push_back("show " + message.value_or(""));
    }
    void updateProgressiveLoader(const std::optional<std::string>& message) override {
        calls.push_back("update " + message.value_or(""));
    }
    void updateProgressiveLoader(plexora::ProgressiveLoadingViewController::State) override {
        calls.push_back("state");
    }
    void hideProgressiveLoader(bool) override { calls.push_back("hide"); }
    void hideProgressiveLoader(bool, Completion completion) override {
        calls.push_back("hide");
        // Runs the completion inside the call, so whatever waits for the card to go continues at
        // once and no test needs to pump for it.
        if (completion) completion();
    }
    std::vector<std::string> calls;
};

// Writes the calls the tests care about into one ordered list. The methods with empty bodies leave
// no trace, so a list compared whole says nothing about whether they were called.
class View final : public QuickViewViewProtocol {
public:
    void hideAllLoaders() override { calls.push_back("hideAllLoaders"); }
    void completeLoading(const std::optional<std::string>& message, LoaderCompletionType,
                         std::function<void()>) override {
        // Keeps the message only: the completion type is ignored and the closure is never run, so
        // nothing a presenter chains onto it happens here.
        calls.push_back("complete " + message.value_or(""));
    }
    void showReport(const std::shared_ptr<QuickViewDataSource>& dataSource, bool reset) override {
        shown.push_back(dataSource);
        // Builds the entry from the data source's state and the flag: a loaded report shown with
        // reset true reads "show report reset", and one without a report reads "show component".
        calls.push_back(std::string("show ") + (dataSource->dataState().isReport() ? "report" : "component") +
                        (reset ? " reset" : ""));
    }
    void updateCount(std::optional<int>) override {}
    void showContentLoader() override { calls.push_back("loader"); }
    void handleError(const Base::Error& error) override {
        calls.push_back("error " + error->localizedDescription());
    }
    void hideErrorMessage() override {}
    void showContentMessage(const std::string& message) override { calls.push_back("message " + message); }
    void hideContentMessage() override {}
    void showActionLoading(const std::optional<std::string>& message) override {
        calls.push_back("action loader " + message.value_or(""));
    }
    void updateView(const std::optional<Reports::ReportQueryItems>&) override { calls.push_back("footer"); }
    void prepareForSelectionMode(const ReportAction&) override {}
    void resetViewToNormalState() override {}
    void hideActionLoading(std::function<void()> completion) override {
        calls.push_back("hide action loader");
        // Run at once, as in the card, so steps chained after the loader's end land in the list
        // before this call returns.
        if (completion) completion();
    }
    plexora::ProgressiveLoadingProtocol& progressiveLoading() override { return card; }
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<QuickViewDataSource>> shown;
    Card card;
};

// Plays both the listing's router and the footer's, so popovers opened by either road end in the
// same list. It presents nothing; it keeps what it was asked for, and a menu's completion for the
// test to run later.
class Router final : public QuickViewRouterProtocol, public ReportFooterRouterProtocol {
public:
    UIKit::UIViewController* viewController() const override { return nullptr; }
    void showAlert(const std::string&, std::function<void()>) override {}
    Promises::Promise<OpenUrlManagerStatus> execute(const std::vector<RIRavaRodidirov::OpenUrlTask>&,
                                                    const std::shared_ptr<ReportRouterProtocol>&,
                                                    const std::shared_ptr<ReportModuleUpdateDelegate>&,
                                                    std::optional<OpenUrlState>) override {
        return Promises::Promise<OpenUrlManagerStatus>::value(OpenUrlManagerStatus::success);
    }
    void showSelectionMenuOptions(const std::vector<ColumnAction>& actions, UIKit::UIView&,
                                  std::function<void(ColumnAction)> completion) override {
        offered = actions;
        // The completion is kept, not run: the test calls choose itself, as a person would pick
        // from the menu. A later menu replaces both the offer and the completion.
        choose = std::move(completion);
    }
    void showCriteriaDeletionConfirmation(const QueryElement&, bool, UIKit::UIView&,
                                          std::function<void(CriteriaRemoveOptions)>) override {}
    void setAdjustableScrollView(const std::shared_ptr<UIKit::UIView>&) override {}
    void push(const std::shared_ptr<UIKit::UIViewController>&) override {}
    void showFooterMenuOptions(UIKit::UIView&, const ReportFooterOperation&,
                               std::function<void(ReportFooterMenuOption)>) override {}
    void presentView(const ReportFooterOperation& operation, bool) override {
        // The "-" marks that no column came with the request, and the null anchor that the view
        // was presented without one.
        popovers.push_back({footerAction(operation), "-", nullptr});
    }
    void presentViewAsPopover(UIKit::UIView& sourceView, const ReportFooterOperation& operation,
                              bool) override {
        // Turns the reference into its shared pointer, so a test can compare the anchor with the
        // view it passed in.
        popovers.push_back({footerAction(operation), "-", sourceView.sharedView()});
    }
    void presentViewAsPopover(const std::shared_ptr<UIKit::UIBarButtonItem>&,
                              const ReportFooterOperation& operation, bool) override {
        popovers.push_back({footerAction(operation), "-", nullptr});
    }
    // Reduces an operation to the footer action it belongs to, so popovers are compared by one
    // enum whichever presenting method was used.
    static FooterViewActionType footerAction(const ReportFooterOperation& operation) {
        switch (operation.which()) {
            case ReportFooterOperation::Case::search:
                return FooterViewActionType::search;
            case ReportFooterOperation::Case::filter:
                return FooterViewActionType::filter;
            case ReportFooterOperation::Case::groupBy:
                return FooterViewActionType::group;
            case ReportFooterOperation::Case::sortBy:
                return FooterViewActionType::sort;
            case ReportFooterOperation::Case::showHideColumns:
                return FooterViewActionType::showHideColumn;
            case ReportFooterOperation::Case::querySummary:
                return FooterViewActionType::querySummary;
        }
        // Each case named above returns by itself; this line gives the function a value on the
        // path after the switch.
        return FooterViewActionType::search;
    }
    void presentSearch(const SearchModel&, std::weak_ptr<SearchModuleDelegate>,
                       const std::optional<RIRavaRodidirov::Column>& column,
                       const std::optional<ActionAnchor>& anchor) override {
        // Search is recorded with its column's link name, or "-" when it starts on none. The
        // anchor is null when none was given.
        popovers.push_back({FooterViewActionType::search, column ? column->linkName : std::string("-"),
                            anchor ? anchor->sourceView : nullptr});
    }
    void showGridActionChooser(const std::vector<GridAction>& actions, const ActionAnchor&,
                               std::weak_ptr<GridActionPerformerProtocol> handler) override {
        chooser = actions;
        // Held weakly, so recording a chooser does not keep its handler alive.
        chooserHandler = std::move(handler);
    }
    struct Popover {
        FooterViewActionType action;
        std::string column;
        std::shared_ptr<UIKit::UIView> anchor;
    };
    std::vector<Popover> popovers;
    // Stays nullopt until a chooser is shown, which sets it apart from a chooser shown with no
    // actions.
    std::optional<std::vector<GridAction>> chooser;
    std::weak_ptr<GridActionPerformerProtocol> chooserHandler;
    std::vector<ColumnAction> offered;
    std::function<void(ColumnAction)> choose;
};

// Builds a loaded report with two columns, one filter and the given menu. At least one record is
// required, because the first is changed without a check for an empty list; a test that wants none
// clears the presenter's records afterwards.
RIRavaRodidirov::ListReport reportWith(std::vector<MenuItem> menu, std::size_t records) {
    RIRavaRodidirov::ListReport report;
    report.meta.displayName = "Orders";
    report.meta.customActions = {Reports::CustomAction{"approve", "Approve", std::nullopt}};
    report.baseReport = Reports::BaseReport{};
    report.baseReport->columns = {column("name", 0), column("photo", 10)};
    report.baseReport->filters = {Reports::Filter{"name", "Name", {}, {}}};
    report.baseReport->menuItems = std::move(menu);
    report.baseReport->dataBlocks = {Reports::DataBlock{}};
    std::vector<Reports::Record> list;
    for (std::size_t i = 0; i < records; ++i) list.push_back(record(std::to_string(i), {}));
    // Only record 0 refuses "approve". Record 1 may run it, so one report serves both sides of the
    // selection test.
    list.front().deniedCustomActions = {"approve"};
    report.records.appendChunk(std::move(list));
    return report;
}

// View, interactor and router are made once per test and shared by each presenter the test makes,
// so their recorded calls add up across presenters.
class QuickViewPresenterTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RIRavaRodidirov::setNetworkAvailable(true);
    }
    void TearDown() override {
        // The saved copies and the network flag are set through free and static functions, not
        // held in the fixture, so they are put back here or they would reach the next test.
        RIRavaRodidirov::OfflineReports::reset();
        RIRavaRodidirov::setNetworkAvailable(true);
        RuntimeFixture::TearDown();
    }
    // Gives presenter and interactor the same starting report. A second call replaces the
    // interactor's report also for presenters made earlier, so finish with one before making the
    // next.
    std::shared_ptr<QuickViewPresenter> make(
        std::optional<RIRavaRodidirov::ListReport> report = std::nullopt) {
        // The module gives its interactor the report it starts with.
        interactor->loaded = report;
        auto presenter = std::make_shared<QuickViewPresenter>(
            reportComponent(), view, interactor, router, report,
            report ? report->records : Reports::RecordList{}, std::vector<Reports::Group>{},
            report ? report->totalRecords : std::nullopt, std::nullopt);
        return presenter;
    }
    std::shared_ptr<View> view = std::make_shared<View>();
    std::shared_ptr<Interactor> interactor = std::make_shared<Interactor>();
    std::shared_ptr<Router> router = std::make_shared<Router>();
};

std::vector<GridAction::Kind> kinds(const std::vector<GridAction>& actions) {
    std::vector<GridAction::Kind> made;
    for (const auto& action : actions) made.push_back(action.kind);
    return made;
}

TEST_F(QuickViewPresenterTest, GridActionsComeInTheirFixedOrder) {
    using K = GridAction::Kind;
    // The menu holds add, delete and export, yet the delete gets no action of its own in the
    // expected list: it shows as select, at the front.
    auto presenter = make(reportWith(
        {MenuItem{MenuItem::Kind::add}, MenuItem{MenuItem::Kind::delete_}, MenuItem{MenuItem::Kind::export_}},
        3));
    presenter->viewDidLoad();
    const auto actions = presenter->gridActions();
    EXPECT_EQ(kinds(actions), (std::vector<K>{K::select, K::search, K::add, K::filter, K::groupBy, K::sortBy,
                                              K::reportAction}));
    EXPECT_EQ(actions.back().action->item->kind, MenuItem::Kind::export_)
        << "only exports stay report actions";

    auto empty = make(reportWith({MenuItem{MenuItem::Kind::delete_}}, 1));
    // Empties the presenter's state while the interactor's report still holds its record, so it is
    // the state's records that decide whether select is offered.
    empty->state().records = {};
    EXPECT_EQ(kinds(empty->gridActions()).front(), K::search) << "nothing to select without records";
    EXPECT_TRUE(make()->gridActions().empty());

    // Hidden search and filter by the embed parameters.
    auto embedded = make(reportWith({}, 2));
    embedded->setEmbedProperties(OMLKit::EmbedProperties(OMLKit::EmbedProperties::Attributes{
        {"kq_MobileViewSearch", "false"}, {"kq_MobileViewAutoFilter", "false"}}));
    // No select here although there are two records: the menu is empty, so no bulk action asks for
    // a selection.
    EXPECT_EQ(kinds(embedded->gridActions()), (std::vector<K>{K::groupBy, K::sortBy}));
}

TEST_F(QuickViewPresenterTest, GridQueryActionsOpenTheirPopoverOnlyOnceTheReportIsLoaded) {
    using K = GridAction::Kind;
    auto chip = std::make_shared<UIKit::UIView>();
    auto waiting = make();
    waiting->didPerform(GridAction::search(std::nullopt), {nullptr, chip});
    waiting->didPerform(GridAction::of(K::filter), {nullptr, chip});
    EXPECT_TRUE(router->popovers.empty()) << "no report, no query screen";

    auto presenter = make(reportWith({}, 2));
    presenter->didPerform(GridAction::search(column("name")), {nullptr, chip});
    presenter->didPerform(GridAction::search(std::nullopt), {});
    presenter->didPerform(GridAction::of(K::groupBy), {});
    // Asserted, not expected, because the lines below index the list up to 2.
    ASSERT_EQ(router->popovers.size(), 3u);
    EXPECT_EQ(router->popovers[0].action, FooterViewActionType::search);
    EXPECT_EQ(router->popovers[0].column, "name") << "a chip's search starts on its column";
    EXPECT_EQ(router->popovers[0].anchor, chip);
    EXPECT_EQ(router->popovers[1].column, "-");
    EXPECT_EQ(router->popovers[2].action, FooterViewActionType::group);
}

TEST_F(QuickViewPresenterTest, RowsAreSelectableUnlessTheRecordMayNotRunTheCustomAction) {
    auto presenter = make(reportWith({}, 2));
    MenuItem approve{MenuItem::Kind::customAction};
    // Must equal the name in the record's denied actions; the match of these two strings makes row
    // 0 unselectable.
    approve.workflowLinkName = "approve";
    const auto custom = ReportAction::menuItem(approve);
    struct Case {
        long row;
        std::optional<ReportAction> action;
        bool selectable;
    };
    // With two records the valid rows are 0 and 1. Row 0 is refused only together with the denied
    // action, row 1 accepts it, and 2 and -1 lie just outside either end.
    for (const auto& c : {Case{0, std::nullopt, true}, Case{0, custom, false}, Case{1, custom, true},
                          Case{2, std::nullopt, false}, Case{-1, std::nullopt, false}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(presenter->canSelectRow(Foundation::IndexPath::forRow(c.row, 0), c.action), c.selectable);
    }
}

TEST_F(QuickViewPresenterTest, TheOfflineCopyFallsBackToTheServerOnceThenShowsTheError) {
    // The copy is marked as saved and the network cut before the presenter exists, so its first
    // load finds both in place and goes to the offline copy.
    RIRavaRodidirov::OfflineReports::setSaved("crm", "orders_report", true);
    RIRavaRodidirov::setNetworkAvailable(false);
    auto presenter = make();
    presenter->viewDidLoad();
    EXPECT_EQ(interactor->calls, std::vector<std::string>{"offline"});
    presenter->dataLoaded(testError("copy unreadable"));
    // The fallback is asked for although the network is down: the presenter leaves it to the fetch
    // to fail, and that second failure is the one shown.
    EXPECT_EQ(interactor->calls.back(), "online+cache");
    presenter->dataLoaded(testError("no network"));
    EXPECT_EQ(interactor->calls.size(), 2u) << "no second fallback";
    EXPECT_EQ(view->calls.back(), "error no network");
}

TEST_F(QuickViewPresenterTest, AColumnSortRefetchesOneSecondLaterOnTheMainQueue) {
    auto presenter = make(reportWith({}, 2));
    // The helper is called by its qualified name because the variable already hides it inside its
    // own initialiser.
    auto column = reporttest::column("name", 0);
    UIKit::UIView anchor;
    presenter->didSelectColumn(column, anchor);
    EXPECT_EQ(router->offered, (std::vector<ColumnAction>{ColumnAction::search, ColumnAction::sortAsc,
                                                          ColumnAction::sortDes, ColumnAction::groupAsc,
                                                          ColumnAction::groupDes, ColumnAction::hide}));
    router->choose(ColumnAction::sortDes);
    // One entry only: the query is edited at once, while the refetch waits. "false" is the raw
    // value of the descending sort type.
    EXPECT_EQ(interactor->calls, std::vector<std::string>{"sort false"});
    EXPECT_EQ(view->calls.back(), "footer");
    pump();
    // 0.9 and then 0.2 bracket the delay: nothing at 0.9 seconds, the refetch by 1.1.
    advance(0.9);
    EXPECT_EQ(interactor->calls.size(), 1u) << "not before a second";
    advance(0.2);
    EXPECT_EQ(interactor->calls.back(), "refresh");
    // Exactly one entry, so the edit led to a single refetch, and it ran on the main queue.
    EXPECT_EQ(interactor->onMain, std::vector<bool>{true});

    // A column that cannot be ordered offers search and hide only.
    presenter->didSelectColumn(reporttest::column("photo", 10), anchor);
    EXPECT_EQ(router->offered, (std::vector<ColumnAction>{ColumnAction::search, ColumnAction::hide}));
}

TEST_F(QuickViewPresenterTest, AFailedPageKeepsTheReportAndLetsPagingGoOn) {
    auto presenter = make(reportWith({}, 50));
    presenter->viewDidLoad();
    // Drops the calls of the first load, so the comparison at the end sees only what the failed
    // page caused.
    view->calls.clear();
    // Sets the state of a page in flight by hand. Without it the error would not arrive as a
    // page's failure over rows already shown.
    presenter->state().loadMoreStarted = true;
    presenter->dataLoaded(testError("page lost"));
    EXPECT_FALSE(presenter->state().loadMoreStarted);
    EXPECT_EQ(presenter->state().records.size(), 50u);
    // Compared whole, so an "error" or "show" entry would fail it too: the failure may not replace
    // the rows or redraw them. The empty message explains the space after "action loader".
    EXPECT_EQ(view->calls,
              (std::vector<std::string>{"hideAllLoaders", "action loader ", "complete page lost"}))
        << "the rows stay; the failure is told over them";
}

}  // namespace
