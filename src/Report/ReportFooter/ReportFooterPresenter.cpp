/*
 * Opens the footer's screens and carries their answers back into the report. An entry point builds
 * an operation from the current report, with this presenter as the weakly held delegate, and most
 * pass it to the dispatcher, which shows either the screen or a modify-or-clear menu. Answers come
 * back through the didApply and didClear handlers, which wrap them in a new operation. That
 * operation runs through refresh or clear, where the interactor changes the report, the view is
 * updated and the records are reloaded. Router, interactor, view and report come from accessors
 * and are looked up at each use.
 */
#include "Report/ReportFooter/ReportFooterPresenter.h"

#include "Base/SharedSelf.h"
#include "Base/WeakCallback.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Report/ReportFooter/ReportFooterInteractor.h"
#include "Report/ReportFooter/ReportFooterRouter.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using Op = ReportFooterOperation;

ReportFooterViewProtocol::~ReportFooterViewProtocol() = default;
ReportFooterPresenter::~ReportFooterPresenter() = default;

template <class Delegate>
std::weak_ptr<Delegate> ReportFooterPresenter::footerDelegate() {
    // The screen receives this presenter in its delegate role through a weak pointer, so an open
    // screen does not keep the presenter alive.
    return Base::sharedSelf(this);
}

// --- Entry points ------------------------------------------------------------------------------

std::optional<Op> ReportFooterPresenter::filterOperation() {
    const auto& report = footerReport();
    if (!report) return std::nullopt;
    const auto filters =
        report->baseReport ? report->baseReport->filters : std::vector<RR::Reports::Filter>{};
    // Gets the filters on offer and the ones already applied. Without a base report the list on
    // offer is empty, but the operation is still made.
    FilterSelectionModel model(filters,
                               report->queryItems ? report->queryItems->selectedFilters : std::nullopt,
                               queryReport(*report));
    // A pad gets a plain table with editing on, other devices a grouped one with editing off.
    const bool pad = isPadIdiom();
    SelectionConfiguration configuration;
    configuration.selectionStyle = SelectionConfiguration::Style::multiSelect();
    configuration.tableStyle = pad ? UIKit::UITableViewStyle::plain : UIKit::UITableViewStyle::grouped;
    configuration.isSetEditingEnabled = pad;
    return Op{Op::Filter{footerDelegate<SelectionModuleDelegate>(), std::move(model), configuration}};
}

std::optional<Op> ReportFooterPresenter::groupByOperation() {
    const auto& report = footerReport();
    if (!report) return std::nullopt;
    // Grouping and sorting use the same model type. Here the stored grouped columns go in, in
    // sortByOperation the sorted ones; the operation's kind then keeps the two apart.
    SortModel model(report->baseReport ? report->baseReport->columns : std::vector<RR::Column>{},
                    report->queryItems ? report->queryItems->groupedColumns : std::nullopt);
    return Op{Op::GroupBy{footerDelegate<GroupSortModuleDelegate>(), std::move(model)}};
}

std::optional<Op> ReportFooterPresenter::sortByOperation() {
    const auto& report = footerReport();
    if (!report) return std::nullopt;
    SortModel model(report->baseReport ? report->baseReport->columns : std::vector<RR::Column>{},
                    report->queryItems ? report->queryItems->sortedColumns : std::nullopt);
    return Op{Op::SortBy{footerDelegate<GroupSortModuleDelegate>(), std::move(model)}};
}

void ReportFooterPresenter::performFilterAction(UIKit::UIView& sender) {
    if (auto operation = filterOperation()) perform(*operation, sender);
}

void ReportFooterPresenter::performGroupbyAction(UIKit::UIView& sender) {
    if (auto operation = groupByOperation()) perform(*operation, sender);
}

void ReportFooterPresenter::performSortAction(UIKit::UIView& sender) {
    if (auto operation = sortByOperation()) perform(*operation, sender);
}

void ReportFooterPresenter::performShowQuerySummary(UIKit::UIView& sender) {
    const auto& report = footerReport();
    if (!report) return;
    QuerySummaryModel model;
    if (const auto& items = report->queryItems) {
        // Filled by position, in the field order of QuerySummaryModel, where sorted columns come
        // before grouped ones. Both have the same type, so a swap would compile and show each list
        // under the other's heading.
        model = {items->searchedColumns, items->selectedFilters, items->sortedColumns, items->groupedColumns};
    }
    // The dispatcher has no menu for this kind, so the summary opens directly.
    perform({Op::QuerySummary{footerDelegate<QuerySummaryModuleDelegate>(), std::move(model)}}, sender);
}

void ReportFooterPresenter::performShowHideColumn(UIKit::UIView& sender) {
    const auto& report = footerReport();
    auto* router = footerRouter();
    // The popover is presented from here and not through perform, so the router has to be checked
    // here as well.
    if (!report || !router) return;
    SelectionConfiguration configuration;
    configuration.selectionStyle = SelectionConfiguration::Style::multiSelect();
    configuration.tableStyle = UIKit::UITableViewStyle::plain;
    configuration.otherConfigurations = {SelectionConfiguration::Configurations::disableApplyIfEmpty};
    configuration.isSetEditingEnabled = true;
    ColumnSelectionModel model(report->baseReport ? report->baseReport->columns : std::vector<RR::Column>{});
    router->presentViewAsPopover(
        sender,
        {Op::ShowHideColumns{footerDelegate<SelectionModuleDelegate>(), std::move(model), configuration}},
        accessingOfflineReport());
}

