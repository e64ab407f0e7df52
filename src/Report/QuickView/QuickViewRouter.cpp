#include "Report/QuickView/QuickViewRouter.h"

#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "Presentation/DraggableTransitionDelegate.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/Search/SearchController/SearchRouter.h"
#include "Report/Search/SearchController/SearchViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScrollView.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

QuickViewRouter::QuickViewRouter()
    : m_draggableTransitionDelegate(std::make_shared<DraggableTransitionDelegate>()) {}

QuickViewRouter::~QuickViewRouter() = default;

namespace {

// Builds and wires one listing module around the given screen type (phone or
// tablet); the tablet's draggable sheets name the screen as their parent.
template <typename Screen>
std::shared_ptr<UIViewController> makeReportModule(const ReportModuleArguments& arguments,
                                                   const char* moduleName) {
    if (!arguments.component) {
        return UIViewController::make<UnavailableScreenViewController>(std::string(moduleName) +
                                                                       ": no component");
    }
    const RR::Component& component = *arguments.component;
    // Every configuration switch on; the presenter narrows them from the embed parameters.
    auto dataSource = std::make_shared<QuickViewDataSource>(
        QuickViewDataSource::State::componentState(component), QuickViewDataSource::CellConfiguration{},
        FooterConfiguration::all(), QuickViewDataSource::UIConfiguration{}, ReportAction::Permissions::all());
    auto screen = UIViewController::make<Screen>(dataSource);
    auto interactor = std::make_shared<QuickViewInteractor>();
    auto router = std::make_shared<QuickViewRouter>();
    std::optional<RR::ListReport> report;
    RR::Reports::RecordList records;
    std::vector<RR::Reports::Group> groups;
    std::optional<int> total;
    if (arguments.preloadedReport) {
        report = *arguments.preloadedReport;
        records = report->records;
        groups = report->groups;
        total = report->totalRecords;
    }
    auto presenter =
        std::make_shared<QuickViewPresenter>(component, screen, interactor, router, report, records, groups,
                                             total, ReportAction::onLoad(arguments.onLoadAction));
    presenter->wire(arguments);
    presenter->setNotificationDelegate(arguments.notificationDelegate);
    interactor->setReport(report);
    screen->setComponentUIDelegate(arguments.componentUIDelegate);
    screen->setPresenter(presenter);
    interactor->setQuickViewPresenter(presenter);
    // A host page that says whether its query string goes out again on refreshes.
    if (auto host = std::dynamic_pointer_cast<ReportInteractorDataSource>(arguments.delegate.lock()))
        interactor->setDataSource(host);
    router->attach(screen);
    if constexpr (std::is_base_of_v<DraggableTransitionParent, Screen>) {
        router->draggableTransitionDelegate()->setParent(
            std::static_pointer_cast<DraggableTransitionParent>(screen));
    }
    return screen;
}

}  // namespace

std::shared_ptr<UIViewController> QuickViewRouter::createReportModule(
    const ReportModuleArguments& arguments) {
    return makeReportModule<QuickViewController>(arguments, "QuickViewRouter.createReportModule");
}

std::shared_ptr<UIViewController> QuickViewRouter::createiPadReportModule(
    const ReportModuleArguments& arguments) {
    return makeReportModule<IPadQuickViewController>(arguments, "QuickViewRouter.createiPadReportModule");
}

std::shared_ptr<DraggableTransitionDelegate> QuickViewRouter::detailSideSheetDelegate() const {
    // Only the tablet screen is its delegate's parent.
    return m_draggableTransitionDelegate->parent() ? m_draggableTransitionDelegate : nullptr;
}

// --- Alerts and menus ---------------------------------------------------------------------

void QuickViewRouter::present(const std::shared_ptr<UIViewController>& sheet) {
    if (auto* from = presentingController()) from->present(sheet, true);
}

namespace {

const char* columnActionKey(ColumnAction action) {
    switch (action) {
        case ColumnAction::search:
            return "ui.label.search";
        case ColumnAction::sortAsc:
            return "report.column.action.sort.ascending";
        case ColumnAction::sortDes:
            return "report.column.action.sort.descending";
        case ColumnAction::groupAsc:
            return "report.column.action.group.ascending";
        case ColumnAction::groupDes:
            return "report.column.action.group.descending";
        case ColumnAction::hide:
            return "report.column.action.hide";
    }
    return "ui.label.search";
}

void anchor(UIViewController& sheet, UIView& at) {
    if (auto popover = sheet.popoverPresentationController()) {
        popover->setSourceView(at.sharedView());
        popover->setSourceRect(at.bounds());
    }
}

}  // namespace

