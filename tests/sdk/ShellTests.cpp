/*
 * Checks which shell screen SectionListUtil makes for an application's layout and how it swaps one
 * screen for another in a navigation stack. A test builds a list, wraps it in an interactor and
 * passes both on, then inspects the resulting screen through its class name, its URL handler
 * interface or the items reserved on its holder. Tests that change the stack put it under a test
 * driver and pump the driver before checking what is shown. The rest covers the first visible
 * component and the top-most screen lookup.
 */
#include "SDKFixture.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Placeholder/ModuleArguments.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "SectionList/SectionListInteractor.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"

#include "Foundation/Thread.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"

#include <gtest/gtest.h>

#include <thread>

using namespace plexora;
using RIRavaRodidirov::ApplicatioLayout;
using RIRavaRodidirov::ComponentType;
using RIRavaRodidirov::Section;
using RIRavaRodidirov::SectionList;

namespace {

class ShellTest : public SDKFixture {
protected:
    // The layout is set on the application before the list is built from it. Sections may be left
    // empty, which is enough where just the choice of shell matters.
    static SectionList listWith(ApplicatioLayout layout, std::vector<Section> sections = {}) {
        auto app = application();
        app.layout = layout;
        return SectionList(app, std::move(sections), std::nullopt, false);
    }
    // The button gets an empty weak pointer and a null last argument, since tests look at its
    // identity and title and do not tap it.
    static std::shared_ptr<CustomBarButtonItem> hostButton(const std::string& title) {
        return std::make_shared<CustomBarButtonItem>(CustomBarButtonType::makeTitle(title),
                                                     UIKit::UIBarButtonItemStyle::plain, std::weak_ptr<void>(), nullptr);
    }
};

TEST_F(ShellTest, LayoutValuePicksTheShell) {
    struct Case {
        ApplicatioLayout layout;
        const char* shell;
    };
    // Classic and grid have no shell of their own here: both expect the one-column controller. A
    // new layout value needs a row in this table to be covered.
    const Case cases[] = {
        {ApplicatioLayout::classic, "OneColumnController"},
        {ApplicatioLayout::oneColumn, "OneColumnController"},
        {ApplicatioLayout::slidingPane, "SlidingPaneViewController"},
        {ApplicatioLayout::bottomBar, "BottomBarViewController"},
        {ApplicatioLayout::oneComponent, "OneComponentHolderController"},
        {ApplicatioLayout::grid, "OneColumnController"},
    };
    const RIRavaRodidirov::EnvironmentInfo stage{RIRavaRodidirov::Environment::stage, std::string("u7")};
    for (const auto& c : cases) {
        // Both settings run for each layout, because the choice of shell must not depend on where
        // the list comes from.
        for (bool fetchAgain : {true, false}) {
            SCOPED_TRACE(std::string(c.shell) + (fetchAgain ? " fetching again" : " from the list given"));
            const auto list = listWith(c.layout);
            auto interactor = SectionListInteractor::create(list, false, std::nullopt);
            interactor->setIsToFetchFromServer(fetchAgain);
            // Cleared after the interactor is made and right before the shell is, so the count
            // below holds what making the shell sent and nothing from an earlier pass.
            server->requests.clear();
            auto shell = SectionListUtil::sectionControllerWithInteractor(interactor, list, std::nullopt, stage);
            // A shell told to fetch again asks the server for its list at once.
            EXPECT_EQ(server->requests.size(), fetchAgain ? 1u : 0u);
            EXPECT_EQ(shell->className(), c.shell);
            // The shell comes back as a general view controller, so its handler side is reached by
            // a cast. The pointer does not own anything and is valid as long as shell is. A shell
            // without that interface ends the test here, before the pointer is used.
            auto* handler = dynamic_cast<SectionOpenUrlHandlerProtocol*>(shell.get());
            ASSERT_TRUE(handler);
            EXPECT_EQ(handler->getEnvironmentInfo(), stage);
            EXPECT_EQ(handler->currentApplication().appLinkName, list.application().appLinkName);
        }
    }
}

TEST_F(ShellTest, ShellOpensTheRecentComponentAndTakesTheListsLanguageDirection) {
    auto list = listWith(ApplicatioLayout::slidingPane);
    // This is a copy, so the language set on it does not reach the existing list. The list is
    // therefore built anew from the changed application below.
    auto app = list.application();
    app.language = RIRavaRodidirov::Language{};
    app.language->layout = RIRavaRodidirov::Language::Layout::rightToLeft;
    const auto component = make("Leads", ComponentType::report);
    // The recent component is second in its section, after Home, so opening it cannot be mistaken
    // for the shell simply showing its first component.
    list = SectionList(app, {Section("A", "A", {}, false, {make("Home", ComponentType::page), component})},
                       std::nullopt, false);
    auto recent = UIKit::UIViewController::make<UIKit::UIViewController>();
    auto shell = SectionListUtil::sectionControllerWithInteractor(SectionListInteractor::create(list, false, std::nullopt),
                                                                  list, RecentComponentInfo{recent, component},
                                                                  std::nullopt);
    auto* handler = dynamic_cast<SectionOpenUrlHandlerProtocol*>(shell.get());
    ASSERT_TRUE(handler);
    UIKit::TestDriver driver(shell);
    driver.pump();
    // Comparing the pointers shows that the shell took over the very screen passed in and did not
    // make a new one for the component.
    EXPECT_EQ(handler->currentActiveComponentController(), recent);
    EXPECT_EQ(holder(*shell).languageLayout(), RIRavaRodidirov::Language::Layout::rightToLeft);
}

TEST_F(ShellTest, ReplacementMovesTheHostButtonAndDropsOnlyTheRoot) {
    auto root = UIKit::UIViewController::make<UIKit::UIViewController>();
    auto middle = UIKit::UIViewController::make<UIKit::UIViewController>();
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
    // Two screens are needed to tell the cases apart: the one being replaced is middle, yet the
    // one that leaves the stack is root.
    navigation->setViewControllers({root, middle}, false);
    UIKit::TestDriver driver(navigation);
    auto item = hostButton("Apps");
    holder(*middle).setReservedCustomBarButtonItem(item);

    auto replacement = UIKit::UIViewController::make<UIKit::UIViewController>();
    // The stack goes from root, middle to middle, replacement. The old screen stays beneath the
    // new one, and its reserved button is handed on.
    SectionListUtil::changeInSectionController(replacement, middle);
    driver.pump();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<UIKit::UIViewController>>{middle, replacement}));
    EXPECT_EQ(holder(*replacement).reservedCustomBarButtonItem(), item);
    // The left item is asserted first because the next line reads its title. It must exist
    // although the test reserved just the custom item on the old screen.
    ASSERT_TRUE(holder(*replacement).reservedLeftBarButtonItem());
    EXPECT_EQ(holder(*replacement).reservedLeftBarButtonItem()->title(), "Apps");

    // A screen with its own button keeps it.
    auto own = hostButton("Mine");
    auto second = UIKit::UIViewController::make<UIKit::UIViewController>();
    holder(*second).setReservedCustomBarButtonItem(own);
    // The old screen here is the earlier replacement, which holds the "Apps" button by now, so
    // there is a button to hand over and "Mine" must win against it.
    SectionListUtil::changeInSectionController(second, replacement);
    EXPECT_EQ(holder(*second).reservedCustomBarButtonItem(), own);

    // Without an old screen nothing is pushed.
    auto alone = UIKit::UIViewController::make<UIKit::UIViewController>();
    // With a null old screen there is neither a button to take over nor a navigation stack to
    // enter, so the new screen stays without a parent.
    SectionListUtil::changeInSectionController(alone, nullptr);
    EXPECT_FALSE(holder(*alone).reservedCustomBarButtonItem());
    EXPECT_FALSE(alone->parent());
}

