/*
 * Runs tasks through a real router over a Home screen while simple builders supply the screens the
 * tasks open. SetUp registers one such builder for each kind of task, and each notes the address
 * asked for in built before it answers. A test can set outcome to answer in their place, or call
 * useRealBuilder to take one away before it runs its tasks. run only starts the tasks, while
 * runAndSettle also moves the clock on and reads the status. The last two helpers look at the
 * windows stacked over the root.
 */
#include "OpenUrlFixture.h"

#include "OpenUrl/OpenUrlManager.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"

#include "UIKit/UINavigationItem.h"
#include "UIKit/UIViewController.h"

namespace openurltest {

namespace RR = RIRavaRodidirov;
using plexora::OpenUrlTaskBuilders;

RR::OpenUrlTask task(const std::string& url, RR::WindowType window, RR::OpenUrlType::Payload payload) {
    RR::OpenUrlTask made;
    made.urlString = url;
    made.windowType = std::move(window);
    made.type = RR::OpenUrlType(std::move(payload));
    return made;
}

RR::OpenUrlTask componentTask(const std::string& url, RR::WindowType window,
                              const std::string& componentLinkName) {
    RR::ComponentInfo info;
    info.appOwner = "jane";
    info.applinkName = "crm";
    info.componentLinkName = componentLinkName;
    return task(url, std::move(window), info);
}

// The component belongs to the same crm of jane that componentTask names, and its link name serves
// as its display name too.
RR::Component component(const std::string& linkName, RR::ComponentType type) {
    return RR::Component(RR::Application::minimal("jane", "crm"), linkName, linkName, type, false,
                         RR::ThemeColor{}, std::nullopt, std::nullopt, std::nullopt);
}

void TaskScreen::viewDidLoad() {
    UIKit::UIViewController::viewDidLoad();
    // The button is read once, when the view loads, so it has to be reserved before then to
    // appear.
    if (const auto& item = plexora::holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(item);
}

void OpenUrlFixture::SetUp() {
    AppFixture::SetUp();
    auto screen = UIKit::UIViewController::make<UIKit::UIViewController>();
    screen->setTitle("Home");
    root = UIKit::UIViewController::make<plexora::ParentNavigationController>(screen);
    router = std::make_shared<ScreenRouter>();
    router->screen = screen;
    driver = std::make_unique<UIKit::TestDriver>(root);
    driver->pump();
    // The position in the payload variant is cast to the tag, so the tags must count up from 0 in
    // the order of the variant's alternatives.
    for (std::size_t kind = 0; kind < std::variant_size_v<RR::OpenUrlType::Payload>; ++kind) {
        m_builders.push_back(std::make_unique<OpenUrlTaskBuilders::Scoped>(
            static_cast<RR::OpenUrlType::Tag>(kind),
            [this](const RR::OpenUrlTask& asked, plexora::OpenUrlManager& manager,
                   const RR::OptionalEnvironmentInfo&) -> plexora::OpenUrlScreenBuild {
                built.push_back(asked.urlString);
                // An outcome replaces all that follows, so the manager is not given a component in
                // that case.
                if (outcome) return outcome(asked);
                if (const auto* info = asked.type.as<RR::ComponentInfo>()) {
                    // A descriptor without a type is treated as a form.
                    const auto type = info->type.value_or(RR::ComponentType::form);
                    manager.setComponent(component(info->componentLinkName, type));
                }
                std::shared_ptr<UIKit::UIViewController> shown =
                    UIKit::UIViewController::make<TaskScreen>(asked.urlString);
                return plexora::OpenUrlScreenPromise::value(shown);
            }));
    }
}

void OpenUrlFixture::useRealBuilder(RR::OpenUrlType::Tag kind) {
    // The slot is emptied and not erased, because the position in the list is what ties a builder
    // to its kind.
    m_builders.at(static_cast<std::size_t>(kind)).reset();
}

void OpenUrlFixture::TearDown() {
    // The builders hold a pointer to this fixture, so they go first, before what they use is taken
    // down.
    m_builders.clear();
    driver.reset();
    AppFixture::TearDown();
}

Promises::Promise<plexora::OpenUrlManagerStatus> OpenUrlFixture::run(
    const std::vector<RR::OpenUrlTask>& tasks) {
    return router->execute(tasks);
}

plexora::OpenUrlManagerStatus OpenUrlFixture::runAndSettle(const std::vector<RR::OpenUrlTask>& tasks) {
    auto promise = run(tasks);
    // Each window's presentation animates before the next task starts.
    driver->advance(5);
    // A function that returns a value cannot use ASSERT. A promise still pending is reported here
    // and then read as failed, so a test that expects failed does not pass by it.
    EXPECT_TRUE(promise.isFulfilled());
    auto result = promise.result();
    return result && result->hasValue() ? result->value() : plexora::OpenUrlManagerStatus::failed;
}

// Gives null when nothing is presented; the root itself does not count.
std::shared_ptr<UIKit::UIViewController> OpenUrlFixture::topPresented() {
    std::shared_ptr<UIKit::UIViewController> top;
    for (auto next = root->presentedViewController(); next; next = next->presentedViewController())
        top = next;
    return top;
}

int OpenUrlFixture::presentedDepth() {
    int depth = 0;
    for (auto next = root->presentedViewController(); next; next = next->presentedViewController()) ++depth;
    return depth;
}

}  // namespace openurltest
