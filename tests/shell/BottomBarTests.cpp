/*
 * Checks the shell with a tab bar at the bottom, from the data source that turns a section list
 * into tabs up to the complete module on a test driver. Section lists are written as short texts,
 * and bars made with fetching on leave a request at the fake server, which a test answers by hand.
 * Taps go to the real item views, and the results are read from the active screen, the selected
 * items and the saved restoration state. Time moves when the driver advances, so each tap or
 * answer is followed by an advance before the checks.
 */
#include "ShellFixture.h"

#include "OfflineRecords/OfflineAppListController.h"
#include "Placeholder/PlaceholderViewController.h"
#include "PluginController/Views/OfflineEntriesActions.h"
#include "Shell/ApplicationSettings/LanguageSettingsViewController.h"
#include "Shell/BottomBar/BottomBarRouter.h"
#include "Shell/BottomBar/BottomBarViewController.h"
#include "Shell/BottomBar/BottomBarViewDataSource.h"
#include "Shell/ComponentList/SectionListColorConstant.h"
#include "Shell/CustomTabBar/CustomTabBar.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneColumnLayout/OneColumnViewController.h"
#include "UISDK/StateRestoration/StateRestoration.h"
#include "Utilities/Translator.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

using namespace plexora;
using RIRavaRodidirov::ApplicatioLayout;

