// The tablet grid header: which grid actions stand as buttons at each width
// and which fold under More, the button an action anchors on, and what a tap
// or an overflow pick runs on the report listing.

#include "Report/GridAction.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ReportActionFactory.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "Dispatcher/PageComponentBarItems.h"
#include "Placeholder/ModuleArguments.h"
#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPopoverPresentationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace gridheadertest {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using K = GridAction::Kind;
using reporttest::column;
using UIKit::UIUserInterfaceSizeClass;

// A report action that fits no width as a button, so the tests below use it as the one sure to
// fold under More.
ReportAction copyLink() {
    return ReportAction::ofKind(ReportAction::Kind::copyLink);
}

// Takes the place of the listing: the header reads its actions through gridActions() and reports
// taps through didPerform(). It lives in a shared_ptr because the header keeps a weak reference to
// it.
class Offer final : public GridHeaderActionPresenter {
public:
    // Handed out by copy, so a change made here after a header is built shows in that header once
    // refreshActions() has asked again.
    std::vector<GridAction> offered;
    std::vector<std::pair<std::string, bool>> performed;  // identifier, anchored on a bar button
    std::vector<GridAction> gridActions() override { return offered; }
    // Keeps just whether a bar button came with the anchor. That is enough to tell a tap on a bar
    // button (true) from one on a page button (false).
    void didPerform(const GridAction& action, const ActionAnchor& anchor) override {
        performed.emplace_back(action.identifier(), anchor.barButtonItem != nullptr);
    }
};

GridAction of(K kind) {
    return GridAction::of(kind);
}

// Keeps the order of the list, so comparing two results checks order as well as membership. An
// empty list gives an empty result.
std::vector<std::string> identifiers(const std::vector<GridAction>& actions) {
    std::vector<std::string> made;
    for (const auto& action : actions) made.push_back(action.identifier());
    return made;
}

TEST(GridHeader, ButtonsFitTheWidthAndTheRestFoldUnderMore) {
    const auto compact = UIUserInterfaceSizeClass::compact, regular = UIUserInterfaceSizeClass::regular;
    // Seven actions in the order a header would show them. The last three, group, sort and the
    // report action, fold even at regular width, and at compact width add alone keeps its button.
    const std::vector<GridAction> everything = {
        of(K::select), GridAction::search(std::nullopt),    of(K::add), of(K::filter), of(K::groupBy),
        of(K::sortBy), GridAction::reportAction(copyLink())};
    struct Case {
        const char* name;
        UIUserInterfaceSizeClass width;
        std::vector<GridAction> offered;
        std::vector<std::string> shown;
    };
    // Traced for the first row: of the seven offered, add keeps its button, the other six fold,
    // and one "more" is appended, which gives two entries. The "regular, no folded" row offers
    // four that all fit, so no "more" appears. Select alone at compact width leaves "more" as the
    // sole entry.
    const Case cases[] = {
        {"compact, all", compact, everything, {"add", "more"}},
        {"compact, add alone", compact, {of(K::add)}, {"add"}},
        {"compact, select alone", compact, {of(K::select)}, {"more"}},
        {"regular, no folded",
         regular,
         {of(K::select), GridAction::search(std::nullopt), of(K::add), of(K::filter)},
         {"select", "search", "add", "filter"}},
        {"regular, all", regular, everything, {"select", "search", "add", "filter", "more"}},
        {"regular, group", regular, {GridAction::search(std::nullopt), of(K::groupBy)}, {"search", "more"}},
        {"unspecified is regular", UIUserInterfaceSizeClass::unspecified, {of(K::sortBy)}, {"more"}},
        {"compact, nothing", compact, {}, {}},
        {"regular, nothing", regular, {}, {}},
    };
    for (const auto& c : cases) {
        // The local keeps the presenter alive for the whole case, since the header does not own
        // it.
        auto offer = std::make_shared<Offer>();
        offer->offered = c.offered;
        // The constructor fills the action list and both button lists, so no refreshActions() call
        // comes before the checks.
        ReportActionFactory::GridHeader header(offer, c.width);
        EXPECT_EQ(identifiers(header.actions()), c.shown) << c.name;
        // One button of each kind per entry, the last entry first, tagged by index.
        ASSERT_EQ(header.barButtons().size(), c.shown.size()) << c.name;
        // Both sizes are asserted, not expected, because the loop below indexes the two lists by
        // the size of c.shown.
        ASSERT_EQ(header.pageButtons().size(), c.shown.size()) << c.name;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            // With four entries shown, i = 0 carries tag 3 (filter) and i = 3 carries tag 0
            // (select). The tag is therefore the index into actions(), not the button's place in
            // its own list. The subtraction cannot wrap, as i stays below the size.
            EXPECT_EQ(header.barButtons()[i]->tag(), long(c.shown.size() - 1 - i)) << c.name;
            EXPECT_EQ(header.pageButtons()[i].tag, long(c.shown.size() - 1 - i)) << c.name;
        }
    }
}

