// The query header of the tablet listing: chips wrapped over rows with one
// rounded outline, the texts of search and filter chips, groups that fold
// into a count and stay folded across queries, and the road from the
// tablet search to a chip above the records.

#include "Extensions/TintButton.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ReportFooter/QueryHeader/MultilineStackView.h"
#include "Report/ReportFooter/QueryHeader/QueryElementDescription.h"
#include "Report/ReportFooter/QueryHeader/QueryHeaderElement.h"
#include "Report/ReportFooter/QueryHeader/QueryHeaderGroupCollapsed.h"
#include "Report/ReportFooter/QueryHeader/QueryHeaderView.h"
#include "Report/ReportFooter/QueryHeader/RowStackView.h"
#include "Report/Search/SearchController/IPadSearchViewController.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchTextViewCell.h"
#include "Report/Search/SearchOperatorExtension.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "support/AppFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/StringUtils.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace query_header_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace O = RR::Operators;
using ::testing::ElementsAre;
using UIKit::CACornerMask;

// A plain view of a fixed intrinsic size.
class SizedView final : public UIKit::UIView {
public:
    // The size is fixed at construction and handed out as the intrinsic size, so the wrapping
    // tests get exact widths and heights without running a layout pass.
    explicit SizedView(UIKit::CGSize size) : m_size(size) {}
    UIKit::CGSize intrinsicContentSize() const override { return m_size; }

private:
    UIKit::CGSize m_size;
};

// The default height of 40 lets items share a row unless a test passes another height on purpose,
// since items of unequal height are kept apart.
std::shared_ptr<UIKit::UIView> sized(double width, double height = 40) {
    return UIKit::UIView::make<SizedView>(UIKit::CGSize{width, height});
}

// Counts the items of each row from top to bottom, so {1, 2, 1} means three rows with two items in
// the middle one. The cast to a reference throws if a row is not a stack view, which fails the
// test instead of miscounting.
std::vector<std::size_t> rowSizes(const MultilineStackView& stack) {
    std::vector<std::size_t> out;
    for (const auto& row : stack.arrangedSubviews())
        out.push_back(dynamic_cast<UIKit::UIStackView&>(*row).arrangedSubviews().size());
    return out;
}

// The mask becomes a plain number so that expected corners can be joined with | and compared in
// one go; 0 means that no corner of the view is rounded.
unsigned corners(const UIKit::UIView& view) {
    return unsigned(view.layer().maskedCorners());
}

// MinX is the left edge and MinY the top one. These names are physical sides, not leading and
// trailing, which is what lets the right-to-left case below show the mirroring.
constexpr unsigned topLeft = unsigned(CACornerMask::layerMinXMinYCorner);
constexpr unsigned topRight = unsigned(CACornerMask::layerMaxXMinYCorner);
constexpr unsigned bottomLeft = unsigned(CACornerMask::layerMinXMaxYCorner);
constexpr unsigned bottomRight = unsigned(CACornerMask::layerMaxXMaxYCorner);

using MultilineStackTest = AppFixture;

