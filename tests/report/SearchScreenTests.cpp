// The phone search as a person uses it: the column list, a column's
// condition screen (operator, values, true or false), the nested search over
// a composite column's parts, the history of a report's searches, and what
// the caller receives on Apply (and does not on Cancel).

#include "Database/DBManager.h"
#include "Database/OfflineHistoryStore.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/Search/ConditionController/ConditionViewController.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueTextField.h"
#include "Report/Search/HistoryController/HistoryViewController.h"
#include "Report/Search/SearchController/SearchPresenter.h"
#include "Report/Search/SearchController/SearchRouter.h"
#include "Report/Search/SearchController/SearchViewController.h"
#include "Report/ViewElements/ReportFooterView.h"
#include "TableModel/CheckedTableViewCell.h"
#include "Utilities/Translator.h"

#include "support/AppFixture.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "BuildPaths.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Promise/Promise.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace search_screen_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds a column with no condition on it. The result of the type lookup is dereferenced directly,
// so the index passed must be one the lookup knows; the tests use 0, 8 and two named type
// constants.
RR::Column column(const std::string& linkName, const std::string& name, int type) {
    return RR::Column(linkName, name, *RR::columnTypeAt(type), RR::ColumnProperty{}, std::nullopt,
                      std::nullopt, RR::ColumnAccessType::report);
}

// A part always gets type 0, the type Technician and Address have too, so its condition starts on
// the same text operator: a city typed as Paris comes out as "City contains Paris".
RR::SearchableColumn part(const std::string& linkName, const std::string& name,
                          RR::ColumnProperty property = RR::ColumnProperty{}) {
    return RR::SearchableColumn(linkName, name, {}, *RR::columnTypeAt(0), std::move(property), std::nullopt,
                                std::nullopt, RR::ColumnAccessType::report);
}

// Technician (text), Estimated cost (number), Due date (date), Urgent
// (decision) and Address, whose parts are a city, a country and its
// latitude and longitude.
std::vector<RR::Column> workOrderColumns() {
    // Address has the same type as a plain text column. The parts set on it next are what make it
    // composite and cause the choice between whole and parts when it is tapped.
    auto address = column("Address", "Address", 0);
    // The two coordinate parts carry a property the others lack. They are here to be left out: the
    // nested search must list City and Country alone.
    address.subColumns = {part("City", "City"), part("Country", "Country"),
                          part("Latitude", "Latitude", RR::ColumnProperty::coordinateOf("LATITUDE")),
                          part("Longitude", "Longitude", RR::ColumnProperty::coordinateOf("LONGITUDE"))};
    // The order counts, because the tests compare whole lists of rows with it. A new column or a
    // changed order means new expectations in nearly every test.
    return {column("Technician", "Technician", 0), column("Cost", "Estimated cost", 8),
            column("Due", "Due date", RR::ColumnTypes::date),
            column("Urgent", "Urgent", RR::ColumnTypes::decision), address};
}

// Makes a column that already has a condition, as the caller's current search would hand it over.
// The type must be given when the column is not a text one, as with 8 for the cost, so that it
// agrees with workOrderColumns().
RR::SearchableColumn searched(const std::string& linkName, const std::string& name, int op,
                              std::vector<std::string> values, int type = 0) {
    std::vector<RR::ConditionValue> held;
    // Both arguments of a condition value get the same string, so a value reads the same whichever
    // of the two a screen or a comparison uses.
    for (auto& value : values) held.emplace_back(value, value);
    // The condition is marked applied.
    // AnAppliedConditionShowsRemoveUntilItIsEditedAndRemoveTakesItOut starts from such a condition
    // and expects the Remove row at once.
    return RR::SearchableColumn(
        linkName, name, {}, *RR::columnTypeAt(type), RR::ColumnProperty{},
        RR::SearchCondition(RR::searchOperator(op), std::move(held), RR::SearchCondition::ValueType::applied),
        std::nullopt, RR::ColumnAccessType::report);
}

// Stands in for the screen that opened the search. It keeps each model it is told of, in order, so
// an empty list proves that nothing was reported and a size of one that Apply reported once.
class Caller final : public SearchModuleDelegate {
public:
    void didApply(const SearchModel& model) override { applied.push_back(model); }
    std::vector<SearchModel> applied;
};

