#include "UISDK/UISDKWrapper.h"

#include "Constants/SharedAssets.h"
#include "Dispatcher/SectionListUtil.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIFont+IconFonts.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Html/View/BundledWebScript.h"
#include "Html/View/HtmlSanitizer.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "SectionList/SectionListInteractor.h"
#include "UISDK/ComponentDetail.h"
#include "UISDK/FormScreenWarmUp.h"
#include "UISDK/KQUIServiceDelegate.h"
#include "UISDK/ReportViewProperties.h"
#include "UISDK/SectionListView/SectionListRouter.h"
#include "UISDK/SectionListView/SectionListViewController.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/ResourceFolder.h"
#include "Utilities/Translator.h"

#include "Dispatch/DispatchQueue.h"
#include "Dispatch/IdleWork.h"
#include "Foundation/Bundle.h"
#include "Foundation/Locale.h"
#include "UIKit/AssetCatalog.h"
#include "UIKit/UICurrentTraits.h"
#include "UIKit/UIImage.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/KQNotification.h"
#include "RIRavaRodidirov/SectionList.h"

#include <filesystem>
#include <vector>

namespace plexora {

using RIRavaRodidirov::ComponentType;

namespace {

// Made once, on first use; only the start-up call writes it.
std::shared_ptr<KQUIServiceDelegate>& delegateSlot() {
    static std::shared_ptr<KQUIServiceDelegate> slot;
    return slot;
}

bool g_iconFontsRegistered = false;

constexpr SharedAssets kFormScreenPictures[] = {SharedAssets::icBack,        SharedAssets::icInfo,
                                                SharedAssets::icCircleClose, SharedAssets::icLoaderOnuser,
                                                SharedAssets::icDisclosure,  SharedAssets::icMapLocation,
                                                SharedAssets::showDrafts};

KQUIService::ScreenPtr dispatched(const ComponentDetail& detail, ComponentType type) {
    return SectionListUtil::componentController(detail.coreComponent(type), std::nullopt, {}, nullptr, nullptr,
                                                nullptr);
}

KQUIService::ScreenPtr approvals(const RIRavaRodidirov::Application& application, const char* linkName,
                                 const char* displayName, ComponentType type) {
    // Both names are given, so the detail is always made.
    auto detail = ComponentDetail::make(application.appOwnerName, application.appLinkName, linkName, displayName,
                                        std::nullopt);
    return dispatched(*detail, type);
}

}  // namespace

void Plexora::setResourcesFolder(const std::string& folder) {
    plexora::setResourcesFolder(folder);
    if (!folder.empty())
        Foundation::Bundle::setFrameworkBundleRoot((std::filesystem::path(folder) / "bundle").string());
}

std::string Plexora::resourcesFolder() {
    return plexora::resourcesFolder();
}

std::optional<std::string> Plexora::languageTableProblem() {
    return Translator::shared().tableProblem("en");
}

std::optional<std::string> Plexora::configure(const std::shared_ptr<KQUIServiceDelegate>& uiDelegate) {
    KQUIService::setDelegate(uiDelegate);
    // A bundle rooted elsewhere by the host (or a test) is its own affair;
    // the folder the library found by itself is checked before anything reads it.
    std::optional<std::string> problem;
    if (const std::string root = frameworkBundle().bundlePath();
        root.empty() || std::filesystem::path(root) == std::filesystem::path(resourcesFolder()) / "bundle") {
        problem = resourcesFolderProblem(resourcesFolder());
        if (problem) {
            RIRavaRodidirov::printOnDebug(*problem);
        } else {
            // English is read here, not first by the warm-up: a table it
            // cannot read is said once, by the translator; the library goes
            // on in its own English.
            Translator::shared().getLanguageDict(std::string("en"));
        }
    }
    // What the first screen of a process reads once (the calling-code lists,
    // the framework's colour and image catalogues and the form screen's
    // pictures, the web views' scripts, its language tables and time formats)
    // is made on first use, by whichever thread asks first, and kept behind a
    // lock of its own that is never held while a table is made. The start makes them ahead of need
    // on a thread of the idle priority, which no open waits for and whose core
    // no open shares: a host that opens its first form at once makes what
    // that form reads itself, never waiting for the idle thread's making.
    // Then, on the main queue, a form is laid out off screen in pieces of a
    // few rows (warmUpFormScreenUnlessOpened), giving way once the host has
    // opened one. The
    // phone-number plans are not made here: they are the numbering library's
    // one instance, which a reader waits for while another thread makes it,
    // and made at the start on a normal queue they shared the core with a
    // first open. A phone field's editing begun starts them in the background;
    // else the first number read or checked makes them. The bundle's place
    // and the language are found here, on the caller's thread: the call
    // returns at once.
    static const bool warmUpQueued = [] {
        std::string assets = frameworkBundle().resourcePath();
        std::vector<std::string> languages{"en"};
        if (auto code = Foundation::Locale::current().languageCode(); code && *code != "en")
            languages.push_back(*code);
        // The pictures are painted in the screen's traits as they are now: the
        // settings change on the main thread while the queue paints. Each table
        // is a step of its own, so that an end of the library (or the process)
        // waits for one table at most.
        const UIKit::UITraitCollection traits = UIKit::UITraitCollection::current();
        std::vector<Dispatch::DispatchQueue::Work> tables;
        tables.emplace_back([] { RIRavaRodidirov::PhoneCodeAssetHelper::prepareLists(); });
        // A catalogue grown past its limit gives no entries: its pictures and
        // colours fall back to the defaults, and the reason is logged.
        tables.emplace_back([assets] {
            for (const std::string& refusal : UIKit::preloadAssetCatalogues(assets))
                RIRavaRodidirov::printOnDebug(refusal);
        });
        // The pictures a form's first screen draws (back, tool tip, clear, loader,
        // disclosure, map pin, drafts): each is painted once per process, and kept.
        for (SharedAssets picture : kFormScreenPictures) {
            tables.emplace_back([assets, traits, picture] {
                const UIKit::UICurrentTraitsScope paintedIn(traits);
                if (auto image = UIKit::UIImage::named(rawValue(picture), assets)) (void)image->bitmap();
            });
        }
        // The scripts every web view's page is given (the purifier and its
        // policy, the bridge), read from the bundle and joined once: a form's
        // first web-view row reads them otherwise.
        tables.emplace_back([] {
            (void)HtmlSanitizer::bundledSecurityScript();
            (void)bundledWebScript("JavaScriptBridge");
        });
        for (const auto& code : languages) {
            tables.emplace_back([code] { Translator::shared().getLanguageDict(code); });
            tables.emplace_back([code] { FormatDetails::prepareTimeFormatters(code); });
        }
        // After the tables it reads are made, so it waits on none of their locks.
        tables.emplace_back(
            [] { Dispatch::DispatchQueue::main().async([] { warmUpFormScreenUnlessOpened(); }); });
        Dispatch::runAtIdlePriority("plexora.start", std::move(tables));
        return true;
    }();
    (void)warmUpQueued;
    RIRavaRodidirov::Plexora::configure(std::static_pointer_cast<RIRavaRodidirov::RIRavaRodidirovDelegate>(uiDelegate));
    return problem;
}

void KQUIService::setDelegate(std::shared_ptr<KQUIServiceDelegate> delegate) { delegateSlot() = std::move(delegate); }

std::shared_ptr<KQUIServiceDelegate> KQUIService::delegate() { return delegateSlot(); }

bool KQUIService::hasRegisteredIconFonts() { return g_iconFontsRegistered; }

void KQUIService::registerIconFontsOnce() {
    if (g_iconFontsRegistered) return;
    // Set first: a failed registration is not tried again.
    g_iconFontsRegistered = true;
    loadImageIconFontFilesForFramework();
}

KQUIService::NavigationPtr KQUIService::getViewController(const RIRavaRodidirov::Application& application) {
    registerIconFontsOnce();
    std::shared_ptr<UIKit::UIViewController> module = SectionListRouter::createModule(application);
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(module);
    navigation->setNavigationBarHidden(false, false);
    return navigation;
}

KQUIService::NavigationPtr KQUIService::getViewController(const RIRavaRodidirov::SectionList& sectionList) {
    registerIconFontsOnce();
    auto interactor = SectionListInteractor::create(sectionList, false, std::nullopt);
    auto shell = SectionListUtil::sectionControllerWithInteractor(interactor, sectionList, std::nullopt, std::nullopt);
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(shell);
    navigation->setNavigationBarHidden(true, false);
    return navigation;
}

KQUIService::ScreenPtr KQUIService::getNotificaticationsViewController() {
    registerIconFontsOnce();
    return ModuleRegistry::build(ScreenModule::notificationList, NotificationModuleArguments{});
}

KQUIService::ScreenPtr KQUIService::getNotificationController(const RIRavaRodidirov::KQNotification& notification) {
    registerIconFontsOnce();
    NotificationModuleArguments arguments;
    arguments.notification = notification;
    return ModuleRegistry::build(ScreenModule::notificationLaunchRouting, arguments);
}

KQUIService::ScreenPtr KQUIService::getViewControllerForForm(const ComponentDetail& detail,
                                                             const std::shared_ptr<FormSDKDelegate>& delegate) {
    registerIconFontsOnce();
    FormModuleArguments arguments;
    arguments.component = detail.coreComponent(ComponentType::form);
    // The raw query as the host gave it; the form reads both forms.
    if (const auto& query = detail.queryString()) arguments.embedProperties.emplace(*query, *query);
    arguments.accessType = RIRavaRodidirov::FormAccessType::newRecord;
    arguments.forceDismissalOnSubmit = false;
    arguments.mode = FormUIMode::normal;
    arguments.sdkDelegate = delegate;
    return ModuleRegistry::build(ScreenModule::form, arguments);
}

KQUIService::ScreenPtr KQUIService::getViewControllerForReport(
    const ComponentDetail& detail, const std::optional<ReportViewProperties>& reportViewProperties) {
    registerIconFontsOnce();
    ReportModuleArguments arguments;
    arguments.component = detail.coreComponent(ComponentType::report);
    if (reportViewProperties) arguments.embedProperties = reportViewProperties->embedProperties();
    if (isPadIdiom()) {
        return ModuleRegistry::build(ScreenModule::iPadReport, arguments);
    }
    return ModuleRegistry::build(ScreenModule::report, arguments);
}

KQUIService::ScreenPtr KQUIService::getViewControllerForCalendar(const ComponentDetail& detail) {
    registerIconFontsOnce();
    return dispatched(detail, ComponentType::calendar);
}
KQUIService::ScreenPtr KQUIService::getViewControllerForPage(const ComponentDetail& detail) {
    registerIconFontsOnce();
    return dispatched(detail, ComponentType::page);
}
KQUIService::ScreenPtr KQUIService::getViewControllerForHTMLPage(const ComponentDetail& detail) {
    registerIconFontsOnce();
    return dispatched(detail, ComponentType::htmlPage);
}
KQUIService::ScreenPtr KQUIService::getViewControllerForPivotChart(const ComponentDetail& detail) {
    registerIconFontsOnce();
    return dispatched(detail, ComponentType::pivotChart);
}
KQUIService::ScreenPtr KQUIService::getViewControllerForPivotTable(const ComponentDetail& detail) {
    registerIconFontsOnce();
    return dispatched(detail, ComponentType::pivotTable);
}
KQUIService::ScreenPtr KQUIService::getViewControllerForMap(const ComponentDetail& detail) {
    registerIconFontsOnce();
    return dispatched(detail, ComponentType::map);
}
KQUIService::ScreenPtr KQUIService::getViewControllerForKanban(const ComponentDetail& detail) {
    registerIconFontsOnce();
    return dispatched(detail, ComponentType::kanban);
}

KQUIService::ScreenPtr KQUIService::getViewControllerForApprovalPendings(
    const RIRavaRodidirov::Application& application) {
    registerIconFontsOnce();
    return approvals(application, "kq_pending", "Pending Tasks", ComponentType::pendingApprovals);
}

KQUIService::ScreenPtr KQUIService::getViewControllerForApprovalCompleted(
    const RIRavaRodidirov::Application& application) {
    registerIconFontsOnce();
    return approvals(application, "kq_completed", "Completed Tasks", ComponentType::completedApprovals);
}

}  // namespace plexora
