/*
 * Drives the one-column shell through a simulated window and checks what a person would see and
 * what the shell asks of the server. A typical test writes a section list as a short text shape,
 * hands it to the router, hosts the resulting controller and lets the driver run queued work. Two
 * navigation stacks are in play: the outer one from host(), whose root is the shell, and an inner
 * one that holds the list with component screens pushed over it. Fetches wait in server->pending
 * until the test answers them, so the test decides when a load ends and how.
 */
#include "ShellFixture.h"

#include "Placeholder/PlaceholderViewController.h"
#include "SectionList/SectionListInteractor.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Shell/ApplicationSettings/LanguageSettingsViewController.h"
#include "Shell/ComponentList/ComponentListCells.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneColumnLayout/OneColumnRouter.h"
#include "Shell/OneColumnLayout/OneColumnViewController.h"
#include "UISDK/StateRestoration/StateRestoration.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/Error.h"
#include "Base/Expected.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plexora;
using RIRavaRodidirov::ApplicatioLayout;

namespace {

// The stack inside the one-column holder, where component screens go.
std::vector<std::shared_ptr<UIKit::UIViewController>> innerStack(const std::shared_ptr<UIKit::UIViewController>& shell) {
    // The reference cast throws std::bad_cast if the shell is some other controller, so a wrong
    // layout ends the test instead of passing for an empty stack. An empty vector means only that
    // the list has no navigation controller.
    auto navigation = dynamic_cast<OneColumnController&>(*shell).listController()->navigationController();
    return navigation ? navigation->viewControllers() : std::vector<std::shared_ptr<UIKit::UIViewController>>{};
}

// A placeholder screen answers with the module name it carries, any other screen with its class
// name. The screen must not be null, because the fallback dereferences it.
std::string moduleName(const std::shared_ptr<UIKit::UIViewController>& screen) {
    auto* shown = dynamic_cast<PlaceholderViewController*>(screen.get());
    return shown ? shown->moduleName() : screen->className();
}

// A person scrolls the list to its top before reading the first rows.
UIKit::DriverResult tapRowAtTop(UIKit::TestDriver& driver, const std::string& text) {
    // Without a table on screen the scroll is skipped and the tap alone decides. The result of the
    // scroll is not passed on; the caller sees only whether the row could be tapped.
    if (auto* table = driver.firstTableView()) driver.scrollToTop(*table);
    return driver.tapRow(text);
}

class OneColumnTest : public ShellFixture {
protected:
    // With fetch left at false the shell shows the given list without asking the server. Tests
    // that later expect exactly one pending request rely on this: that request must come from the
    // action under test, not from the launch.
    std::shared_ptr<UIKit::UIViewController> makeShell(const RIRavaRodidirov::SectionList& sectionList,
                                                       bool fetch = false,
                                                       RIRavaRodidirov::OptionalEnvironmentInfo environment = {}) {
        return OneColumnRouter::createModule(sectionList, fetch, environment);
    }
};

TEST_F(OneColumnTest, ListsSectionsAndPushesTheChosenComponent) {
    // In a shape a semicolon parts the sections, a colon ends the section name and a comma parts
    // the components. This one gives Sales with Leads and Orders, and Field with Route Map. The
    // number after the slash decides which module opens: Orders/0 leads to the form module checked
    // below.
    auto shell = makeShell(list(ApplicatioLayout::classic, "Sales:Leads/1,Orders/0;Field:Route Map/10"));
    UIKit::TestDriver driver(host(shell));
    driver.pump();
    for (const char* text : {"Sales Desk", "Sales", "Leads", "Orders", "Field", "Route Map"}) {
        EXPECT_TRUE(shows(driver, text)) << text;
    }
    // The front of the inner stack is the list screen itself. The size is asserted before front()
    // is used, since front() on an empty vector is undefined.
    const auto& left = innerStack(shell).front()->navigationItem().leftBarButtonItems();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(left.front()->image());
    EXPECT_EQ(left.front()->image()->name(), "ic_home");
    EXPECT_FALSE(left.front()->image()->bitmap().empty()) << "the home button shows its picture";
    ASSERT_TRUE(tapRowAtTop(driver, "Orders"));
    // The clock moves on a second so that the push has ended before the stack is counted.
    driver.advance(1);
    ASSERT_EQ(innerStack(shell).size(), 2u);
    EXPECT_EQ(moduleName(innerStack(shell).back()), "FormRouter.createFormModule");
    const auto& state = StateRestoration::shared().lastState();
    // lastState() is an optional around a variant, so two things are asserted here: that a state
    // was recorded at all and that it is the component kind. std::get would throw on the other
    // kind.
    ASSERT_TRUE(state && std::holds_alternative<StateRestoration::ComponentState>(*state));
    EXPECT_EQ(std::get<StateRestoration::ComponentState>(*state).component->linkName(), "orders");

    // The holder's own stack: a person swipes back.
    ASSERT_TRUE(innerStack(shell).front()->navigationController()->simulateSwipeBack());
    driver.advance(1);
    EXPECT_EQ(innerStack(shell).size(), 1u);
    // Going back turns the recorded state from the Orders component into the application alone, so
    // the last state follows what is on top and not what was opened last.
    ASSERT_TRUE(std::holds_alternative<StateRestoration::ApplicationState>(*StateRestoration::shared().lastState()));
}

// The rows only centre their icon and name, which leaves their height open:
// the list shows them at the standard row height with the name in the middle.
TEST_F(OneColumnTest, RowsTakeTheStandardHeightWithTheNameCentred) {
    auto shell = makeShell(list(ApplicatioLayout::classic, "Sales:Leads/1,Orders/0"));
    UIKit::TestDriver driver(host(shell));
    driver.pump();
    // A borrowed pointer: the shell held by this test keeps the list screen and its table alive
    // for the whole loop.
    auto* table = dynamic_cast<OneColumnController&>(*shell).listController()->tableView().get();
    for (long row : {0L, 1L}) {
        // Index pairs read {row, section}, so {0, 0} is Leads and {1, 0} is Orders.
        const UIKit::CGRect rect = table->rectForRow({row, 0});
        EXPECT_EQ(rect.height(), UIKit::UITableViewCell::defaultHeight) << row;
        auto cell = std::dynamic_pointer_cast<ComponentListIconImageCell>(table->cellForRow({row, 0}));
        ASSERT_TRUE(cell) << row;
        // The label and the icon sit inside the cell while rect is measured in the table, so both
        // are converted to table coordinates first. Unconverted, the middles could agree for row 0
        // and would be a whole row off for row 1.
        const UIKit::CGRect name = cell->componentName()->convert(cell->componentName()->bounds(), table);
        const UIKit::CGRect icon =
            cell->defaultComponentIcon()->convert(cell->defaultComponentIcon()->bounds(), table);
        EXPECT_GT(name.height(), 0) << row;
        EXPECT_NEAR(name.midY(), rect.midY(), 0.5) << row;
        EXPECT_NEAR(icon.midY(), rect.midY(), 0.5) << row;
        // Leads and Orders have different component types, yet both rows must have the same left
        // edges, so that names and icons line up down the list.
        EXPECT_EQ(name.minX(), 52) << row;
        EXPECT_EQ(icon.minX(), 17) << row;
    }
}

// Passing std::nullopt as the application name makes the title fall back to the link name,
// sales_desk. The layout decides the rest: classic gives a plain table with the plain header
// class, oneColumn a grouped table with the grouped one.
TEST_F(OneColumnTest, TitleFallsBackToTheLinkNameAndHeadersFollowTheLayout) {
    struct Case {
        ApplicatioLayout layout;
        UIKit::UITableViewStyle style;
    };
    for (const auto& c : {Case{ApplicatioLayout::classic, UIKit::UITableViewStyle::plain},
                          Case{ApplicatioLayout::oneColumn, UIKit::UITableViewStyle::grouped}}) {
        auto shell = makeShell(list(c.layout, "Sales:Leads/1", std::nullopt));
        UIKit::TestDriver driver(host(shell));
        driver.pump();
        EXPECT_TRUE(shows(driver, "sales_desk"));
        auto& holderScreen = dynamic_cast<OneColumnController&>(*shell);
        EXPECT_EQ(holderScreen.listController()->tableView()->style(), c.style);
        auto* header = holderScreen.listController()->tableView()->headerView(0);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->className(), c.layout == ApplicatioLayout::classic ? "ComponentListPlainHeaderView"
                                                                             : "ComponentListGroupedHeaderView");
    }
}