// Opens the search module and drives it by taps and typing. Each action is followed by advance()
// before the outcome is looked at, since screens change over time rather than within the tap
// itself.
class SearchScreenTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Reset here and again in TearDown, so that a search saved through the history store in
        // one test is not offered as history in the next.
        DBManager::resetShared();
    }
    void TearDown() override {
        // The driver goes before the base fixture is taken down. The root, the search and the
        // caller are members and live on until the fixture object itself is destroyed, after
        // TearDown.
        driver.reset();
        DBManager::resetShared();
        AppFixture::TearDown();
    }

    // Each call builds a new component. A search saved under one and looked up under another is
    // still found, so the history goes by the report's content and not by the object.
    static std::shared_ptr<const RR::Component> report() {
        return std::make_shared<const RR::Component>(
            RR::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders", "All Work Orders",
            RR::ComponentType::report, false, RR::ThemeColor{}, std::nullopt, std::nullopt, std::nullopt);
    }

    // Presents the module as a caller does: wrapped, full screen.
    void open(SearchModel model, std::optional<RR::Column> column = std::nullopt) {
        // A second call within a test replaces the root, the driver and the search together, so
        // the helpers then speak of the new module only.
        root = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(root);
        // Passing a column makes the module go straight to that column's condition; without one it
        // stays on the column list.
        auto screen =
            SearchRouter::createModule(model, caller, std::move(column), RR::ColumnAccessType::report);
        // The cast leaves a null pointer if the module's screen is of another class, and table()
        // and applyEnabled() would then have nothing to work on.
        search = std::dynamic_pointer_cast<SearchViewController>(screen);
        root->present(UIKit::UIViewController::make<ParentNavigationController>(screen), false);
        advance(1);
    }
    // The model names no report, so a search opened this way offers no history. Tests about
    // history call open() themselves and pass one.
    void openColumns(std::vector<RR::SearchableColumn> searchedColumns = {}) {
        open(
            SearchModel(std::nullopt, workOrderColumns(), std::move(searchedColumns), nullptr, std::nullopt));
    }

    // The list of the screen held in search, even while a condition or a nested search lies on top
    // of it. A nested search has to be read through its own pointer.
    UIKit::UITableView& table() { return *search->tableView(); }
    // Null whenever something else is on top. The tests use this both to reach the condition
    // screen and to show that it has closed.
    std::shared_ptr<ConditionViewController> conditionScreen() {
        return std::dynamic_pointer_cast<ConditionViewController>(driver->topViewController());
    }
    // Finds the value field by its place among the value cells on screen, so index 0 is the first
    // value whatever rows stand above it. With "between", 0 is the from value and 1 the to value.
    // The pointer does not own the field, so ask again after rows have changed.
    ConditionValueTextField* valueField(long index = 0) {
        auto condition = conditionScreen();
        if (!condition) return nullptr;
        long seen = 0;
        for (const auto& cell : condition->tableView()->visibleCells()) {
            auto* value = dynamic_cast<ConditionValueCell*>(cell.get());
            // The count moves only on value cells, because the left side is tested first. With a
            // field row, an operator row and two values, index 1 passes the third cell at 0 and
            // returns the fourth at 1.
            if (value && seen++ == index) return value->textField().get();
        }
        return nullptr;
    }
    // The rows of a section: title, and subtitle when it has one.
    std::vector<std::string> rows(UIKit::UITableView& list, long section) {
        // Reading a list also scrolls it, and it is left at the section's last row. Anything that
        // depends on the scroll position must come before this call or look for its row again.
        std::vector<std::string> out;
        for (long row = 0; row < list.numberOfRows(section); ++row) {
            // A table has cells only for rows near the visible area, so each row is brought into
            // view and the screen pumped before its cell is asked for.
            list.scrollToRow(Foundation::IndexPath::forRow(row, section),
                             UIKit::UITableViewScrollPosition::none, false);
            driver->pump();
            auto cell = list.cellForRow(Foundation::IndexPath::forRow(row, section));
            // A row with no cell is left out instead of ending the loop. The comparison then fails
            // with one entry too few and shows which rows were there.
            if (!cell) continue;
            std::string text = cell->textLabel() ? cell->textLabel()->text() : "";
            if (auto* detail = cell->detailTextLabel()) {
                // The separator appears only with a subtitle: "Technician" alone for a free
                // column, "Technician | contains Chen" for a searched one.
                const auto sub = detail->text();
                if (!sub.empty()) text += " | " + sub;
            }
            out.push_back(text);
        }
        return out;
    }
    // The Apply of the search screen in search. A condition screen has its own button, read
    // through conditionScreen()->applyButton().
    bool applyEnabled() { return search->applyButton()->isEnabled(); }
    // A failed assertion here leaves only this helper, and the calling test runs on. That is why
    // the tests check the screen they expect after the call.
    void tapColumn(const std::string& name) {
        auto tapped = driver->tapRow(name);
        ASSERT_TRUE(tapped) << name << ": " << tapped.message();
        advance(1);
    }
    // Taps Done in the bar now showing, which in these tests is the condition screen's. As in
    // tapColumn(), a failure does not stop the calling test.
    void done() {
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
        advance(1);
    }

    // Created anew with each test's fixture, so the list of applied models starts empty.
    std::shared_ptr<Caller> caller = std::make_shared<Caller>();
    std::shared_ptr<UIKit::UIViewController> root;
    // A strong reference that keeps the screen alive after it is dismissed. A test about the
    // module being freed has to let go of it first.
    std::shared_ptr<SearchViewController> search;
    std::unique_ptr<UIKit::TestDriver> driver;
};

