#include "Notification/List/NotificationRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Notification/DetailView/NotificationDetailViewController.h"
#include "Notification/Filter/NotificationFilter.h"
#include "Notification/List/NotificationInteractor.h"
#include "Notification/List/NotificationPresenter.h"
#include "Notification/List/NotificationViewController.h"
#include "Notification/ReportSelection/NotificationReportSelection.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"

#include "UIKit/UIPopoverPresentationController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

NotificationViewProtocol::~NotificationViewProtocol() = default;
NotificationInteractorInputProtocol::~NotificationInteractorInputProtocol() = default;
NotificationRouterProtocol::~NotificationRouterProtocol() = default;
NotificationPresenterProtocol::~NotificationPresenterProtocol() = default;
NotificationRouter::~NotificationRouter() = default;

// Strong down (screen → presenter → interactor, router), weak up.
std::shared_ptr<UIViewController> NotificationRouter::createModule() {
    auto view = UIViewController::make<NotificationViewController>(UITableViewStyle::plain);
    auto interactor = std::make_shared<NotificationInteractor>();
    auto router = std::make_shared<NotificationRouter>();
    auto presenter = std::make_shared<NotificationPresenter>(view, interactor, router);
    presenter->addObserver();
    view->setPresenter(presenter);
    router->m_viewController = view;
    return view;
}

void NotificationRouter::showPopOver(const std::shared_ptr<UIViewController>& controller,
                                     const std::shared_ptr<UIView>& sender,
                                     const std::shared_ptr<UIBarButtonItem>& senderBarButton,
                                     UIPopoverArrowDirection permittedDirection) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    auto navigation = UIViewController::make<ParentNavigationController>(controller);
    navigation->setModalPresentationStyle(UIModalPresentationStyle::popover);
    if (auto popover = navigation->popoverPresentationController()) {
        if (sender) popover->setSourceView(sender);
        if (senderBarButton) popover->setBarButtonItem(senderBarButton);
        popover->setPermittedArrowDirections(permittedDirection);
    }
    screen->present(navigation, true);
}

void NotificationRouter::presentSheet(const std::shared_ptr<UIViewController>& content,
                                      const std::shared_ptr<UIView>& sender,
                                      const std::shared_ptr<UIBarButtonItem>& senderBarButton,
                                      UIPopoverArrowDirection tabletDirections) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    if (isPadIdiom()) return showPopOver(content, sender, senderBarButton, tabletDirections);
    auto navigation = UIViewController::make<NotificatioReportSelectionNavigationController>(content);
    auto sheet = UIViewController::make<DraggableViewController>(
        navigation, screen->view(), std::nullopt,
        UIPopoverArrowDirection::up | UIPopoverArrowDirection::down);
    screen->present(sheet, true);
}

void NotificationRouter::showFilterby(
    const std::shared_ptr<NotificationFilterTableViewControllerDelegate>& delegate,
    const std::shared_ptr<UIBarButtonItem>& sender) {
    if (!m_viewController.lock()) return;
    presentSheet(NotificationFilterRouter::createModule(delegate), nullptr, sender,
                 UIPopoverArrowDirection::up);
}

void NotificationRouter::showOpenWith(const RR::KQNotificationRedirection& redirection,
                                      const std::shared_ptr<UIView>& sender,
                                      const std::shared_ptr<NotificationReportSelectionDelegate>& delegate) {
    if (!m_viewController.lock()) return;
    presentSheet(NotificationReportSelectionRouter::createPopUpModule(redirection, delegate), sender, nullptr,
                 UIPopoverArrowDirection::up | UIPopoverArrowDirection::down);
}

void NotificationRouter::showNewDetailView(const RR::KQNotificationRedirection& redirection) {
    NotificationUniversalRouter::showNewDetailView(redirection, m_viewController.lock());
}

void NotificationRouter::showApproval(const RR::KQNotificationRedirection& redirection) {
    // The container picks the approval summary itself.
    showNewDetailView(redirection);
}

void NotificationRouter::showNewNotificaionLaunch(const RR::KQNotification& notification) {
    auto screen = m_viewController.lock();
    if (!screen) return;
    NotificationModuleArguments arguments;
    arguments.notification = notification;
    auto launch = ModuleRegistry::build(ScreenModule::notificationLaunchRouting, arguments);
    auto navigation = UIViewController::make<ParentNavigationController>(launch);
    navigation->setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
    screen->present(navigation, true);
}

void NotificationRouter::navigateToAnnouncementURL(const Foundation::URL& url) {
    auto screen = m_viewController.lock();
    NotificationUniversalRouter::navigateToAnnouncementURL(
        url, screen, std::dynamic_pointer_cast<SafariServices::SFSafariViewControllerDelegate>(screen));
}

void NotificationRouter::showUnsupportedNotificationAlert() {
    NotificationUniversalRouter::showUnsupportedNotificationAlert(m_viewController.lock());
}

}  // namespace plexora