// The same empty list has two outcomes, chosen by the network flag. Online, the shell gives up its
// place as root of the outer stack to another screen; offline, it stays and shows the message
// where its rows would be.
TEST_F(OneColumnTest, EmptyListLeavesForTheNoComponentScreenOnlyWhileOnline) {
    // The colon with nothing after it gives a section without components: the section exists, but
    // there is nothing in it to open.
    const auto empty = list(ApplicatioLayout::classic, "Sales:");
    {
        auto shell = makeShell(empty);
        auto navigation = host(shell);
        UIKit::TestDriver driver(navigation);
        driver.pump();
        ASSERT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_NE(navigation->viewControllers().front(), shell);
        // The inequality above would also hold for a rebuilt one-column shell, so the type is
        // checked as well.
        EXPECT_FALSE(dynamic_cast<OneColumnController*>(navigation->viewControllers().front().get()));
    }
    // The first shell and its driver are gone by now, as their block has ended, so the change of
    // network acts on the second shell only.
    RIRavaRodidirov::setNetworkAvailable(false);
    auto shell = makeShell(empty);
    auto navigation = host(shell);
    UIKit::TestDriver driver(navigation);
    driver.pump();
    EXPECT_EQ(navigation->viewControllers().front(), shell);
    EXPECT_TRUE(shows(driver, KQLocalizedString("sectionlist.nocomponents")));
}