// Follows one condition all the way: picked from the free columns, typed, listed as searched, then
// handed over. The free list goes from five columns to four and the model the caller gets has the
// same split, one searched and four not.
TEST_F(SearchScreenTest, AConditionTypedOnItsScreenIsListedCheckedAndReachesTheCallerOnApply) {
    openColumns();
    EXPECT_EQ(search->title(), "Search");
    ASSERT_EQ(table().numberOfSections(), 1) << "nothing searched: the free columns alone";
    EXPECT_EQ(search->dataSource().sections[0].title, KQLocalizedString("report.customsearch.chooseafield"));
    EXPECT_THAT(rows(table(), 0),
                ElementsAre("Technician", "Estimated cost", "Due date", "Urgent", "Address"));
    EXPECT_FALSE(applyEnabled()) << "nothing changed yet";

    tapColumn("Technician");
    auto condition = conditionScreen();
    ASSERT_TRUE(condition) << "picking a column opens its condition";
    EXPECT_THAT(rows(*condition->tableView(), 0), ElementsAre("Technician"));
    EXPECT_THAT(rows(*condition->tableView(), 1), ElementsAre("contains"))
        << "a text column's first operator";
    auto* field = valueField();
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->isFirstResponder()) << "the keyboard comes up on the value";
    ASSERT_TRUE(driver->typeInto(*field, "Chen"));
    done();

    // Done has closed the condition screen, and the list now has two sections: searched columns
    // first, free ones second. Every later index into the table relies on that order.
    EXPECT_FALSE(conditionScreen());
    ASSERT_EQ(table().numberOfSections(), 2);
    EXPECT_THAT(rows(table(), 0), ElementsAre("Technician | contains Chen"));
    EXPECT_THAT(rows(table(), 1), ElementsAre("Estimated cost", "Due date", "Urgent", "Address"));
    auto* checked =
        dynamic_cast<CheckedTableViewCell*>(table().cellForRow(Foundation::IndexPath(0, 0)).get());
    ASSERT_TRUE(checked);
    EXPECT_TRUE(checked->showsCheckMark());
    EXPECT_TRUE(applyEnabled());

    ASSERT_TRUE(driver->tapBarButton("Apply"));
    advance(1);
    ASSERT_EQ(caller->applied.size(), 1u);
    const auto& applied = caller->applied.front();
    ASSERT_EQ(applied.searchedColumns.size(), 1u);
    const auto& technician = applied.searchedColumns.front();
    EXPECT_EQ(technician.linkName, "Technician");
    // The typed text is compared on the model itself, not on the row's wording, so the value has
    // to pass through unchanged.
    EXPECT_EQ(technician.searchCondition->valueStrings(), std::vector<std::string>{"Chen"});
    EXPECT_EQ(technician.searchCondition->type, RR::SearchCondition::ValueType::applied);
    EXPECT_EQ(applied.unsearchedColumns.size(), 4u);
    EXPECT_FALSE(driver->presentedController()) << "Apply closes the search";
}

// The search starts with the cost before the technician, the reverse of the column order, and the
// rows must keep that order. That leaves Due date, Urgent and Address free, and the removed
// Technician must come before them.
TEST_F(SearchScreenTest, RemovingByASwipePutsTheColumnFirstAmongTheFreeOnesAndCancelTellsNothing) {
    openColumns({searched("Cost", "Estimated cost", RR::Operators::greaterThan, {"100"}, 8),
                 searched("Technician", "Technician", RR::Operators::is, {"Chen Wei"})});
    EXPECT_THAT(rows(table(), 0),
                ElementsAre("Estimated cost | greater than 100", "Technician | is Chen Wei"));
    EXPECT_FALSE(applyEnabled());
    // A free column offers no swipe; a searched one offers Remove.
    EXPECT_FALSE(driver->swipeCell(table(), 1, 0, UIKit::SwipeEdge::trailing, "Remove"));
    // Section 0, row 1 is Technician. Removing the second row shows that the swiped row goes and
    // not simply the first.
    ASSERT_TRUE(driver->swipeCell(table(), 0, 1, UIKit::SwipeEdge::trailing, "Remove"));
    advance(1);
    EXPECT_THAT(rows(table(), 0), ElementsAre("Estimated cost | greater than 100"));
    EXPECT_THAT(rows(table(), 1), ElementsAre("Technician", "Due date", "Urgent", "Address"));
    EXPECT_TRUE(applyEnabled());
    ASSERT_TRUE(driver->tapBarButton("Cancel"));
    advance(1);
    EXPECT_TRUE(caller->applied.empty()) << "Cancel leaves the caller's search as it was";
    EXPECT_FALSE(driver->presentedController());
}

