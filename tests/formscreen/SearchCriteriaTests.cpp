// The criteria a lookup's search by conditions sends: one per searched
// column that gives one, with the server's operator code when the column
// carries its criteria text.

#include "Report/Search/SearchModel.h"

#include "RIRavaRodidirov/Report/Column.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace searchcriteria {

using namespace plexora;
namespace rr = RIRavaRodidirov;

rr::SearchOperator operatorAt(int place) {
    return *rr::searchOperatorAt(place);
}

rr::SearchableColumn searched(const std::string& linkName, std::optional<int> operatorPlace,
                              std::vector<std::string> values, std::optional<std::string> criteriaText) {
    std::optional<rr::SearchCondition> condition;
    if (operatorPlace) {
        std::vector<rr::ConditionValue> conditionValues;
        for (auto& value : values) conditionValues.emplace_back("", std::move(value));
        condition.emplace(operatorAt(*operatorPlace), std::move(conditionValues),
                          rr::SearchCondition::ValueType::applied);
    }
    rr::SearchableColumn column(linkName, linkName, {}, *rr::columnTypeAt(0), rr::ColumnProperty{}, condition,
                                std::nullopt, rr::ColumnAccessType::readOnly);
    column.criteriaText = std::move(criteriaText);
    return column;
}

std::vector<rr::IntegrationSearchCriteria> criteriaOf(std::vector<rr::SearchableColumn> columns) {
    return SearchModel(std::nullopt, {}, std::move(columns), nullptr, std::nullopt).searchCriteria();
}

TEST(SearchCriteriaTests, EachOperatorSendsTheServersCode) {
    // Places 2/3 and 4/5 take each other's codes: the server's own numbering.
    struct Case {
        int place;
        std::optional<int> code;
    };
    const Case cases[] = {{0, 0},
                          {1, 1},
                          {2, 3},
                          {3, 2},
                          {4, 5},
                          {5, 4},
                          {6, 10},
                          {7, 11},
                          {8, 8},
                          {9, 9},
                          {10, std::nullopt},
                          {11, 6},
                          {12, 7},
                          {13, std::nullopt},
                          {53, std::nullopt},
                          {54, std::nullopt},
                          {57, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE("operator place " + std::to_string(c.place));
        EXPECT_EQ(integrationOperatorCode(operatorAt(c.place)), c.code);
        const auto criteria = criteriaOf({searched("City", c.place, {"Oslo"}, "text")});
        ASSERT_EQ(criteria.size(), 1u);
        EXPECT_EQ(criteria[0].operatorCode, c.code);
    }
}

TEST(SearchCriteriaTests, ColumnsGiveCriteriaInOrder) {
    const auto criteria = criteriaOf({
        searched("Name", 8, {"abc", "def"}, "t1"),    // contains abc: the first value, code 8
        searched("Zip", 11, {}, "t2"),                // is empty, no value: empty search value, code 6
        searched("Kind", 10, {"re"}, "t3"),           // like: no code
        searched("City", 8, {"Pune"}, std::nullopt),  // no text: the initialiser's code and text
        searched("Region", 8, {}, std::nullopt),      // no value and no text: no criterion
        searched("Owner", std::nullopt, {}, "t4"),    // text, no condition given: the default, contains (8)
    });
    const std::vector<rr::IntegrationSearchCriteria> expected{
        {"Name", "abc", 8, "t1"}, {"Zip", "", 6, "t2"},   {"Kind", "re", std::nullopt, "t3"},
        {"City", "Pune"},         {"Owner", "", 8, "t4"},
    };
    EXPECT_EQ(criteria, expected);
}

TEST(SearchCriteriaTests, NoSearchedColumnsGiveNoCriteria) {
    EXPECT_TRUE(criteriaOf({}).empty());
    const SearchModel fresh(std::nullopt, {}, std::nullopt, nullptr, std::nullopt);
    EXPECT_TRUE(fresh.searchedColumns.empty());
    EXPECT_TRUE(fresh.searchCriteria().empty());
}

}  // namespace searchcriteria
