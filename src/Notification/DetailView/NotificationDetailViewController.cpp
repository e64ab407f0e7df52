#include "Notification/DetailView/NotificationDetailViewController.h"

#include "Extensions/CustomBarButtonItem.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIView+Layout.h"
#include "Extensions/UIViewController+BarButtons.h"
#include "Parent/ParentNavigationController.h"
#include "Parent/PresentationInfoProtocol.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

NotificationDetailViewController::NotificationDetailViewController(
    std::optional<RR::KQNotificationRedirection> redirection)
    : m_redictionInfo(std::move(redirection)) {}

NotificationDetailViewController::~NotificationDetailViewController() = default;

void NotificationDetailViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::systemGroupedBackground());
    handleRecord();
    configureNavbar();
}

void NotificationDetailViewController::configureNavbar() {
    if (isPresented(*this)) {
        navigationItem().setLeftBarButtonItem(
            cancelItem(sharedAs<NotificationDetailViewController>(),
                       &NotificationDetailViewController::closeButtonTapped));
    }
    if (auto reserved = holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(reserved);
}

std::shared_ptr<UIViewController> NotificationDetailViewController::targetModule(
    const RR::KQNotificationRedirection& info, const std::optional<std::string>& selectedUserID) {
    RR::OptionalEnvironmentInfo environmentInfo;
    if (info.environment) environmentInfo = RR::EnvironmentInfo{*info.environment, selectedUserID};
    ReportModuleArguments arguments;
    if (info.category == RR::KQNotification::Category::approval) {
        if (!info.formLinkName || !info.recordID || !info.approvalID || !info.component) return nullptr;
        arguments.component = *info.component;
        arguments.formLinkName = info.formLinkName;
        arguments.recordID = info.recordID;
        arguments.approvalID = info.approvalID;
        return ModuleRegistry::build(ScreenModule::approvalSummary, arguments);
    }
    if (!info.component || !info.recordID) return nullptr;
    const RR::NotificationInfo::Record record{info.component->appLinkName(), info.component->workSpaceName(),
                                              info.component->linkName(), *info.recordID, environmentInfo};
    // The record's summary in its report, in the environment it was sent from.
    const auto& old = *info.component;
    arguments.component = RR::Component(
        old.application(), record.linkName, old.displayName(), old.type(), old.notificationEnabled(),
        old.applicationThemeColor(), record.environmentInfo ? record.environmentInfo : old.environmentInfo(),
        old.addRecordTitle(), old.editRecordTitle());
    arguments.recordID = record.recordID;
    arguments.commentIdFromNotification = info.commentID;
    return ModuleRegistry::build(ScreenModule::recordSummary, arguments);
}

void NotificationUniversalRouter::reserveCloseItem(UIViewController& screen) {
    auto item = CustomBarButtonItem::closeItem();
    std::weak_ptr<UIViewController> weakScreen = screen.weakController();
    auto close = UIBarButtonItem::withTitle(
        item->getBarButtonItem()->title(), UIBarButtonItemStyle::plain,
        Base::weakCallback(weakScreen,
                           [](UIViewController& strong, UIBarButtonItem&) { closeController(strong); }));
    auto& carrier = holder(screen);
    carrier.setReservedCustomBarButtonItem(item);
    carrier.setReservedLeftBarButtonItem(close);
}

void NotificationDetailViewController::handleRecord() {
    if (!m_redictionInfo) return;
    auto module = targetModule(*m_redictionInfo, m_selectedUserID);
    if (!module) return;
    NotificationUniversalRouter::reserveCloseItem(*module);
    auto navigation = UIViewController::make<ParentNavigationController>(module);
    addChild(navigation);
    view()->addSubview(navigation->view());
    navigation->didMove(this);
    if (auto own = navigationController()) own->setNavigationBarHidden(true, false);
    fillSuperView(*navigation->view());
    m_embedded = module;
}

void NotificationDetailViewController::closeButtonTapped() {
    dismiss(true);
}

void NotificationDetailViewController::goBack() {
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->popViewController(true);
    navigation->setNavigationBarHidden(false, true);
}

void NotificationUniversalRouter::showNewDetailView(const RR::KQNotificationRedirection& redirection,
                                                    const std::shared_ptr<UIViewController>& viewController) {
    auto navigation = viewController ? viewController->navigationController() : nullptr;
    if (!navigation) return;
    auto detail = UIViewController::make<NotificationDetailViewController>(redirection);
    detail->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    navigation->present(detail, true);
}

void NotificationUniversalRouter::navigateToAnnouncementURL(
    const Foundation::URL& url, const std::shared_ptr<UIViewController>& viewController,
    const std::weak_ptr<SafariServices::SFSafariViewControllerDelegate>& delegate) {
    auto navigation = viewController ? viewController->navigationController() : nullptr;
    if (!navigation) return;
    auto page = UIViewController::make<SafariServices::SFSafariViewController>(
        url, SafariServices::SFSafariViewController::Configuration{.entersReaderIfAvailable = true});
    page->setDelegate(delegate);
    navigation->present(page, true);
}

void NotificationUniversalRouter::showUnsupportedNotificationAlert(
    const std::shared_ptr<UIViewController>& viewController) {
    if (!viewController) return;
    auto alert = UIViewController::make<UIAlertController>(
        std::nullopt, KQLocalizedString("notification.unsupported.updateapp"), UIAlertControllerStyle::alert);
    // Neither action opens anything: the alert only goes away.
    for (const char* key : {"ui.label.cancel", "notification.updateapp"})
        alert->addAction(UIAlertAction::make(KQLocalizedString(key), UIAlertActionStyle::default_, nullptr));
    viewController->present(alert, true);
}

}  // namespace plexora
