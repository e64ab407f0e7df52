// The footer's models: filters and columns as selections and back, the
// group-and-sort choice, and what applying and clearing a footer result does
// to the report an interactor holds.

#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/ReportFooter/FilterSelectionModel.h"
#include "Report/ReportFooter/ReportFooterOperation.h"
#include "Report/ReportFooter/SortModel.h"

#include "Utilities/Translator.h"

#include "ReportTestSupport.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace queryfootermodels {

using namespace reporttest;
using namespace plexora;
using Foundation::IndexPath;
using Reports::Filter;
using Reports::FilterValue;
using Reports::SortableColumn;
using Reports::SortOrderType;

// Key and display text differ on purpose of comparison: key "a1" shows as "a1!" and filter "A" has
// the title "A title", so a mix-up of the two is visible.
Filter filterOf(const std::string& name, std::vector<std::string> keys) {
    Filter filter{name, name + " title", {}};
    for (auto& key : keys) filter.values.push_back(FilterValue{key, key + "!"});
    return filter;
}

// Keeps the order of the values, which the tests compare as well.
std::vector<std::string> keysOf(const Filter& filter) {
    std::vector<std::string> keys;
    for (const auto& value : filter.values) keys.push_back(value.key);
    return keys;
}

// Type and property come from the same column() helper that makes the offered columns, so both
// describe the same column. The list of sub-columns is empty.
SortableColumn sortable(const std::string& name, SortOrderType order) {
    const auto base = column(name);
    return SortableColumn(name, name, base.type, {}, base.property, order);
}

std::vector<std::string> namesOf(const std::vector<RIRavaRodidirov::Column>& columns) {
    std::vector<std::string> names;
    for (const auto& c : columns) names.push_back(c.linkName);
    return names;
}

// Adds the direction to the name, "A+" for ascending, "A-" for descending and plain "A" for none,
// so one comparison checks both order and direction.
std::vector<std::string> namesOf(const std::vector<SortableColumn>& columns) {
    std::vector<std::string> names;
    for (const auto& c : columns)
        names.push_back(c.linkName + (c.sortType == SortOrderType::ascending    ? "+"
                                      : c.sortType == SortOrderType::descending ? "-"
                                                                                : ""));
    return names;
}

TEST(FilterSelectionModelTest, AppliedValuesAreMarkedAndComeBackInTheOrderChosen) {
    const std::vector<Filter> options{filterOf("A", {"a1", "a2", "a3"}), filterOf("B", {"b1", "b2"})};
    // Unknown filters and values are passed over.
    FilterSelectionModel model(
        options, std::vector<Filter>{filterOf("Z", {"z"}), filterOf("B", {"nope", "b2"})}, nullptr);
    // Of the applied values z, nope and b2, only b2 is among the options: row 1 of section 1.
    EXPECT_EQ(model.selectedIndexPaths(), (std::vector<IndexPath>{IndexPath(1, 1)}));
    EXPECT_TRUE(model.groups[1].elements[1].selected());
    EXPECT_EQ(model.groups[0].title(), "A title");

    model.deselectElement(IndexPath(1, 1));
    EXPECT_FALSE(model.selectedFilters()) << "nothing chosen is no selection, not an empty one";

    // IndexPath takes the row first and the section second, so these three choose a2, b1 and a1.
    // Filter A therefore comes back as a2, a1, in the order chosen and not in the order offered.
    model.selectElement(IndexPath(1, 0));
    model.selectElement(IndexPath(0, 1));
    model.selectElement(IndexPath(0, 0));
    const auto chosen = model.selectedFilters();
    ASSERT_TRUE(chosen);
    ASSERT_EQ(chosen->size(), 2u);
    EXPECT_EQ((*chosen)[0].linkName, "A");
    EXPECT_EQ(keysOf((*chosen)[0]), (std::vector<std::string>{"a2", "a1"}));
    EXPECT_EQ(keysOf((*chosen)[1]), (std::vector<std::string>{"b1"}));
    // The model was built with a null report, so there is nothing to take the flag from and it
    // stays empty.
    EXPECT_FALSE((*chosen)[0].isLookup) << "no report: no lookup flag";
}