TEST_F(MultilineStackTest, ItemsWrapAtThreeQuartersOfTheScreenAndTheBlockHasOneRoundedOutline) {
    // Widths below are shares of this value, because the wrapping limit follows the screen and
    // fixed points would tie the cases to one screen size.
    const double screen = UIKit::UIScreen::main().bounds().size.width;
    auto stack = UIKit::UIView::make<MultilineStackView>();
    EXPECT_TRUE(stack->arrangedSubviews().empty());
    EXPECT_EQ(stack->intrinsicContentSize().height, 0);

    // A lone item is first and last in both its row and the block, so the whole outline falls on
    // it and it gets all four corners.
    auto only = sized(100);
    stack->insert(only);
    EXPECT_THAT(rowSizes(*stack), ElementsAre(1u));
    EXPECT_EQ(corners(*only), topLeft | topRight | bottomLeft | bottomRight);

    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> items;  // width as a share of the screen, height
        std::vector<std::size_t> rows;
    };
    // Worked through: 0.3 + 0.3 = 0.6 stays below 0.75 and shares a row, while 0.4 + 0.35 = 0.75
    // meets the limit and already wraps. In the last case 0.9 is over the limit but lands in an
    // empty row; the 0.1 after it would make 1.0 and starts a new one.
    const Case cases[] = {
        {"under three quarters share a row", {{0.3, 40}, {0.3, 40}}, {2}},
        {"three quarters or more wrap", {{0.4, 40}, {0.35, 40}}, {1, 1}},
        {"another height never shares a row", {{0.1, 40}, {0.1, 30}}, {1, 1}},
        {"a first item is taken however wide", {{0.9, 40}, {0.1, 40}}, {1, 1}},
    };
    // Each case gets a fresh stack, so rows left by one case cannot take in items of the next. The
    // description is printed on failure to tell which case broke.
    for (const auto& c : cases) {
        std::vector<std::shared_ptr<UIKit::UIView>> views;
        for (const auto& [share, height] : c.items) views.push_back(sized(share * screen, height));
        auto wrapped = UIKit::UIView::make<MultilineStackView>();
        wrapped->insert(views);
        EXPECT_EQ(rowSizes(*wrapped), c.rows) << c.what;
    }

    // Three rows, the middle one widest: its last item rounds both trailing corners.
    auto block = UIKit::UIView::make<MultilineStackView>();
    block->setSpacing(10);
    // The shares are picked to force the breaks: 0.45 + 0.4 = 0.85 wraps, 0.4 + 0.3 = 0.7 fits,
    // and 0.7 + 0.2 = 0.9 wraps again. The rows are then 0.45, 0.7 and 0.2 wide, so the middle one
    // sticks out past both neighbours on the trailing side.
    auto a = sized(0.45 * screen), c1 = sized(0.4 * screen), c2 = sized(0.3 * screen),
         d = sized(0.2 * screen);
    block->insert(std::vector<std::shared_ptr<UIKit::UIView>>{a, c1, c2, d});
    ASSERT_THAT(rowSizes(*block), ElementsAre(1u, 2u, 1u));
    EXPECT_EQ(corners(*a), topLeft | topRight) << "first row: only its top corners";
    EXPECT_EQ(corners(*c2), topRight | bottomRight) << "the widest row's last item";
    // The first item of the middle row sits on the leading edge between the rows above and below,
    // so none of its corners lies on a corner of the outline.
    EXPECT_EQ(corners(*c1), 0u);
    EXPECT_EQ(corners(*d), bottomLeft | bottomRight);
    EXPECT_EQ(block->intrinsicContentSize().height, 140) << "three rows of 40 and two gaps of 10";

    // Right to left mirrors the corners; a negative spacing adds nothing to the size.
    UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(
        UIKit::UISemanticContentAttribute::forceRightToLeft);
    // The stack is made after the direction is switched, so this covers a stack built right to
    // left, not one that changes direction while it holds items.
    auto mirrored = UIKit::UIView::make<MultilineStackView>();
    mirrored->setSpacing(-1);
    // Together they take 0.6 of the screen and share one row. That row is both first and last, so
    // each end item rounds its top and bottom corner on its outer side.
    auto left = sized(0.3 * screen), right = sized(0.3 * screen);
    mirrored->insert(std::vector<std::shared_ptr<UIKit::UIView>>{left, right});
    EXPECT_EQ(corners(*left), topRight | bottomRight) << "the first item leads on the right";
    EXPECT_EQ(corners(*right), topLeft | bottomLeft);
    // 0.6 + 0.6 = 1.2 starts a second row. Were the spacing of -1 counted, the height would be 79
    // and not 80.
    mirrored->insert(sized(0.6 * screen));
    EXPECT_EQ(mirrored->intrinsicContentSize().height, 80) << "two rows of 40, the overlap not subtracted";
}

// Builds a column whose condition is already applied. The name serves twice, and each value is
// also given twice to its ConditionValue, so the expected texts can be written straight from the
// arguments. An empty list suits operators without a value and parent columns searched through
// their parts.
RR::SearchableColumn searchedColumn(const std::string& name, int op, std::vector<std::string> values) {
    std::vector<RR::ConditionValue> held;
    for (auto& value : values) held.emplace_back(value, value);
    return RR::SearchableColumn(
        name, name, {}, *RR::columnTypeAt(0), RR::ColumnProperty{},
        RR::SearchCondition(RR::searchOperator(op), std::move(held), RR::SearchCondition::ValueType::applied),
        std::nullopt, RR::ColumnAccessType::report);
}

