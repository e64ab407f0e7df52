/*
 * Builds the parts of a record detail screen and opens further screens from it. Each builder makes
 * the screen before the presenter, which takes it in its constructor, then gives the presenter to
 * both the screen and the interactor, and last points the router at the screen. The presenter
 * holds the router and interactor strongly but the screen weakly, and the router's link to the
 * screen is weak too, so neither keeps the screen alive. Navigation from the router does nothing
 * while that link is empty, either before a builder sets it or after the screen is gone.
 */
#include "Report/DetailView/DetailViewRouter.h"

#include "Comments/CommentRouter.h"
#include "Comments/CommentViewController.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "Report/DetailView/CRMSummary/CRMSummaryRouter.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

DetailViewRouter::DetailViewRouter() = default;
DetailViewRouter::~DetailViewRouter() = default;

namespace {

// A fresh component of the report's application, link name, name, type and
// environment; nothing of the opener's open-URL state.
RR::Component detailComponentOf(const RR::Component& source) {
    return RR::Component(source.application(), source.linkName(), source.displayName(), source.type(), false,
                         {}, source.environmentInfo(), std::nullopt, std::nullopt);
}

}  // namespace

// Returns null when the report has no component, so callers must check the result. The presenter
// starts with the records in the request and no record ID, which makes this the builder for data
// that is already loaded.
std::shared_ptr<UIViewController> DetailViewRouter::createModule(
    const DetailViewConfiguration& configuration, const DetailViewRequest& request,
    std::optional<OMLKit::EmbedProperties> embedProperties,
    std::weak_ptr<ComponentUIDelegate> componentUIDelegate, std::optional<ReportAction> onLoadAction) {
    // The cast succeeds only if the opener loads through a QuickViewInteractor, and that same
    // object is then shared. Any other kind, or none, gives null and leads to the new interactor
    // below.
    auto interactor = std::dynamic_pointer_cast<QuickViewInteractor>(request.interactor);
    if (!interactor && request.report.component) {
        // Screens that load otherwise (a calendar's month) page through a
        // listing interactor of their report.
        interactor = std::make_shared<QuickViewInteractor>();
        interactor->setReport(request.report);
        // The opener's own stores win over those in the request, which serve only when there is no
        // opener interactor at all.
        interactor->useStores(request.interactor ? request.interactor->summaryStores() : request.stores);
    }
    // An interactor that passed the cast can still come with a report that has no component. This
    // check has to precede detailComponentOf below, which dereferences it.
    if (!interactor || !request.report.component) return nullptr;
    auto screen = UIViewController::make<DetailViewController>(configuration);
    auto router = std::make_shared<DetailViewRouter>();
    RR::Reports::RecordList records = request.records;
    // An opener may pass just the one record. It then becomes a list of one, so the presenter
    // still has a record to show at index 0.
    if (records.empty()) records = RR::Reports::RecordList{request.record};
    long index = 0;
    long at = 0;
    // Finds the position the screen opens at. With records A, B, C and C requested, `at` reaches 2
    // and the index becomes 2. The first match wins among equal records, and the index stays 0 if
    // none matches.
    for (const auto& record : records) {
        if (record == request.record) {
            index = at;
            break;
        }
        ++at;
    }
    DetailViewPresenter::Start start{detailComponentOf(*request.report.component),
                                     request.report,
                                     records,
                                     request.groups,
                                     request.totalRecordsCount,
                                     std::nullopt,
                                     std::move(onLoadAction)};
    // Set by name because it comes after the hierarchy in Start, which the list above leaves at
    // its default.
    start.totalCountFailed = request.totalCountFailed;
    auto presenter = std::make_shared<DetailViewPresenter>(std::move(start), screen, interactor, router);
    presenter->setEmbedProperties(std::move(embedProperties));
    screen->setComponentUIDelegate(std::move(componentUIDelegate));
    screen->setPresenter(presenter);
    screen->setCurrentRecordIndex(index);
    interactor->setDetailViewPresenter(presenter);
    // The two pointers differ only when the cast above failed and a new interactor was made. The
    // opener's interactor then takes over later loads if it agrees to load for this presenter;
    // otherwise the new one does them.
    if (request.interactor && request.interactor != interactor &&
        request.interactor->loadsForDetailView(presenter))
        presenter->setLoadInteractor(request.interactor);
    router->m_viewController = screen;
    return screen;
}