TEST(FilterSelectionModelTest, ARebuiltFilterTakesItsLookupFlagFromTheReport) {
    RIRavaRodidirov::ListReport report;
    report.baseReport = Reports::BaseReport{};
    auto lookup = filterOf("A", {"a1"});
    lookup.isLookup = true;
    report.baseReport->filters = {lookup};
    auto fetched = filterOf("A", {"a1"});
    // The fetched option says false and the report's filter of the same name says true, so the
    // result shows which of them is used.
    fetched.isLookup = false;
    FilterSelectionModel model({fetched}, std::nullopt, queryReport(report));
    model.selectElement(IndexPath(0, 0));
    EXPECT_EQ(model.selectedFilters()->front().isLookup, std::optional<bool>(true));
}

TEST(FilterSelectionModelTest, ModelsAreEqualByTheirElementsAlone) {
    FilterSelectionModel one({filterOf("A", {"a1"})}, std::nullopt, nullptr);
    // The copy differs in its group title alone and still counts as equal. Selecting an element
    // then makes it unequal, so the selection is part of what is compared.
    auto other = one;
    other.groups[0].m_title = "Another title";
    EXPECT_TRUE(one.isEqual(other));
    other.selectElement(IndexPath(0, 0));
    EXPECT_FALSE(one.isEqual(other));
    // A model of another kind compares as unequal, which is not an error.
    EXPECT_FALSE(one.isEqual(ColumnSelectionModel({})));
}

TEST(FilterSelectionModelTest, AFilterReadsAsItsValues) {
    // The text is made from the display values, not the keys, joined by a comma and a space.
    // Without values the leading "with " remains, trailing space included.
    EXPECT_EQ(valueForDisplay(filterOf("A", {"x", "y"})), "with x!, y!");
    EXPECT_EQ(valueForDisplay(filterOf("A", {})), "with ");
}

TEST(ColumnSelectionModelTest, VisibleColumnsAreSelected) {
    auto hidden = column("B");
    hidden.setHidden(true);
    ColumnSelectionModel model({column("A"), hidden, column("C")});
    // All columns lie in section 0. The hidden B keeps row 1 without being selected, so rows still
    // match positions in the column list: A is row 0 and C is row 2.
    EXPECT_EQ(model.selectedIndexPaths(), (std::vector<IndexPath>{IndexPath(0, 0), IndexPath(2, 0)}));
    ASSERT_EQ(model.groups.size(), 1u);
    // The single group of columns has no title, unlike the filter groups, which carry the
    // filter's.
    EXPECT_FALSE(model.groups[0].title());
    EXPECT_EQ(model.groups[0].elements[1].linkName, "B");
    EXPECT_FALSE(model.groups[0].elements[1].selected());
}