// Goes through the operator list on a number column, whose first operator is "is" where a text
// column has "contains". Choosing "between" turns one value section into two.
TEST_F(SearchScreenTest, AnOperatorChosenFromTheListFitsTheValuesAndABetweenTakesFromAndTo) {
    openColumns();
    tapColumn("Estimated cost");
    // The operator row is found by the operator it shows, so this tap depends on "is" being the
    // column's starting operator.
    ASSERT_TRUE(driver->tapRow("is"));
    advance(1);
    auto list = driver->topViewController();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->navigationItem().title(), "Operator");
    ASSERT_TRUE(driver->tapRow("between"));
    advance(1);
    auto condition = conditionScreen();
    ASSERT_TRUE(condition) << "the list closes on a tap";
    const auto& content = condition->dataSource();
    ASSERT_EQ(content.sections.size(), 4u) << "field, operator, from, to";
    EXPECT_EQ(content.sections[2].title, "from");
    EXPECT_EQ(content.sections[3].title, "to");
    // Both fields are looked up after the operator has changed, because the two value rows did not
    // exist before. The row on the list later joins them in this order, 10 and then 20.
    ASSERT_TRUE(driver->typeInto(*valueField(0), "10"));
    ASSERT_TRUE(driver->typeInto(*valueField(1), "20"));
    done();
    EXPECT_THAT(rows(table(), 0), ElementsAre("Estimated cost | between 10 and 20"));
}

// A decision column has no operator, so its two sections are the field and the True and False
// rows. Ticking the ticked row again clears the choice, and Done on an empty choice removes the
// column from the search.
TEST_F(SearchScreenTest, ADecisionIsTickedTrueOrFalseAndTappingTheTickAgainLeavesNoCondition) {
    openColumns();
    tapColumn("Urgent");
    auto condition = conditionScreen();
    ASSERT_TRUE(condition);
    ASSERT_EQ(condition->dataSource().sections.size(), 2u) << "no operator row on a decision column";
    EXPECT_THAT(rows(*condition->tableView(), 1), ElementsAre("True", "False"));
    ASSERT_TRUE(driver->tapRow("False"));
    advance(1);
    done();
    EXPECT_THAT(rows(table(), 0), ElementsAre("Urgent | False"));

    // Urgent is now a searched column, and tapping it there opens its condition again with False
    // still ticked.
    tapColumn("Urgent");
    ASSERT_TRUE(driver->tapRow("False")) << "the ticked row again: no decision";
    advance(1);
    done();
    ASSERT_EQ(table().numberOfSections(), 1) << "Done without a decision drops the column's condition";
    // Two edits were made, yet Apply is off because the search is empty again, just as it was
    // opened. The button goes by the difference from the start, not by whether something was
    // touched.
    EXPECT_FALSE(applyEnabled());
}

// A date condition is complete as soon as it opens, unlike a text one that waits for typing. The
// values then grow one at a time until the limit stops them.
TEST_F(SearchScreenTest, ADateColumnProposesTodayAndTheNextKeyAddsValuesUpToSix) {
    openColumns();
    tapColumn("Due date");
    auto condition = conditionScreen();
    ASSERT_TRUE(condition);
    Foundation::DateFormatter day;
    // The month in the expected text is a name, so the locale is fixed to English rather than
    // taken from the machine.
    day.setLocale(Foundation::Locale("en"));
    day.setDateFormat("dd-MMM-yyyy");
    const auto today = day.string(Foundation::Date::now());
    ASSERT_TRUE(valueField());
    EXPECT_EQ(valueField()->text(), today) << "a date value starts as today";
    EXPECT_TRUE(condition->applyButton()->isEnabled()) << "today is already a condition";
    // "is" takes several values: the next key adds the next free day, six at most.
    for (int i = 0; i < 6; ++i) {
        // The field for turn i was added by turn i - 1. One value is there at the start, turns 0
        // to 4 bring the count to six, and turn 5 presses the key on the sixth row, where nothing
        // may be added.
        auto* field = valueField(i);
        ASSERT_TRUE(field) << i;
        // The field must be the one being edited when its return key is tapped, as it would be for
        // a person using the keyboard.
        field->becomeFirstResponder();
        field->returnKeyTapped();
        advance(1);
    }
    // Index 2 holds the values, after the field and the operator. The footer telling of the limit
    // is checked on the same section.
    const auto& values = conditionScreen()->dataSource().sections[2];
    EXPECT_EQ(values.cellModels.size(), 6u);
    EXPECT_EQ(values.footer, KQLocalizedString("recordlisting.customsearch.condition.restrictvalue.label"));
    // The second value is today plus one day: today is already taken by the first row, so the next
    // free day is tomorrow.
    EXPECT_EQ(values.cellModels[1].rowTitle,
              day.string(Foundation::Calendar::current()
                             .dateByAdding(Foundation::CalendarComponent::day, 1, Foundation::Date::now())
                             .value()));
}

