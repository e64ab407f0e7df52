// Where a task's screen opens: a new window (themed, with its closing
// button, skipped when already open), the same window (the shell's content
// or a whole new shell), and the screen beneath closed pop-ups.

#include "OpenUrlFixture.h"

#include "Extensions/CustomBarButtonItem.h"
#include "OpenUrl/OpenUrlError.h"
#include "OpenUrl/OpenUrlManager.h"
#include "Parent/RefreshViewProtocol.h"
#include "Parent/ComponentController.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/URL.h"
#include "SafariServices/SFSafariViewController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

namespace openurltest {
namespace {

namespace RR = RIRavaRodidirov;
using plexora::InstanceCarrier;
using plexora::OpenUrlManagerStatus;
using RR::WindowType;

// A shell that records what the open-URL layer asks of it.
class RecordingShell final : public UIKit::UIViewController, public plexora::SectionOpenUrlHandlerProtocol {
public:
    // The entry joins the screen's title and the component's link name, as in "open c as Deals";
    // without a component it is just "open c".
    void open(std::shared_ptr<UIKit::UIViewController> viewController,
              const std::optional<RR::Component>& component) override {
        calls.push_back("open " + viewController->title() +
                        (component ? " as " + component->linkName() : ""));
    }
    // Keeps the controller as well as the log entry, so that a test can look at the buttons the
    // new shell carries after the task has ended.
    void changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) override {
        calls.push_back("change layout");
        newShell = viewController;
    }
    void executeScriptType(RR::ScriptType) override { calls.push_back("script"); }
    void reloadView() override { calls.push_back("reload"); }
    void openInitialComponent() override { calls.push_back("initial component"); }
    RR::Application currentApplication() override { return RR::Application::minimal("jane", "crm"); }
    RR::OptionalEnvironmentInfo getEnvironmentInfo() override { return std::nullopt; }
    void failedToRestoreEvironmentComponent(const RR::Component&) override {}
    std::shared_ptr<UIKit::UIViewController> currentActiveComponentController() override { return nullptr; }
    // A test sets the selected environment; left empty, it stands for a shell without one, a case
    // that the environment test treats separately.
    std::optional<RR::Environment> getSelectedEnvironment() const override { return selected; }
    std::optional<std::string> getSelectedUserID() const override { return std::nullopt; }