TEST(SortModelTest, OnlyVisibleSortableUnencryptedColumnsAreOffered) {
    auto hidden = column("B");
    hidden.setHidden(true);
    auto encrypted = column("D");
    encrypted.isEncrypted = false;  // present at all: not offered
    SortModel model({column("A"), hidden, column("C"), encrypted}, std::nullopt);
    EXPECT_EQ(namesOf(model.columns), (std::vector<std::string>{"A", "C"}));
    // With no order applied, the offered columns are all unsorted, in the report's order.
    EXPECT_EQ(namesOf(model.unsortedColumns), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(model.sortedColumns.empty());
}

TEST(SortModelTest, ChoosingReorderingAndRemovingColumns) {
    SortModel model({column("A"), column("B"), column("C")},
                    std::vector<SortableColumn>{sortable("B", SortOrderType::ascending)});
    // A column is in one list or the other: B starts out sorted, so it is missing here.
    EXPECT_EQ(namesOf(model.unsortedColumns), (std::vector<std::string>{"A", "C"}));

    // The lookup may be dereferenced directly because C is offered. It comes without a direction;
    // addOrder gives it one and puts it after B.
    model.addOrder(SortOrderType::descending, *model.sortableColumn("C"));
    EXPECT_EQ(namesOf(model.sortedColumns), (std::vector<std::string>{"B+", "C-"}));
    EXPECT_EQ(namesOf(model.unsortedColumns), (std::vector<std::string>{"A"}));

    // The argument is built anew, so the chosen column is found by what it describes, not by
    // identity.
    model.removeOrder(sortable("B", SortOrderType::ascending));
    EXPECT_EQ(namesOf(model.sortedColumns), (std::vector<std::string>{"C-"}));
    EXPECT_EQ(namesOf(model.unsortedColumns), (std::vector<std::string>{"B", "A"}))
        << "a removed column comes first";

    // Changing a direction keeps the column among the sorted ones and leaves the unsorted list
    // alone.
    model.modifyOrder(sortable("C", SortOrderType::descending), SortOrderType::ascending);
    EXPECT_EQ(namesOf(model.sortedColumns), (std::vector<std::string>{"C+"}));
    EXPECT_EQ(namesOf(model.unsortedColumns), (std::vector<std::string>{"B", "A"}));
}

TEST(SortModelTest, AChosenColumnNoLongerOfferedStaysChosenAndGoesAlone) {
    // E is hidden and so not offered, but an order applied earlier still names it and must not be
    // lost.
    auto hidden = column("E");
    hidden.setHidden(true);
    SortModel model({column("A"), hidden},
                    std::vector<SortableColumn>{sortable("E", SortOrderType::ascending)});
    EXPECT_EQ(namesOf(model.sortedColumns), (std::vector<std::string>{"E+"}));
    // B returned to the unsorted list in the test above because it was offered. E is not, so
    // removing it takes it out of both lists and it cannot be chosen again.
    model.removeOrder(sortable("E", SortOrderType::ascending));
    EXPECT_TRUE(model.sortedColumns.empty());
    EXPECT_EQ(namesOf(model.unsortedColumns), (std::vector<std::string>{"A"}));

    // The lookup covers offered columns only: A is found with no direction, while E gives an error
    // even though it was sorted a moment ago.
    const auto unchosen = model.sortableColumn("A");
    ASSERT_TRUE(unchosen);
    EXPECT_EQ(unchosen->sortType, SortOrderType::none);
    EXPECT_TRUE(unchosen->subColumns.empty());
    const auto unknown = model.sortableColumn("E");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error()->localizedDescription(), "LinkName Mismatch");
}

TEST(SortOrderSelectionModelTest, TheCurrentDirectionIsSelected) {
    SortOrderSelectionModel none(SortOrderType::none);
    ASSERT_EQ(none.groups.size(), 1u);
    const auto& orders = none.groups[0].elements;
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[0].order, SortOrderType::ascending);
    EXPECT_EQ(orders[0].title(), KQLocalizedString("recordlisting.label.ascending"));
    EXPECT_EQ(orders[2].title(), KQLocalizedString("ui.label.none"));
    // "None" is a row of its own, the last of three, so having no order still selects something:
    // row 2 of section 0.
    EXPECT_EQ(none.selectedIndexPaths(), (std::vector<IndexPath>{IndexPath(2, 0)}));
    EXPECT_TRUE(none.isEqual(SortOrderSelectionModel(SortOrderType::none)));
    EXPECT_FALSE(none.isEqual(SortOrderSelectionModel(SortOrderType::ascending)));
}

// --- Applying and clearing ---------------------------------------------------------------------