// Uses "is", which takes several values, and follows the list as rows are added and emptied. The
// values are read from the condition while it is edited, so empty ones still show there although
// Done later drops them.
TEST_F(SearchScreenTest, SeveralTypedValuesComeOneRowEachAndAnEmptiedRowGoesUnlessItIsTheLast) {
    openColumns();
    tapColumn("Technician");
    // A text column starts on "contains", so the operator has to be changed before the return key
    // can be expected to add rows.
    ASSERT_TRUE(driver->tapRow("contains"));
    advance(1);
    ASSERT_TRUE(driver->tapRow(KQLocalizedString("recordlisting.customsearch.label.is")));
    advance(1);
    // Reads the condition afresh on every call. A copy taken once would miss later typing and
    // removed rows.
    auto values = [&] { return conditionScreen()->dataSource().searchColumn.condition().valueStrings(); };
    ASSERT_TRUE(valueField());
    auto* removeKey = valueField()->toolBarRemoveKey().get();
    // The remove key is checked with its field in edit, the moment at which a person would see it
    // above the keyboard.
    valueField()->becomeFirstResponder();
    EXPECT_FALSE(removeKey->isEnabled()) << "a single value cannot be removed";
    ASSERT_TRUE(driver->typeInto(*valueField(), "Chen Wei"));
    ASSERT_TRUE(driver->pressReturn()) << "the next key asks for another value";
    advance(1);
    ASSERT_TRUE(valueField(1));
    EXPECT_TRUE(valueField(1)->isFirstResponder()) << "the keyboard moves to the new row";
    ASSERT_TRUE(driver->typeInto(*valueField(1), "Greta Lund"));
    EXPECT_EQ(values(), (std::vector<std::string>{"Chen Wei", "Greta Lund"}));
    // An empty return adds nothing.
    ASSERT_TRUE(driver->pressReturn());
    advance(1);
    // Return on the filled second row has left a third one, index 2. It is emptied and its edit
    // ended to show that the last row survives this, where an earlier one does not.
    ASSERT_TRUE(driver->clearText(*valueField(2)));
    valueField(2)->resignFirstResponder();
    advance(1);
    EXPECT_EQ(values(), (std::vector<std::string>{"Chen Wei", "Greta Lund", ""}))
        << "the last row of a text condition stays when emptied";
    // The first row emptied goes when its edit ends.
    ASSERT_TRUE(driver->clearText(*valueField(0)));
    // Ending the edit is what removes the row, not emptying it. Three values become two, and the
    // rows below move up by one index.
    valueField(0)->resignFirstResponder();
    advance(1);
    EXPECT_EQ(values(), (std::vector<std::string>{"Greta Lund", ""}));
    done();
    EXPECT_THAT(rows(table(), 0),
                ElementsAre("Technician | " + KQLocalizedString("recordlisting.customsearch.label.is") +
                            " Greta Lund"))
        << "Done leaves out the empty value";
}

// Covers both ways out of the choice, then the nested search from its first condition to its
// reopening. The nested screen has the same class as the outer one, so the test keeps them apart
// by pointer.
TEST_F(SearchScreenTest, ACompositeColumnIsSearchedByItsPartsInANestedSearchThatClosesAfterOneCondition) {
    openColumns();
    tapColumn("Address");
    auto choice = driver->alert();
    ASSERT_TRUE(choice) << "whole or by parts is asked";
    EXPECT_THAT(choice->message, HasSubstr("Address"));
    EXPECT_THAT(choice->actions,
                ElementsAre(KQLocalizedString("recordlisting.customsearch.searchmode.regular"),
                            KQLocalizedString("recordlisting.customsearch.searchmode.subfield"), "Cancel"));
    ASSERT_TRUE(driver->tapAlertAction("Cancel"));
    advance(1);
    EXPECT_EQ(driver->topViewController(), search) << "cancelling the choice opens nothing";

    tapColumn("Address");
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("recordlisting.customsearch.searchmode.subfield")));
    advance(1);
    auto nested = std::dynamic_pointer_cast<SearchViewController>(driver->topViewController());
    ASSERT_TRUE(nested);
    // The cast would succeed on the outer search too. This check makes sure a second screen really
    // opened.
    ASSERT_NE(nested, search);
    EXPECT_EQ(nested->title(), "Address");
    EXPECT_EQ(nested->applyButton()->title(), "Done");
    EXPECT_THAT(rows(*nested->tableView(), 0), ElementsAre("City", "Country")) << "no latitude or longitude";
    ASSERT_TRUE(driver->tapRow("City"));
    advance(1);
    auto condition = conditionScreen();
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->title(), "Address") << "a part's condition is titled with its column";
    EXPECT_THAT(rows(*condition->tableView(), 0), ElementsAre("City"));
    ASSERT_TRUE(driver->typeInto(*valueField(), "Paris"));
    done();
    // Two screens close in turn, the condition by Done and then the nested search by itself. The
    // second step of time is for the latter.
    advance(1);
    EXPECT_EQ(driver->topViewController(), search) << "the nested search closes after its first change";
    EXPECT_THAT(rows(table(), 0), ElementsAre("Address | City contains Paris"));
    EXPECT_TRUE(applyEnabled());

    // Its parts searched, the column reopens the nested search directly.
    tapColumn("Address");
    // The choice is asked only while the column has no searched parts. With City searched, the
    // nested search must be on top without an alert before it.
    EXPECT_FALSE(driver->alert());
    nested = std::dynamic_pointer_cast<SearchViewController>(driver->topViewController());
    ASSERT_TRUE(nested);
    EXPECT_THAT(rows(*nested->tableView(), 0), ElementsAre("City | contains Paris"));
}