// The filter is named "Status" in both name fields, so expected texts start with that word; only
// the values vary between callers.
RR::Reports::Filter filterOf(std::vector<std::string> values) {
    RR::Reports::Filter filter{"Status", "Status", {}, std::nullopt, std::nullopt, std::nullopt};
    for (auto& value : values) filter.values.push_back({value, value});
    return filter;
}

// Name and title are the same string here, so a chip's title can be compared with the name passed
// in.
RR::Reports::SortableColumn sortOf(const std::string& name, RR::Reports::SortOrderType order) {
    return RR::Reports::SortableColumn(name, name, *RR::columnTypeAt(0), {}, RR::ColumnProperty{}, order);
}

using QueryChipTest = AppFixture;

TEST_F(QueryChipTest, FilterAndSearchTextsQuoteEachValueAndJoinTheLastTwoWithOr) {
    const auto blue = UIKit::UIColor::blue();
    struct Case {
        std::vector<std::string> values;
        const char* text;
    };
    // No values still leaves the name and the separator, with its trailing space. With four
    // values, commas join the first three and "or" stands before the fourth, without a comma in
    // front of it.
    const Case filters[] = {
        {{}, "Status - "},
        {{"Open"}, "Status - \"Open\""},
        {{"Open", "Closed"}, "Status - \"Open\" or \"Closed\""},
        {{"A", "B", "C", "D"}, "Status - \"A\", \"B\", \"C\" or \"D\""},
    };
    for (const auto& c : filters)
        EXPECT_EQ(attributedDescription(filterOf(c.values), blue, std::nullopt, std::nullopt).string(),
                  c.text);

    // The operator's wording is taken from the same display function and lowercased, so the test
    // checks where the word stands in the sentence and does not pin its translation.
    const auto is =
        Foundation::Strings::lowercased(valueForDisplay(RR::searchOperator(O::is), *RR::columnTypeAt(0)));
    // The parent column, passed as the last argument, puts its name and a dot before the part's
    // name. It holds no values of its own, and the text shows those of the city.
    auto address = searchedColumn("Address", O::is, {});
    const auto city = attributedDescription(searchedColumn("City", O::is, {"Paris", "Lyon"}), blue,
                                            std::nullopt, std::nullopt, address);
    EXPECT_EQ(city.string(), "Address.City " + is + " \"Paris\" or \"Lyon\"");
    // An operator without values ends the text: no quotes and no trailing space follow it, unlike
    // a filter with an empty list.
    const auto empty = Foundation::Strings::lowercased(
        valueForDisplay(RR::searchOperator(O::isEmpty), *RR::columnTypeAt(0)));
    EXPECT_EQ(attributedDescription(searchedColumn("Notes", O::isEmpty, {}), blue, std::nullopt, std::nullopt,
                                    std::nullopt)
                  .string(),
              "Notes " + empty);
    // The values in the value colour, the names in the default one.
    const auto text = attributedDescription(filterOf({"Open"}), blue, UIKit::UIColor::red(), std::nullopt);
    // The offset found is that of the letter O, just inside the opening quote, so this checks the
    // value itself and says nothing of the colour of the quotes.
    EXPECT_EQ(UIKit::colorAttribute(text.attributes(text.string().find("Open")),
                                    UIKit::NSAttributedStringKey::foregroundColor),
              blue);
    // Offset 0 lies in the name "Status", which must carry the second colour passed in, not the
    // value colour.
    EXPECT_EQ(UIKit::colorAttribute(text.attributes(0), UIKit::NSAttributedStringKey::foregroundColor),
              UIKit::UIColor::red());
}

