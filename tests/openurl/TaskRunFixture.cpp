/*
 * Makes tasks and runs them on a navigation stack whose clock the test controls. A test builds its
 * tasks by hand or through the parser, passes them to runAndSettle, and then reads the chain of
 * controllers presented over root to see what happened. The helpers that present or run something
 * advance the driver before they return, so the chain has settled when it is read. They need the
 * root, router and driver that SetUp creates.
 */
#include "openurl/TaskRunFixture.h"

#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/ImageDownloadAPIService.h"
#include "RIRavaRodidirov/Report/Cacher.h"
#include "UIKit/UIAlertController.h"

namespace urltasks_run_test {

// The payload alone sets the kind; the text is not parsed here, so the two need not agree.
RR::OpenUrlTask makeTask(const std::string& url, RR::WindowType window, RR::OpenUrlType::Payload payload) {
    RR::OpenUrlTask made;
    made.urlString = url;
    made.windowType = std::move(window);
    made.type = RR::OpenUrlType(std::move(payload));
    return made;
}

RR::OpenUrlTask scriptTask(RR::ScriptType type) {
    return makeTask("#Script:" + std::to_string(static_cast<int>(type)), RR::WindowType::sameWindow(),
                    RR::ScriptInfo{RR::ApplicationInfo{"crm", "acme"}, "script", type});
}

RR::OpenUrlTask parsedTask(const std::string& url, RR::WindowType window) {
    return RR::OpenUrlParser(url, std::move(window), RR::Application::minimal("acme", "crm"), "",
                             std::nullopt, std::nullopt, false, std::nullopt)
        .parse();
}

void TaskRunTest::SetUp() {
    AppFixture::SetUp();
    screen = UIKit::UIViewController::make<UIKit::UIViewController>();
    screen->setTitle("Home");
    root = UIKit::UIViewController::make<plexora::ParentNavigationController>(screen);
    router = std::make_shared<TaskScreenRouter>();
    router->screen = screen;
    driver = std::make_unique<UIKit::TestDriver>(root);
    driver->pump();
}

// The driver goes before the controllers it shows. The image source and the cache are shared
// beyond one test, so they are reset for the next.
void TaskRunTest::TearDown() {
    driver.reset();
    root.reset();
    screen.reset();
    router.reset();
    RR::ImageDownloadAPIService::setNetworkSource(nullptr);
    RR::Cacher::shared().clear();
    AppFixture::TearDown();
}

std::optional<plexora::OpenUrlManagerStatus> TaskRunTest::runAndSettle(
    const std::vector<RR::OpenUrlTask>& tasks,
    const std::shared_ptr<plexora::URLRouterProtocol>& parentRouter) {
    auto promise = router->execute(tasks, parentRouter, nullptr, std::nullopt);
    driver->advance(5);
    auto result = promise.result();
    // An empty result stands for both a batch still unfinished after the advance and one whose
    // promise failed, so neither equals an expected status.
    if (!result || !result->hasValue()) return std::nullopt;
    return result->value();
}

std::shared_ptr<UIKit::UINavigationController> TaskRunTest::presentPopup(const std::string& title) {
    auto content = UIKit::UIViewController::make<UIKit::UIViewController>();
    content->setTitle(title);
    auto popup = UIKit::UIViewController::make<plexora::ParentNavigationController>(content);
    plexora::holder(*popup).setWindowType(plexora::InstanceCarrier::WindowType::popupWindow);
    // Presents over the topmost controller, or over root when nothing is presented, which is how
    // repeated calls stack up.
    auto below = topPresented();
    (below ? below : std::static_pointer_cast<UIKit::UIViewController>(root))->present(popup, false);
    driver->advance(1);
    return popup;
}

std::shared_ptr<UIKit::UIViewController> TaskRunTest::topPresented() {
    std::shared_ptr<UIKit::UIViewController> top;
    // Starts above root, so the result is null when nothing is presented.
    for (auto next = root->presentedViewController(); next; next = next->presentedViewController())
        top = next;
    return top;
}

std::optional<std::string> TaskRunTest::alertMessage() {
    // Looks at the top controller alone: an alert with something over it is not found. An alert
    // without a message gives an empty string, not nullopt.
    auto alert = std::dynamic_pointer_cast<UIKit::UIAlertController>(topPresented());
    if (!alert) return std::nullopt;
    return alert->message().value_or("");
}

}  // namespace urltasks_run_test