// The column asked for is the cost, while the applied condition belongs to Technician. The
// condition on top must therefore come from the column passed in and not from the search already
// standing.
TEST_F(SearchScreenTest, OpeningForAColumnOpensItsConditionAtOnce) {
    open(SearchModel(std::nullopt, workOrderColumns(),
                     std::vector<RR::SearchableColumn>{
                         searched("Technician", "Technician", RR::Operators::is, {"A"})},
                     nullptr, std::nullopt),
         column("Cost", "Estimated cost", 8));
    auto condition = conditionScreen();
    ASSERT_TRUE(condition);
    EXPECT_THAT(rows(*condition->tableView(), 0), ElementsAre("Estimated cost"));
}

// The last section and the Done button take turns: an untouched applied condition offers Remove
// and nothing to apply, an edited one the reverse. Typing the original value back restores Remove,
// so the screen compares values rather than noting that an edit took place.
TEST_F(SearchScreenTest, AnAppliedConditionShowsRemoveUntilItIsEditedAndRemoveTakesItOut) {
    openColumns({searched("Technician", "Technician", RR::Operators::is, {"Chen Wei"})});
    tapColumn("Technician");
    auto condition = conditionScreen();
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->dataSource().sections.back().type, ConditionSectionType::remove);
    EXPECT_FALSE(condition->applyButton()->isEnabled()) << "nothing new to apply";
    ASSERT_TRUE(driver->typeInto(*valueField(), "x"));
    EXPECT_NE(conditionScreen()->dataSource().sections.back().type, ConditionSectionType::remove);
    EXPECT_TRUE(conditionScreen()->applyButton()->isEnabled());
    ASSERT_TRUE(driver->clearText(*valueField()));
    ASSERT_TRUE(driver->typeInto(*valueField(), "Chen Wei"));
    EXPECT_EQ(conditionScreen()->dataSource().sections.back().type, ConditionSectionType::remove)
        << "edited back to the applied condition";
    ASSERT_TRUE(driver->tapRow("Remove"));
    advance(1);
    EXPECT_FALSE(conditionScreen());
    ASSERT_EQ(table().numberOfSections(), 1);
    // The search was opened with one condition and now has none, which is a change worth applying.
    // Compare the decision test, where ending empty matches the start and Apply stays off.
    EXPECT_TRUE(applyEnabled());
}

// Saves a search first, then opens the module with nothing searched, so the saved one differs from
// the current search and may be offered. Taking it back fills the search but leaves applying to
// the user.
TEST_F(SearchScreenTest, SavedSearchesOfTheReportAreListedByDayAndOneIsTakenBackWithUse) {
    const auto saved = std::vector<RR::SearchableColumn>{
        searched("Technician", "Technician", RR::Operators::is, {"Chen Wei"})};
    // Must come before the module is opened, and time is advanced so that the saved search is
    // there when the history button is decided.
    OfflineHistoryStore::saveSearch(saved, *report());
    advance(1);
    open(SearchModel(std::nullopt, workOrderColumns(), std::nullopt, report(), std::nullopt));
    ASSERT_FALSE(search->historyButton()->isHidden()) << "a saved search to offer";
    ASSERT_TRUE(driver->tap(*search->historyButton()));
    advance(1);
    auto history = std::dynamic_pointer_cast<HistoryViewController>(driver->topViewController());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->title(), "History");
    ASSERT_EQ(history->tableView()->numberOfSections(), 1);
    EXPECT_EQ(history->dataSource().sections[0].title, "Today");
    ASSERT_EQ(history->dataSource().sections[0].cellModels.size(), 1u);
    EXPECT_EQ(history->dataSource().sections[0].cellModels[0].rowTitle, "Technician is Chen Wei");
    // Tapping the entry leads to a screen with the Use button. Use then leaves that screen and the
    // history list in one go.
    ASSERT_TRUE(driver->tapRow("Technician is Chen Wei"));
    advance(1);
    ASSERT_TRUE(driver->tapBarButton("Use"));
    advance(1);
    EXPECT_EQ(driver->topViewController(), search) << "Use closes the whole history";
    EXPECT_THAT(rows(table(), 0), ElementsAre("Technician | is Chen Wei"));
    EXPECT_TRUE(caller->applied.empty()) << "taken into the search, not applied";
    EXPECT_TRUE(applyEnabled());
}