// The request is taken by value, so replacing its interactor leaves the caller's request as it
// was. Since the replacement is a QuickViewInteractor, createModule uses it directly and the
// opener's interactor never learns of this presenter.
std::shared_ptr<UIViewController> DetailViewRouter::createOffscreenModule(DetailViewRequest request) {
    auto interactor = std::make_shared<QuickViewInteractor>();
    interactor->setReport(request.report);
    request.interactor = interactor;
    return createModule(DetailViewConfiguration{}, request, {});
}

// Returns null if no parent component can be found for the path. No records are handed over: the
// presenter gets the parent record's ID and the path, and has to fetch.
std::shared_ptr<UIViewController> DetailViewRouter::createLinkedRecordModule(
    const std::string& linkedRecordID, const RR::Reports::Record& record, const RR::ListReport& report,
    const RR::Column& column, const DetailViewConfiguration& configuration) {
    // Nested links extend one path that starts at the first parent record.
    auto hierarchy = report.hierarchy;
    // A report without a path makes `record` the first parent. Following a link from P to A gives
    // parent P with links [A]; a further link to B, from a report carrying that path, gives parent
    // P with links [A, B].
    if (!hierarchy) {
        auto parent = std::dynamic_pointer_cast<const RR::Component>(report.component);
        if (!parent) return nullptr;
        hierarchy = RR::Reports::ReportHierarchy{parent, record.recordID, {}};
    }
    // A path that came with the report may lack its parent report, which is dereferenced below to
    // make the component.
    if (!hierarchy->parentReport) return nullptr;
    // Extends a copy, so the report the link was tapped in keeps its own shorter path.
    hierarchy->links.push_back({linkedRecordID, column});
    auto screen = UIViewController::make<DetailViewController>(configuration);
    auto interactor = std::make_shared<QuickViewInteractor>();
    auto router = std::make_shared<DetailViewRouter>();
    DetailViewPresenter::Start start{detailComponentOf(*hierarchy->parentReport),
                                     std::nullopt,
                                     {},
                                     {},
                                     std::nullopt,
                                     hierarchy->parentRecordID,
                                     std::nullopt,
                                     hierarchy};
    auto presenter = std::make_shared<DetailViewPresenter>(std::move(start), screen, interactor, router);
    screen->setPresenter(presenter);
    interactor->setDetailViewPresenter(presenter);
    router->m_viewController = screen;
    return screen;
}

// Without a component this returns a placeholder screen with a message, not null as the other
// builders do. The component is copied whole here, where the other builders pass it through
// detailComponentOf and drop its open-URL state.
std::shared_ptr<UIViewController> DetailViewRouter::createRecordSummaryModule(
    const ReportModuleArguments& arguments) {
    if (!arguments.component) {
        return UIViewController::make<UnavailableScreenViewController>(
            std::string(ModuleRegistry::routerName(ScreenModule::recordSummary)) + ": no component");
    }
    auto screen = UIViewController::make<DetailViewController>(
        arguments.viewConfiguration.value_or(DetailViewConfiguration{}));
    auto interactor = std::make_shared<QuickViewInteractor>();
    auto router = std::make_shared<DetailViewRouter>();
    DetailViewPresenter::Start start{*arguments.component,
                                     std::nullopt,
                                     {},
                                     {},
                                     std::nullopt,
                                     arguments.recordID,
                                     ReportAction::onLoad(arguments.onLoadAction)};
    auto presenter = std::make_shared<DetailViewPresenter>(std::move(start), screen, interactor, router);
    presenter->setEmbedProperties(arguments.embedProperties);
    presenter->setDelegate(arguments.delegate);
    screen->setComponentUIDelegate(arguments.componentUIDelegate);
    screen->setNotificationCommentId(arguments.commentIdFromNotification);
    screen->setPresenter(presenter);
    interactor->setDetailViewPresenter(presenter);
    router->m_viewController = screen;
    return screen;
}

