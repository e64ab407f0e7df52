// A year written with fewer digits than its pattern's: a two-digit pattern
// reads it in the hundred years from 79 years before the device's year, the
// same on a link and in a report's order; a four-digit pattern refuses it
// with a note rather than keep the year 26.
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/Report/SortKey.h"

#include "Foundation/TimeZone.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace twodigityear {

namespace rr = RIRavaRodidirov;

class TwoDigitYearTest : public RuntimeFixture {
protected:
    void TearDown() override {
        Foundation::TimeZone::setCurrent(std::nullopt);
        RuntimeFixture::TearDown();
    }
    // The date field's value after a link gives `text`, and whether a note said why.
    static std::pair<std::string, bool> linked(const std::string& pattern, const std::string& text) {
        rr::Form form({std::make_shared<rr::DateField>(rr::FieldBase{.linkName = "when"})});
        form.dateFormat = pattern;
        form.fillFromLink({{"when", text}});
        const auto value = form.getField("when")->getValue();
        const auto* held = value.as<rr::TextFieldValue>();
        return {held ? held->value : "<not a text>", !form.linkValueNotes.empty()};
    }
};

TEST_F(TwoDigitYearTest, AShortYearIsReadInATwoDigitPatternAndRefusedInAFourDigitOne) {
    const struct {
        const char* pattern;
        const char* text;
        const char* kept;  // empty: refused with a note
    } cases[] = {
        {"dd-MMM-yyyy", "05-Mar-26", ""},
        {"dd/MM/yyyy", "31/12/26", ""},
        {"dd-MMM-yyyy", "05-Mar-226", ""},
        {"MM/dd/yyyy", "12/31/9", ""},
        {"dd-MMM-yyyy", "05-Mar-2026", "05-Mar-2026"},
        {"dd-MMM-yyyy", "05-Mar-0226", "05-Mar-0226"},  // four digits written: the year 226
        {"dd-MMM-yy", "05-Mar-26", "05-Mar-26"},
        {"MM/dd/yy", "12/31/46", "12/31/46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.text);
        const auto [kept, noted] = linked(c.pattern, c.text);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(noted, *c.kept == '\0');
    }
}

// New Year's Eve in one zone is New Year's Day in UTC and further east: the
// hundred years follow the device's own year, whatever UTC's is.
TEST_F(TwoDigitYearTest, TheHundredYearsFollowTheDevicesYearInItsZone) {
    // 2027-01-01 04:30 UTC: 23:30 on 31 December 2026 in New York.
    clock().setNow(1798777800.0);
    const rr::Reports::KeyRecipe recipe{rr::Reports::KeyRecipe::Kind::date, "MM/dd/yy"};
    const struct {
        const char* zone;
        bool fortySixLast;  // "12/31/46" (2046) after "01/01/47" (1947)
    } cases[] = {{"America/New_York", true},
                 {"America/Los_Angeles", true},
                 {"UTC", false},
                 {"Pacific/Auckland", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(c.zone));
        const auto fortySix = rr::Reports::sortKey(recipe, std::string_view("12/31/46"));
        const auto fortySeven = rr::Reports::sortKey(recipe, std::string_view("01/01/47"));
        EXPECT_EQ(fortySix > fortySeven, c.fortySixLast);
        // The link reads the text in the same hundred years: it is kept as given.
        EXPECT_EQ(linked("MM/dd/yy", "12/31/46"), std::make_pair(std::string("12/31/46"), false));
    }
}

// A report sorted by a two-digit date keeps its keys from one year to the
// next: those made before New Year read "47" as 1947, the device's year
// after it as 2047. Once the hundred years move, every record sorts as the
// link and the filters read it then, written before New Year or after.
TEST_F(TwoDigitYearTest, KeptKeysOfTwoDigitYearsFollowTheYearAcrossNewYear) {
    Foundation::TimeZone::setCurrent(Foundation::TimeZone::make("America/New_York"));
    auto decoded = rr::Reports::ReportDefinition::decode(
        R"({"linkName": "Dates", "displayName": "Dates", "form": "Dates_Form", "columns": [)"
        R"({"linkName": "Due", "displayName": "Due", "type": 16}]})");
    ASSERT_TRUE(decoded);
    auto report = *decoded;
    report.formDateFormat = "MM/dd/yy";
    rr::Reports::ReportRecordStore store{std::filesystem::path()};
    const rr::Reports::ReportRecordStore::Scope scope{"years", "app"};
    rr::Reports::ReportQueryItems items;
    items.sortedColumns = std::vector<rr::Reports::SortableColumn>{rr::Reports::SortableColumn(
        "Due", "Due", *rr::columnTypeFromRaw(16), {}, {}, rr::Reports::SortOrderType::ascending)};
    rr::ReportAPIConfiguration sorted;
    sorted.queryItems = items;
    auto order = [&] {
        std::vector<std::string> out;
        auto page = store.fetch(scope, report, sorted, 1, 50, false);
        EXPECT_TRUE(page);
        if (!page) return out;
        for (const auto& record : page->records)
            out.push_back(record.recordValue("Due")->value.string(record.recordValue("Due")->column,
                                                                  rr::ReportViewType::listing, std::nullopt));
        return out;
    };
    // The same texts ordered as the filters read them with the device's year now.
    auto asReadNow = [](std::vector<std::string> texts) {
        std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
            return rr::Reports::patternDateTime(a, "MM/dd/yy") < rr::Reports::patternDateTime(b, "MM/dd/yy");
        });
        return texts;
    };
    // 23:30 on New Year's Eve 2026 in New York (04:30 UTC on 1 January 2027).
    clock().setNow(1798777800.0);
    ASSERT_TRUE(store.insert(scope, report.formLinkName, {{"Due", "06/15/47"}}));
    ASSERT_TRUE(store.insert(scope, report.formLinkName, {{"Due", "12/31/46"}}));
    EXPECT_EQ(order(), (std::vector<std::string>{"06/15/47", "12/31/46"}));
    EXPECT_EQ(order(), asReadNow({"06/15/47", "12/31/46"}));
    // An hour later the device's year is 2027.
    clock().setNow(1798777800.0 + 3600);
    ASSERT_TRUE(store.insert(scope, report.formLinkName, {{"Due", "03/03/47"}}));
    EXPECT_EQ(order(), (std::vector<std::string>{"12/31/46", "03/03/47", "06/15/47"}));
    EXPECT_EQ(order(), asReadNow({"06/15/47", "12/31/46", "03/03/47"}));
    EXPECT_EQ(linked("MM/dd/yy", "06/15/47"), std::make_pair(std::string("06/15/47"), false));
    // And back, as a clock set back does: both are 1947 again.
    clock().setNow(1798777800.0);
    EXPECT_EQ(order(), (std::vector<std::string>{"03/03/47", "06/15/47", "12/31/46"}));
}

}  // namespace twodigityear