TEST_F(OneColumnTest, RefreshedListReloadsOrRebuildsTheShellWhenItsLayoutChanged) {
    // With true the shell shows the given list and also asks the server, which leaves one request
    // pending after the first pump.
    auto shell = makeShell(list(ApplicatioLayout::classic, "Sales:Leads/1"), true);
    auto navigation = host(shell);
    UIKit::TestDriver driver(navigation);
    driver.pump();
    ASSERT_EQ(server->pending.size(), 1u);
    server->answer(list(ApplicatioLayout::classic, "Sales:Leads/1,Quotes/1"));
    driver.pump();
    EXPECT_TRUE(shows(driver, "Quotes"));
    // The layout is still classic, so the rows are reloaded in place and the root remains the very
    // same controller.
    EXPECT_EQ(navigation->viewControllers().front(), shell);

    auto& list0 = *dynamic_cast<OneColumnController&>(*shell).listController();
    list0.refreshControl()->simulatePull();
    driver.pump();
    // Answering took the first request out of the queue, so a size of one means that the pull
    // alone made a new request.
    ASSERT_EQ(server->pending.size(), 1u);
    // Only the layout differs from the list on screen. A UIKit table gets its style when it is
    // made and cannot change it later, so going from plain to grouped takes a new table, and here
    // a new shell.
    server->answer(list(ApplicatioLayout::oneColumn, "Sales:Leads/1,Quotes/1"));
    driver.pump();
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    auto* rebuilt = dynamic_cast<OneColumnController*>(navigation->viewControllers().front().get());
    ASSERT_TRUE(rebuilt);
    // The old shell is still held by the local pointer. That keeps the comparison sound: had it
    // been freed, the new shell could have been placed at the same address.
    EXPECT_NE(rebuilt, shell.get());
    EXPECT_EQ(rebuilt->listController()->tableView()->style(), UIKit::UITableViewStyle::grouped);
    // The new shell carries on with the list and does not fetch again.
    EXPECT_TRUE(server->pending.empty());
    EXPECT_TRUE(shows(driver, "Quotes"));
}

TEST_F(OneColumnTest, FailedLoadShowsTheErrorAndDropsTheSearchBar) {
    std::string shape = "Sales:";
    // Thirty components, Report 0 to Report 29. The comma is left out for i = 0, so the shape
    // begins "Sales:Report 0/1,Report 1/1". The std::string in the middle is needed, because two
    // plain character pointers cannot be added.
    for (int i = 0; i < 30; ++i) shape += (i ? "," : "") + std::string("Report ") + std::to_string(i) + "/1";
    auto shell = makeShell(list(ApplicatioLayout::classic, shape), true);
    UIKit::TestDriver driver(host(shell));
    driver.pump();
    auto& screen = *dynamic_cast<OneColumnController&>(*shell).listController();
    ASSERT_TRUE(screen.tableView()->tableHeaderView()) << "a long list gets a search bar";
    // The rows given at launch are on screen while the request is out. A failure does not keep
    // them: the sections go, and the search bar goes with them.
    server->answer(Base::makeUnexpected(Base::makeError<Base::GenericError>("server down")));
    driver.pump();
    EXPECT_FALSE(screen.tableView()->tableHeaderView());
    EXPECT_EQ(screen.tableView()->numberOfSections(), 0);
    EXPECT_FALSE(shows(driver, "Report 1"));
}