// Writes down each callback as a word, in the order they arrive. Tests can then check which
// controls report, in what order, and by a missing word which ones stay silent.
class ChipOwner final : public QueryHeaderElementDelegate {
public:
    std::optional<RR::ThemeInfo> theme() override { return std::nullopt; }
    void didTapValueOfElement(QueryHeaderElement&) override { events.push_back("value"); }
    // Compares addresses, so the full text appears only if the chip hands over its own close
    // button and not some other one; a plain "close" in the log points to that mistake.
    void element(QueryHeaderElement& chip, UIKit::UIButton& close) override {
        events.push_back(&close == chip.closeButton().get() ? "close with its button" : "close");
    }
    void didToggleOrderOfElement(QueryHeaderElement&) override { events.push_back("toggle"); }
    std::vector<std::string> events;
};

TEST_F(QueryChipTest, ASortChipShowsItsOrderAndOnlyItsIconAndCloseReport) {
    // One owner serves both chips of this test, so its log keeps growing; the search chip's event
    // is therefore read from the end of the list.
    auto owner = std::make_shared<ChipOwner>();
    auto chip = UIKit::UIView::make<QueryHeaderElement>();
    chip->delegate = owner;
    chip->configureUsingElement(std::make_shared<QueryHeaderElement::Model>(QueryElement::sort(
                                    sortOf("Due", RR::Reports::SortOrderType::descending))),
                                UIKit::UIColor::blue(), std::nullopt, std::nullopt);
    EXPECT_EQ(chip->valueButton()->currentTitle(), "Due");
    EXPECT_TRUE(chip->toggleOrderButton()->currentImage()) << "the descending icon stands before the name";
    EXPECT_EQ(chip->intrinsicContentSize().height, 40);
    // Three controls are fired but two words are expected, so the tap on the text must leave no
    // trace. Sending the actions directly needs no touch, which is why the button's refusal of
    // touches is checked separately below.
    chip->valueButton()->sendActions(UIKit::UIControlEvents::touchUpInside);
    chip->toggleOrderButton()->sendActions(UIKit::UIControlEvents::touchUpInside);
    chip->closeButton()->sendActions(UIKit::UIControlEvents::touchUpInside);
    EXPECT_THAT(owner->events, ElementsAre("toggle", "close with its button"))
        << "a sort chip's text does nothing";
    EXPECT_FALSE(chip->valueButton()->isUserInteractionEnabled()) << "nor does it take a touch";

    auto search = UIKit::UIView::make<QueryHeaderElement>();
    search->delegate = owner;
    search->configureUsingElement(std::make_shared<QueryHeaderElement::Model>(
                                      QueryElement::search(searchedColumn("Technician", O::is, {"Ada"}))),
                                  UIKit::UIColor::blue(), std::nullopt, std::nullopt);
    // A search has no order to show, so the icon is missing, and its text is live: tapping it
    // reports the value, where the sort chip stayed silent.
    EXPECT_FALSE(search->toggleOrderButton()->currentImage());
    EXPECT_TRUE(search->valueButton()->isUserInteractionEnabled());
    search->valueButton()->sendActions(UIKit::UIControlEvents::touchUpInside);
    EXPECT_EQ(owner->events.back(), "value");
}

using QueryHeaderViewTest = AppFixture;