TEST(GridHeader, SelectIsATitledButtonAndTheOthersImages) {
    auto offer = std::make_shared<Offer>();
    offer->offered = {of(K::select), GridAction::search(std::nullopt), of(K::groupBy)};
    ReportActionFactory::GridHeader header(offer, UIUserInterfaceSizeClass::regular);
    ASSERT_EQ(header.barButtons().size(), 3u);
    // The actions are select, search and more, and the buttons run backwards: index 2 is select, 1
    // is search and 0 is more. The loop below covers those last two.
    const auto& select = header.barButtons()[2];
    EXPECT_EQ(select->title(), "Select");
    EXPECT_EQ(header.pageButtons()[2].title, "Select");
    EXPECT_FALSE(header.pageButtons()[2].image);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(header.barButtons()[i]->title().empty());
        EXPECT_TRUE(header.pageButtons()[i].image) << "search and more are images";
    }
}

TEST(GridHeader, AnActionAnchorsOnItsButtonElseOnMore) {
    const std::vector<GridAction> offered = {GridAction::search(std::nullopt), of(K::add),
                                             GridAction::reportAction(copyLink())};
    // Differs from the offered search, which names no column. The lookup has to match the two by
    // kind and ignore the column.
    const auto columnSearch = GridAction::search(column("Technician"));
    const auto linkAction = GridAction::reportAction(copyLink());
    auto offer = std::make_shared<Offer>();
    offer->offered = offered;

    ReportActionFactory::GridHeader regular(offer, UIUserInterfaceSizeClass::regular);
    // The extra parentheses keep the macro from splitting the braced list at its commas. The order
    // checked here gives the tags used below: search 0, add 1, more 2.
    ASSERT_EQ(identifiers(regular.actions()), (std::vector<std::string>{"search", "add", "more"}));
    EXPECT_EQ(regular.barButton(columnSearch)->tag(), 0) << "a search on a column is the search button";
    EXPECT_EQ(regular.barButton(linkAction)->tag(), 2) << "a report action is under more";
    EXPECT_EQ(regular.pageButton(linkAction)->tag, 2);

    // At this width the actions come down to add (tag 0) and more (tag 1), so the same search that
    // had its own button above now resolves to tag 1.
    ReportActionFactory::GridHeader compact(offer, UIUserInterfaceSizeClass::compact);
    EXPECT_EQ(compact.barButton(columnSearch)->tag(), 1) << "folded: the more button";

    offer->offered = {of(K::add)};
    // Asks the presenter again on the same header. Add has a button, nothing is left to fold, and
    // the more button goes; an action without a button then has no anchor and the lookup gives
    // null.
    compact.refreshActions(UIUserInterfaceSizeClass::compact);
    EXPECT_EQ(compact.barButton(linkAction), nullptr) << "nothing folded, no more to anchor on";
    EXPECT_EQ(compact.pageButton(linkAction), nullptr);
}