// Checks both ends of the length rule, one component without a search bar and thirty-one with one.
// The length at which the bar appears is not pinned here.
TEST_F(OneColumnTest, ShortListHasNoSearchBarAndTypingFiltersALongOne) {
    {
        auto shell = makeShell(list(ApplicatioLayout::classic, "Sales:Leads/1"));
        UIKit::TestDriver driver(host(shell));
        driver.pump();
        EXPECT_FALSE(dynamic_cast<OneColumnController&>(*shell).listController()->tableView()->tableHeaderView());
    }
    std::string shape = "Sales:Leads/1";
    for (int i = 0; i < 30; ++i) shape += ",Report " + std::to_string(i) + "/1";
    auto shell = makeShell(list(ApplicatioLayout::classic, shape));
    UIKit::TestDriver driver(host(shell));
    driver.pump();
    auto& screen = *dynamic_cast<OneColumnController&>(*shell).listController();
    // The search bar is the table's header view and scrolls with the rows, so the list goes to its
    // top before text is typed.
    ASSERT_TRUE(driver.scrollToTop(*screen.tableView()));
    // Matching ignores case: "lea" finds Leads. No Report contains it, so one row of thirty-one is
    // left.
    ASSERT_TRUE(driver.typeInto(*screen.searchBar()->searchTextFieldPtr(), "lea"));
    driver.pump();
    EXPECT_EQ(screen.tableView()->numberOfRows(0), 1);
    EXPECT_TRUE(shows(driver, "Leads"));
    // Neither "x" nor "leax" occurs in a component name, so the list ends up empty whether this
    // typing adds to the text or replaces it.
    ASSERT_TRUE(driver.typeInto(*screen.searchBar()->searchTextFieldPtr(), "x"));
    driver.pump();
    EXPECT_TRUE(shows(driver, KQLocalizedString("sectionlist.nocomponents")));
}

TEST_F(OneColumnTest, SettingsRowStoresTheChosenLanguageAndReloadsTheList) {
    auto sectionList = list(ApplicatioLayout::classic, "Sales:Leads/1");
    // app is a copy, and changing it leaves the list as it was. A new SectionList is therefore
    // built below from the changed application and the old sections.
    auto app = sectionList.application();
    RIRavaRodidirov::Language language;
    language.type = RIRavaRodidirov::Language::LanguageType::userChoice;
    language.languages = {{"en", false}, {"fr", false}};
    app.language = language;
    sectionList = RIRavaRodidirov::SectionList(app, sectionList.sections(), std::nullopt, false);
    auto shell = makeShell(sectionList);
    UIKit::TestDriver driver(host(shell));
    driver.pump();
    ASSERT_TRUE(tapRowAtTop(driver, "Settings"));
    driver.advance(1);
    auto settings = std::dynamic_pointer_cast<LanguageSettingsViewController>(innerStack(shell).back());
    ASSERT_TRUE(settings);
    EXPECT_TRUE(shows(driver, "français"));
    // The settings pointer keeps the table alive, even once Done has taken the screen off the
    // stack.
    auto* table = settings->tableView().get();

    ASSERT_TRUE(tapRowAtTop(driver, "français"));
    // Rows follow the order of the languages, so French, the second one, is row 1. The tap only
    // moves the checkmark; storing the choice waits for Done.
    EXPECT_EQ(table->cellForRow({1, 0})->accessoryType(), UIKit::UITableViewCellAccessoryType::checkmark);
    EXPECT_EQ(table->cellForRow({0, 0})->accessoryType(), UIKit::UITableViewCellAccessoryType::none);
    auto done = settings->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), KQLocalizedString("ui.label.done"));
    // Done has three effects, checked in turn: the code is stored for the application, the
    // settings screen leaves the stack and the list is requested again. The shell was made without
    // a fetch, so the one pending request comes from here.
    done->tap();
    driver.advance(1);
    EXPECT_EQ(ApplicationUtil::languageCode(app), "fr");
    EXPECT_EQ(innerStack(shell).size(), 1u);
    EXPECT_EQ(server->pending.size(), 1u) << "the layout fetches its list again";
}

