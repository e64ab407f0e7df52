/*
 * Checks the two shells that stand where a list would otherwise be: the holder of a single
 * component and the no-component screen. The first picks a component from the section list, shows
 * it and follows later fetches; the second waits for content through a pull, a reload button or a
 * change of network. Both give up their place as root of the navigation stack once a fetched list
 * calls for another shell. Answers come only when a test takes a request from server->pending,
 * after which the clock has to run before the result is visible.
 */
#include "ShellFixture.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/ActionLoadingProtocol.h"
#include "PluginController/Views/NetworkFailureViewController.h"
#include "SectionList/SectionListInteractor.h"
#include "Shell/NoComponent/NoComponentController.h"
#include "Shell/NoComponent/NoComponentHolderController.h"
#include "Shell/NoComponent/NoComponentRouter.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneComponent/OneComponentHolderController.h"
#include "Shell/OneComponent/OneComponentViewController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Base/Expected.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plexora;
using RIRavaRodidirov::ApplicatioLayout;

namespace {

// Joins module and link name, as in "FormRouter.createFormModule:survey", so one comparison tells
// both which module was built and for which component. A null screen gives "none" and any other
// kind of screen its class name. A placeholder must carry ModuleArguments with a component set,
// since both are dereferenced unchecked.
std::string moduleAndComponent(const std::shared_ptr<UIKit::UIViewController>& screen) {
    auto* shown = dynamic_cast<PlaceholderViewController*>(screen.get());
    return shown ? shown->moduleName() + ":" + shown->argumentsAs<ModuleArguments>()->component->linkName()
                 : (screen ? screen->className() : std::string("none"));
}

using OneComponentTest = ShellFixture;

// The rule under test: a visible component is preferred, a hidden one is still better than
// nothing, and only a list without components gives no result.
TEST_F(OneComponentTest, VisibleComponentRule) {
    struct Case {
        const char* name;
        RIRavaRodidirov::SectionList sectionList;
        std::optional<std::string> expected;
    };
    auto hiddenFirst = list(ApplicatioLayout::oneComponent, "A:Hidden/1;B:Shown/0");
    // A copy of the sections is changed and put into a new SectionList further down; hiddenFirst
    // itself stays as it was.
    auto sections = hiddenFirst.sections();
    sections[0].isHidden = true;
    auto allHidden = list(ApplicatioLayout::oneComponent, "A:Secret/1");
    auto hiddenSections = allHidden.sections();
    // The hiding sits on the component's own view property here, while the case above hides the
    // whole section.
    hiddenSections[0].components[0].setViewProperty(RIRavaRodidirov::ComponentViewProperty{"Secret", true, {}});
    const Case cases[] = {
        {"hidden first section", RIRavaRodidirov::SectionList(hiddenFirst.application(), sections, std::nullopt, false),
         "shown"},
        {"nothing visible", RIRavaRodidirov::SectionList(allHidden.application(), hiddenSections, std::nullopt, false),
         "secret"},
        {"no components", list(ApplicatioLayout::oneComponent, "A:"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto found = OneComponentViewController::visibleComponent(c.sectionList);
        // Both sides are optionals, so a missing component and a wrong one both fail as plain
        // mismatches. Link names are compared, and these are in lower case: the component Shown is
        // found as "shown".
        EXPECT_EQ(found ? std::optional(found->linkName()) : std::nullopt, c.expected);
    }
}

// Three answers have three outcomes. The same component leaves the screen alone, another component
// takes its place inside the same holder, and another layout replaces the holder itself at the
// root.
TEST_F(OneComponentTest, ShowsItsComponentWithTheHomeButtonAndFollowsTheFetchedList) {
    auto shell = UIKit::UIViewController::make<OneComponentHolderController>(
        list(ApplicatioLayout::oneComponent, "A:Survey/0"), false, std::nullopt);
    auto navigation = host(shell);
    UIKit::TestDriver driver(navigation);
    driver.advance(1);
    auto shown = shell->currentActiveComponentController();
    EXPECT_EQ(moduleAndComponent(shown), "FormRouter.createFormModule:survey");
    ASSERT_TRUE(holder(*shown).reservedLeftBarButtonItem());
    ASSERT_EQ(server->pending.size(), 1u) << "the holder fetches on load";

    // Same first component: nothing is rebuilt.
    server->answer(list(ApplicatioLayout::oneComponent, "A:Survey/0"));
    driver.advance(1);
    // The same object is demanded, not just the same name. A rebuilt Survey screen would carry an
    // equal module and link name, yet anything a person had entered in it would be lost.
    EXPECT_EQ(shell->currentActiveComponentController(), shown);

    shell->reloadView();
    // The type changes along with the name: Survey/0 opened the form module, Audit/1 opens the
    // report module.
    server->answer(list(ApplicatioLayout::oneComponent, "A:Audit/1"));
    driver.advance(1);
    EXPECT_EQ(moduleAndComponent(shell->currentActiveComponentController()),
              "QuickViewRouter.createReportModule:audit");

    shell->reloadView();
    // The component is still Audit, so it is the layout alone that makes the holder step aside for
    // a one-column shell.
    server->answer(list(ApplicatioLayout::oneColumn, "A:Audit/1"));
    driver.advance(1);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(dynamic_cast<OneColumnController*>(navigation->viewControllers().front().get()));
}

TEST_F(OneComponentTest, FailedReloadKeepsTheComponentAndTakesTheLoaderAway) {
    auto shell = UIKit::UIViewController::make<OneComponentHolderController>(
        list(ApplicatioLayout::oneComponent, "A:Survey/0"), false, std::nullopt);
    UIKit::TestDriver driver(host(shell));
    driver.advance(1);
    // Uses up the request the holder sends on load, so that the failure further down answers
    // reloadView and nothing else.
    server->answer(list(ApplicatioLayout::oneComponent, "A:Survey/0"));
    driver.advance(1);
    auto shown = shell->currentActiveComponentController();
    shell->reloadView();
    driver.pump();
    // The loader has to be looked for while the request is still out, as the answer, even a failed
    // one, takes it away.
    EXPECT_TRUE(holder(*shell).actionLoadingView());
    server->answer(Base::makeUnexpected(Base::makeError<Base::GenericError>("down")));
    driver.advance(1);
    EXPECT_FALSE(holder(*shell).actionLoadingView());
    // A failed reload must not cost the person the component already open, so the pointer is the
    // one seen before the reload.
    EXPECT_EQ(shell->currentActiveComponentController(), shown);
}

TEST_F(OneComponentTest, NoComponentScreenShowsItsMessageAndSwitchesOnceTheListHasContent) {
    const auto empty = list(ApplicatioLayout::classic, "A:");
    auto interactor = SectionListInteractor::create(empty, false, std::nullopt);
    // A default-constructed Base::Error carries no error, so the screen falls back to its plain
    // message about missing components.
    auto shell = NoComponentRouter::createModuleWithInteractor(interactor, empty, Base::Error(), std::nullopt);
    auto navigation = host(shell);
    UIKit::TestDriver driver(navigation);
    driver.advance(1);
    auto& holderScreen = dynamic_cast<NoComponentHolderController&>(*shell);
    EXPECT_TRUE(shows(driver, KQLocalizedString("sectionlist.nocomponents")));
    EXPECT_TRUE(shows(driver, "Sales Desk"));
    // The holder has the same accessor for an active component as the single-component shell, but
    // here there is none to report.
    EXPECT_FALSE(holderScreen.currentActiveComponentController());

    // Still nothing to show: the screen stays.
    holderScreen.noComponentController()->refreshControl()->simulatePull();
    ASSERT_EQ(server->pending.size(), 1u);
    // Another empty list is no reason to switch: the same shell stays at the root, ready for the
    // next pull.
    server->answer(list(ApplicatioLayout::classic, "A:"));
    driver.advance(1);
    EXPECT_EQ(navigation->viewControllers().front(), shell);
    EXPECT_TRUE(shows(driver, KQLocalizedString("sectionlist.nocomponents")));

    holderScreen.noComponentController()->refreshControl()->simulatePull();
    // One component is enough to leave this screen. The classic layout of the answer then picks
    // the one-column shell as the new root.
    server->answer(list(ApplicatioLayout::classic, "A:Leads/1"));
    driver.advance(1);
    EXPECT_TRUE(dynamic_cast<OneColumnController*>(navigation->viewControllers().front().get()));
}

// The kind of error given at creation decides whether pulling is offered. A section list error
// keeps the refresh control and shows its own message; a generic error leaves the table without
// one.
TEST_F(OneComponentTest, NoComponentErrorsDecideWhetherPullToRefreshStays) {
    struct Case {
        const char* name;
        Base::Error error;
        bool refreshStays;
    };
    const Case cases[] = {
        {"section list error",
         Base::makeError<RIRavaRodidirov::SectionListError>(RIRavaRodidirov::SectionListError::Case{}, "No access"), true},
        {"other error", Base::makeError<Base::GenericError>("boom"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto empty = list(ApplicatioLayout::classic, "A:");
        // Interactor, shell and driver are made anew for each case, so no refresh control can be
        // left over from the case before.
        auto shell = NoComponentRouter::createModuleWithInteractor(
            SectionListInteractor::create(empty, false, std::nullopt), empty, c.error, std::nullopt);
        UIKit::TestDriver driver(host(shell));
        driver.advance(1);
        auto& screen = *dynamic_cast<NoComponentHolderController&>(*shell).noComponentController();
        // The table is asked, not the screen, because only a control attached to the table can be
        // pulled.
        EXPECT_EQ(static_cast<bool>(screen.tableView()->refreshControl()), c.refreshStays);
        if (c.refreshStays) {
            EXPECT_TRUE(shows(driver, "No access"));
        }
    }
}

// After a no-network error the screen offers its reload button; a tap fetches
// the list and a list with content takes the screen's place.
TEST_F(OneComponentTest, NoComponentReloadButtonFetchesTheListAgain) {
    const auto empty = list(ApplicatioLayout::classic, "A:");
    // The kind of error matters here: a CommonError of the connection case with the not-connected
    // detail is what brings up the network-failure view with its button.
    const auto offline = Base::makeError<RIRavaRodidirov::PlexoraError::CommonError>(
        RIRavaRodidirov::PlexoraError::CommonError::Case::connection,
        RIRavaRodidirov::PlexoraError::CommonError::notConnectedDetail);
    auto shell = NoComponentRouter::createModuleWithInteractor(
        SectionListInteractor::create(empty, false, std::nullopt), empty, offline, std::nullopt);
    auto navigation = host(shell);
    UIKit::TestDriver driver(navigation);
    driver.advance(1);
    auto& screen = *dynamic_cast<NoComponentHolderController&>(*shell).noComponentController();
    NetworkFailureViewController* shown = nullptr;
    // The failure view is a child controller of the screen, found by its type. The raw pointer
    // stays valid as long as the screen keeps that child, and is null if there is no such child,
    // which the assertion after the loop catches.
    for (const auto& child : screen.children()) {
        if (auto* found = dynamic_cast<NetworkFailureViewController*>(child.get())) shown = found;
    }
    ASSERT_TRUE(shown) << "the network-failure view is on screen";
    ASSERT_TRUE(shown->networkButton().currentImage());
    EXPECT_FALSE(shown->networkButton().currentImage()->bitmap().empty())
        << "the reload button shows its arrow";
    // The network itself is left available in this test; only the error speaks of a lost
    // connection. That is why the tap can reach the server.
    ASSERT_TRUE(driver.tap(shown->networkButton()));
    driver.advance(1);
    ASSERT_EQ(server->pending.size(), 1u) << "the tap asks the server again";
    server->answer(list(ApplicatioLayout::classic, "A:Survey/0"));
    driver.advance(1);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(dynamic_cast<OneColumnController*>(navigation->viewControllers().front().get()));
}

// Walks through three triggers in order. A pull while offline sends nothing, going offline looks
// for the stored list, and coming back online asks the server in the environment the screen was
// made with.
TEST_F(OneComponentTest, OfflinePullStopsAtOnceAndNetworkChangesFetch) {
    const auto empty = list(ApplicatioLayout::classic, "A:");
    const RIRavaRodidirov::EnvironmentInfo stage{RIRavaRodidirov::Environment::stage, std::string("u1")};
    auto shell = NoComponentRouter::createModuleWithInteractor(SectionListInteractor::create(empty, false, stage), empty,
                                                               Base::Error(), stage);
    UIKit::TestDriver driver(host(shell));
    driver.advance(1);
    auto& screen = *dynamic_cast<NoComponentHolderController&>(*shell).noComponentController();
    // The flag and the notification are two separate steps in this test and have to agree: the
    // flag is set first, then networkDidChange is called with the same value.
    RIRavaRodidirov::setNetworkAvailable(false);
    screen.refreshControl()->simulatePull();
    // No time passes between the pull and this check, so the spinner has to be stopped within the
    // pull itself.
    EXPECT_FALSE(screen.refreshControl()->isRefreshing());
    EXPECT_TRUE(server->pending.empty());
    screen.networkDidChange(false);
    driver.advance(1);
    // Going offline leads to one lookup of the stored list and not to a server request.
    EXPECT_EQ(server->offlineRequests, 1);
    RIRavaRodidirov::setNetworkAvailable(true);
    screen.networkDidChange(true);
    // A count of one also covers the earlier steps: had the offline pull or the offline
    // notification reached the server, there would be more environments recorded here.
    ASSERT_EQ(server->requestedEnvironments.size(), 1u);
    EXPECT_EQ(server->requestedEnvironments.front(), stage);
}

}  // namespace
