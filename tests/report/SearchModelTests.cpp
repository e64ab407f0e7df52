// The values under the report search: the search model's two lists of
// columns, the words of a condition, the condition screen's sections, the
// operator list, and what the condition presenter proposes and reports.

#include "Report/Search/ConditionController/ConditionPresenter.h"
#include "Report/Search/ConditionController/DataSource/ConditionDataSource.h"
#include "Report/Search/ConditionController/DataSource/ConditionGroup.h"
#include "Report/Search/ConditionController/OperatorSelectionModel.h"
#include "Report/Search/SearchColumnExtension.h"
#include "Report/Search/SearchController/SearchDataSource.h"
#include "Report/Search/SearchModel.h"
#include "Report/Search/SearchOperatorExtension.h"
#include "Utilities/Translator.h"

#include <any>

#include "support/AppFixture.h"

#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"
#include "UIKit/UIBarButtonItem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace search_model_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace O = RR::Operators;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The display name is made from the link name, so column("a") is shown as "a name", and the
// expected texts further down rely on that. The type must be an index columnTypeAt can resolve,
// because its result is dereferenced at once.
RR::Column column(const std::string& linkName, int type = 0) {
    return RR::Column(linkName, linkName + " name", *RR::columnTypeAt(type), RR::ColumnProperty{},
                      std::nullopt, std::nullopt, RR::ColumnAccessType::report);
}

// Each string goes in as both parts of its ConditionValue, so valueStrings() gives back exactly
// what the test passed in. The condition is marked applied, which matters to the display tests: a
// condition still marked initial yields no text.
RR::SearchCondition applied(int op, std::vector<std::string> values) {
    std::vector<RR::ConditionValue> held;
    for (auto& value : values) held.emplace_back(value, value);
    return RR::SearchCondition(RR::searchOperator(op), std::move(held),
                               RR::SearchCondition::ValueType::applied);
}

// A column that already carries an applied condition. A presenter made from it starts from the
// values held there, while one made from fresh(), which has no condition, has to propose its own.
RR::SearchableColumn searched(const std::string& linkName, int op, std::vector<std::string> values,
                              int type = 0) {
    return RR::SearchableColumn(linkName, linkName + " name", {}, *RR::columnTypeAt(type),
                                RR::ColumnProperty{}, applied(op, std::move(values)), std::nullopt,
                                RR::ColumnAccessType::report);
}

// Keeps the order of the list, so ElementsAre on the result checks positions as well as
// membership. The overload below does the same for the searched list, whose elements are of
// another type.
std::vector<std::string> linkNames(const std::vector<RR::Column>& columns) {
    std::vector<std::string> out;
    for (const auto& c : columns) out.push_back(c.linkName);
    return out;
}
std::vector<std::string> linkNames(const std::vector<RR::SearchableColumn>& columns) {
    std::vector<std::string> out;
    for (const auto& c : columns) out.push_back(c.linkName);
    return out;
}

class SearchModelTest : public AppFixture {};