TEST_F(QueryHeaderViewTest, GroupsFollowTheQueryInAFixedOrderAndKeepTheirFoldingWhileTheirKindLasts) {
    auto header = UIKit::UIView::make<QueryHeaderView>();
    // Having no query at all is a valid state and takes up no room.
    header->configure(std::nullopt);
    EXPECT_EQ(header->height(), 0);
    // It carries the same filter as the next query, which does show a group, so the flag alone
    // accounts for the empty header.
    RR::Reports::ReportQueryItems fromUrl;
    fromUrl.selectedFilters = std::vector<RR::Reports::Filter>{filterOf({"Open"})};
    fromUrl.generatedByUrl = true;
    header->configure(fromUrl);
    EXPECT_TRUE(header->groups().empty()) << "a query made from a link shows nothing";

    RR::Reports::ReportQueryItems filters;
    filters.selectedFilters = std::vector<RR::Reports::Filter>{filterOf({"Open"})};
    header->configure(filters);
    // A chip is 40 high, as checked for the sort chip above, which leaves 15 for the margins.
    EXPECT_EQ(header->height(), 55) << "one row of chips and the margins";

    // Sorting first, then a search of an address by three parts.
    RR::Reports::ReportQueryItems query;
    // This query has no filters, so the filter group of the step before goes away. Sort is then
    // the oldest kind when search and filter join in the next query, and its model comes first.
    query.sortedColumns =
        std::vector<RR::Reports::SortableColumn>{sortOf("Due", RR::Reports::SortOrderType::ascending)};
    header->configure(query);
    // The address itself has no values; its three searched parts do. Each part becomes a chip of
    // its own, and the parent adds none, hence the three elements expected below.
    auto address = searchedColumn("Address", O::is, {});
    address.searchedSubColumns = std::vector<RR::SearchableColumn>{
        searchedColumn("City", O::is, {"Oslo"}), searchedColumn("Zip", O::is, {"0150"}),
        searchedColumn("Country", O::is, {"Norway"})};
    query.searchedColumns = std::vector<RR::SearchableColumn>{address};
    query.selectedFilters = filters.selectedFilters;
    header->configure(query);
    using Kind = QueryHeaderGroup::Model::Type;
    // Kept as a copy, not a reference into the list, so that it can be compared with the list's
    // first entry after later queries have been configured.
    const auto sortModel = header->groups().at(0);
    ASSERT_EQ(sortModel->type, Kind::sort) << "models keep the order their kinds appeared in";
    ASSERT_EQ(header->groups().size(), 3u);
    // Two orders are at work: the models follow the order of appearance, the views a fixed order
    // by kind. Sort is therefore first among the models and last on screen.
    const auto& items = header->mainStack()->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], header->groupView(Kind::search)) << "on screen: search, filter, sort";
    EXPECT_EQ(items[2], header->groupView(Kind::sort));
    EXPECT_EQ(header->groupView(Kind::search)->value()->elements.size(), 3u) << "one chip per searched part";

    // Folding the sort and filter groups: one row of folded buttons first, with their counts.
    header->groupView(Kind::sort)->groupButton()->sendActions(UIKit::UIControlEvents::touchUpInside);
    header->groupView(Kind::filter)->groupButton()->sendActions(UIKit::UIControlEvents::touchUpInside);
    // The folded row joins the main stack as an item of its own, in front of the group that is
    // still open.
    ASSERT_EQ(header->mainStack()->items().front(), header->compactStack());
    const auto& folded = header->compactStack()->arrangedSubviews();
    ASSERT_EQ(folded.size(), 2u);
    auto* filterButton = dynamic_cast<QueryHeaderGroupCollapsed*>(folded[0].get());
    ASSERT_TRUE(filterButton);
    EXPECT_EQ(filterButton->value()->type, Kind::filter);
    // The title is the number of elements in the folded group, here the single filter "Open".
    EXPECT_EQ(filterButton->currentTitle(), "1");

    // A new query that still sorts keeps the sort folded; losing the sort and
    // sorting again brings it back unfolded.
    query.sortedColumns->push_back(sortOf("Cost", RR::Reports::SortOrderType::descending));
    header->configure(query);
    // The entry must be the very model held since before, not a fresh one of the same kind,
    // because the folded state lives in the model and would be lost with it.
    EXPECT_EQ(header->groups().at(0), sortModel);
    EXPECT_TRUE(sortModel->isCollapsed);
    // With no sorted columns the sort group is dropped, and its folded state goes with it.
    query.sortedColumns.reset();
    header->configure(query);
    query.sortedColumns =
        std::vector<RR::Reports::SortableColumn>{sortOf("Due", RR::Reports::SortOrderType::ascending)};
    header->configure(query);
    // The sort comes back behind search and filter, so it is now the last model. It is new and
    // starts unfolded, although the earlier one was folded when it left.
    EXPECT_FALSE(header->groups().back()->isCollapsed);
    // Unfolding the filter by its button.
    filterButton =
        dynamic_cast<QueryHeaderGroupCollapsed*>(header->compactStack()->arrangedSubviews().at(0).get());
    ASSERT_TRUE(filterButton);
    // The button was looked up again because the raw pointer from before does not keep its view
    // alive, and three queries have been configured since. The filter is the one group still
    // folded, so its button is at index 0.
    filterButton->sendActions(UIKit::UIControlEvents::touchUpInside);
    // Once its last button is gone the folded row leaves the main stack too: the three items are
    // the search, filter and sort groups. Had the row stayed, there would be four.
    EXPECT_TRUE(header->compactStack()->arrangedSubviews().empty());
    EXPECT_EQ(header->mainStack()->items().size(), 3u);
}