void ReportFooterPresenter::performShowAggregateSummary(UIKit::UIView& sender) {
    const auto& report = footerReport();
    // Showing aggregates is an extra ability of a router. The cast gives null both for a missing
    // router and for one without that protocol, and the action then does nothing.
    auto* router = dynamic_cast<ReportAggregateSummaryRouterProtocol*>(footerRouter());
    if (!report || !router) return;
    router->presentAggregateSummary(*report, sender);
}

// --- Result handlers ---------------------------------------------------------------------------

void ReportFooterPresenter::didApply(const SelectionModel& model, const std::any&) {
    // Completes the operation only: neither the loader text nor the interactor reads the
    // configuration when an answer is applied.
    SelectionConfiguration configuration;
    configuration.selectionStyle = SelectionConfiguration::Style::multiSelect();
    configuration.tableStyle = UIKit::UITableViewStyle::grouped;
    // The concrete model type tells which screen answered. A model of another type matches neither
    // branch and causes no refresh.
    if (const auto* filter = dynamic_cast<const FilterSelectionModel*>(&model)) {
        refresh({Op::Filter{{}, *filter, configuration}});
    } else if (const auto* columns = dynamic_cast<const ColumnSelectionModel*>(&model)) {
        refresh({Op::ShowHideColumns{{}, *columns, configuration}});
    }
}

void ReportFooterPresenter::didApply(const SortModel& model, GroupSortModuleType module) {
    // Every module value other than group is handled as sorting.
    if (module == GroupSortModuleType::group) {
        refresh({Op::GroupBy{{}, model}});
    } else {
        refresh({Op::SortBy{{}, model}});
    }
}

void ReportFooterPresenter::didClear(const QuerySummaryModel& model) {
    // The query summary kind makes the interactor reset search, filter, grouping and sorting in
    // one step, so the records are reloaded once and not four times.
    clear({Op::QuerySummary{{}, model}});
}

// --- The dispatcher ----------------------------------------------------------------------------

void ReportFooterPresenter::perform(const Op& footerOperation, UIKit::UIView& sender) {
    auto* router = footerRouter();
    if (!router) return;
    // With nothing of this kind applied yet there is nothing to modify or clear, so the screen
    // opens at once.
    if (!showOperationMenu(footerOperation)) {
        router->presentView(footerOperation, accessingOfflineReport());
        return;
    }
    // The menu's answer comes later; the presenter is named weakly until then.
    std::weak_ptr<ReportFooterPresenter> weak = Base::sharedSelf(this);
    // The lambda holds its own copy of the operation, because the caller's object may no longer
    // exist when the user answers.
    router->showFooterMenuOptions(
        sender, footerOperation,
        Base::weakCallback(weak,
                           [footerOperation](ReportFooterPresenter& self, ReportFooterMenuOption option) {
                               switch (option) {
                                   case ReportFooterMenuOption::perform:
                                       // Asked for again, since the router used to show the menu
                                       // may be gone by the time of the answer.
                                       if (auto* owner = self.footerRouter())
                                           owner->presentView(footerOperation, self.accessingOfflineReport());
                                       break;
                                   case ReportFooterMenuOption::remove:
                                       self.clear(footerOperation);
                                       break;
                                   case ReportFooterMenuOption::cancel:
                                       break;
                               }
                           }));
}

// Decides by presence and not by content: sorting applied with an empty column list is still
// stored as a value, so the menu appears until the criterion is cleared.
bool ReportFooterPresenter::showOperationMenu(const Op& operation) const {
    const auto& report = footerReport();
    // Query items that came from a URL count as not applied by the user, so they bring up no menu.
    if (!report || !report->queryItems || report->queryItems->generatedByUrl) return false;
    const auto& items = *report->queryItems;
    switch (operation.which()) {
        case Op::Case::search:
            return items.searchedColumns.has_value();
        case Op::Case::filter:
            return items.selectedFilters.has_value();
        case Op::Case::groupBy:
            return items.groupedColumns.has_value();
        case Op::Case::sortBy:
            return items.sortedColumns.has_value();
        case Op::Case::showHideColumns:
        case Op::Case::querySummary:
            return false;
    }
    return false;
}

// The loader goes up first, then the interactor changes the report, and only after that are the
// view updated and the records requested, so both follow the change. Without an interactor the
// view receives none and the records are reloaded all the same.
void ReportFooterPresenter::refresh(const Op& operation) {
    auto view = footerView();
    if (view) view->showActionLoading(operation.performingOperationString());
    auto* interactor = footerInteractor();
    const auto items = interactor ? interactor->applyFooterOperation(operation) : std::nullopt;
    if (view) view->updateView(items);
    // Reached for every kind of operation, column visibility included.
    refreshReport(ReportServiceOperations::refreshRecords(), ResponseCaching::skip);
}

// Mirrors refresh, with the clearing text and the interactor's clearing method. It serves both the
// menu's remove option and the confirmed query summary; what gets reset depends on the operation's
// kind.
void ReportFooterPresenter::clear(const Op& footerOperation) {
    auto view = footerView();
    if (view) view->showActionLoading(footerOperation.clearingOperationString());
    auto* interactor = footerInteractor();
    // None here can also mean that the report had no query items to clear.
    const auto items = interactor ? interactor->clearFooterOperation(footerOperation) : std::nullopt;
    if (view) view->updateView(items);
    refreshReport(ReportServiceOperations::refreshRecords(), ResponseCaching::skip);
}

}  // namespace plexora