// One model is carried through the whole test, so each step depends on the lists the step before
// left behind. Inserting or reordering a step changes the indexes used with searchedColumns later
// on.
TEST_F(SearchModelTest, ColumnsMoveBetweenTheSearchedAndTheFreeListsAsConditionsComeAndGo) {
    SearchModel model(
        std::nullopt, {column("a"), column("b"), column("c"), column("d"), column("e")},
        std::vector<RR::SearchableColumn>{searched("b", O::is, {"1"}), searched("zz", O::is, {"2"})}, nullptr,
        std::nullopt);
    EXPECT_THAT(linkNames(model.unsearchedColumns), ElementsAre("a", "c", "d", "e"))
        << "a searched entry the report lacks stays, and takes no column away";
    // The names are taken in an order other than the report's, to show that searched columns stand
    // in the order of adding. Starting from b, zz, the adds give b, zz, c, a, e, and d is the one
    // column still free.
    for (const char* name : {"c", "a", "e"}) {
        model.addCondition(applied(O::is, {name}), model.searchableColumn(name).value());
    }
    EXPECT_THAT(linkNames(model.searchedColumns), ElementsAre("b", "zz", "c", "a", "e"));
    // The third of five goes back to the head of the free columns, and comes back last.
    model.removeCondition(model.searchedColumns[2]);
    EXPECT_THAT(linkNames(model.unsearchedColumns), ElementsAre("c", "d"));
    // The free list is now c, d and the searched one b, zz, a, e. Adding c again puts it at the
    // end, after e, and not back in the third place it held before.
    model.addCondition(applied(O::is, {"again"}), model.searchableColumn("c").value());
    EXPECT_THAT(linkNames(model.searchedColumns), ElementsAre("b", "zz", "a", "e", "c"));
    // An entry the report lacks cannot be removed; a second add changes nothing.
    const auto before = model.searchedColumns.size();
    // Index 1 is zz, which was handed to the constructor but is not among the report's columns, so
    // there is no free column it could turn back into. It stays where it is.
    model.removeCondition(model.searchedColumns[1]);
    // Column a was added in the loop with its own name as the value. Finding "a" there afterwards,
    // not "twice", shows that a second add neither appends an entry nor overwrites the condition
    // in place.
    model.addCondition(applied(O::is, {"twice"}), model.searchableColumn("a").value());
    EXPECT_EQ(model.searchedColumns.size(), before);
    EXPECT_EQ(model.searchableColumn("a").value().searchCondition->valueStrings(),
              std::vector<std::string>{"a"});
    // Replacing the condition of a column already searched goes through modifyCondition. The
    // lookup then returns the searched entry with the new value, "x".
    model.modifyCondition(model.searchableColumn("a").value(), applied(O::isNot, {"x"}));
    EXPECT_EQ(model.searchableColumn("a").value().searchCondition->valueStrings(),
              std::vector<std::string>{"x"});
    // The lookup gives a result that holds either a column or an error text. The other calls use
    // value() directly because their link names are known to the model; a name in neither list
    // ends here.
    EXPECT_FALSE(model.searchableColumn("nowhere"));
    EXPECT_EQ(model.searchableColumn("nowhere").error(), "LinkName Mismatch");
}

TEST_F(SearchModelTest, AFreshColumnTakesTheFirstOverrideOperatorAndASearchedOneKeepsItsOwn) {
    // The dictionary is keyed by link name, and the first operator of a list becomes the column's
    // default. Column b has an entry with nothing in it, which must count as no override and must
    // not be read for a first element.
    SearchModel::OperatorDictionary operators{{"a", {RR::searchOperator(O::startsWith)}}, {"b", {}}};
    SearchModel model(std::nullopt, {column("a"), column("b")}, std::vector<RR::SearchableColumn>{}, nullptr,
                      operators);
    EXPECT_EQ(model.searchableColumn("a").value().overrideDefaultOperator, RR::searchOperator(O::startsWith));
    // The lookup of a free column already returns a condition, built around the override operator,
    // although nobody has searched on that column yet.
    EXPECT_EQ(model.searchableColumn("a").value().searchCondition->operator_,
              RR::searchOperator(O::startsWith));
    EXPECT_FALSE(model.searchableColumn("b").value().overrideDefaultOperator) << "an empty list gives none";
    // Once a condition has been added, its own operator is what the lookup reports: a now answers
    // with is, although the dictionary still names startsWith for it.
    model.addCondition(applied(O::is, {"1"}), model.searchableColumn("a").value());
    EXPECT_EQ(model.searchableColumn("a").value().searchCondition->operator_, RR::searchOperator(O::is));
}

TEST_F(SearchModelTest, ModelsAreEqualByColumnsAndSearchesWhateverTheOrderOfTheFreeOnes) {
    const SearchModel opened(std::nullopt, {column("a"), column("b")}, std::nullopt, nullptr, std::nullopt);
    // The models are compared as values. Editing the copy must leave opened untouched, or the
    // comparisons below would be between a model and itself.
    auto edited = opened;
    edited.addCondition(applied(O::is, {"1"}), edited.searchableColumn("a").value());
    EXPECT_FALSE(edited == opened);
    auto changed = edited;
    changed.modifyCondition(changed.searchedColumns[0], applied(O::is, {"2"}));
    EXPECT_FALSE(changed == edited) << "another value is another search";
    // With its one condition removed, a returns to the free columns and the searched list is empty
    // again. An edit that is undone therefore compares equal to the model as opened.
    edited.removeCondition(edited.searchedColumns[0]);
    EXPECT_TRUE(edited == opened);
    auto reordered = opened;
    // The free columns now read b, a instead of a, b. Equality must overlook this, since adding
    // and removing conditions can shuffle that list without changing the search.
    std::swap(reordered.unsearchedColumns[0], reordered.unsearchedColumns[1]);
    EXPECT_TRUE(reordered == opened);
}