// Laid out in the header's rows, each group is as wide as it asks to be
// (no required width is broken) and its last chip ends inside it, whole.
TEST_F(QueryHeaderViewTest, EachGroupHoldsItsChipsWholeInItsRow) {
    auto controller = UIKit::UIViewController::make();
    UIKit::TestDriver driver(controller);
    auto header = UIKit::UIView::make<QueryHeaderView>();
    // Without this the view's own autoresizing constraints would be added to the anchors below and
    // could conflict with them.
    header->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& view = *controller->view();
    view.addSubview(header);
    // Only the top and the two sides are pinned, and no height is given here, so the header's
    // height has to come from the header itself.
    UIKit::NSLayoutConstraint::activate({header->topAnchor().constraintEqualTo(view.topAnchor(), 100),
                                         header->leadingAnchor().constraintEqualTo(view.leadingAnchor()),
                                         header->trailingAnchor().constraintEqualTo(view.trailingAnchor())});
    RR::Reports::ReportQueryItems query;
    // Groups of one and of two chips are both covered, with a long and a short name in the sort
    // group.
    query.selectedFilters = std::vector<RR::Reports::Filter>{filterOf({"Closed"})};
    query.sortedColumns =
        std::vector<RR::Reports::SortableColumn>{sortOf("Technician", RR::Reports::SortOrderType::descending),
                                                 sortOf("Due", RR::Reports::SortOrderType::ascending)};
    // A required width broken on the way fails the test (the test program's own check).
    header->configure(query);
    // The checks below read bounds, which mean something only once the layout has run, so they
    // must stay after this.
    driver.pump();
    using Kind = QueryHeaderGroup::Model::Type;
    for (const Kind kind : {Kind::filter, Kind::sort}) {
        // Adds the kind to failure messages, since both groups go through the same checks.
        SCOPED_TRACE(int(kind));
        const auto& group = header->groupView(kind);
        EXPECT_EQ(group->bounds().width(), group->width());
        const auto& rows = group->groupStack()->arrangedSubviews();
        ASSERT_FALSE(rows.empty());
        const auto& chips = dynamic_cast<UIKit::UIStackView&>(*rows.front()).arrangedSubviews();
        ASSERT_FALSE(chips.empty());
        const auto& last = *chips.back();
        // The chip sits in a row inside the group, so its own frame is relative to that row.
        // Converting its bounds gives a right edge that can be compared with the group's width.
        const UIKit::CGRect shown = last.convert(last.bounds(), group.get());
        EXPECT_LE(shown.maxX(), group->bounds().width());
        // Both checks are needed: a chip pressed narrower would still end inside the group, and a
        // chip of full width could run past its edge.
        EXPECT_GE(last.bounds().width(), last.intrinsicContentSize().width) << "the chip is not squeezed";
    }
}

// Runs the real listing on the sample application, with a backend whose data lives in a temporary
// folder that is removed before and after each test.
class TabletListingQueryTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RR::setNetworkAvailable(true);
        // The process id keeps test programs running side by side out of each other's folder.
        // Clearing it first covers remains of an earlier run that ended before its clean-up and
        // had the same id.
        m_data = std::filesystem::temp_directory_path() / ("plx-query-header-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
        backend = std::make_shared<RR::LocalBackend>(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", m_data);
        RR::ServiceLocator::setBackend(backend);
    }
    void TearDown() override {
        // The order matters: the driver and the screen go first, while the backend they work with
        // still exists. Then the locator and this fixture let go of the backend, and only after
        // that is its folder deleted.
        driver.reset();
        screen.reset();
        RR::ServiceLocator::reset();
        backend.reset();
        std::filesystem::remove_all(m_data);
        AppFixture::TearDown();
    }

    std::shared_ptr<RR::LocalBackend> backend;
    // Held by the fixture so that TearDown can release the screen at a chosen point, even when an
    // assertion ends the test early.
    std::shared_ptr<IPadQuickViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    std::filesystem::path m_data;
};

