/*
 * Drives the screen a host opens for an application, from the loader through the fetched list to
 * the shell or the error view. open() puts the entry in a test window and leaves its list request
 * pending, and the test then answers and pumps the driver before looking at the result. The
 * screen's children show the state: a loader, an error view, or the shell picked by the list's
 * layout. Until a shell is embedded, questions about the application get defaults; afterwards they
 * are passed to it. The last tests cover the host's left button, closing, and the freeing of a
 * closed module.
 */
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "SDKFixture.h"

#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/ContentButtonViewController.h"
#include "PluginController/Views/ContentLoadingController.h"
#include "PluginController/Views/NetworkFailureViewController.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"
#include "SectionList/Utils/FontManager.h"
#include "UISDK/SectionListView/SectionListRouter.h"
#include "UISDK/SectionListView/SectionListViewController.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ThemeInfo.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <gtest/gtest.h>

using namespace plexora;
using RIRavaRodidirov::ApplicatioLayout;
using RIRavaRodidirov::ComponentType;
using RIRavaRodidirov::Section;
using RIRavaRodidirov::SectionList;

namespace {

// Holds the window driver together with the navigation controller and entry screen it shows.
class SDKSectionListTest : public SDKFixture {
protected:
    // The application entry in a window; the section list is not answered yet.
    void open(const RIRavaRodidirov::Application& host) {
        // The entry comes wrapped in a navigation controller, with the section list screen at its
        // root.
        navigation = KQUIService::getViewController(host);
        screen = std::dynamic_pointer_cast<SectionListViewController>(navigation->viewControllers().front());
        // A failure here ends open() only, not the test that called it.
        ASSERT_TRUE(screen);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        driver->pump();
    }
    // The application in the list has a display name, while the hosts in these tests mostly have
    // none, so "CRM Plus" on screen can be traced to the list.
    static SectionList fetched(ApplicatioLayout layout) {
        auto app = RIRavaRodidirov::Application::minimal("jane", "crm", std::string("CRM Plus"));
        app.layout = layout;
        return SectionList(app,
                           {Section("Leads", "Leads", {}, false, {make("All_Leads", ComponentType::report)})},
                           std::nullopt, false);
    }
    // The loader is embedded as a child controller, so its presence is read from the screen's
    // children.
    bool showsLoader() const {
        for (const auto& child : screen->children()) {
            if (dynamic_cast<ContentLoadingController*>(child.get())) return true;
        }
        return false;
    }
    void TearDown() override {
        driver.reset();
        SDKFixture::TearDown();
    }

    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::shared_ptr<SectionListViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(SDKSectionListTest, LoadsTitledWithTheApplicationThenEmbedsTheShellOfTheFetchedList) {
    auto host = RIRavaRodidirov::Application::minimal("jane", "crm");
    // Deliberately unlike the layout of the fetched list, so the shell's class shows which of the
    // two was used.
    host.layout = ApplicatioLayout::bottomBar;
    open(host);
    EXPECT_EQ(screen->title(), "") << "a link name is no name to show";
    EXPECT_TRUE(showsLoader());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // The entry asks with cache=no, whereas looking up a component for a URL asks with cache=yes.
    EXPECT_EQ(server->requests, std::vector<std::string>{"list jane/crm cache=no"});

    // The list's own layout picks the shell, not the host's application.
    server->answerSectionList(fetched(ApplicatioLayout::slidingPane));
    driver->pump();
    EXPECT_FALSE(showsLoader());
    // The entry's own bar is there for the loader and goes once the shell is embedded.
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    ASSERT_EQ(screen->children().size(), 1u);
    auto shell = screen->children().front();
    EXPECT_EQ(shell->className(), "SlidingPaneViewController");
    // The fetched list is the shell's own: it does not ask the server again.
    EXPECT_EQ(server->requests, std::vector<std::string>{"list jane/crm cache=no"});
    EXPECT_EQ(shell->view()->superview(), screen->view().get());
    // The font comes from the theme of the fetched list, so it can be set only after the answer.
    EXPECT_EQ(FontManager::shared().currentFont(),
              fetched(ApplicatioLayout::slidingPane).themeInfo().fontDetails.fontName);

    // Questions now reach the shell, which shows the list's first component.
    EXPECT_EQ(screen->currentApplication().appName, "CRM Plus");
    driver->pump();
    // A cast across to the protocol, as the shell is held as a plain view controller.
    auto* embedded = dynamic_cast<SectionOpenUrlHandlerProtocol*>(shell.get());
    ASSERT_TRUE(embedded);
    ASSERT_TRUE(embedded->currentActiveComponentController());
    // The entry must give the very same controller as the shell, not one of its own.
    EXPECT_EQ(screen->currentActiveComponentController(), embedded->currentActiveComponentController());
    // The first component is a report: its listing, showing it.
    auto* listing = dynamic_cast<QuickViewController*>(embedded->currentActiveComponentController().get());
    ASSERT_TRUE(listing);
    EXPECT_EQ(dynamic_cast<QuickViewPresenter&>(*listing->presenter()).component().linkName(), "All_Leads");
}

// The application's single component fills the screen under its own bar, in the application's theme.
TEST_F(SDKSectionListTest, OneComponentApplicationShowsItsComponentInItsTheme) {
    open(RIRavaRodidirov::Application::minimal("jane", "crm"));
    auto list = fetched(ApplicatioLayout::oneComponent);
    // Changes a copy of the application, so the list has to be built again around it below.
    auto app = list.application();
    app.themeInfo =
        RIRavaRodidirov::ThemeInfo(RIRavaRodidirov::ThemeColor(3), RIRavaRodidirov::ThemeInfo::Style::solid,
                                   true, "#1F8A8A", "#14783D", "#ffffff", "#ffffff", {});
    server->answerSectionList(SectionList(app, list.sections(), std::nullopt, false));
    driver->advance(1);
    auto shown = screen->currentActiveComponentController();
    // Both must exist before the bar is read: the component needs a navigation controller of its
    // own.
    ASSERT_TRUE(shown && shown->navigationController());
    EXPECT_TRUE(driver->isVisible(*shown->view()));
    auto& bar = shown->navigationController()->navigationBar();
    // The first hex colour of the theme fills the bar, and white is used for its items.
    EXPECT_EQ(bar.standardAppearance().backgroundColor, UIKit::UIColor::fromHex("#1F8A8A"));
    EXPECT_EQ(bar.tintColor(), UIKit::UIColor::fromHex("#ffffff"));
}

// The loader, and the error an offline start shows, are titled with the application's name: the
// host's, else the one its cached list gives; never the link name.
TEST_F(SDKSectionListTest, TheEntryIsTitledWithTheApplicationsNameWhereverItIsKnown) {
    struct Case {
        const char* what;
        std::optional<std::string> hostName;
        std::optional<std::string> cachedName;
        const char* title;
    };
    // In the first case both names are known and differ, which shows that the host's wins over the
    // cached one.
    const Case cases[] = {{"named by the host", "CRM Plus", "CRM (cached)", "CRM Plus"},
                          {"named by the cached list", std::nullopt, "CRM Plus", "CRM Plus"},
                          {"named nowhere", std::nullopt, std::nullopt, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The server lives through all cases, so a list cached by the previous case must be
        // cleared.
        server->cached.reset();
        if (c.cachedName) {
            auto list = fetched(ApplicatioLayout::classic);
            auto app = list.application();
            app.appName = c.cachedName;
            server->cached = SectionList(app, list.sections(), std::nullopt, false);
        }
        open(RIRavaRodidirov::Application::minimal("jane", "crm", c.hostName));
        // Read before the server answers: a title from the cached list is there while the loader
        // still shows.
        EXPECT_EQ(screen->title(), c.title);
        // A connection error brings the network-failure view; an error of another kind brings the
        // plain button view, as the next test shows.
        server->answerSectionList(
            Base::makeUnexpected(Base::makeError<RIRavaRodidirov::PlexoraError::CommonError>(
                RIRavaRodidirov::PlexoraError::CommonError::Case::connection,
                RIRavaRodidirov::PlexoraError::CommonError::notConnectedDetail)));
        driver->pump();
        ASSERT_EQ(screen->children().size(), 1u);
        EXPECT_TRUE(dynamic_cast<NetworkFailureViewController*>(screen->children().front().get()));
        EXPECT_EQ(screen->title(), c.title);
        // Ends this case's window before open() replaces the navigation controller and screen.
        driver.reset();
    }
}

TEST_F(SDKSectionListTest, FailureShowsTheErrorAndAnswersDefaultsUntilAShellIsThere) {
    open(RIRavaRodidirov::Application::minimal("jane", "crm"));
    const auto before = screen->currentApplication();
    // Even the owner, which the host did give, is empty: the answer comes from the shell and there
    // is none yet.
    EXPECT_EQ(before.appOwnerName, "");
    EXPECT_EQ(before.appLinkName, "");
    EXPECT_FALSE(screen->getEnvironmentInfo().has_value());
    EXPECT_FALSE(screen->currentActiveComponentController());

    server->answerSectionList(
        Base::makeUnexpected(Base::makeError<Base::GenericError>("Server unreachable")));
    driver->pump();
    EXPECT_FALSE(showsLoader());
    // Exactly one child shows that the error view replaced the loader instead of joining it.
    ASSERT_EQ(screen->children().size(), 1u);
    EXPECT_TRUE(dynamic_cast<ContentButtonViewController*>(screen->children().front().get()));
    // A failed fetch brings no shell, so the defaults stay.
    EXPECT_EQ(screen->currentApplication().appLinkName, "");
}

// Started without a network, the application is not stranded on the error: the reload button
// fetches again behind the loader, and the list's shell follows.
TEST_F(SDKSectionListTest, ReloadAfterANetworkFailureFetchesAgainAndShowsTheShell) {
    open(RIRavaRodidirov::Application::minimal("jane", "crm"));
    server->answerSectionList(
        Base::makeUnexpected(Base::makeError<RIRavaRodidirov::PlexoraError::CommonError>(
            RIRavaRodidirov::PlexoraError::CommonError::Case::connection,
            RIRavaRodidirov::PlexoraError::CommonError::notConnectedDetail)));
    driver->pump();
    ASSERT_EQ(screen->children().size(), 1u);
    // A plain pointer to a child that the reload replaces, so it is not used after the tap.
    auto* failure = dynamic_cast<NetworkFailureViewController*>(screen->children().front().get());
    ASSERT_TRUE(failure) << "the network-failure view";
    ASSERT_TRUE(driver->tap(failure->networkButton()));
    driver->pump();
    EXPECT_TRUE(showsLoader());
    // The first request was answered with the failure; the second comes from the reload button and
    // is the one the next answer releases.
    EXPECT_EQ(server->requests.size(), 2u);
    server->answerSectionList(fetched(ApplicatioLayout::classic));
    driver->advance(1);
    ASSERT_EQ(screen->children().size(), 1u);
    // The classic layout is shown by the one-column shell.
    EXPECT_EQ(screen->children().front()->className(), "OneColumnController");
}

// Does the steps of open() by hand, because the host's button has to be set before the window
// first shows the screen.
TEST_F(SDKSectionListTest, HostLeftButtonReplacesHomeAndMovesToTheShell) {
    auto button = UIKit::UIBarButtonItem::withTitle("Apps");
    auto host = RIRavaRodidirov::Application::minimal("jane", "crm");
    navigation = KQUIService::getViewController(host);
    configureLeftBarButtonItem(*navigation, button);
    screen = std::dynamic_pointer_cast<SectionListViewController>(navigation->viewControllers().front());
    driver = std::make_unique<UIKit::TestDriver>(navigation);
    driver->pump();
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem(), button);

    server->answerSectionList(fetched(ApplicatioLayout::oneColumn));
    driver->pump();
    // The shell receives the same button object that the entry screen showed while loading.
    EXPECT_EQ(holder(*screen->children().front()).reservedLeftBarButtonItem(), button);
}

// The home button closes the module in the way it was opened. The list request is left unanswered
// in both halves, so closing must work while the loader is up.
TEST_F(SDKSectionListTest, HomeButtonDismissesARootModuleAndPopsAPushedOne) {
    auto presenter = UIKit::UIViewController::make<UIKit::UIViewController>();
    driver = std::make_unique<UIKit::TestDriver>(presenter);
    auto presented = KQUIService::getViewController(RIRavaRodidirov::Application::minimal("jane", "crm"));
    presenter->present(presented, false);
    driver->pump();
    auto root = std::dynamic_pointer_cast<SectionListViewController>(presented->viewControllers().front());
    // With no button from the host, the entry puts its own home button there.
    ASSERT_TRUE(root->navigationItem().leftBarButtonItem());
    root->presenter()->homeBarButtonAction();
    driver->advance(1);
    EXPECT_FALSE(presenter->presentedViewController());

    auto base = UIKit::UIViewController::make<UIKit::UIViewController>();
    auto stack = UIKit::UIViewController::make<UIKit::UINavigationController>();
    stack->setViewControllers({base}, false);
    driver = std::make_unique<UIKit::TestDriver>(stack);
    // createModule gives the bare screen with no navigation controller around it, so it can be
    // pushed on a stack the host already has.
    std::shared_ptr<UIKit::UIViewController> pushed = SectionListRouter::createModule(application());
    stack->pushViewController(pushed, false);
    driver->pump();
    std::dynamic_pointer_cast<SectionListViewController>(pushed)->presenter()->homeBarButtonAction();
    driver->advance(1);
    // Only the pushed screen goes; the one beneath it stays.
    EXPECT_EQ(stack->viewControllers(), std::vector<std::shared_ptr<UIKit::UIViewController>>{base});
}

TEST_F(SDKSectionListTest, ClosedModuleIsFreedEvenWithAFetchUnanswered) {
    std::weak_ptr<UIKit::UIViewController> weakScreen;
    std::weak_ptr<SectionListViewPresenterProtocol> weakPresenter;
    {
        // No window or navigation controller is involved, so this local is the test's only strong
        // reference to the module.
        auto module = SectionListRouter::createModule(application());
        // Loading the view is what starts the fetch; without it the answer below would find
        // nothing pending.
        module->loadViewIfNeeded();
        weakScreen = module;
        weakPresenter = module->presenter();
    }
    // The pending fetch keeps only the interactor.
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPresenter.expired());
    // Released after the screen and presenter are gone: the late answer must be taken without
    // either of them.
    server->answerSectionList(fetched(ApplicatioLayout::oneColumn));
    settle();
}

}  // namespace