// The composite column is looked up once, before the first add, and the same value is passed both
// times. Unlike addCondition, which leaves the list alone for a column already searched, this call
// appends each time, giving two address entries and no free column.
TEST_F(SearchModelTest, SubColumnSearchesAppendTheCompositeColumnEvenWhenItIsThere) {
    SearchModel model(std::nullopt, {column("address")}, std::nullopt, nullptr, std::nullopt);
    const auto address = model.searchableColumn("address").value();
    model.addSearchedSubColumns({searched("city", O::contains, {"Paris"})}, address);
    model.addSearchedSubColumns({searched("city", O::contains, {"Rome"})}, address);
    EXPECT_EQ(model.searchedColumns.size(), 2u);
    EXPECT_TRUE(model.unsearchedColumns.empty());
    // The new sub-columns replace the old ones and are not joined to them: the entry that held
    // city now begins with country.
    model.modifySearchedSubColumns(model.searchedColumns[0], {searched("country", O::is, {"France"})});
    EXPECT_EQ(model.searchedColumns[0].searchedSubColumns->front().linkName, "country");
}

// The words of a condition, by operator kind and column type.
TEST_F(SearchModelTest, ConditionTextsJoinTheValuesAsTheirOperatorSays) {
    const auto label = [](const char* word) {
        return KQLocalizedString(std::string("recordlisting.customsearch.label.") + word);
    };
    const auto andWord = KQLocalizedString("form.rule.label.and");
    // An absent text and an empty one differ here. No value in display or valueOnly means the
    // condition is not shown at all; an empty valueOnly belongs to a condition that is shown but
    // has no values to print, such as isEmpty.
    struct Case {
        int op;
        int type;
        std::vector<std::string> values;
        std::optional<std::string> display;
        std::optional<std::string> valueOnly;
    };
    // The separator follows the operator: between with 1 and 5 puts the localized "and" amid them,
    // while is with a, b, c uses commas. The word follows the column type as well: lessThan reads
    // as before on a date and as less than on type 5, yet lessThanOrEqual on a date keeps its
    // usual word.
    const Case cases[] = {
        {O::lessThan,
         RR::ColumnTypes::date,
         {"01-Jan-2026"},
         label("before") + " 01-Jan-2026",
         "01-Jan-2026"},
        {O::lessThan, 5, {"3"}, label("lessthan") + " 3", "3"},
        {O::greaterThan, RR::ColumnTypes::time, {"10:00"}, label("after") + " 10:00", "10:00"},
        {O::lessThanOrEqual, RR::ColumnTypes::date, {"x"}, label("lessthanorequal") + " x", "x"},
        {O::between, 5, {"1", "5"}, label("between") + " 1 " + andWord + " 5", "1 " + andWord + " 5"},
        {O::is, 0, {"a", "b", "c"}, label("is") + " a, b, c", "a, b, c"},
        {O::isEmpty, 0, {}, label("isempty"), ""},
        {O::today, RR::ColumnTypes::date, {}, KQLocalizedString("ui.label.today"), ""},
        {O::likeAlternative, 0, {"q"}, label("like") + " q", "q"},
        {O::startsWithAlternative, 0, {"q"}, label("startswith") + " q", "q"},
        {O::contains, 0, {}, std::nullopt, std::nullopt},  // not fulfilled: not shown
        {O::noOperator, RR::ColumnTypes::decision, {}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("operator " + std::to_string(c.op) + " on type " + std::to_string(c.type));
        const auto col = searched("c", c.op, c.values, c.type);
        EXPECT_EQ(valueForDisplay(col), c.display);
        EXPECT_EQ(valueForIpad(col), c.valueOnly);
    }
    // This overload takes an operator and a type and answers with an empty string for noOperator.
    // The overload for a column gives no value at all in that case, as the last row of the table
    // shows.
    EXPECT_EQ(valueForDisplay(RR::searchOperator(O::noOperator), *RR::columnTypeAt(0)), "");
    auto initial = searched("c", O::is, {"a"});
    // The helper builds applied conditions, so the type is changed afterwards. Operator and value
    // stay fulfilled, which leaves the type as the sole reason for the missing text.
    initial.searchCondition->type = RR::SearchCondition::ValueType::initial;
    EXPECT_FALSE(valueForDisplay(initial)) << "only an applied condition is shown";
}

TEST_F(SearchModelTest, ACompositeColumnSummarisesItsShownParts) {
    auto address = RR::SearchableColumn("address", "Address", {}, *RR::columnTypeAt(0), RR::ColumnProperty{},
                                        std::nullopt, std::nullopt, RR::ColumnAccessType::report);
    // With no list of searched sub-columns there is nothing to summarise, and both the plain and
    // the attributed text are absent.
    EXPECT_FALSE(valueForDisplayForSuperColumn(address));
    EXPECT_FALSE(attributedValueForDisplay(address, UIKit::UIColor::red(), UIKit::UIFont::systemFont(12),
                                           UIKit::UIColor::black()));
    // An empty list is not the same as no list. The plain summary is still absent, but the
    // attributed text now exists and is empty, so a caller that tests for presence sees a
    // difference between the two.
    address.searchedSubColumns = std::vector<RR::SearchableColumn>{};
    EXPECT_FALSE(valueForDisplayForSuperColumn(address));
    EXPECT_EQ(attributedValueForDisplay(address, UIKit::UIColor::red(), UIKit::UIFont::systemFont(12),
                                        UIKit::UIColor::black())
                  ->string(),
              "");
    EXPECT_EQ(lumoQuery(address), "");
    // City has an operator that needs a value and has none, so it drops out of the summary.
    // Country holds a blank between two names: the display text keeps it, giving "France, ,
    // Spain", whereas the query skips it and gives "France Spain".
    address.searchedSubColumns = std::vector<RR::SearchableColumn>{
        searched("city", O::contains, {}), searched("country", O::is, {"France", "", "Spain"})};
    EXPECT_EQ(valueForDisplayForSuperColumn(address),
              "Address.country name " + KQLocalizedString("recordlisting.customsearch.label.is") +
                  " France, , Spain");
    const auto styled = attributedValueForDisplay(address, UIKit::UIColor::red(),
                                                  UIKit::UIFont::systemFont(12), UIKit::UIColor::black());
    // "country name " is 13 characters long, counting both spaces. As the city before it is left
    // out, the text must start directly with the country and not with the break that would have
    // separated the two.
    EXPECT_EQ(styled->string().substr(0, 13), "country name ") << "no leading line break";
    EXPECT_EQ(lumoQuery(address), "France Spain");
}

TEST_F(SearchModelTest, ValuesAreTypedWithTheKeyboardOfTheirColumn) {
    using Kind = SearchKeyboardType::Kind;
    struct Case {
        int type;
        RR::ColumnProperty property;
        Kind kind;
    };
    // The column type alone does not settle the keyboard. A time column whose property carries a
    // time format gets the time keyboard, and the same type with a default property falls back to
    // text.
    const Case cases[] = {
        {RR::ColumnTypes::dateTime, {}, Kind::date_time},
        {RR::ColumnTypes::time, RR::ColumnProperty::time("Asia/Kolkata", true, false), Kind::time},
        {RR::ColumnTypes::time, {}, Kind::text},
        {RR::ColumnTypes::date, {}, Kind::date},
        {6, {}, Kind::number},
        {RR::ColumnTypes::email, {}, Kind::email},
        {RR::ColumnTypes::url, {}, Kind::url},
        {0, {}, Kind::text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        EXPECT_EQ(genericKeyboardType(*RR::columnTypeAt(c.type), c.property).kind, c.kind);
    }
    // The two flags are given opposite values on purpose of the check: seconds shown, 24-hour
    // format off. Swapping them on the way from the property to the keyboard's format would fail
    // the expectations below.
    const auto time = genericKeyboardType(*RR::columnTypeAt(RR::ColumnTypes::time),
                                          RR::ColumnProperty::time("Asia/Kolkata", true, false));
    EXPECT_EQ(time.format.timeZoneString, "Asia/Kolkata");
    EXPECT_TRUE(time.format.showSeconds);
    EXPECT_FALSE(time.format.is24HourFormat);
}

// The condition screen's sections for each kind of condition.
TEST_F(SearchModelTest, TheConditionScreenShowsTheSectionsItsOperatorAsksFor) {
    using T = ConditionSectionType;
    // The sections are compared in order as well as by kind. The footer is compared for rows whose
    // third section is textValue, so an empty valueFooter on any other row says nothing about that
    // screen's footers.
    struct Case {
        const char* name;
        RR::SearchableColumn column;
        bool showRemove;
        std::optional<std::vector<RR::SearchOperator>> overrides;
        std::vector<T> sections;
        std::optional<std::string> valueFooter;
    };
    const auto restrict = KQLocalizedString("recordlisting.customsearch.condition.restrictvalue.label");
    const auto tapNext = KQLocalizedString("recordlisting.customsearch.label.tapnexttext");
    // With one operator on offer there is nothing to choose, so the second section turns from
    // operator_ into a plain field. A decision column also shows field twice, but its second
    // section holds the true and false rows.
    const std::vector<RR::SearchOperator> single{RR::searchOperator(O::is)};
    // The footer under a multi-value condition depends on three things: one text value invites the
    // next, one date value gets a single space, and six values bring the restriction notice.
    // Adding the remove section to the six-value case takes the footer away from the value
    // section.
    const Case cases[] = {
        {"decision",
         searched("u", O::isTrue, {}, RR::ColumnTypes::decision),
         false,
         std::nullopt,
         {T::field, T::field},
         std::nullopt},
        {"decision with remove",
         searched("u", O::isTrue, {}, RR::ColumnTypes::decision),
         true,
         std::nullopt,
         {T::field, T::field, T::remove},
         std::nullopt},
        {"no value",
         searched("t", O::isEmpty, {}),
         false,
         std::nullopt,
         {T::field, T::operator_},
         std::nullopt},
        {"no value with remove",
         searched("t", O::isEmpty, {}),
         true,
         std::nullopt,
         {T::field, T::operator_, T::remove},
         std::nullopt},
        {"one value",
         searched("n", O::lessThan, {"1"}, 5),
         false,
         std::nullopt,
         {T::field, T::operator_, T::textValue},
         std::nullopt},
        {"several, one text value",
         searched("t", O::is, {"a"}),
         false,
         std::nullopt,
         {T::field, T::operator_, T::textValue},
         tapNext},
        {"several, one date value",
         searched("d", O::is, {"a"}, RR::ColumnTypes::date),
         false,
         std::nullopt,
         {T::field, T::operator_, T::textValue},
         " "},
        {"several, six values",
         searched("t", O::is, {"1", "2", "3", "4", "5", "6"}),
         false,
         std::nullopt,
         {T::field, T::operator_, T::textValue},
         restrict},
        {"several, six values with remove",
         searched("t", O::is, {"1", "2", "3", "4", "5", "6"}),
         true,
         std::nullopt,
         {T::field, T::operator_, T::textValue, T::remove},
         std::nullopt},
        {"range",
         searched("n", O::between, {"1", "2"}, 5),
         false,
         std::nullopt,
         {T::field, T::operator_, T::fromValue, T::toValue},
         std::nullopt},
        {"a single operator offered",
         searched("t", O::is, {"a"}),
         false,
         single,
         {T::field, T::field, T::textValue},
         tapNext},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConditionDataSource content(c.column, std::nullopt, c.showRemove, c.overrides,
                                    RR::ColumnAccessType::report);
        std::vector<T> types;
        for (const auto& section : content.sections) types.push_back(section.type);
        EXPECT_EQ(types, c.sections);
        // The size is tested before index 2 is read because the decision and no-value rows may
        // have just two sections.
        if (c.sections.size() > 2 && c.sections[2] == T::textValue) {
            EXPECT_EQ(content.sections[2].footer, c.valueFooter);
        }
    }
    // A decision's rows: true then false, the current one ticked; a part's field names a sub-field.
    ConditionDataSource decision(searched("u", O::isFalse, {}, RR::ColumnTypes::decision),
                                 searched("address", O::is, {"x"}), false, std::nullopt,
                                 RR::ColumnAccessType::report);
    // The second constructor argument, the address column here, marks the condition as one on a
    // part of a composite column, and this is what changes the title of the first section.
    EXPECT_EQ(decision.sections[0].title, KQLocalizedString("form.rules.label.subfield"));
    ASSERT_EQ(decision.sections[1].cellModels.size(), 2u);
    EXPECT_FALSE(decision.sections[1].cellModels[0].selected);
    EXPECT_TRUE(decision.sections[1].cellModels[1].selected);
    EXPECT_EQ(decision.sections[1].cellModels[0].type, T::selection);
}

TEST_F(SearchModelTest, ConditionGroupsCompareByKindAndElementsOnly) {
    // Equality looks at the kind and the elements, selection included. A change to the title or
    // footer alone therefore compares as no change, so code that acts on a difference between
    // groups would pass over it.
    const ConditionGroup group{
        ConditionSectionType::textValue, "Value", {ConditionElement("1", "a", false)}, " "};
    auto retitled = group;
    retitled.groupTitle = "Other";
    retitled.groupFooter.reset();
    EXPECT_EQ(retitled, group);
    auto reselected = group;
    reselected.elements = {ConditionElement("1", "a", true)};
    EXPECT_FALSE(reselected == group);
    auto rekinded = group;
    rekinded.type = ConditionSectionType::fromValue;
    EXPECT_FALSE(rekinded == group);
}

TEST_F(SearchModelTest, TheOperatorListMarksTheConditionsOperatorAndComparesByWhatIsMarked) {
    const auto type = *RR::columnTypeAt(5);
    // Passing no override list offers every operator the type has, and between is marked as the
    // current one. An empty list, tried below, is taken literally and gives no rows.
    const OperatorSelectionModel model(type, {}, std::nullopt, RR::searchOperator(O::between));
    ASSERT_EQ(model.groups.size(), 1u);
    const auto& rows = model.groups[0].elements;
    ASSERT_EQ(rows.size(), RR::operatorList(type, {}).size());
    EXPECT_EQ(model.selectedIndexPaths().size(), 1u);
    EXPECT_EQ(model.chosenOperator(), RR::searchOperator(O::between));
    // The mark is set by comparing each row with the current operator, not by finding the first
    // match, so is listed twice gives two selected paths.
    const OperatorSelectionModel twice(type, {},
                                       std::vector{RR::searchOperator(O::is), RR::searchOperator(O::is)},
                                       RR::searchOperator(O::is));
    EXPECT_EQ(twice.selectedIndexPaths().size(), 2u) << "an operator listed twice is marked twice";
    const OperatorSelectionModel none(type, {}, std::vector<RR::SearchOperator>{}, RR::searchOperator(O::is));
    EXPECT_TRUE(none.groups[0].elements.empty());
    EXPECT_TRUE(none.selectedIndexPaths().empty());
    auto other = model;
    // The mark is moved from between to row 0. The inequality rests on between not standing in
    // that row itself, or the mark would end up where it began.
    other.deselectElement(other.selectedIndexPaths().front());
    other.selectElement(Foundation::IndexPath::forRow(0, 0));
    EXPECT_FALSE(other.isEqual(model));
    EXPECT_TRUE(
        model.isEqual(OperatorSelectionModel(type, {}, std::nullopt, RR::searchOperator(O::between))));
    // On a date column the same operator reads otherwise.
    const OperatorSelectionModel dates(*RR::columnTypeAt(RR::ColumnTypes::date), {}, std::nullopt,
                                       RR::searchOperator(O::is));
    // The third row on a date column reads as before, the same word that lessThan takes in the
    // condition texts for a date.
    EXPECT_EQ(dates.groups[0].elements[2].rowTitle,
              KQLocalizedString("recordlisting.customsearch.label.before"));
}

// A presenter with no screen: what it proposes and what it reports.
class ConditionOutcome final : public ConditionModuleDelegate {
public:
    // A report without a condition stands for the column leaving the search, so the optional is
    // stored as it came. Of the column, the link name is enough to tell reports apart.
    void didChange(const std::optional<RR::SearchCondition>& condition,
                   const RR::SearchableColumn& column) override {
        reports.emplace_back(condition, column.linkName);
    }
    std::vector<std::pair<std::optional<RR::SearchCondition>, std::string>> reports;
};

class ConditionPresenterTest : public AppFixture {
protected:
    // The view pointer is empty, so the presenter has to work without a screen to refresh.
    // Presenters made in one test share the fixture's outcome, and their reports add up there
    // unless a test clears them.
    std::shared_ptr<ConditionPresenter> make(RR::SearchableColumn column) {
        auto presenter = std::make_shared<ConditionPresenter>(std::weak_ptr<ConditionViewProtocol>(), nullptr,
                                                              std::move(column), std::nullopt, std::nullopt,
                                                              RR::ColumnAccessType::report);
        presenter->delegate = outcome;
        return presenter;
    }
    // There is no condition, which makes the presenter propose one. The optional operator is
    // passed as the column's default, so a test can choose what the proposal is built around.
    static RR::SearchableColumn fresh(int type, RR::ColumnProperty property = {},
                                      std::optional<int> op = std::nullopt) {
        return RR::SearchableColumn("c", "C", {}, *RR::columnTypeAt(type), std::move(property), std::nullopt,
                                    op ? std::optional(RR::searchOperator(*op)) : std::nullopt,
                                    RR::ColumnAccessType::report);
    }
    // The locale is fixed so that month names and AM or PM do not vary with the device. The clock
    // is read at the call, so the text agrees with the presenter's when both readings fall within
    // the smallest unit of the pattern: a day, a minute or a second.
    static std::string format(const char* pattern, double secondsFromNow = 0) {
        Foundation::DateFormatter formatter;
        formatter.setLocale(Foundation::Locale("en"));
        formatter.setDateFormat(pattern);
        return formatter.string(Foundation::Date::now().addingTimeInterval(secondsFromNow));
    }
    std::shared_ptr<ConditionOutcome> outcome = std::make_shared<ConditionOutcome>();
};

TEST_F(ConditionPresenterTest, ProposedValuesFollowTheColumnAndTheOperator) {
    // A text column: both conditions hold the same empty proposal.
    auto text = make(fresh(0, {}, O::is));
    // The proposal is one blank value, not an empty list. With the same blank in the reference
    // condition there is no difference between the two, and Apply stays off.
    EXPECT_EQ(text->currentCondition().valueStrings(), std::vector<std::string>{""});
    EXPECT_EQ(text->referenceCondition(), text->currentCondition());
    EXPECT_FALSE(text->enableApply());
    // A date column: today in the current condition only, so Apply is on.
    auto date = make(fresh(RR::ColumnTypes::date, {}, O::is));
    EXPECT_EQ(date->currentCondition().valueStrings(), std::vector<std::string>{format("dd-MMM-yyyy")});
    EXPECT_TRUE(date->referenceCondition().values.empty());
    EXPECT_TRUE(date->enableApply());
    // Between on a date: today and tomorrow.
    auto range = make(fresh(RR::ColumnTypes::date, {}, O::between));
    EXPECT_EQ(range->currentCondition().valueStrings(),
              (std::vector<std::string>{format("dd-MMM-yyyy"), format("dd-MMM-yyyy", 86400)}));
    // No value needed: none proposed.
    EXPECT_TRUE(make(fresh(RR::ColumnTypes::date, {}, O::today))->currentCondition().values.empty());
    // A 12-hour time without seconds: now, then five minutes on when taken.
    auto time = make(fresh(RR::ColumnTypes::time, RR::ColumnProperty::time("", false, false), O::is));
    EXPECT_EQ(time->currentCondition().valueStrings(), std::vector<std::string>{format("hh:mm a")});
    // Each value added to a time column moves on from the proposal by 300 seconds: if the first
    // was 10:15 AM, the next is 10:20 AM.
    time->addValue();
    EXPECT_EQ(time->currentCondition().valueStrings().back(), format("hh:mm a", 300));
    // Date and time: the moment, whatever is taken.
    auto moment = make(fresh(RR::ColumnTypes::dateTime, {}, O::is));
    EXPECT_EQ(moment->defaultValue(), format("dd-MMM-yyyy HH:mm:ss"));
    moment->addValue();
    EXPECT_EQ(moment->defaultValue(), format("dd-MMM-yyyy HH:mm:ss"));
}

TEST_F(ConditionPresenterTest, DoneReportsTheTrimmedAppliedConditionOrNone) {
    auto presenter = make(fresh(0, {}, O::is));
    presenter->modifyValue("  Chen ", 0);
    // For a text column this appends a blank second value. Done then trims "  Chen " to "Chen" and
    // drops the blank, leaving one value in the report.
    presenter->addValue();
    presenter->doneButtonPressed();
    ASSERT_EQ(outcome->reports.size(), 1u);
    ASSERT_TRUE(outcome->reports[0].first);
    EXPECT_EQ(outcome->reports[0].first->valueStrings(), std::vector<std::string>{"Chen"})
        << "blank values go";
    EXPECT_EQ(outcome->reports[0].first->type, RR::SearchCondition::ValueType::applied);
    // Unfulfilled, even without a condition before: none, so the column leaves the search.
    make(fresh(0, {}, O::is))->doneButtonPressed();
    ASSERT_EQ(outcome->reports.size(), 2u);
    EXPECT_FALSE(outcome->reports[1].first);
    // A decision tapped off again: none.
    auto decision = make(fresh(RR::ColumnTypes::decision));
    // The first tap sets isTrue and the second takes it back to noOperator, which is not
    // fulfilled. Done must then report no condition, as it does for a text left blank.
    decision->didSelectOperator(RR::searchOperator(O::isTrue));
    decision->didSelectOperator(RR::searchOperator(O::noOperator));
    decision->doneButtonPressed();
    EXPECT_FALSE(outcome->reports.back().first);
    // An applied condition emptied stays appliable: Done then removes it.
    auto held = make(searched("c", O::is, {"a"}));
    // Nothing differs yet from the condition the column came with, so Apply is off. Emptying the
    // value makes a difference, and Apply has to come on or the user could not remove the
    // condition this way.
    EXPECT_FALSE(held->enableApply());
    held->modifyValue("", 0);
    EXPECT_TRUE(held->enableApply());
}

// The condition screen as the presenter draws it: the footers it is given.
class RecordedConditionScreen final : public ConditionViewProtocol {
public:
    // The list is cleared first, so it holds the footers of the latest drawing and a message from
    // an earlier one cannot satisfy a later check. Sections without a footer are skipped.
    void refreshView(const ConditionDataSource& model, bool) override {
        footers.clear();
        for (const auto& section : model.sections)
            if (section.footer) footers.push_back(*section.footer);
    }
    // Returned by reference, so the button has to be a member that lives as long as the screen; a
    // temporary would dangle.
    const std::shared_ptr<UIKit::UIBarButtonItem>& applyButton() override { return m_apply; }
    std::vector<std::string> footers;

private:
    std::shared_ptr<UIKit::UIBarButtonItem> m_apply = std::make_shared<UIKit::UIBarButtonItem>();
};

// A number column's value is read as the number a person wrote, in any
// script and number format; one that is no number, or reads as two, is said
// under the value and nothing is searched.
TEST_F(ConditionPresenterTest, ANumberValueIsReadAsWrittenOrSaidUnderTheField) {
    const struct {
        const char* typed;
        const char* searched;  // none: refused
    } cases[] = {
        {"\u0662.\u0665", "2.5"}, {"2,5", "2.5"},   {"1,234,567.89", "1234567.89"},
        {"\u22123", "-3"},        {"abc", nullptr}, {"1.234", nullptr},
        {"1e5", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The presenter gets a weak pointer to the screen, so this local must hold it until the
        // checks are done. A new screen for each case also keeps one case's footers out of the
        // next.
        auto screen = std::make_shared<RecordedConditionScreen>();
        auto presenter = std::make_shared<ConditionPresenter>(std::weak_ptr<ConditionViewProtocol>(screen),
                                                              nullptr, fresh(5, {}, O::is), std::nullopt,
                                                              std::nullopt, RR::ColumnAccessType::report);
        presenter->delegate = outcome;
        // The outcome is shared by all passes of the loop, and without this the count of one
        // report would fail from the second accepted value on.
        outcome->reports.clear();
        presenter->modifyValue(c.typed, 0);
        presenter->doneButtonPressed();
        if (c.searched) {
            ASSERT_EQ(outcome->reports.size(), 1u);
            ASSERT_TRUE(outcome->reports[0].first);
            EXPECT_EQ(outcome->reports[0].first->valueStrings(), std::vector<std::string>{c.searched});
            EXPECT_THAT(screen->footers, Not(Contains(HasSubstr("was not taken"))));
        } else {
            EXPECT_TRUE(outcome->reports.empty()) << "nothing searched";
            // The footer quotes the text just as it was typed, so the person can see which value
            // was refused.
            EXPECT_THAT(screen->footers, Contains(HasSubstr(std::string("“") + c.typed + "” was not taken")));
        }
    }
}

TEST_F(ConditionPresenterTest, AnOperatorChosenInTheListRefitsTheValues) {
    // Stands in for the operator list: it builds a list model with the wanted operator marked and
    // hands it to the presenter as applied. No override list is given, so the operator must be
    // among those the column's type offers.
    const auto choose = [](ConditionPresenter& presenter, const RR::SearchableColumn& column, int op) {
        presenter.didApply(OperatorSelectionModel(column.searchType(), column.property, std::nullopt,
                                                  RR::searchOperator(op)),
                           std::any());
    };
    const auto date = fresh(RR::ColumnTypes::date, {}, O::is);
    auto presenter = make(date);
    // The change from is to between needs a second date, so tomorrow joins today. Going back to is
    // cuts the values to the first one.
    choose(*presenter, date, O::between);
    EXPECT_EQ(presenter->currentCondition().valueStrings(),
              (std::vector<std::string>{format("dd-MMM-yyyy"), format("dd-MMM-yyyy", 86400)}));
    choose(*presenter, date, O::is);
    EXPECT_EQ(presenter->currentCondition().valueStrings(), std::vector<std::string>{format("dd-MMM-yyyy")});
    const auto text = fresh(0, {}, O::is);
    auto words = make(text);
    // The typed value survives the change from is to contains because both take the same kind of
    // text. An operator that takes no value, isEmpty, then clears the list.
    words->modifyValue("abc", 0);
    choose(*words, text, O::contains);
    EXPECT_EQ(words->currentCondition().valueStrings(), std::vector<std::string>{"abc"})
        << "the same keyboard";
    choose(*words, text, O::isEmpty);
    EXPECT_TRUE(words->currentCondition().values.empty());
    // The copy is taken after isEmpty is already in force, so choosing it once more must leave
    // operator, values and type as they are.
    const auto before = words->currentCondition();
    choose(*words, text, O::isEmpty);
    EXPECT_EQ(words->currentCondition(), before) << "the operator in force changes nothing";
}

}  // namespace search_model_tests