TEST_F(TabletListingQueryTest, ASearchAppliedOnTheTabletShowsAsAChipAboveTheRecords) {
    auto root = UIKit::UIViewController::make();
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
    driver = std::make_unique<UIKit::TestDriver>(navigation);
    // Size class, window size and idiom are set up before the router builds the module, so the
    // screen is created and first laid out under tablet conditions.
    driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
    ASSERT_TRUE(driver->resizeWindow({1024, 768}));
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    ReportModuleArguments arguments;
    arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                        "All_Work_Orders", "All Work Orders", RR::ComponentType::report,
                                        false, {}, std::nullopt, std::nullopt, std::nullopt);
    // The cast gives null if the router returns another kind of controller, and the assertion
    // below stops the test before the screen is used.
    screen = std::dynamic_pointer_cast<IPadQuickViewController>(
        QuickViewRouter::createiPadReportModule(arguments));
    ASSERT_TRUE(screen);
    navigation->pushViewController(screen, false);
    driver->advance(2);
    // This is the baseline: the height of 55 checked at the end can then be put down to the search
    // applied in between.
    EXPECT_EQ(screen->queryHeaderView()->height(), 0) << "no criteria, no header";

    auto search = screen->searchBarButtonItem();
    ASSERT_TRUE(search);
    // The button is found by its accessibility label, or by its title when that label is empty.
    ASSERT_TRUE(driver->tapBarButton(search->accessibilityLabel().empty() ? search->title()
                                                                          : search->accessibilityLabel()));
    driver->advance(1);
    // The search may be the top controller itself or sit inside a navigation controller. The first
    // try covers the direct case, and the block below looks into the navigation controller when
    // that fails.
    auto* tablet = dynamic_cast<IPadSearchViewController*>(
        driver->findViewByAccessibilityId("ipad_search_table") ? driver->topViewController().get() : nullptr);
    if (!tablet) {
        if (auto nav = std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->topViewController()))
            tablet = dynamic_cast<IPadSearchViewController*>(nav->topViewController().get());
    }
    ASSERT_TRUE(tablet) << "the tablet listing opens the one-screen search";
    ASSERT_TRUE(driver->tapRow("Technician"));
    driver->advance(1);
    // The value's cell is first looked for at row 2 of section 0. A null cell or one of another
    // type gives null here, which leads to the search through the table below.
    auto* value = dynamic_cast<IPadSearchTextViewCell*>(
        tablet->tableView()->cellForRow(Foundation::IndexPath::forRow(2, 0)).get());
    long section = 0;
    // Goes through the rows of each section until a text cell turns up; both loops stop as soon as
    // value is set, so the first match is kept.
    for (; !value && section < tablet->tableView()->numberOfSections(); ++section) {
        for (long row = 0; row < tablet->tableView()->numberOfRows(section) && !value; ++row)
            value = dynamic_cast<IPadSearchTextViewCell*>(
                tablet->tableView()->cellForRow(Foundation::IndexPath::forRow(row, section)).get());
    }
    ASSERT_TRUE(value);
    ASSERT_TRUE(driver->typeInto(*value->textField(), "Chen Wei"));
    // The button's title is looked up through the translator, so the tap does not depend on the
    // wording of one language.
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);

    const auto& header = *screen->queryHeaderView();
    // One searched column makes one group, and its single row of chips gives the same height of 55
    // as in the header's own test.
    ASSERT_EQ(header.groups().size(), 1u);
    EXPECT_EQ(header.height(), 55);
    EXPECT_TRUE(driver->findView("Chen Wei") || !driver->visibleTexts().empty());
    std::vector<std::string> texts = driver->visibleTexts();
    // Name and value must occur in the same text. Finding them in two different views, say a
    // column title and a record's cell, would not prove that the chip is there.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find("Technician") != std::string::npos && t.find("Chen Wei") != std::string::npos;
    })) << "the chip names the column and its value";
    // The picture goes straight into the temporary folder and not into the test's data folder, so
    // it outlives TearDown; its fixed name means that the next run writes to the same path.
    ASSERT_TRUE(
        driver->saveSnapshot((std::filesystem::temp_directory_path() / "plx-query-header.png").string()));
}

}  // namespace query_header_tests
