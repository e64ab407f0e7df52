/*
 * Checks how the list of report parts to show becomes embed parameters. Each part maps to one
 * parameter, and the result names all of them, "true" for the listed parts and "false" for the
 * rest. The caching flag travels beside them into the report settings.
 */
#include "UISDK/ReportViewProperties.h"

#include "OMLKit/EmbedProperties.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using plexora::ReportViewProperties;
using Item = ReportViewProperties::ViewItem;

namespace {

// Kept in the order of ReportViewProperties::allCases(), because the first test pairs the two by
// index. A new part needs its parameter at the same position here.
const std::vector<std::string> kParameters = {
    "kq_MobileViewTitle",    "kq_MobileViewHeaderMenu",   "kq_MobileViewFooterMenu", "kq_MobileViewSearch",
    "kq_MobileViewGroup",    "kq_MobileViewSort",         "kq_MobileViewAutoFilter", "kq_MobileViewCustomFilter",
    "kq_MobileViewRecCount", "kq_MobileViewPrint",        "kq_MobileViewExport",
};

TEST(ReportPropertiesTest, EveryCaseHasItsOwnParameterInDeclarationOrder) {
    const auto& cases = ReportViewProperties::allCases();
    // Stops the test on a length mismatch, which would otherwise let the loop index past the end
    // of kParameters.
    ASSERT_EQ(cases.size(), kParameters.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(ReportViewProperties::embedParameter(cases[i]), kParameters[i]);
    }
}

TEST(ReportPropertiesTest, ListedPartsAreTrueAndEveryOtherPartIsFalse) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::set<std::string> on;
    };
    // A repeated part counts once: search twice gives one "true" and ten "false".
    const std::vector<Case> cases = {
        {"nothing listed", {}, {}},
        {"everything listed",
         {ReportViewProperties::allCases().begin(), ReportViewProperties::allCases().end()},
         {kParameters.begin(), kParameters.end()}},
        {"search twice", {Item::search, Item::search}, {"kq_MobileViewSearch"}},
        {"renamed parameters",
         {Item::filter, Item::totalRecordCount, Item::header, Item::footer},
         {"kq_MobileViewAutoFilter", "kq_MobileViewRecCount", "kq_MobileViewHeaderMenu", "kq_MobileViewFooterMenu"}},
        {"order does not matter", {Item::export_, Item::title}, {"kq_MobileViewExport", "kq_MobileViewTitle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto properties = ReportViewProperties(c.items, false).embedProperties();
        std::map<std::string, std::string> expected;
        // Parts left out are expected as an explicit "false", not as a missing attribute.
        for (const auto& parameter : kParameters) expected[parameter] = c.on.count(parameter) ? "true" : "false";
        // Compares the whole set, so an extra attribute fails as well as a wrong one.
        EXPECT_EQ(properties.attributes(), (OMLKit::EmbedProperties::Attributes(expected.begin(), expected.end())));
        for (const auto& parameter : kParameters) {
            EXPECT_EQ(properties.reportEmbedProperties().isShown(parameter), c.on.count(parameter) == 1) << parameter;
        }
    }
}

TEST(ReportPropertiesTest, CachingFlagReachesTheReportSettingsUnchanged) {
    for (bool cache : {true, false}) {
        // Runs with and without listed parts, so the flag is shown not to depend on them.
        for (const auto& items : {std::vector<Item>{}, std::vector<Item>{Item::print, Item::sort}}) {
            EXPECT_EQ(ReportViewProperties(items, cache).embedProperties().reportEmbedProperties().shouldCacheResponse,
                      cache);
        }
    }
}

}  // namespace