void QuickViewRouter::showSelectionMenuOptions(const std::vector<ColumnAction>& actions, UIView& through,
                                               std::function<void(ColumnAction)> completion) {
    auto sheet = UIViewController::make<UIAlertController>(std::nullopt, std::nullopt,
                                                           UIAlertControllerStyle::actionSheet);
    anchor(*sheet, through);
    for (auto action : actions) {
        sheet->addAction(UIAlertAction::make(KQLocalizedString(columnActionKey(action)),
                                             UIAlertActionStyle::default_,
                                             [completion, action](UIAlertAction&) { completion(action); }));
    }
    sheet->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel));
    present(sheet);
}

void QuickViewRouter::showCriteriaDeletionConfirmation(
    const QueryElement& element, bool hasMultipleCriteria, UIView& on,
    std::function<void(CriteriaRemoveOptions)> completion) {
    auto sheet = UIViewController::make<UIAlertController>(element.titleMessage(), std::nullopt,
                                                           UIAlertControllerStyle::actionSheet);
    anchor(*sheet, on);
    sheet->addAction(
        UIAlertAction::make(KQLocalizedString("ui.label.clear"), UIAlertActionStyle::default_,
                            [completion](UIAlertAction&) { completion(CriteriaRemoveOptions::remove); }));
    if (hasMultipleCriteria) {
        sheet->addAction(UIAlertAction::make(
            KQLocalizedString("recordlisting.label.clearall"), UIAlertActionStyle::default_,
            [completion](UIAlertAction&) { completion(CriteriaRemoveOptions::removeAll); }));
    }
    sheet->addAction(
        UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel,
                            [completion](UIAlertAction&) { completion(CriteriaRemoveOptions::cancel); }));
    present(sheet);
}

void QuickViewRouter::setAdjustableScrollView(const std::shared_ptr<UIView>& scrollView) {
    m_draggableTransitionDelegate->setAdjustableScrollView(
        std::weak_ptr<UIScrollView>(std::dynamic_pointer_cast<UIScrollView>(scrollView)));
}

void QuickViewRouter::push(const std::shared_ptr<UIViewController>& screen) {
    auto listing = m_viewController.lock();
    auto navigation = listing ? listing->navigationController() : nullptr;
    if (navigation && screen) navigation->pushViewController(screen, true);
}

void QuickViewRouter::showGridActionChooser(const std::vector<GridAction>& actions,
                                            const ActionAnchor& anchor,
                                            std::weak_ptr<GridActionPerformerProtocol> handler) {
    auto* from = presentingController();
    if (!from) return;
    auto sheet = UIViewController::make<UIAlertController>(std::nullopt, std::nullopt,
                                                           UIAlertControllerStyle::actionSheet);
    for (const auto& action : actions) {
        sheet->addAction(UIAlertAction::make(
            action.title(), UIAlertActionStyle::default_,
            Base::weakCallback(handler, [action, anchor](GridActionPerformerProtocol& owner, UIAlertAction&) {
                owner.didPerform(action, anchor);
            })));
    }
    sheet->addAction(UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIAlertActionStyle::cancel));
    anchorPopover(*sheet, anchor);
    if (auto popover = sheet->popoverPresentationController())
        popover->setPermittedArrowDirections(UIPopoverArrowDirection::up | UIPopoverArrowDirection::down);
    from->present(sheet, true);
}

void QuickViewRouter::presentSearch(const SearchModel& searchModel,
                                    std::weak_ptr<SearchModuleDelegate> delegate,
                                    const std::optional<RR::Column>& column,
                                    const std::optional<ActionAnchor>& anchor) {
    auto* from = presentingController();
    if (!from) return;
    auto search =
        SearchRouter::createModule(searchModel, std::move(delegate), column, RR::ColumnAccessType::report);
    auto navigation = UIViewController::make<ParentNavigationController>(search);
    // A tap beside the popover must not drop a half-made search.
    navigation->setModalInPresentation(true);
    if (!anchor) {
        navigation->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
        from->present(navigation, true);
        return;
    }
    navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
    anchorPopover(*navigation, *anchor);
    if (auto popover = navigation->popoverPresentationController()) {
        if (auto adapts = std::dynamic_pointer_cast<UIPopoverPresentationControllerDelegate>(search))
            popover->setDelegate(adapts);
    }
    from->present(navigation, true);
}

}  // namespace plexora