class FooterInteractorTest : public AppFixture {
protected:
    // The report starts without query items, which lets the tests see when they are first made.
    // Its three columns are the ones the sort, group and search choices draw on, and its single
    // filter has two values.
    void SetUp() override {
        AppFixture::SetUp();
        RIRavaRodidirov::ListReport report;
        report.component = std::make_shared<RIRavaRodidirov::Component>(reportComponent());
        report.baseReport = Reports::BaseReport{};
        report.baseReport->columns = {column("A"), column("B"), column("C")};
        report.baseReport->filters = {filterOf("F", {"f1", "f2"})};
        interactor->setReport(std::move(report));
    }
    // Gives write access to the interactor's own report, so a test can plant values that the
    // footer operations do not set. An operation must have been applied first, because query items
    // that are absent would be dereferenced.
    Reports::ReportQueryItems& items() {
        return *const_cast<RIRavaRodidirov::ListReport&>(*interactor->report()).queryItems;
    }
    const RIRavaRodidirov::ListReport& report() const { return *interactor->report(); }

    // The choice is made over the report's present columns, so a column hidden before this call is
    // no longer offered.
    SortModel sortModel(std::vector<SortableColumn> chosen) const {
        return SortModel(report().baseReport->columns, std::move(chosen));
    }
    // An empty list gives an operation that still says which kind it is, which is what clearing
    // goes by.
    ReportFooterOperation sortBy(std::vector<SortableColumn> chosen) const {
        return {ReportFooterOperation::SortBy{{}, sortModel(std::move(chosen))}};
    }

    std::shared_ptr<QuickViewInteractor> interactor = std::make_shared<QuickViewInteractor>();
};

TEST_F(FooterInteractorTest, ApplyingChangesOnlyItsOwnKindOfCriteria) {
    // This first operation creates the query items; only the sorting is filled in.
    auto applied = interactor->applyFooterOperation(sortBy({sortable("A", SortOrderType::descending)}));
    ASSERT_TRUE(applied);
    EXPECT_EQ(namesOf(*applied->sortedColumns), (std::vector<std::string>{"A-"}));
    EXPECT_FALSE(applied->searchedColumns);
    EXPECT_FALSE(applied->selectedFilters);
    EXPECT_FALSE(applied->groupedColumns);
    EXPECT_FALSE(applied->generatedByUrl);

    // Both values are planted to see what the next operation does with them: the flag is reset,
    // the custom filter is kept.
    items().generatedByUrl = true;
    items().selectedCustomFilter = Reports::CustomFilter{"id", "Mine", {}};
    const ReportFooterOperation group{
        ReportFooterOperation::GroupBy{{}, sortModel({sortable("B", SortOrderType::ascending)})}};
    applied = interactor->applyFooterOperation(group);
    EXPECT_EQ(namesOf(*applied->groupedColumns), (std::vector<std::string>{"B+"}));
    // The order from the first operation is still there, since grouping replaces the groups only.
    EXPECT_EQ(namesOf(*applied->sortedColumns), (std::vector<std::string>{"A-"}));
    EXPECT_FALSE(applied->generatedByUrl) << "any footer result is the user's own query";
    EXPECT_TRUE(applied->selectedCustomFilter);

    FilterSelectionModel filters(report().baseReport->filters, std::nullopt, queryReport(report()));
    // Row 1 of section 0 is f2.
    filters.selectElement(IndexPath(1, 0));
    applied = interactor->applyFooterOperation({ReportFooterOperation::Filter{{}, filters, {}}});
    ASSERT_TRUE(applied->selectedFilters);
    EXPECT_EQ(keysOf(applied->selectedFilters->front()), (std::vector<std::string>{"f2"}));
    // Now nothing is selected, so the model gives no filters at all, and applying that removes the
    // earlier f2 where skipping it would leave f2 in force.
    filters.deselectElement(IndexPath(1, 0));
    applied = interactor->applyFooterOperation({ReportFooterOperation::Filter{{}, filters, {}}});
    EXPECT_FALSE(applied->selectedFilters) << "an empty choice removes the filters";

    // Searching differs from filtering here: an empty search is stored as a list that is present
    // but empty. Code that asks whether a search is active has to look at both.
    SearchModel search(std::nullopt, report().baseReport->columns,
                       std::vector<RIRavaRodidirov::SearchableColumn>{}, nullptr, std::nullopt);
    applied = interactor->applyFooterOperation({ReportFooterOperation::Search{{}, search}});
    ASSERT_TRUE(applied->searchedColumns) << "a search without conditions is an empty list";
    EXPECT_TRUE(applied->searchedColumns->empty());
}