void registerDetailViewModules() {
    ModuleRegistry::registerModule(
        ScreenModule::recordSummary,
        ModuleRegistry::Builder<ReportModuleArguments>(
            [](const ReportModuleArguments& arguments) -> ModuleRegistry::ScreenPtr {
                return DetailViewRouter::createRecordSummaryModule(arguments);
            }));
}

// The raw pointer doesn't extend the screen's life. It is null once the screen is gone, so fetch
// it anew for each use and don't store it.
UIKit::UIViewController* DetailViewRouter::viewController() const {
    return m_viewController.lock().get();
}

void DetailViewRouter::showSummaryForCrmWithURL(const Foundation::URL& url) {
    const auto crm = CRMSummaryRouter::crmRecord(url);
    auto screen = m_viewController.lock();
    if (!crm || !screen) return;
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(
        CRMSummaryRouter::createCRMSummary(crm->first, crm->second));
    navigation->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    screen->present(navigation, true);
}

void DetailViewRouter::presetDetailView(const std::string& linkedRecordID, const RR::Reports::Record& record,
                                        const RR::ListReport& report, const RR::Column& column) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    DetailViewConfiguration configuration;
    configuration.allowsPaging = false;
    // In the new UI the linked record is pushed on the current stack with paging off, and nothing
    // opens if the screen has no navigation controller. Otherwise it is presented full screen in a
    // navigation controller of its own, with paging on.
    if (screen->viewConfiguration().newUI) {
        configuration.newUI = true;
        auto navigation = screen->navigationController();
        if (!navigation) return;
        if (auto linked = createLinkedRecordModule(linkedRecordID, record, report, column, configuration))
            navigation->pushViewController(linked, true);
        return;
    }
    configuration.allowsPaging = true;
    auto linked = createLinkedRecordModule(linkedRecordID, record, report, column, configuration);
    if (!linked) return;
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(linked);
    navigation->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    screen->present(navigation, true);
}

void DetailViewRouter::previewAddRecord(const RR::Component& component,
                                        std::weak_ptr<FormModuleDelegate> delegate) {
    auto* from = viewController();
    if (!from) return;
    FormModuleArguments arguments;
    arguments.component = component;
    arguments.accessType = RR::FormAccessType::newRecord;
    arguments.forceDismissalOnSubmit = true;
    arguments.delegate = std::move(delegate);
    // The navigation controller gets its own shared copy of the component, so it doesn't depend on
    // the caller's reference once this method returns.
    auto navigation = ParentNavigationController::withComponentController(
        ModuleRegistry::build(ScreenModule::form, arguments), component.application(),
        std::make_shared<RR::Component>(component), ApplicationUtil::environmentInfoForTopMostApplication());
    navigation->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    from->present(navigation, true);
}

// Null when the report has no component to address the comments by.
std::shared_ptr<CommentViewController> DetailViewRouter::commentsScreen(
    const RR::ListReport& report, const std::string& recordID, bool isReadOnly, bool renderIpadUI,
    const std::optional<std::string>& commentID) {
    if (!report.component) return nullptr;
    return CommentRouter::createModule(ReportComponent::of(*report.component), recordID, isReadOnly,
                                       renderIpadUI, commentID);
}

void DetailViewRouter::showCommentsForReport(const RR::ListReport& report, const RR::Reports::Record& record,
                                             bool isReadOnly, bool renderIpadUI,
                                             std::weak_ptr<CommentCountsUpdateDelegate> countDelegate) {
    auto screen = m_viewController.lock();
    auto navigation = screen ? screen->navigationController() : nullptr;
    // commentsScreen returns null for a report without a component, so that case is ruled out
    // here, before its result is dereferenced.
    if (!navigation || !report.component) return;
    auto comments = commentsScreen(report, record.recordID, isReadOnly, renderIpadUI, std::nullopt);
    // The detail screen learns the new count when the comments close.
    comments->setCommentCountUpdateDelegate(std::move(countDelegate));
    navigation->pushViewController(comments, true);
}

}  // namespace plexora
