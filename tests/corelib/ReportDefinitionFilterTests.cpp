// A report's filter values are taken from the parser as it meets them; what
// the definition holds must be what the document says, read as a tree.
#include "RIRavaRodidirov/Report/ReportDefinition.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace RIRavaRodidirov;

// Joins raw text instead of building a JSON tree, so a caller can pass what a tree could not hold:
// a member given twice, or an array left open. `filters` is the whole value, brackets included;
// `more` follows it inside the same object, so it must be empty or begin with a comma.
std::string reportWith(const std::string& filters, const std::string& more = "") {
    // The Status column carries a "values" list of its own ahead of the filters; if it were taken
    // for a filter's, "not" and "a filter" would turn up in what valuesOf returns.
    return R"({"linkName": "R", "displayName": "R", "form": "F", "columns": [)"
           R"({"linkName": "Status", "displayName": "Status", "type": 0, "values": ["not", "a filter"]},)"
           R"({"linkName": "Kind", "displayName": "Kind", "type": 0}], "filters": )" +
           filters + more + "}";
}

// Gives one inner list per filter, in the report's order. A filter without values still adds an
// empty list, so {{}} (one empty filter) differs from {} (no filters).
std::vector<std::vector<std::string>> valuesOf(const Reports::ReportDefinition& report) {
    std::vector<std::vector<std::string>> out;
    for (const auto& filter : report.filters) {
        out.emplace_back();
        for (const auto& value : filter.values) {
            // These documents give each value as a bare text, which has to serve as both key and
            // display.
            EXPECT_EQ(value.key, value.display);
            out.back().push_back(value.key);
        }
    }
    return out;
}

TEST(ReportDefinitionFilterTest, FilterValuesReadAsTheDocumentListsThem) {
    const std::string status = R"({"linkName": "Status", "displayName": "Status", )";
    const std::string kind = R"({"linkName": "Kind", "displayName": "Kind", )";
    struct Case {
        const char* what;
        std::string filters;
        std::string more;
        std::vector<std::vector<std::string>> values;
    };
    // Forty characters exceed the inline buffer of the common std::string implementations, so this
    // value lives on the heap while "Open" does not.
    const std::string longText(40, 'x');
    const std::vector<Case> cases = {
        {"two filters, in order",
         "[" + status + R"("values": ["Open", "Closed", ""]},)" + kind + R"("values": [")" + longText +
             R"(", "é"]}])",
         "",
         {{"Open", "Closed", ""}, {longText, "é"}}},
        {"no values", "[" + status + R"("values": []}])", "", {{}}},
        {"a repeated values member keeps the last",
         "[" + status + R"("values": ["A"], "values": ["B", "C"]}])",
         "",
         {{"B", "C"}}},
        {"a repeated filters member keeps the last",
         "[" + status + R"("values": ["A"]}])",
         R"(, "filters": [)" + kind + R"("values": ["K"]}])",
         {{"K"}}},
        {"values elsewhere are no filter's",
         "[" + status + R"("values": ["S"], "more": {"values": ["deep"]}}])",
         R"(, "customFilters": [{"id": "c", "name": "C", "conditions": [{"column": "Kind", "values": ["x"]}]}])",
         {{"S"}}},
    };
    for (const auto& c : cases) {
        const auto report = Reports::ReportDefinition::decode(reportWith(c.filters, c.more));
        ASSERT_TRUE(report) << c.what << ": " << report.error()->localizedDescription();
        EXPECT_EQ(valuesOf(*report), c.values) << c.what;
        // The rest of the document is read from the tree as before.
        EXPECT_EQ(report->column("Status")->linkName, "Status") << c.what;
        // Only the last case lists a custom filter "c"; for the others the lookup gives null and
        // this check is skipped.
        if (const auto* custom = report->customFilter("c")) {
            EXPECT_EQ(custom->conditions.at(0).values, std::vector<std::string>{"x"}) << c.what;
        }
    }
}

TEST(ReportDefinitionFilterTest, AFilterValueThatIsNoTextIsRefusedWithItsPlace) {
    // Leaves the filter object and the array open: each use appends the values and then "}]".
    const std::string status = R"([{"linkName": "Status", "displayName": "Status", "values": )";
    // Places count from zero, so the 3 after "A" and "B" is values[2]. The last row has two bad
    // values, the list at 1 and the null at 2, and the first is the one named.
    for (const auto& [values, place] : std::vector<std::pair<std::string, std::string>>{
             {R"(["A", "B", 3])", "report.filters[0].values[2]"},
             {R"([{"a": ["b"]}, "B"])", "report.filters[0].values[0]"},
             {R"(["A", ["B"], null])", "report.filters[0].values[1]"}}) {
        const auto report = Reports::ReportDefinition::decode(reportWith(status + values + "}]"));
        ASSERT_FALSE(report) << values;
        EXPECT_NE(report.error()->localizedDescription().find(place), std::string::npos)
            << values << ": " << report.error()->localizedDescription();
    }
    // Here "values" is itself no list, so there is no index to report and the error need only name
    // the filter.
    for (const std::string& values : {std::string(R"("A")"), std::string(R"({"0": "A"})")}) {
        const auto report = Reports::ReportDefinition::decode(reportWith(status + values + "}]"));
        ASSERT_FALSE(report) << values;
        EXPECT_NE(report.error()->localizedDescription().find("report.filters[0]"), std::string::npos)
            << values << ": " << report.error()->localizedDescription();
    }
    // The list is never closed, so the document is malformed JSON: decode has to answer with an
    // error, not let a parser exception out.
    EXPECT_FALSE(Reports::ReportDefinition::decode(reportWith(status + R"(["A")")));
}

// Many values, past the blocks they are gathered in, keep their order.
TEST(ReportDefinitionFilterTest, AFilterOfManyValuesKeepsEveryOneInOrder) {
    nlohmann::json listed = nlohmann::json::array();
    // Each text carries its own number, so a lost, doubled or swapped value shows up at its index.
    for (int i = 0; i < 200000; ++i) listed.push_back("Status " + std::to_string(i));
    nlohmann::json filters =
        nlohmann::json::array({{{"linkName", "Status"}, {"displayName", "Status"}, {"values", listed}},
                               {{"linkName", "Kind"}, {"displayName", "Kind"}, {"values", {"k"}}}});
    const auto report = Reports::ReportDefinition::decode(reportWith(filters.dump()));
    ASSERT_TRUE(report);
    ASSERT_EQ(report->filters.size(), 2u);
    ASSERT_EQ(report->filters[0].values.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i)
        ASSERT_EQ(report->filters[0].values[i].key, listed[i].get<std::string>()) << i;
    // The short filter after the long one shows that its value is not added to the list before it.
    EXPECT_EQ(valuesOf(*report)[1], std::vector<std::string>{"k"});
}

}  // namespace