    std::optional<RR::Environment> selected;
    std::vector<std::string> calls;
    std::shared_ptr<UIKit::UIViewController> newShell;
};

// Builds a task for a component of jane's crm application, the same application the recording
// shell reports as its current one. The type is open to choice because it decides the title of the
// closing button.
RR::OpenUrlTask typedComponentTask(const std::string& url, WindowType window, const std::string& linkName,
                                   RR::ComponentType type) {
    RR::ComponentInfo info;
    info.appOwner = "jane";
    info.applinkName = "crm";
    info.componentLinkName = linkName;
    info.type = type;
    return task(url, std::move(window), info);
}

class OpenUrlWindowTest : public OpenUrlFixture {
protected:
    // The screen the task built, inside the presented window.
    std::shared_ptr<UIKit::UIViewController> shownScreen(
        const std::shared_ptr<UIKit::UIViewController>& window) {
        // Walks from the window's outer navigation stack through its component container to the
        // inner stack, and returns the first screen there. A null window, a window of another
        // build or an empty stack gives null, so callers assert the result before using it.
        auto* outer = dynamic_cast<UIKit::UINavigationController*>(window.get());
        if (!outer || outer->viewControllers().empty()) return nullptr;
        auto* container = dynamic_cast<plexora::ComponentController*>(outer->viewControllers().front().get());
        if (!container) return nullptr;
        auto* inner = dynamic_cast<UIKit::UINavigationController*>(container->viewController().get());
        return inner && !inner->viewControllers().empty() ? inner->viewControllers().front() : nullptr;
    }
    // The left button of the screen's own bar, inside the window's container
    // (the driver stops at the container).
    bool tapLeftButton(UIKit::UIViewController& screen, const std::string& title) {
        const auto& items = screen.navigationItem().leftBarButtonItems();
        // The title is compared before the tap, so a button with another title is left untouched
        // and the helper returns false.
        return !items.empty() && items.front()->title() == title && items.front()->tap();
    }
    std::string closingTitle(UIKit::UIViewController& screen) {
        // The word "none" makes a missing button show up in a failed comparison as readable text.
        const auto& item = plexora::holder(screen).reservedLeftBarButtonItem();
        return item ? item->title() : "none";
    }
};

TEST_F(OpenUrlWindowTest, ANewWindowHoldsTheComponentWithItsClosingButtonAndWindowMark) {
    struct Case {
        const char* name;
        WindowType window;
        RR::ComponentType type;
        std::string closing;
        InstanceCarrier::WindowType mark;
    };
    // The component's type picks the closing title and the window type picks the mark,
    // independently: a report in a pop-up gives "Close" and popupWindow, while approvals with a
    // default WindowType give "Cancel" and default_.
    const std::vector<Case> cases = {
        {"a form in a new window is cancelled", WindowType::newWindow(), RR::ComponentType::form, "Cancel",
         InstanceCarrier::WindowType::newWindow},
        {"a report in a pop-up is closed", WindowType::popupWindow(), RR::ComponentType::report, "Close",
         InstanceCarrier::WindowType::popupWindow},
        {"approvals are cancelled, and an unspecified window keeps no mark", WindowType(),
         RR::ComponentType::pendingApprovals, "Cancel", InstanceCarrier::WindowType::default_},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto asked = typedComponentTask("open", c.window, "Leads", c.type);
        EXPECT_EQ(runAndSettle({asked}), OpenUrlManagerStatus::success);
        auto window = root->presentedViewController();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
        EXPECT_EQ(plexora::holder(*window).windowType(), c.mark);
        auto screen = shownScreen(window);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title(), "open");
        EXPECT_EQ(closingTitle(*screen), c.closing);

        // Closing the window is also what readies the next case, which reads the root's presented
        // controller again and must not find this one.
        ASSERT_TRUE(tapLeftButton(*screen, c.closing));
        driver->advance(5);
        EXPECT_FALSE(root->presentedViewController()) << "the closing button closes the window";
    }
}

TEST_F(OpenUrlWindowTest, TheInAppBrowserIsPresentedAsItIs) {
    // Replaces the screen that the fixture would build for a task with a real in-app browser
    // controller.
    outcome = [](const RR::OpenUrlTask&) -> plexora::OpenUrlScreenBuild {
        // The pointer is declared with the base type because the promise carries a plain view
        // controller; the wrapping code has to find out for itself that this is a browser.
        std::shared_ptr<UIKit::UIViewController> browser =
            UIKit::UIViewController::make<SafariServices::SFSafariViewController>(
                *Foundation::URL::make("https://example.com/help"));
        return plexora::OpenUrlScreenPromise::value(browser);
    };
    EXPECT_EQ(runAndSettle({task("https://example.com/help", WindowType::newWindow())}),
              OpenUrlManagerStatus::success);
    auto presented = root->presentedViewController();
    ASSERT_TRUE(dynamic_cast<SafariServices::SFSafariViewController*>(presented.get()))
        << "no wrapper around the browser";
    // The usual window gets a reserved closing button, but the browser must not, although it still
    // receives the window mark checked next.
    EXPECT_FALSE(plexora::holder(*presented).reservedLeftBarButtonItem()) << "and no button of ours";
    EXPECT_EQ(plexora::holder(*presented).windowType(), InstanceCarrier::WindowType::newWindow);
}

TEST_F(OpenUrlWindowTest, AComponentAlreadyOpenInANewWindowIsNotOpenedAgain) {
    EXPECT_EQ(runAndSettle({componentTask("first", WindowType::newWindow())}), OpenUrlManagerStatus::success);
    ASSERT_EQ(presentedDepth(), 1);

    // The address differs from the first task's but the component is the same, so the skip goes by
    // component and not by address. A skipped task still reports success.
    EXPECT_EQ(runAndSettle({componentTask("again", WindowType::newWindow())}), OpenUrlManagerStatus::success);
    EXPECT_EQ(presentedDepth(), 1) << "the same component in a new window on top is skipped";

    EXPECT_EQ(runAndSettle({componentTask("other", WindowType::newWindow(), "Deals")}),
              OpenUrlManagerStatus::success);
    EXPECT_EQ(presentedDepth(), 2) << "another component opens";

    // Deals is already on top in a new window, yet this task asks for a pop-up, so it opens and
    // the depth goes from 2 to 3.
    EXPECT_EQ(runAndSettle({componentTask("popup", WindowType::popupWindow(), "Deals")}),
              OpenUrlManagerStatus::success);
    EXPECT_EQ(presentedDepth(), 3) << "only new-window tasks are skipped";
}