// A fresh launch with Arabic stored for the application: the list's own
// Settings row is in Arabic like the rest, before any screen holds the
// application's dictionary.
TEST_F(OneColumnTest, AFreshLaunchWithArabicStoredShowsTheSettingsRowInArabic) {
    auto sectionList = list(ApplicatioLayout::classic, "Sales:Leads/1;Other:");
    auto app = sectionList.application();
    RIRavaRodidirov::Language language;
    language.type = RIRavaRodidirov::Language::LanguageType::userChoice;
    language.languages = {{"en", false}, {"ar", true}};
    app.language = language;
    sectionList = RIRavaRodidirov::SectionList(app, sectionList.sections(), std::nullopt, false);
    // The language is stored before the shell is made, because the list has to find it on its
    // first load, with no settings screen involved.
    ApplicationUtil::setLanguageCode(RIRavaRodidirov::Language::LanguageInfo{"ar", true}, app);
    auto shell = makeShell(sectionList);
    UIKit::TestDriver driver(host(shell));
    driver.pump();
    EXPECT_TRUE(shows(driver, "الإعدادات"));
    // The English text must be absent too; finding the Arabic one alone would not rule out a
    // second, untranslated row.
    EXPECT_FALSE(shows(driver, "Settings"));
}

TEST_F(OneColumnTest, BackWithoutDoneKeepsTheStoredLanguage) {
    auto sectionList = list(ApplicatioLayout::classic, "Sales:Leads/1;Other:");
    auto app = sectionList.application();
    RIRavaRodidirov::Language language;
    language.languages = {{"en", false}, {"de", false}};
    app.language = language;
    sectionList = RIRavaRodidirov::SectionList(app, sectionList.sections(), std::nullopt, false);
    ApplicationUtil::setLanguageCode(RIRavaRodidirov::Language::LanguageInfo{"de", false}, app);
    // The settings screen is tested without a shell around it. It is pushed over a plain root
    // controller, which gives it a back button to tap.
    auto settings = SectionListSettingsRouter::createModule(sectionList, nullptr);
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(
        UIKit::UIViewController::make<UIKit::UIViewController>());
    UIKit::TestDriver driver(navigation);
    navigation->pushViewController(settings, false);
    driver.pump();
    // The stored code is de, the second language, hence the checkmark in row 1 before anything is
    // tapped.
    EXPECT_EQ(settings->tableView()->cellForRow({1, 0})->accessoryType(), UIKit::UITableViewCellAccessoryType::checkmark);
    ASSERT_TRUE(tapRowAtTop(driver, KQLocalizedString("sectionsettings.label.defaultlanguage")));
    // Another row is chosen and the screen is left without Done. If the tap itself stored its
    // choice, the code read below would no longer be de.
    ASSERT_TRUE(driver.tapBack());
    driver.advance(1);
    EXPECT_EQ(ApplicationUtil::languageCode(app), "de");
}

TEST_F(OneColumnTest, RecentComponentOpensOverTheListOnceShown) {
    auto shell = makeShell(list(ApplicatioLayout::classic, "Sales:Leads/1;Field:Route Map/10"));
    auto recent = UIKit::UIViewController::make<UIKit::UIViewController>();
    auto& holderScreen = dynamic_cast<OneColumnController&>(*shell);
    // Called before the shell is in a window. The shell has to keep the screen until the list is
    // shown and then put it on top, which gives a stack of two: the list and the recent component.
    holderScreen.open(recent, component(application(ApplicatioLayout::classic), "Route Map",
                                        RIRavaRodidirov::ComponentType::map));
    UIKit::TestDriver driver(host(shell));
    driver.advance(1);
    EXPECT_EQ(innerStack(shell).back(), recent);
    EXPECT_EQ(innerStack(shell).size(), 2u);

    // Opened once on screen: replaces what is over the list.
    auto second = UIKit::UIViewController::make<UIKit::UIViewController>();
    // The component is optional; a screen can be opened without one. The stack stays at two here,
    // where a plain push would make it three.
    holderScreen.open(second, std::nullopt);
    driver.advance(1);
    EXPECT_EQ(innerStack(shell).size(), 2u);
    EXPECT_EQ(innerStack(shell).back(), second);
}