TEST_F(FooterInteractorTest, ShowingColumnsHidesEveryColumnNotChosen) {
    // The three columns are visible and so start out selected; taking away row 1 leaves B
    // unchosen.
    ColumnSelectionModel columns(report().baseReport->columns);
    columns.deselectElement(IndexPath(1, 0));
    // Row 1 is also B's row. If the section were ignored, B would count as chosen and the check on
    // all[1] would fail.
    columns.selectedIndexPaths().push_back(IndexPath(1, 3));  // another section never names a column
    // This operation writes to the columns of the base report; its effect is read there and not
    // from the query items.
    interactor->applyFooterOperation({ReportFooterOperation::ShowHideColumns{{}, columns, {}}});
    const auto& all = report().baseReport->columns;
    EXPECT_FALSE(all[0].isHidden);
    EXPECT_TRUE(all[1].isHidden);
    EXPECT_FALSE(all[2].isHidden);

    // A copy, so that clearing cannot change what it is compared with.
    const auto before = report().queryItems;
    EXPECT_EQ(interactor->clearFooterOperation({ReportFooterOperation::ShowHideColumns{{}, columns, {}}})
                  ->sortedColumns,
              before->sortedColumns);
    EXPECT_TRUE(report().baseReport->columns[1].isHidden) << "clearing shows no column again";
}

TEST_F(FooterInteractorTest, ClearingTakesAwayOneKindOrAllButTheCustomFilter) {
    // Clearing before anything was applied returns nothing and must not create query items as a
    // side effect.
    EXPECT_FALSE(interactor->clearFooterOperation(sortBy({}))) << "no query items: none made";
    EXPECT_FALSE(report().queryItems);

    // Sorting and grouping are both set, along with the custom filter and the flag, so it shows
    // which of them each clearing takes away.
    interactor->applyFooterOperation(sortBy({sortable("A", SortOrderType::ascending)}));
    const ReportFooterOperation group{
        ReportFooterOperation::GroupBy{{}, sortModel({sortable("B", SortOrderType::ascending)})}};
    interactor->applyFooterOperation(group);
    items().selectedCustomFilter = Reports::CustomFilter{"id", "Mine", {}};
    items().generatedByUrl = true;

    // The operation's own model is empty, yet the applied A+ goes: the kind decides what is
    // cleared, not the columns it holds.
    auto cleared = interactor->clearFooterOperation(sortBy({}));
    EXPECT_FALSE(cleared->sortedColumns);
    EXPECT_TRUE(cleared->groupedColumns);
    EXPECT_TRUE(cleared->generatedByUrl) << "clearing leaves the flag";

    // The summary stands for the criteria together, so the grouping that outlived the previous
    // step goes too, while the custom filter stays.
    cleared = interactor->clearFooterOperation({ReportFooterOperation::QuerySummary{{}, {}}});
    EXPECT_FALSE(cleared->groupedColumns);
    EXPECT_FALSE(cleared->searchedColumns);
    EXPECT_TRUE(cleared->selectedCustomFilter);
}

// Returns the text as an optional, so it can be compared with titles and messages that may be
// absent.
std::optional<std::string> localised(const char* key) {
    return KQLocalizedString(key);
}