// Runs tasks from a recording shell in a parent navigation stack, in place of the plain root the
// base fixture uses, to tell changes inside the shell from windows opened over it.
class OpenUrlShellTest : public OpenUrlWindowTest {
protected:
    void SetUp() override {
        OpenUrlWindowTest::SetUp();
        shell = UIKit::UIViewController::make<RecordingShell>();
        shellStack = UIKit::UIViewController::make<plexora::ParentNavigationController>(shell);
        // Tasks now start from the shell. The base SetUp has to come first, since the router used
        // here is the fixture's.
        router->screen = shell;
        // The driver is replaced so that pumping and advancing act on the shell's stack, where the
        // windows of these tests are presented.
        driver = std::make_unique<UIKit::TestDriver>(shellStack);
        driver->pump();
    }
    std::shared_ptr<RecordingShell> shell;
    std::shared_ptr<UIKit::UIViewController> shellStack;
};

TEST_F(OpenUrlShellTest, SameWindowTasksOfTheShellsApplicationChangeOnlyItsContent) {
    struct Case {
        const char* name;
        RR::OpenUrlTask task;
        std::vector<std::string> calls;
    };
    // The link name comes first here and the owner second, the reverse of Application::minimal,
    // which takes "jane" and then "crm".
    const RR::ApplicationInfo app{"crm", "jane"};
    // All three tasks name the shell's own application. A component is opened in place, the bare
    // address reloads the shell, and the same address with a closing # asks for the initial
    // component.
    const std::vector<Case> cases = {
        {"a component replaces the shown component",
         componentTask("c", WindowType::sameWindow(), "Deals"),
         {"open c as Deals"}},
        {"the application itself reloads the shell",
         task("/jane/crm", WindowType::sameWindow(), app),
         {"reload"}},
        {"the application with a closing # opens its first component again",
         task("/jane/crm#", WindowType::sameWindow(), app),
         {"initial component"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shell is shared by the cases, so its log is emptied for each to let the whole list
        // be compared.
        shell->calls.clear();
        EXPECT_EQ(runAndSettle({c.task}), OpenUrlManagerStatus::success);
        EXPECT_EQ(shell->calls, c.calls);
        EXPECT_EQ(presentedDepth(), 0) << "nothing opens in a new window";
    }
}

// A tapped web address (a link, a marked element, a script's same-window
// open) opens the in-app web view over the shell; the shell and its content
// stay as they were.
TEST_F(OpenUrlShellTest, ASameWindowWebAddressOpensTheInAppWebViewOverTheShell) {
    for (const char* url : {"http://example.com/guide", "https://example.com/a?b=c"}) {
        SCOPED_TRACE(url);
        shell->calls.clear();
        shell->newShell.reset();
        // The task comes from the parser and not from a helper, so the check below also covers how
        // a plain web address is classified.
        const auto web =
            RR::OpenUrlParser(url, WindowType::sameWindow(), RR::Application::minimal("jane", "crm"),
                              RR::SDKManager::shared().platformBaseURL(), std::nullopt,
                              WindowType::newWindow(), false, std::nullopt)
                .parse();
        ASSERT_EQ(web.type.tag(), RR::OpenUrlType::Tag::unclassified);
        EXPECT_EQ(runAndSettle({web}), OpenUrlManagerStatus::success);
        // The streamed message is evaluated only when the check fails, and then calls is not
        // empty, so front() has an element to read.
        EXPECT_TRUE(shell->calls.empty()) << shell->calls.front();
        EXPECT_FALSE(shell->newShell) << "the shell is not replaced";
        // The task's screen (the fixture's stand-in for the in-app web view) in a window of its own.
        const auto shown = shownScreen(shellStack->presentedViewController());
        ASSERT_TRUE(shown) << "the page opens over the shell";
        EXPECT_EQ(shown->title(), url);
        // The address must not be handed to the system to open outside the application.
        EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty());
        // Takes the window away without animation, so the second address starts from a bare shell
        // and cannot find the first one's screen.
        if (shellStack->presentedViewController()) shellStack->dismiss(false);
        driver->advance(1);
    }
}

TEST_F(OpenUrlShellTest, ATaskForAnotherApplicationOrEnvironmentBringsThatApplicationsShell) {
    struct Case {
        const char* name;
        RR::OpenUrlTask task;
        std::optional<RR::Environment> selected;
        bool switches;
    };
    auto inStage = componentTask("stage", WindowType::sameWindow());
    // The task names stage and no user, so in the cases below it differs from the selected shell
    // in its environment alone.
    inStage.environmentInfo = RR::EnvironmentInfo{RR::Environment::stage, std::nullopt};
    RR::ComponentInfo hr;
    hr.appOwner = "jane";
    hr.applinkName = "hr";
    hr.componentLinkName = "Staff";
    const auto otherApp = task("other app", WindowType::sameWindow(), hr);
    // Both the application and the environment can force a switch. Stage against a selected
    // production switches; a task without an environment counts as production and stays; with
    // nothing selected in the shell, the stage task stays too.
    const std::vector<Case> cases = {
        {"another application", otherApp, std::nullopt, true},
        {"the same application in another environment", inStage, RR::Environment::production, true},
        {"no environment on the task counts as production", componentTask("prod", WindowType::sameWindow()),
         RR::Environment::production, false},
        {"a shell without an environment takes any", inStage, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell->calls.clear();
        shell->newShell.reset();
        shell->selected = c.selected;
        EXPECT_EQ(runAndSettle({c.task}), OpenUrlManagerStatus::success);
        // An empty log is no test for staying, since a task that stays in the shell records an
        // entry of its own. The first entry is compared instead, so a switch also has to come
        // before anything else.
        EXPECT_EQ(!shell->calls.empty() && shell->calls.front() == "change layout", c.switches);
        if (c.switches) {
            ASSERT_TRUE(shell->newShell);
            // The home button is reserved on the new shell's holder as a custom bar button, apart
            // from the reserved left button that closes windows.
            const auto& item = plexora::holder(*shell->newShell).reservedCustomBarButtonItem();
            ASSERT_TRUE(item) << "the new shell carries a home button";
            EXPECT_EQ(item->type().kind, plexora::CustomBarButtonType::Kind::image);
        }
    }
}

TEST_F(OpenUrlWindowTest, ASameWindowTaskInsidePopupsClosesThemAndRunsOnTheScreenBeneath) {
    EXPECT_EQ(runAndSettle({componentTask("pop one", WindowType::popupWindow(), "One")}),
              OpenUrlManagerStatus::success);
    EXPECT_EQ(runAndSettle({componentTask("pop two", WindowType::popupWindow(), "Two")}),
              OpenUrlManagerStatus::success);
    ASSERT_EQ(presentedDepth(), 2);

    // A second router stands for the screen inside the upper pop-up. The fixture's router is
    // passed to it as the one beneath, and its parentTasks list shows where the task ended up.
    auto inner = std::make_shared<ScreenRouter>();
    inner->screen = shownScreen(topPresented());
    // The router holds its screen weakly, so this confirms that the pop-up's own stack keeps the
    // screen alive before the task runs.
    ASSERT_TRUE(inner->screen.lock());
    auto promise = inner->execute({componentTask("beneath", WindowType::sameWindow(), "Three")}, router,
                                  nullptr, std::nullopt);
    // Both pop-ups have to close before the task can run beneath, so the promise is read only
    // after time has advanced.
    driver->advance(5);
    ASSERT_TRUE(promise.isFulfilled());
    EXPECT_EQ(promise.result()->value(), OpenUrlManagerStatus::success);
    EXPECT_EQ(presentedDepth(), 0) << "both pop-ups are closed";
    EXPECT_EQ(router->parentTasks, std::vector<std::string>{"beneath"}) << "the screen beneath runs the task";
}

// Records the addresses handed to it. The false it returns does not send those tasks on to the
// runner: the test below expects them missing from the built list.
class TakingDelegate final : public plexora::GeneralModuleDelegate {
public:
    bool executeOpenURLTaskInParent(const std::vector<RR::OpenUrlTask>& tasks) override {
        for (const auto& t : tasks) taken.push_back(t.urlString);
        return false;
    }
    std::vector<std::string> taken;
};

TEST_F(OpenUrlWindowTest, IframeTasksGoToTheModuleDelegateThatTakesThem) {
    auto delegate = std::make_shared<TakingDelegate>();
    // The list mixes an iframe task with a window task to show that it is split: the first goes to
    // the delegate and the second is built as usual.
    auto promise = router->execute({componentTask("frame", WindowType::iframe("side")),
                                    componentTask("window", WindowType::newWindow())},
                                   nullptr, delegate, std::nullopt);
    driver->advance(5);
    ASSERT_TRUE(promise.isFulfilled());
    EXPECT_EQ(delegate->taken, std::vector<std::string>{"frame"});
    EXPECT_EQ(built, std::vector<std::string>{"window"}) << "only the other tasks reach the runner";

    // Emptied so that the last check speaks for the second run alone.
    built.clear();
    auto onlyFrames = router->execute({componentTask("frame", WindowType::iframe("side"))}, nullptr, delegate,
                                      std::nullopt);
    // The driver is not advanced here, unlike in the first run, so the promise has to be fulfilled
    // by the time execute returns.
    ASSERT_TRUE(onlyFrames.isFulfilled()) << "taken iframe tasks alone succeed at once";
    EXPECT_EQ(onlyFrames.result()->value(), OpenUrlManagerStatus::success);
    EXPECT_TRUE(built.empty());
}

// Counts its refreshes, so a test can tell one reload from none or from several.
class RefreshingScreen final : public UIKit::UIViewController, public plexora::RefreshViewProtocol {
public:
    void refreshView() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(OpenUrlWindowTest, TasksHandedUpThatAskForAReloadRefreshOnlyTheParentScreen) {
    auto parent = UIKit::UIViewController::make<RefreshingScreen>();
    auto child = UIKit::UIViewController::make<RefreshingScreen>();
    // The parent is known to the child through this containment alone; no router is set up for the
    // parent.
    parent->addChild(child);
    // Supplies just its view controller, so the handing up under test is the behaviour inherited
    // from URLRouterProtocol.
    class ChildRouter final : public plexora::URLRouterProtocol {
    public:
        UIKit::UIViewController* viewController() override { return screen.get(); }
        std::shared_ptr<UIKit::UIViewController> screen;
    };
    ChildRouter childRouter;
    childRouter.screen = child;
    // No screen is built: the task ends in a loadData error, which is the request for a reload
    // that the parent answers with one refreshView.
    outcome = [](const RR::OpenUrlTask&) -> plexora::OpenUrlScreenBuild {
        return plexora::OpenUrlScreenPromise::error(plexora::OpenUrlError::make(plexora::OpenUrlError::Kind::loadData));
    };
    childRouter.executeParentOpenUrlTasks({componentTask("reload", WindowType::newWindow())});
    driver->advance(5);
    EXPECT_EQ(parent->refreshes, 1);
    // The child hands the tasks up and must not refresh itself as well, though it could, being the
    // same kind of screen.
    EXPECT_EQ(child->refreshes, 0);
}

TEST_F(OpenUrlWindowTest, ClosingANewWindowFreesItsWholeStack) {
    // Weak pointers watch the window and its inner screen without keeping either alive, so what
    // remains after closing is held by the code under test.
    std::weak_ptr<UIKit::UIViewController> window;
    std::weak_ptr<UIKit::UIViewController> screen;
    EXPECT_EQ(runAndSettle({componentTask("open", WindowType::newWindow())}), OpenUrlManagerStatus::success);
    window = root->presentedViewController();
    screen = shownScreen(root->presentedViewController());
    ASSERT_TRUE(screen.lock());
    // The locked pointer lasts to the end of this statement, so the screen exists throughout the
    // tap and the test lets go of it right after.
    ASSERT_TRUE(tapLeftButton(*screen.lock(), "Cancel"));
    driver->advance(5);
    // The window and the screen are checked apart, because a button action or container that kept
    // the inner screen could outlive a freed window.
    EXPECT_TRUE(window.expired());
    EXPECT_TRUE(screen.expired());
}

}  // namespace
}  // namespace openurltest