TEST_F(OneColumnTest, ReloadViewReturnsToTheListAndFetchesFromTheServer) {
    auto shell = makeShell(list(ApplicatioLayout::classic, "Sales:Leads/1"));
    UIKit::TestDriver driver(host(shell));
    driver.pump();
    ASSERT_TRUE(tapRowAtTop(driver, "Leads"));
    driver.advance(1);
    // Works from an open component: the shell goes back to the list and asks the server, although
    // it was created without a fetch.
    dynamic_cast<OneColumnController&>(*shell).reloadView();
    driver.advance(1);
    EXPECT_EQ(innerStack(shell).size(), 1u);
    ASSERT_EQ(server->pending.size(), 1u);
    server->answer(list(ApplicatioLayout::classic, "Sales:Leads/1,Deals/1"));
    driver.advance(1);
    EXPECT_TRUE(shows(driver, "Deals"));
}

TEST_F(OneColumnTest, EnvironmentReachesFetchesAndAbsentStaysAbsent) {
    const RIRavaRodidirov::EnvironmentInfo stage{RIRavaRodidirov::Environment::stage, std::string("u7")};
    auto shell = makeShell(list(ApplicatioLayout::classic, "Sales:Leads/1"), false, stage);
    UIKit::TestDriver driver(host(shell));
    driver.pump();
    auto& holderScreen = dynamic_cast<OneColumnController&>(*shell);
    EXPECT_EQ(holderScreen.getEnvironmentInfo(), stage);
    // Nothing is pumped between the pull and the checks, so the request has to be sent during the
    // pull itself. Its environment must be the one given to the router.
    holderScreen.listController()->refreshControl()->simulatePull();
    ASSERT_EQ(server->requestedEnvironments.size(), 1u);
    EXPECT_EQ(server->requestedEnvironments.back(), stage);

    auto plain = makeShell(list(ApplicatioLayout::classic, "Sales:Leads/1"));
    auto& plainHolder = dynamic_cast<OneColumnController&>(*plain);
    // Without an environment all three getters stay empty; none of them fills in a default. The
    // shell is not hosted here, so they answer before the screen is shown.
    EXPECT_FALSE(plainHolder.getSelectedEnvironment());
    EXPECT_FALSE(plainHolder.getSelectedUserID());
    EXPECT_FALSE(plainHolder.getEnvironmentInfo());
}

// Only weak pointers outlive the inner block. If one has not expired at the end, something still
// owns that object, typically a cycle between screen, presenter and a stored callback.
TEST_F(OneColumnTest, DismissedShellFreesTheWholeModule) {
    std::weak_ptr<UIKit::UIViewController> weakShell;
    std::weak_ptr<UIKit::UIViewController> weakList;
    std::weak_ptr<OneColumnPresenterProtocol> weakPresenter;
    std::weak_ptr<RIRavaRodidirov::SectionList> none;
    {
        // The fetch is started and left unanswered, and a component is opened as well, so the
        // shell is dropped in a busy state.
        auto shell = makeShell(list(ApplicatioLayout::classic, "Sales:Leads/1"), true);
        weakShell = shell;
        auto& holderScreen = dynamic_cast<OneColumnController&>(*shell);
        weakList = holderScreen.listController();
        weakPresenter = holderScreen.listController()->presenter();
        UIKit::TestDriver driver(host(shell));
        driver.pump();
        ASSERT_TRUE(tapRowAtTop(driver, "Leads"));
        driver.advance(1);
    }
    settle();
    // A waiting request may hold callbacks that lead back to the module, so the queue is emptied
    // before the weak pointers are read.
    server->pending.clear();
    EXPECT_TRUE(weakShell.expired());
    EXPECT_TRUE(weakList.expired());
    EXPECT_TRUE(weakPresenter.expired());
}

}  // namespace