TEST(ReportFooterOperationTest, TextsByKind) {
    // Showing and hiding columns offers neither button title and uses the same loading text for
    // applying and clearing.
    const ReportFooterOperation columns{
        ReportFooterOperation::ShowHideColumns{{}, ColumnSelectionModel({}), {}}};
    EXPECT_EQ(columns.destructiveButtonTitle(), std::nullopt);
    EXPECT_EQ(columns.defaultButtonTitle(), std::nullopt);
    EXPECT_EQ(columns.performingOperationString(), localised("ui.label.loading"));
    EXPECT_EQ(columns.clearingOperationString(), localised("ui.label.loading"));
    // The summary has a text for clearing in progress although it has no destructive button title.
    const ReportFooterOperation summary{ReportFooterOperation::QuerySummary{{}, {}}};
    EXPECT_EQ(summary.clearingOperationString(), localised("report.label.clearall"));
    EXPECT_EQ(summary.destructiveButtonTitle(), std::nullopt);
    const ReportFooterOperation sort{ReportFooterOperation::SortBy{{}, SortModel({}, std::nullopt)}};
    EXPECT_EQ(sort.defaultButtonTitle(), localised("reportlisting.sort.modify"));
    const ReportFooterOperation filter{
        ReportFooterOperation::Filter{{}, FilterSelectionModel({}, std::nullopt, nullptr), {}}};
    EXPECT_EQ(filter.performingOperationString(), localised("report.label.filtering"));
    EXPECT_EQ(filter.clearingOperationString(), localised("report.label.clearfilter"));
}

TEST(ReportFooterOperationTest, ClearMessageFollowsTheChosenItems) {
    // Selects the first rows of the only section: 2 selects a1 and a2. The filter has three
    // values, so the argument may be 3 at most.
    const auto filterWith = [](std::size_t values) {
        FilterSelectionModel model({filterOf("A", {"a1", "a2", "a3"})}, std::nullopt, nullptr);
        for (std::size_t i = 0; i < values; ++i) model.selectElement(IndexPath(long(i), 0));
        return ReportFooterOperation{ReportFooterOperation::Filter{{}, model, {}}};
    };
    const auto columns = std::vector<RIRavaRodidirov::Column>{column("A"), column("B"), column("C")};
    // Sorting and grouping take the same model, and the flag only picks the kind around it. The
    // count indexes columns, so it may not exceed 3.
    const auto sortWith = [&](std::size_t count, bool group) {
        std::vector<SortableColumn> chosen;
        for (std::size_t i = 0; i < count; ++i)
            chosen.push_back(sortable(columns[i].linkName, SortOrderType::ascending));
        SortModel model(columns, chosen);
        return group ? ReportFooterOperation{ReportFooterOperation::GroupBy{{}, model}}
                     : ReportFooterOperation{ReportFooterOperation::SortBy{{}, model}};
    };
    // Makes one condition for each of the first columns, with the same limit of 3.
    const auto searchWith = [&](std::size_t conditions) {
        std::vector<RIRavaRodidirov::SearchableColumn> searched;
        for (std::size_t i = 0; i < conditions; ++i)
            searched.emplace_back(columns[i].linkName, columns[i].displayName,
                                  std::vector<RIRavaRodidirov::SearchableColumn>{}, columns[i].type,
                                  columns[i].property, std::nullopt, std::nullopt,
                                  RIRavaRodidirov::ColumnAccessType::standard);
        return ReportFooterOperation{ReportFooterOperation::Search{
            {}, SearchModel(std::nullopt, columns, searched, nullptr, std::nullopt)}};
    };
    // An empty message means that this kind has no text for clearing.
    struct Case {
        const char* what;
        ReportFooterOperation operation;
        std::optional<std::string> message;
    };
    // Filters and sorts switch to the plural text above one item: one value gives the singular,
    // two values or three sorts the plural. Searches use one text for one condition and for three.
    // Columns have no message even with all three selected.
    const std::vector<Case> cases{
        {"one filter value", filterWith(1), localised("customsave.clearallfilter.message")},
        {"two filter values", filterWith(2), localised("customsave.clearallfilter.message.plural")},
        {"one group", sortWith(1, true), localised("customsave.clearallgroup.message")},
        {"three sorts", sortWith(3, false), localised("customsave.clearallsort.message.plural")},
        {"one search", searchWith(1), localised("customsave.clearallsearch.message")},
        {"three searches", searchWith(3), localised("customsave.clearallsearch.message")},
        {"columns",
         {ReportFooterOperation::ShowHideColumns{{}, ColumnSelectionModel(columns), {}}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the case in a failure, since the cases share one expectation.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.operation.clearMessage(), c.message);
    }
}

}  // namespace queryfootermodels
