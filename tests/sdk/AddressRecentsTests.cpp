// The stored document of a recent address: every key written, and reading
// that never fails, whatever the document holds.

#include "Database/AddressMapInfo+JSON.h"

#include "Foundation/JSONSerialization.h"

#include <gtest/gtest.h>

namespace address_recents_tests {

using RIRavaRodidirov::AddressElements;
using RIRavaRodidirov::AddressMapInfo;

// Turns JSON text into a dictionary for the tests below. Text that does not parse records a
// non-fatal failure quoting it and gives an empty dictionary, so the caller carries on. Text that
// parses to something else, such as an array, also gives an empty dictionary, but records no
// failure.
Foundation::PropertyListValue::Dictionary document(const std::string& json) {
    auto parsed = Foundation::JSONSerialization::jsonObject(std::string_view(json));
    EXPECT_TRUE(parsed.hasValue()) << json;
    if (!parsed || !parsed->isDictionary()) return {};
    return *parsed->asDictionary();
}

TEST(AddressRecentsRecord, WritesEveryKeyAndReadsBackEqual) {
    // One address has all its parts filled, one is wholly empty and one has only a country. The
    // last two matter most: a writer that skipped empty text or a zero coordinate would pass on
    // the first alone.
    const AddressMapInfo addresses[] = {
        {"22 Mill Road, Pune",
         18.5204,
         73.8567,
         {"22 Mill Road", "Gate 2", "Pune", "Maharashtra", "411001", "India"}},
        {"", 0, 0, {}},
        {"Null Island", -0.000001, 179.999999, {.country = "Nowhere"}},
    };
    for (const auto& address : addresses) {
        const auto data = plexora::addressJSONData(address);
        ASSERT_TRUE(data) << address.displayName;
        const auto dict = document(data->toString());
        for (const char* key : {"displayName", "latitude", "longitude", "addressElements"})
            EXPECT_TRUE(dict.find(key)) << key << " missing for \"" << address.displayName << "\"";
        ASSERT_TRUE(dict.find("addressElements")->isDictionary());
        for (const char* key : {"addressLine1", "addressLine2", "city", "state", "postalCode", "country"}) {
            const auto* part = dict.find("addressElements")->asDictionary()->find(key);
            ASSERT_TRUE(part && part->isString()) << key << " missing for \"" << address.displayName << "\"";
        }
        // Either kind of number passes, since a whole value such as the second address's 0 may be
        // read back as an integer.
        EXPECT_TRUE(dict.find("latitude")->asReal() || dict.find("latitude")->asInteger()) << "a number";
        EXPECT_EQ(plexora::addressMapInfo(dict), address);
    }
}

TEST(AddressRecentsRecord, ReadingFallsBackToEmptyTextAndZero) {
    // The second line and the state are empty because the "whole" document below leaves those two
    // keys out.
    const AddressElements pune{"22 Mill Road", "", "Pune", "", "411001", "India"};
    // Top-level fields fall back one by one: a displayName of 7 reads as "", while latitude 1 and
    // longitude 2 are kept. Text is not converted, so "12.5" gives 0. The address parts stand or
    // fall together: a numeric postalCode also loses the city "Pune", whereas an absent or unknown
    // key leaves the other parts as they are.
    struct Case {
        const char* name;
        std::string json;
        AddressMapInfo expected;
    } cases[] = {
        {"whole",
         R"({"displayName":"Home","latitude":12.5,"longitude":-3,"addressElements":)"
         R"({"addressLine1":"22 Mill Road","city":"Pune","postalCode":"411001","country":"India"}})",
         {"Home", 12.5, -3, pune}},
        {"no coordinates", R"({"displayName":"Home"})", {"Home", 0, 0, {}}},
        {"a number for a name", R"({"displayName":7,"latitude":1,"longitude":2})", {"", 1, 2, {}}},
        {"text for a coordinate",
         R"({"displayName":"Home","latitude":"12.5","longitude":null})",
         {"Home", 0, 0, {}}},
        {"a number among the parts",
         R"({"displayName":"Home","addressElements":{"city":"Pune","postalCode":411001}})",
         {"Home", 0, 0, {}}},
        {"parts that are not an object",
         R"({"displayName":"Home","addressElements":["Pune"]})",
         {"Home", 0, 0, {}}},
        {"extra keys",
         R"({"displayName":"Home","zoom":4,"addressElements":{"city":"Pune","district":"X"}})",
         {"Home", 0, 0, {.city = "Pune"}}},
        {"empty", "{}", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(plexora::addressMapInfo(document(c.json)), c.expected) << c.name;
}

}  // namespace address_recents_tests