TEST(GridHeader, TapsReachThePresenterUntilItIsGone) {
    auto offer = std::make_shared<Offer>();
    // Add keeps its button and sort folds, so the actions are add and more. In the reversed lists
    // index 1 is add and index 0 is more, which is why the two taps below use different indexes.
    offer->offered = {of(K::add), of(K::sortBy)};
    ReportActionFactory::GridHeader header(offer, UIUserInterfaceSizeClass::regular);
    ASSERT_EQ(header.barButtons().size(), 2u);
    header.barButtons()[1]->tap();
    // A page button is a plain value, copied here, whose action takes the button itself as its
    // argument.
    auto page = header.pageButtons()[0];
    page.action(page);
    EXPECT_EQ(offer->performed, (std::vector<std::pair<std::string, bool>>{{"add", true}, {"more", false}}));

    // Watches the presenter without owning it. Its expiry below also shows that the bar buttons,
    // the page buttons and the copy made above hold no owning reference in their tap handlers.
    std::weak_ptr<Offer> gone = offer;
    offer.reset();
    ASSERT_TRUE(gone.expired()) << "the header holds its presenter weakly";
    // With no presenter left to ask, a refresh empties the actions and the bar buttons but leaves
    // the page buttons from the earlier build, whose handlers can therefore still be called.
    header.refreshActions(UIUserInterfaceSizeClass::regular);
    EXPECT_TRUE(header.actions().empty());
    EXPECT_TRUE(header.barButtons().empty());
    ASSERT_EQ(header.pageButtons().size(), 2u) << "the page bar keeps its last buttons";
    auto stale = header.pageButtons()[0];
    stale.action(stale);  // does nothing, and does not crash
}

TEST(GridActionModel, TitlesAndImages) {
    struct Case {
        GridAction action;
        std::string title;
        bool image;
    };
    // Group and sort have no image, and at both widths they show as rows under More. A column does
    // not change the title of a search. The two kinds of "More" differ: the grid's own has an
    // image, the report action's has none.
    const Case cases[] = {
        {GridAction::search(std::nullopt), "Search", true},
        {GridAction::search(column("Technician")), "Search", true},
        {of(K::select), "Select", false},
        {of(K::add), "Add", true},
        {of(K::filter), "Filter", true},
        {of(K::groupBy), "Group", false},
        {of(K::sortBy), "Sort", false},
        {of(K::more), "More", true},
        {GridAction::reportAction(ReportAction::more(1)), "More", false},
        {GridAction::reportAction(copyLink()), "Copy Link", false},
    };
    // The identifier goes into the message because titles repeat, as "Search" and "More" do.
    for (const auto& c : cases) {
        EXPECT_EQ(c.action.title(), c.title) << c.action.identifier();
        EXPECT_EQ(c.action.icon() != nullptr, c.image) << c.action.identifier();
    }
}

// The listing's dispatch, over the sample application's work orders.
class GridDispatchTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        m_folder = fs::temp_directory_path() / ("plx-gridheader-" + std::to_string(::getpid()));
        // Clears what a run with the same process id may have left if it ended before TearDown().
        fs::remove_all(m_folder);
        // The folders are named before the default backend is asked for in the next statement.
        RR::ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app",
                                                     m_folder);
        RR::ServiceLocator::setBackend(RR::ServiceLocator::defaultBackend());
    }
    // Undoes SetUp() backwards: the screens go first, then the backend they were opened on, then
    // the folder, and the base fixture last.
    void TearDown() override {
        driver.reset();
        listing.reset();
        RR::ServiceLocator::reset();
        fs::remove_all(m_folder);
        RuntimeFixture::TearDown();
    }
    // Pushes a fresh listing over an empty root controller and lets it settle. Tests that loop
    // over cases call it once per case and drop driver and listing in between.
    void open() {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                            "All_Work_Orders", "All Work Orders", RR::ComponentType::report,
                                            false, {}, std::nullopt, std::nullopt, std::nullopt);
        // The router hands back a general controller. The cast gives null for another kind of
        // screen as well as for no screen, and the assertion after it catches both.
        listing =
            std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
        ASSERT_TRUE(listing);
        navigation->pushViewController(listing, false);
        driver->advance(1);
    }
    // The screen a person now looks at over the listing.
    std::string presentedScreen() {
        auto* navigation =
            dynamic_cast<UIKit::UINavigationController*>(listing->presentedViewController().get());
        auto top = navigation ? navigation->topViewController() : nullptr;
        return top ? top->className() : std::string("<none>");
    }

    fs::path m_folder;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<QuickViewController> listing;
};

