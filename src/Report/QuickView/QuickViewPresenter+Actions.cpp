// The listing's side of report actions: header buttons, record choosers,
// swipe and row actions and the selection mode's action all go through the
// report action mixin; a record's detail screen shares this listing's
// interactor, so what it changes shows here too.

#include "Report/QuickView/QuickViewPresenter.h"

#include "Report/Actions/ReportActionInteractor.h"
#include "Report/DetailView/DetailViewRouter.h"
#include "Report/QuickView/QuickViewRouter.h"

#include "Base/SharedSelf.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::MenuPosition;
using RR::Reports::Record;

// Null when the router does not also implement ReportActionRouter, so callers have to test the
// result. The pointer is borrowed from m_router and owns nothing.
ReportActionRouter* QuickViewPresenter::actionRouter() const {
    return dynamic_cast<ReportActionRouter*>(m_router.get());
}

// QuickViewInteractor inherits ReportActionInteractor beside its listing protocol, not through it,
// so the action side is found at run time. An interactor with the listing protocol alone gives
// null.
ReportActionInteractor* QuickViewPresenter::actionInteractor() const {
    return dynamic_cast<ReportActionInteractor*>(m_interactor.get());
}

void QuickViewPresenter::showActionLoader(const std::optional<std::string>& message) {
    if (auto screen = view()) screen->showActionLoading(message);
}

// False means there was no screen and `then` was dropped without being called, so whatever has to
// follow is left to the caller. On true the screen has taken over `then`.
bool QuickViewPresenter::hideActionLoader(std::function<void()> then) {
    auto screen = view();
    if (!screen) return false;
    screen->hideActionLoading(std::move(then));
    return true;
}

// Null without a screen. The address comes from a reference the screen hands out and does not keep
// the screen alive, so fetch it anew for each use.
ProgressiveLoadingProtocol* QuickViewPresenter::progressiveLoader() const {
    auto screen = view();
    return screen ? &screen->progressiveLoading() : nullptr;
}

void QuickViewPresenter::prepareForSelectionMode(const ReportAction& action) {
    if (auto screen = view()) screen->prepareForSelectionMode(action);
}

void QuickViewPresenter::resetViewToNormalState() {
    if (auto screen = view()) screen->resetViewToNormalState();
}

// Null until a report is in the state. The request pairs the rows, groups and total the listing
// holds now with the same m_interactor, so both screens work on one loaded report and one paging
// state.
std::shared_ptr<UIKit::UIViewController> QuickViewPresenter::detailView(const Record& chosen) {
    if (!m_state.report) return nullptr;
    DetailViewRequest request{chosen,         *m_state.report,           m_state.records,
                              m_state.groups, m_state.totalRecordsCount, m_interactor};
    request.totalCountFailed = m_state.totalCountFailed;
    const auto* embed = embedProperties();
    return DetailViewRouter::createModule(DetailViewConfiguration{}, request,
                                          embed ? std::optional(*embed) : std::nullopt);
}

// Header actions go through chooseReportAction with no record given, while the overloads below
// already have their records and call performReportAction directly. An anchor takes the bar button
// first and the source view second; one of them stays null here.
void QuickViewPresenter::didPerformHeaderAction(
    const ReportAction& action, const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) {
    chooseReportAction(action, MenuPosition::header, std::nullopt, {barButtonItem, nullptr});
}

// A single row's action is a list of one record, passed without an anchor.
void QuickViewPresenter::didPerform(const ReportAction& action, MenuPosition position, const Record& chosen) {
    performReportAction(action, position, {chosen});
}

void QuickViewPresenter::didPerform(const ReportAction& action, MenuPosition position,
                                    const std::vector<Record>& records,
                                    const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) {
    performReportAction(action, position, records, {barButtonItem, nullptr});
}

void QuickViewPresenter::didPerformOnRecords(const ReportAction& action, MenuPosition position,
                                             const std::vector<Record>& records,
                                             const std::shared_ptr<UIKit::UIView>& sourceView) {
    performReportAction(action, position, records, {nullptr, sourceView});
}

// Every kind but `more` is finished inside the switch and returns; `more` breaks out to the
// chooser below it.
void QuickViewPresenter::didPerform(const GridAction& action, const ActionAnchor& anchor) {
    using K = GridAction::Kind;
    switch (action.kind) {
        case K::search:
            // Without a loaded report a search request does nothing.
            if (m_state.report) openSearch(action.column, anchor);
            return;
        case K::filter:
            return presentFooterPopover(filterOperation(), anchor);
        case K::groupBy:
            return presentFooterPopover(groupByOperation(), anchor);
        case K::sortBy:
            return presentFooterPopover(sortByOperation(), anchor);
        case K::reportAction:
            if (action.action) chooseReportAction(*action.action, MenuPosition::header, std::nullopt, anchor);
            return;
        // This kind needs no action of its own: the add menu item is built here and then takes the
        // same path as reportAction.
        case K::add:
            chooseReportAction(
                ReportAction::menuItem(RR::Reports::MenuItem{RR::Reports::MenuItem::Kind::add}),
                MenuPosition::header, std::nullopt, anchor);
            return;
        case K::select:
            if (auto* screen = dynamic_cast<UIKit::UIViewController*>(view().get()))
                screen->setEditing(true, true);
            return;
        case K::more:
            break;
    }
    auto* screen = dynamic_cast<UIKit::UIViewController*>(view().get());
    if (!screen) return;
    // What the header left out of its buttons for this width, so every
    // offered action is reachable once.
    const auto width = screen->traitCollection().horizontalSizeClass;
    // Keeps the offered order: of search, sort and add with only search a header button at this
    // width, the chooser lists sort, then add.
    std::vector<GridAction> kept;
    for (auto& offered : gridActions())
        if (!offered.isHeaderButton(width)) kept.push_back(std::move(offered));
    m_router->showGridActionChooser(kept, anchor, Base::sharedSelf(this));
}

}  // namespace plexora