// The same columns are saved and passed in as the current search. As that is the only entry,
// nothing remains to offer and the button is hidden.
TEST_F(SearchScreenTest, TheSearchCurrentlyAppliedIsNotOfferedAsHistory) {
    const auto saved = std::vector<RR::SearchableColumn>{
        searched("Technician", "Technician", RR::Operators::is, {"Chen Wei"})};
    OfflineHistoryStore::saveSearch(saved, *report());
    advance(1);
    open(SearchModel(std::nullopt, workOrderColumns(), saved, report(), std::nullopt));
    EXPECT_TRUE(search->historyButton()->isHidden());
    // Opens a second module in the same test. From here on, search is the new screen, whose model
    // carries no report.
    openColumns();
    EXPECT_TRUE(search->historyButton()->isHidden()) << "no report, no history";
}

// Only weak references are taken, so that the test itself keeps nothing alive. If the screens or
// the presenter held each other in a cycle, they would still be there at the end.
TEST_F(SearchScreenTest, ADismissedSearchFreesItsWholeModuleWithTheConditionScreen) {
    openColumns();
    tapColumn("Technician");
    std::weak_ptr<UIKit::UIViewController> condition = conditionScreen();
    std::weak_ptr<SearchPresenterProtocol> presenter = search->presenter();
    std::weak_ptr<UIKit::UIViewController> screen = search;
    // Shows that the condition screen was alive to begin with. Without this, a screen that never
    // opened would pass as one that was freed.
    ASSERT_FALSE(condition.expired());
    // The first Cancel leaves the condition screen, the second one the search below it.
    ASSERT_TRUE(driver->tapBarButton("Cancel"));
    advance(1);
    ASSERT_TRUE(driver->tapBarButton("Cancel"));
    advance(1);
    // The fixture's own strong reference has to go as well, or the screen could never expire.
    search.reset();
    driver->pump();
    EXPECT_TRUE(condition.expired());
    EXPECT_TRUE(presenter.expired());
    EXPECT_TRUE(screen.expired());
}

// The listing's footer search, applied: the local backend lists only the
// searched work orders, the search is remembered, and reopening the search
// shows it.
class ListingSearchTest : public SearchScreenTest {
protected:
    // The base comes first because the backend's second directory lies in the sandbox the base
    // fixture provides. The backend must be registered before openListing(), whose listing loads
    // its records from it.
    void SetUp() override {
        SearchScreenTest::SetUp();
        backend = std::make_shared<RR::LocalBackend>(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", sandbox() / "backend");
        RR::ServiceLocator::setBackend(backend);
    }
    // Undone in reverse: the screens first, then the registered backend, then the base. The base
    // resets the driver once more, which does nothing on an empty pointer.
    void TearDown() override {
        driver.reset();
        listing.reset();
        RR::ServiceLocator::reset();
        backend.reset();
        SearchScreenTest::TearDown();
    }
    // Pushes the listing onto a navigation stack with an empty first screen and puts a new driver
    // on that stack. The assertion leaves only this helper, so a test learns of a failed cast from
    // its own first check.
    void openListing() {
        auto home = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(home);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = *report();
        listing =
            std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
        ASSERT_TRUE(listing);
        navigation->pushViewController(listing, false);
        advance(1);
    }
    // Looks up the listing's table anew on each call. The cast is to a reference, so a child of
    // another class throws std::bad_cast instead of giving a null.
    UIKit::UITableView& records() {
        return *dynamic_cast<ListReportViewController&>(*listing->childReport()).tableView();
    }
    std::shared_ptr<RR::LocalBackend> backend;
    std::shared_ptr<QuickViewController> listing;
};

// Runs the whole round through the backend: filter, reopen, remove, list again. The condition is
// built only from taps, so it uses the text column's first operator, which the reopened row shows
// as "contains".
TEST_F(ListingSearchTest, TheFooterSearchFiltersTheListingByTheAppliedConditionAndRemembersIt) {
    openListing();
    ASSERT_EQ(records().numberOfRows(0), 50);
    auto* footerSearch = driver->findViewByAccessibilityId("Report Footer Search");
    ASSERT_TRUE(footerSearch);
    ASSERT_TRUE(driver->tap(*footerSearch));
    advance(1);
    // This search was opened by the footer and not by open(). Storing it in the fixture's member
    // lets tapColumn(), table() and done() work on it as usual.
    search = std::dynamic_pointer_cast<SearchViewController>(driver->topViewController());
    ASSERT_TRUE(search) << "the footer opens the search";
    tapColumn("Technician");
    ASSERT_TRUE(driver->typeInto(*valueField(), "Chen Wei"));
    done();
    ASSERT_TRUE(driver->tapBarButton("Apply"));
    advance(2);
    EXPECT_EQ(driver->topViewController(), listing);
    const long shown = records().numberOfRows(0);
    // 300 / 12 = 25, below the 50 rows listed without a search. The count is therefore the whole
    // result and not a first page cut short.
    EXPECT_EQ(shown, 25) << "one technician in twelve of 300";
    const auto texts = driver->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Chen Wei"), texts.end());
    for (const char* other : {"Amira Haddad", "Bruno Costa", "Luis Ortega"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), other), texts.end()) << other;