TEST_F(GridDispatchTest, MoreOffersWhatTheHeaderLeftOutAndAPickOpensItsPopover) {
    UIKit::ScopedPlatformSettings settings;
    struct Case {
        UIKit::UIUserInterfaceIdiom idiom;
        std::vector<std::string> entries;
    };
    // The rows are what the header folds at that width: on the phone everything but add, on the
    // tablet what is left once select, search, add and filter have buttons. Export comes from the
    // report, after the grid's own actions.
    const Case cases[] = {
        {UIKit::UIUserInterfaceIdiom::phone,
         {"Select", "Search", "Filter", "Group", "Sort", "Export", "Cancel"}},
        // A tablet's popover has no Cancel row: a tap beside it cancels.
        {UIKit::UIUserInterfaceIdiom::pad, {"Group", "Sort", "Export"}},
    };
    for (const auto& c : cases) {
        // Set before open(), so that the listing is built under the idiom being tested.
        UIKit::PlatformSettings::setIdiom(c.idiom);
        open();
        ASSERT_NO_FATAL_FAILURE();
        // Goes straight to the presenter with an empty anchor, so the sheet is checked without a
        // header button to tap.
        listing->presenter()->didPerform(of(K::more), ActionAnchor{});
        driver->advance(1);
        auto sheet = driver->alert();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->actions, c.entries);
        ASSERT_TRUE(driver->tapAlertAction("Sort"));
        driver->advance(1);
        EXPECT_EQ(presentedScreen(), "GroupSortViewController");
        // Both owners are dropped, so the next case builds its listing anew under the other idiom.
        driver.reset();
        listing.reset();
    }
}

// A tablet header's popover holds a half-made query: a tap beside it keeps
// it, and its own Cancel is the way out, with nothing applied.
TEST_F(GridDispatchTest, ATapBesideATabletHeadersPopoverKeepsItAndItsCancelLeaves) {
    UIKit::ScopedPlatformSettings settings;
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    struct Case {
        GridAction action;
        const char* screen;
    };
    const Case cases[] = {
        {of(K::filter), "AutoFilterViewController"},
        {of(K::groupBy), "GroupSortViewController"},
        {of(K::sortBy), "GroupSortViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action.title());
        open();
        ASSERT_NO_FATAL_FAILURE();
        driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
        // A plain view in the listing serves as the header button. It is passed as the anchor's
        // second member, with no bar button in the first.
        auto button = std::make_shared<UIKit::UIView>(UIKit::CGRect(20, 120, 80, 30));
        listing->view()->addSubview(button);
        listing->presenter()->didPerform(c.action, ActionAnchor{nullptr, button});
        driver->advance(1);
        ASSERT_EQ(presentedScreen(), c.screen);
        auto tapped = driver->tapOutsidePopover();
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        EXPECT_EQ(presentedScreen(), c.screen) << "a tap beside it keeps the half-made query";
        // The title is looked up by key, so the tap follows the string table and not a literal.
        tapped = driver->tapBarButton(KQLocalizedString("ui.label.cancel"));
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        EXPECT_EQ(listing->presentedViewController(), nullptr) << "Cancel leaves, and nothing comes after it";
        driver.reset();
        listing.reset();
    }
}

TEST_F(GridDispatchTest, AChipsSearchOpensAsAPopoverOnTheChipThatStays) {
    open();
    ASSERT_NO_FATAL_FAILURE();
    auto chip = std::make_shared<UIKit::UIView>(UIKit::CGRect(0, 0, 80, 30));
    listing->view()->addSubview(chip);
    listing->presenter()->didPerform(GridAction::search(column("Technician")), ActionAnchor{nullptr, chip});
    driver->advance(1);
    auto* navigation = dynamic_cast<UIKit::UINavigationController*>(listing->presentedViewController().get());
    ASSERT_TRUE(navigation);
    // Looks at the bottom of the navigation stack, and at the end of the class name, so a prefix
    // on the name does not matter.
    EXPECT_THAT(navigation->viewControllers().front()->className(),
                ::testing::EndsWith("SearchViewController"))
        << "the search itself";
    auto popover = listing->presentedViewController()->popoverPresentationController();
    ASSERT_TRUE(popover);
    // Compares pointers: the popover must point at this very chip, still in the listing's view.
    EXPECT_EQ(popover->sourceView(), chip);
    EXPECT_TRUE(listing->presentedViewController()->isModalInPresentation());
}

}  // namespace gridheadertest