namespace {

// Keeps the order of the tabs, so comparing the result checks their positions too.
std::vector<std::string> keys(const std::vector<CustomTabInfo>& tabs) {
    std::vector<std::string> result;
    for (const auto& tab : tabs) result.push_back(tab.tabBarItem->key);
    return result;
}

// Names the module a placeholder stands for. Other screens give their class name and a null one
// gives "none", so a failed comparison shows what was there instead of crashing.
std::string moduleOf(const std::shared_ptr<UIKit::UIViewController>& screen) {
    auto* shown = dynamic_cast<PlaceholderViewController*>(screen.get());
    return shown ? shown->moduleName() : (screen ? screen->className() : std::string("none"));
}

// Builds the entry part of a section: components(3) gives "C1/0,C2/0,C3/0" and components(2, 5)
// gives "C5/0,C6/0". A count of zero gives an empty text.
std::string components(int count, int from = 1) {
    std::string text;
    for (int i = from; i < from + count; ++i) text += (text.empty() ? "" : ",") + std::string("C") + std::to_string(i) + "/0";
    return text;
}

class BottomBarTest : public ShellFixture {
protected:
    // Goes through the router, so presenter and data source are wired as in the app. The cast is
    // unchecked and relies on the router returning a bottom bar. With fetch on, the bar also asks
    // the server for a fresh list once it is shown.
    std::shared_ptr<BottomBarViewController> makeBar(const RIRavaRodidirov::SectionList& sectionList, bool fetch = false,
                                                     RIRavaRodidirov::OptionalEnvironmentInfo environment = {}) {
        return std::static_pointer_cast<BottomBarViewController>(
            BottomBarRouter::createModule(sectionList, fetch, environment));
    }
    static CustomTabBarItemView& itemView(BottomBarViewController& bar, std::size_t index) {
        // An index past the last tab throws instead of reading beyond the list. With five tabs,
        // index 4 is the last one, where More sits if there is one.
        return *bar.customTabBar()->tabItemViewInfo().at(index).second;
    }
};

TEST_F(BottomBarTest, EntriesBecomeTabsAndFromSixOnTheRestGoesToMore) {
    struct Case {
        std::string shape;
        std::vector<std::string> tabs;
        std::vector<std::string> moreRows;  // section by section, "|" between sections
    };
    const std::string more = moreTabKey;
    const std::string settings = settingsTabKey;
    // Five places are available and "Other:" takes one for the settings. Four entries and the
    // settings just fit; five and the settings make six, so the first four stay and the rest moves
    // behind More. Its second section has no components to list, hence the lone "|". Tabs are
    // compared by key ("c5"), rows by display name ("C5").
    const Case cases[] = {
        {"A:" + components(5), {"c1", "c2", "c3", "c4", "c5"}, {}},
        {"A:" + components(4) + ";Other:", {"c1", "c2", "c3", "c4", settings}, {}},
        {"A:" + components(5) + ";Other:", {"c1", "c2", "c3", "c4", more}, {"C5", "|"}},
        {"A:" + components(6), {"c1", "c2", "c3", "c4", more}, {"C5", "C6"}},
        {"Other:", {settings}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        BottomBarViewDataSource data(SectionListStatus::loaded(list(ApplicatioLayout::bottomBar, c.shape)), nullptr,
                                     std::nullopt);
        auto tabs = data.getTabsInfo(nullptr);
        ASSERT_TRUE(tabs);
        EXPECT_EQ(keys(*tabs), c.tabs);
        // Without a More tab there are no rows to compare.
        if (c.tabs.back() != more) continue;
        std::vector<std::string> rows;
        const auto moreList = data.getMoreTabSectionList();
        for (std::size_t s = 0; s < moreList.sections().size(); ++s) {
            if (s > 0) rows.push_back("|");
            for (const auto& component : moreList.sections()[s].components) rows.push_back(component.displayName());
        }
        EXPECT_EQ(rows, c.moreRows);
    }
    // While the list is loading there is no answer at all, which differs from a list with no tabs.
    BottomBarViewDataSource loading(SectionListStatus::loading(), nullptr, std::nullopt);
    EXPECT_FALSE(loading.getTabsInfo(nullptr));
}

TEST_F(BottomBarTest, ReportsCalendarsAndKanbanBoardsHaveTheLightLine) {
    using T = RIRavaRodidirov::ComponentType;
    // The type of the component on show picks the line's colour. The tests below see this on
    // screen: a report gives the dull line, a form the dark one.
    for (auto type : {T::report, T::calendar, T::kanban}) EXPECT_EQ(seperatorType(type), SeperatorType::dull);
    for (auto type : {T::form, T::page, T::map, T::spreadsheetReport, T::gridReport, T::timeline}) {
        EXPECT_EQ(seperatorType(type), SeperatorType::dark);
    }
}

TEST_F(BottomBarTest, FirstTabShowsAndTappingSwitchesKeepingEachTabsScreen) {
    auto bar = makeBar(list(ApplicatioLayout::bottomBar, "A:Leads/1,Orders/0,Route Map/10"));
    UIKit::TestDriver driver(host(bar));
    driver.advance(1);
    ASSERT_EQ(bar->customTabsInfo().size(), 3u);
    for (const char* title : {"Leads", "Orders", "Route Map"}) EXPECT_NE(driver.findView(title), nullptr) << title;
    EXPECT_EQ(moduleOf(bar->currentActiveComponentController()), "QuickViewRouter.createReportModule");
    // Holding the first screen keeps its address in use, so the comparison further down proves
    // that the same object came back and not a new one made in its place.
    auto first = bar->currentActiveComponentController();
    // The bar records the component on show for restoration, by its link name; the record has to
    // follow each switch.
    auto state = StateRestoration::shared().lastState();
    ASSERT_TRUE(state && std::holds_alternative<StateRestoration::ComponentState>(*state));
    EXPECT_EQ(std::get<StateRestoration::ComponentState>(*state).component->linkName(), "leads");
    EXPECT_TRUE(itemView(*bar, 0).isSelected());

    // The second entry is a form, so the active module, the selection, the saved state and the
    // separator all have to change together.
    ASSERT_TRUE(driver.tap(itemView(*bar, 1)));
    driver.advance(1);
    EXPECT_EQ(moduleOf(bar->currentActiveComponentController()), "FormRouter.createFormModule");
    EXPECT_TRUE(itemView(*bar, 1).isSelected());
    EXPECT_FALSE(itemView(*bar, 0).isSelected());
    EXPECT_EQ(std::get<StateRestoration::ComponentState>(*StateRestoration::shared().lastState()).component->linkName(),
              "orders");
    EXPECT_EQ(bar->sepetarorView()->backgroundColor(), SectionListColorConstant::tabBarSeperatorDarkColor());

    ASSERT_TRUE(driver.tap(itemView(*bar, 0)));
    driver.advance(1);
    EXPECT_EQ(bar->currentActiveComponentController(), first) << "a tab keeps its screen";
    EXPECT_EQ(bar->sepetarorView()->backgroundColor(), SectionListColorConstant::tabBarSeperatorDullColor());
    // If the two colours were equal, both checks of the separator would pass without proving a
    // change.
    EXPECT_NE(SectionListColorConstant::tabBarSeperatorDullColor(),
              SectionListColorConstant::tabBarSeperatorDarkColor())
        << "a person sees the line change";
}

// The bar's home is an icon alone: a person who cannot see it hears its
// name. The tab on show touched again keeps it on show: a first screen that
// does not refresh stays as it is.
TEST_F(BottomBarTest, TheHomeIsNamedAndTheShownTabTouchedAgainStaysShown) {
    auto bar = makeBar(list(ApplicatioLayout::bottomBar, "A:Leads/1,Orders/0"));
    UIKit::TestDriver driver(host(bar));
    driver.advance(1);
    // The bar's own item; the top screen a person looks at is the shown tab's.
    const auto home = bar->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->accessibilityLabel(), "Home");
    // The driver looks through the bar to the screen inside it, so the bar's own items have to be
    // read from the bar, as above.
    EXPECT_EQ(driver.topViewController(), bar->currentActiveComponentController());

    auto shown = bar->currentActiveComponentController();
    ASSERT_TRUE(driver.tap(itemView(*bar, 0)));
    driver.advance(1);
    // The same object as before the tap: the screen was neither replaced nor removed.
    EXPECT_EQ(bar->currentActiveComponentController(), shown);
    EXPECT_TRUE(itemView(*bar, 0).isSelected());
    EXPECT_FALSE(itemView(*bar, 1).isSelected());
}

TEST_F(BottomBarTest, MoreTabListsTheRestAndOpensThemInsideIt) {
    // Six entries leave C1 to C4 as tabs and put C5 and C6 behind the fifth, More.
    auto bar = makeBar(list(ApplicatioLayout::bottomBar, "A:" + components(6)));
    UIKit::TestDriver driver(host(bar));
    driver.advance(1);
    ASSERT_EQ(bar->customTabsInfo().size(), 5u);
    ASSERT_TRUE(driver.tap(itemView(*bar, 4)));
    driver.advance(1);
    // More has a navigation controller of its own, so the screens it opens are pushed there and
    // the bar stays in place.
    auto moreNavigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(bar->contentViewController());
    ASSERT_TRUE(moreNavigation);
    // A plain pointer: the navigation controller owns the list, which remains its first screen
    // throughout the test.
    auto* moreList = dynamic_cast<OneColumnViewController*>(moreNavigation->viewControllers().front().get());
    ASSERT_TRUE(moreList);
    EXPECT_EQ(moreList->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(moreList->title(), KQLocalizedString("ui.label.more"));
    ASSERT_TRUE(driver.scrollToTop(*moreList->tableView()));
    ASSERT_TRUE(driver.tapRow("C6"));
    driver.advance(1);
    // The list and the opened component. The active screen is the one on top, not the navigation
    // controller around it, and the saved state names C6 as if it were a tab.
    ASSERT_EQ(moreNavigation->viewControllers().size(), 2u);
    EXPECT_EQ(bar->currentActiveComponentController(), moreNavigation->viewControllers().back());
    EXPECT_EQ(std::get<StateRestoration::ComponentState>(*StateRestoration::shared().lastState()).component->linkName(),
              "c6");

    // A second tap on More rewinds it to the list.
    ASSERT_TRUE(driver.tap(itemView(*bar, 4)));
    driver.advance(1);
    // The list alone is left; C6 has been popped.
    EXPECT_EQ(moreNavigation->viewControllers().size(), 1u);
}

TEST_F(BottomBarTest, UnchangedListKeepsTheTabsUntilAReloadAsksForThem) {
    // Fetching is on, so the bar shows the list it was given and one request waits at the server.
    auto bar = makeBar(list(ApplicatioLayout::bottomBar, "A:Leads/1,Orders/0"), true);
    UIKit::TestDriver driver(host(bar));
    driver.advance(1);
    auto tabBar = bar->customTabBar();
    ASSERT_EQ(server->pending.size(), 1u);
    server->answer(list(ApplicatioLayout::bottomBar, "A:Leads/1,Orders/0"));
    driver.advance(1);
    // The answer equals the list on show, so the tab bar is the same object as before and the tabs
    // are not rebuilt.
    EXPECT_EQ(bar->customTabBar(), tabBar);

    // A reload sends a new request and remembers that it was asked for: the same list as before
    // now leads to a new tab bar.
    bar->reloadView();
    ASSERT_EQ(server->pending.size(), 1u);
    server->answer(list(ApplicatioLayout::bottomBar, "A:Leads/1,Orders/0"));
    driver.advance(1);
    EXPECT_NE(bar->customTabBar(), tabBar);
}

TEST_F(BottomBarTest, ListWithAnotherLayoutReplacesTheShell) {
    auto bar = makeBar(list(ApplicatioLayout::bottomBar, "A:Leads/1"), true);
    // Kept at hand, because the bar is replaced inside this navigation controller and the test
    // looks there for its successor.
    auto navigation = host(bar);
    UIKit::TestDriver driver(navigation);
    driver.advance(1);
    server->answer(list(ApplicatioLayout::oneColumn, "A:Leads/1"));
    driver.advance(1);
    // One screen, so the new shell took the bar's place and was not pushed on top of it.
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(dynamic_cast<OneColumnController*>(navigation->viewControllers().front().get()));
    EXPECT_TRUE(server->pending.empty()) << "the new shell does not fetch again";
}

TEST_F(BottomBarTest, RecentComponentOpenedBeforeTheFirstListShowsOnce) {
    auto bar = makeBar(list(ApplicatioLayout::bottomBar, "A:Leads/1,Orders/0"));
    auto recent = UIKit::UIViewController::make<UIKit::UIViewController>();
    // Comes before the driver shows the bar, so there are no tabs to select yet. The bar has to
    // remember the screen and its component until the list is laid out.
    bar->open(recent, component(application(ApplicatioLayout::bottomBar), "Orders", RIRavaRodidirov::ComponentType::form));
    UIKit::TestDriver driver(host(bar));
    driver.advance(1);
    // The given screen itself is on show, under the tab of its component, although the first tab
    // would otherwise be chosen.
    EXPECT_EQ(bar->currentActiveComponentController(), recent);
    EXPECT_TRUE(itemView(*bar, 1).isSelected());
}

// A tapped banner opens the offline entries screen of its kind over the bar.
TEST_F(BottomBarTest, TappedBannerOpensTheOfflineOrFailedEntries) {
    auto bar = makeBar(list(ApplicatioLayout::bottomBar, "A:Leads/1,Orders/0"));
    UIKit::TestDriver driver(host(bar));
    driver.advance(1);
    // Pairs the kind of banner with the state the opened list must have.
    for (auto [type, state] : {std::pair{BannerButtonType::failed, OfflineScreenState::failed},
                               std::pair{BannerButtonType::offline, OfflineScreenState::offline}}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto banner = UIKit::UIView::make<BannerView>();
        banner->setBannerButtonType(type);
        banner->setMessage("2 entries");
        // The bar is the banner's delegate, so a tap travels from the banner to the bar, which
        // presents the list.
        banner->setDelegate(std::static_pointer_cast<BannerViewDelegate>(bar));
        // The banner needs a size and a place on screen for the driver to hit it.
        banner->setFrame({0, 200, 390, 40});
        bar->view()->addSubview(banner);
        driver.pump();
        EXPECT_EQ(banner->contentLabel().text(), "2 entries");
        ASSERT_TRUE(driver.tap(*banner));
        driver.advance(1);
        auto presented =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(bar->presentedViewController());
        ASSERT_TRUE(presented);
        auto list = std::dynamic_pointer_cast<OfflineAppListController>(presented->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->state(), state);
        // Dismissed without animation and the banner taken away, so the second round starts from a
        // bar with nothing in front of it.
        presented->dismiss(false);
        banner->removeFromSuperview();
        driver.advance(1);
    }

    // Without a delegate a tap does nothing.
    auto banner = UIKit::UIView::make<BannerView>();
    // This banner never got a delegate, so calling its handler directly must simply return. The
    // bar is then cut off from its own delegate and told of a tap, which must present nothing.
    banner->offlineHandler();
    bar->setTabBarDelegate({});
    bar->didTappedBanner(BannerButtonType::failed);
    driver.advance(1);
    EXPECT_FALSE(bar->presentedViewController());
}

TEST_F(BottomBarTest, DismissedBarFreesTheWholeModule) {
    std::weak_ptr<BottomBarViewController> weakBar;
    std::weak_ptr<BottomBarPresenterProtocol> weakPresenter;
    {
        // Uses as much of the module as possible before it goes: six entries and the settings
        // bring in More, which is opened, and fetching leaves a request unanswered.
        auto bar = makeBar(list(ApplicatioLayout::bottomBar, "A:" + components(6) + ";Other:"), true);
        weakBar = bar;
        weakPresenter = bar->presenter();
        UIKit::TestDriver driver(host(bar));
        driver.advance(1);
        ASSERT_TRUE(driver.tap(itemView(*bar, 4)));
        driver.advance(1);
    }
    // Lets work that is still queued run out, since it may hold references to the module.
    settle();
    // Drops the unanswered request with whatever its callback holds, so that a surviving bar or
    // presenter can be put down to a cycle within the module.
    server->pending.clear();
    EXPECT_TRUE(weakBar.expired());
    EXPECT_TRUE(weakPresenter.expired());
}

}  // namespace