    // The search reopens with the condition, and the history holds it.
    ASSERT_TRUE(driver->tap(*driver->findViewByAccessibilityId("Report Footer Search")));
    advance(1);
    ASSERT_TRUE(driver->alert()) << "a search stands: modify, clear or cancel first";
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("reportlisting.customsearch.modify")));
    advance(1);
    // Apply closed the earlier search, so the member is set to the newly opened screen before its
    // rows are read.
    search = std::dynamic_pointer_cast<SearchViewController>(driver->topViewController());
    ASSERT_TRUE(search);
    EXPECT_THAT(rows(table(), 0),
                ElementsAre("Technician | " + KQLocalizedString("recordlisting.customsearch.label.contains") +
                            " Chen Wei"));
    EXPECT_TRUE(search->historyButton()->isHidden()) << "the only saved search is the one applied";
    // Removing the condition and applying lists every work order again.
    ASSERT_TRUE(driver->swipeCell(table(), 0, 0, UIKit::SwipeEdge::trailing, "Remove"));
    advance(1);
    ASSERT_TRUE(driver->tapBarButton("Apply"));
    advance(2);
    EXPECT_EQ(records().numberOfRows(0), 50);
}

// Takes the footer's menu through each of its choices. The same button opens the search at once
// while nothing is searched, and asks first as soon as a search stands.
TEST_F(ListingSearchTest, AStandingSearchIsModifiedOrClearedFromTheFootersMenu) {
    openListing();
    // Gives false when the button is not there, so that a missing footer fails the assertion at
    // the call instead of dereferencing null.
    auto footerSearch = [&] {
        auto* button = driver->findViewByAccessibilityId("Report Footer Search");
        return button && driver->tap(*button);
    };
    ASSERT_TRUE(footerSearch());
    advance(1);
    EXPECT_FALSE(driver->alert()) << "nothing searched yet: the search opens at once";
    search = std::dynamic_pointer_cast<SearchViewController>(driver->topViewController());
    ASSERT_TRUE(search);
    tapColumn("Technician");
    ASSERT_TRUE(driver->typeInto(*valueField(), "Chen Wei"));
    done();
    ASSERT_TRUE(driver->tapBarButton("Apply"));
    // Only pumped, not advanced: the loader is gone once the listing has come back, so it has to
    // be looked for before time moves on.
    driver->pump();
    const auto* loader = dynamic_cast<ActionLoadingView*>(driver->findViewByClass("ActionLoadingView"));
    ASSERT_TRUE(loader) << "the loader stands until the listing is back";
    EXPECT_EQ(loader->message(), KQLocalizedString("report.label.searching"));
    advance(2);
    ASSERT_EQ(records().numberOfRows(0), 25);

    ASSERT_TRUE(footerSearch());
    advance(1);
    auto menu = driver->alert();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions, (std::vector<std::string>{KQLocalizedString("reportlisting.customsearch.modify"),
                                                       KQLocalizedString("reportlisting.customsearch.clear"),
                                                       KQLocalizedString("ui.label.cancel")}));
    // Cancel is taken first, while the search stands, so that the unchanged 25 rows can be checked
    // before Clear is tried.
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.cancel")));
    advance(2);
    EXPECT_EQ(records().numberOfRows(0), 25) << "cancel changes nothing";

    ASSERT_TRUE(footerSearch());
    advance(1);
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("reportlisting.customsearch.clear")));
    advance(1);
    auto confirmation = driver->alert();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->message, KQLocalizedString("customsave.clearallsearch.message"));
    // The confirmation's button has the same label as the menu entry tapped before. The time
    // advanced in between and the check of the message make sure this tap lands on the second
    // alert.
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("reportlisting.customsearch.clear")));
    advance(2);
    EXPECT_EQ(records().numberOfRows(0), 50) << "the search cleared: every work order again";
    // The footer is tapped once more to show that the search itself is gone, and not only its
    // effect on the rows: it opens without a menu, as at the start.
    ASSERT_TRUE(footerSearch());
    advance(1);
    EXPECT_FALSE(driver->alert()) << "no search stands any more";
    EXPECT_TRUE(std::dynamic_pointer_cast<SearchViewController>(driver->topViewController()));
}

}  // namespace search_screen_tests