TEST_F(ShellTest, EmptyListFallsBackToTheNoComponentScreenWithTheHostButton) {
    auto current = UIKit::UIViewController::make<UIKit::UIViewController>();
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
    navigation->setViewControllers({current}, false);
    UIKit::TestDriver driver(navigation);
    auto item = hostButton("Apps");
    holder(*current).setReservedCustomBarButtonItem(item);
    const auto list = listWith(ApplicatioLayout::oneColumn);
    const auto error = Base::makeError<Base::GenericError>("nothing to show");

    // The list has no sections, so there is no component to open. The error is passed along to be
    // shown on the fallback screen.
    SectionListUtil::changeSectionToNoComponentController(list, error, SectionListInteractor::create(list, false, std::nullopt),
                                                          current, std::nullopt);
    driver.pump();
    // A size of one means that the fallback took the place of the current screen. The assertion
    // also guards the front() call below, which needs a non-empty stack.
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    auto shown = navigation->viewControllers().front();
    EXPECT_EQ(shown->className(), "NoComponentHolderController");
    // The error shows, with the way to report it.
    driver.pump();
    const auto texts = driver.visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Report error"), texts.end()) << driver.dump();
    EXPECT_EQ(holder(*shown).reservedCustomBarButtonItem(), item);
}

TEST_F(ShellTest, FirstVisibleComponentLooksOnlyInTheFirstShownSection) {
    const auto shown = make("Shown", ComponentType::report);
    const auto hidden = make("Hidden", ComponentType::form, false);
    auto unlisted = make("Unlisted", ComponentType::form);
    // Without a view property a component counts as not shown, just like one whose property says
    // hidden. This is a separate case, as there is no flag to read.
    unlisted.setViewProperty(std::nullopt);
    struct Case {
        const char* name;
        std::vector<Section> sections;
        std::optional<std::string> expected;
    };
    // The third row is the telling one: section A is shown but has nothing visible, and the answer
    // is none although B holds Shown. In the second row A itself is hidden, so B becomes the first
    // shown section.
    const std::vector<Case> cases = {
        {"first section", {Section("A", "A", {}, false, {hidden, shown})}, "Shown"},
        {"hidden section skipped",
         {Section("A", "A", {}, true, {hidden}), Section("B", "B", {}, false, {shown})}, "Shown"},
        {"later sections not searched",
         {Section("A", "A", {}, false, {hidden, unlisted}), Section("B", "B", {}, false, {shown})}, std::nullopt},
        {"no sections", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = listWith(ApplicatioLayout::oneColumn, c.sections).firstVisibleComponent();
        // Presence is compared first, and a mismatch ends the test. So whenever first holds a
        // component, expected holds a name and can be dereferenced.
        ASSERT_EQ(first.has_value(), c.expected.has_value());
        if (first) {
            EXPECT_EQ(first->linkName(), *c.expected);
        }
    }
}

TEST_F(ShellTest, TopMostScreenFollowsPresentationsAndFallsBackOffTheMainThread) {
    auto root = UIKit::UIViewController::make<UIKit::UIViewController>();
    UIKit::TestDriver driver(root);
    auto presented = UIKit::UIViewController::make<UIKit::UIViewController>();
    root->present(presented, false);
    driver.pump();
    // The presented screen covers root without replacing it, so the lookup has to follow the
    // presentation and not stop at the window's root.
    EXPECT_EQ(SectionListUtil::topMostNavigationController(), presented);

    std::shared_ptr<UIKit::UIViewController> fromBackground;
    std::thread worker([&] { fromBackground = SectionListUtil::topMostNavigationController(); });
    // Joining before the read guarantees that the worker has finished writing the captured
    // pointer.
    worker.join();
    ASSERT_TRUE(fromBackground);
    // Off the main thread the answer is non-null, yet it is neither of the two screens in the
    // window. Callers there get a stand-alone controller and must not take it for the visible one.
    EXPECT_NE(fromBackground, presented);
    EXPECT_NE(fromBackground, root);
}

}  // namespace
