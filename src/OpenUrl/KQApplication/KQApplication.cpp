/*
 * Takes a URL from the system or the host and runs it as a platform task over the current screens.
 * handleUniversalUrl remembers the screen the link came with and picks the application to parse
 * against by what is on top: a tab bar, a navigation stack or neither. execute then either gives
 * the address to the system or starts an OpenUrlManager, reading the remembered screen, which must
 * therefore be set first.
 */
#include "OpenUrl/KQApplication/KQApplication.h"

#include "OpenUrl/OpenURLUtil.h"
#include "OpenUrl/OpenUrlManager.h"
#include "OpenUrl/TaskScreens/OpenURLTaskScreens.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/UIApplication+Utilities.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

// The holder starts out empty, so shared() returns null until setShared is called.
std::shared_ptr<KQApplication>& sharedKQApplication() {
    static std::shared_ptr<KQApplication> application;
    return application;
}

RR::OpenUrlTask parsedUniversalLink(const Foundation::URL& url, const RR::Application& application) {
    return RR::OpenUrlParser(url.absoluteString(), RR::WindowType::newWindow(), application,
                             RR::SDKManager::shared().platformBaseURL(), std::nullopt,
                             RR::WindowType::newWindow(), false, std::nullopt)
        .parse();
}

}  // namespace

KQApplication::KQApplication() = default;
KQApplication::~KQApplication() = default;

std::shared_ptr<KQApplication> KQApplication::shared() {
    return sharedKQApplication();
}
void KQApplication::setShared(std::shared_ptr<KQApplication> application) {
    sharedKQApplication() = std::move(application);
}

// The answer is true whatever becomes of the link: it says the URL was taken, not that a screen
// opened.
bool KQApplication::openURL(const Foundation::URL& url) {
    handleUniversalUrl(url, nullptr);
    return true;
}

// The options are ignored, and the completion handler gets true right after the hand-over, without
// waiting for the task to end.
void KQApplication::open(const Foundation::URL& url, const std::map<std::string, bool>&,
                         std::function<void(bool)> completionHandler) {
    handleUniversalUrl(url, nullptr);
    if (completionHandler) completionHandler(true);
}

void KQApplication::handleUniversalUrl(const Foundation::URL& url,
                                       const std::shared_ptr<UIKit::UIViewController>& viewController) {
    // Replaced on each call, so a link without a screen also clears the one left by the link
    // before it. The reference is weak and does not keep a closed screen alive.
    m_viewController = viewController;
    auto top = SectionListUtil::topMostNavigationController();
    if (std::dynamic_pointer_cast<UIKit::UITabBarController>(top)) return handle(url);
    if (std::dynamic_pointer_cast<UIKit::UINavigationController>(top)) {
        const auto application = parentApplication(*top).value_or(OpenURLUtil::standByApplication("", ""));
        return execute(parsedUniversalLink(url, application), url);
    }
    // With neither kind of container on top there is nothing to run a task over, so the system
    // gets the address.
    OpenURLTaskScreens::handleSystemOpenURL(url.absoluteString());
}

void KQApplication::handle(const Foundation::URL& url) {
    // A shell with tabs shows several applications: the link names its own.
    execute(parsedUniversalLink(url, OpenURLUtil::standByApplication("", "")), url);
}

void KQApplication::execute(const RR::OpenUrlTask& openURLTask, const Foundation::URL& url) {
    // Both conditions are needed: a link the parser recognises stays in the app even if the device
    // could open it. An unclassified address that matches no prefix still goes on to the manager
    // below.
    if (openURLTask.type.tag() == RR::OpenUrlType::Tag::unclassified &&
        UIKit::UIApplication::shared().canOpenURL(url)) {
        for (const auto& prefix : validUrls()) {
            // Mail, telephone and the like leave the app only once the person agrees.
            if (url.absoluteString().starts_with(prefix)) {
                OpenURLTaskScreens::handleSystemOpenURL(url.absoluteString());
                return;
            }
        }
    }
    auto screen = m_viewController.lock();
    // With no screen, or one that is not a router, this is null and the manager runs without a
    // router.
    auto router = std::dynamic_pointer_cast<URLRouterProtocol>(screen);
    auto manager = std::make_shared<OpenUrlManager>(screen, std::vector<RR::OpenUrlTask>{openURLTask},
                                                    OpenUrlState::other, router, true, nullptr,
                                                    ApplicationUtil::environmentInfoForTopMostApplication());
    // The runner shows its own alert; the outcome goes no further.
    manager->processOpenUrlTask();
}

}  // namespace plexora
