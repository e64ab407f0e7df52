#include <gtest/gtest.h>

#include "RIRavaRodidirov/Form/CountryAssetHelper.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include <algorithm>

using RIRavaRodidirov::Choice;
using RIRavaRodidirov::PhoneCodeAssetHelper;
using RIRavaRodidirov::PhoneInputValue;

TEST(PhoneCodes, ParseSplitsCodeAndNationalNumber) {
    struct Case {
        const char* text;
        std::optional<PhoneInputValue> expected;
    } cases[] = {
        {"+91 98765 43210", PhoneInputValue{"+91", "9876543210"}},
        {"919876543210", PhoneInputValue{"+91", "9876543210"}},  // bare digits are code and number
        {"+44 20 7946 0958", PhoneInputValue{"+44", "2079460958"}},
        {"+39 06 1234 5678", PhoneInputValue{"+39", "0612345678"}},  // Italy keeps its leading zero
        {"+1 (650) 253-0000", PhoneInputValue{"+1", "6502530000"}},
        {"+999 1234", std::nullopt},  // no plan has this code
        {"", std::nullopt},
        {"call me", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PhoneCodeAssetHelper::parse(c.text), c.expected);
    }
}

TEST(PhoneCodes, ValidityFollowsTheRegionsPlan) {
    struct Case {
        const char* number;
        const char* region;
        bool valid;
    } cases[] = {
        {"+919876543210", "IN", true},
        {"+9198765", "IN", false},           // too short
        {"+9198765432101234", "IN", false},  // too long
        {"+919876543210", "US", false},      // another region's code
        {"+16502530000", "US", true},
        {"+14165550123", "CA", true},
        {"+14165550123", "US", true},  // one plan for the shared code
        {"+442079460958", "GB", true},
        {"+442079460958", "XX", false},  // unknown region
        {"", "IN", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " in " + c.region);
        EXPECT_EQ(PhoneCodeAssetHelper::isValid(c.number, c.region), c.valid);
    }
}

TEST(PhoneCodes, ChoiceNamesTheRegionOfTheNumberOrTheCodesMainRegion) {
    EXPECT_EQ(PhoneCodeAssetHelper::choice("+91", "+919876543210"), (Choice{"IN", "+91"}));
    EXPECT_EQ(PhoneCodeAssetHelper::choice("+1", "+14165550123"), (Choice{"CA", "+1"}));
    EXPECT_EQ(PhoneCodeAssetHelper::choice("+1", "+1555"), (Choice{"US", "+1"}));
    EXPECT_EQ(PhoneCodeAssetHelper::choice("1", ""), (Choice{"US", "+1"}));
    EXPECT_EQ(PhoneCodeAssetHelper::choice("+999", "+9991"), std::nullopt);
    EXPECT_EQ(PhoneCodeAssetHelper::choice("", ""), std::nullopt);
    EXPECT_EQ(PhoneCodeAssetHelper::choice("+800", "+80012345678"), std::nullopt);  // not a country
}

TEST(PhoneCodes, ListsEveryCountryGroupedByInitial) {
    const auto& all = PhoneCodeAssetHelper::allPhoneCodes();
    EXPECT_GT(all.size(), 200u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                               [](const auto& a, const auto& b) { return a.countryName < b.countryName; }));
    const auto india =
        std::find_if(all.begin(), all.end(), [](const auto& code) { return code.region == "IN"; });
    ASSERT_NE(india, all.end());
    EXPECT_EQ(india->countryName, "India");
    EXPECT_EQ(india->callingCode, "+91");

    const auto groups = PhoneCodeAssetHelper::phoneCodes(std::vector<std::string>{"IN", "IE", "GB"});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].begin()->first, "I");
    ASSERT_EQ(groups[0].begin()->second.size(), 2u);
    EXPECT_EQ(groups[0].begin()->second[0].region, "IN");  // India before Ireland
    EXPECT_EQ(groups[1].begin()->first, "U");
    EXPECT_EQ(groups[1].begin()->second[0].countryName, "United Kingdom");
    EXPECT_EQ(PhoneCodeAssetHelper::phoneCodes(std::nullopt).size(),
              PhoneCodeAssetHelper::phoneCodes(std::vector<std::string>{}).size());
    EXPECT_EQ(PhoneCodeAssetHelper::callingCodeChoices().size(), all.size());
}

TEST(PhoneCodeAssetHelperTest, ARegionFindsItsCallingCodeChoice) {
    // Every region in the list finds its own choice, the last should one repeat.
    const auto choices = PhoneCodeAssetHelper::callingCodeChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const auto found = PhoneCodeAssetHelper::callingCodeChoice(choices[i].key);
        ASSERT_TRUE(found) << choices[i].key;
        const auto last = std::find_if(choices.list().rbegin(), choices.list().rend(),
                                       [&](const Choice& c) { return c.key == choices[i].key; });
        EXPECT_EQ(*found, *last);
    }
    struct Case {
        const char* region;
        std::optional<Choice> choice;
    } cases[] = {{"IN", Choice{"IN", "+91"}},
                 {"in", std::nullopt},
                 {"", std::nullopt},
                 {"ZZ", std::nullopt},
                 {"IND", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(PhoneCodeAssetHelper::callingCodeChoice(c.region), c.choice) << c.region;
}

// --- Countries -----------------------------------------------------------------------------------

TEST(CountryAssetHelperTest, CountriesComeFromTheIsoTableByCodeOrName) {
    const auto& all = RIRavaRodidirov::CountryAssetHelper::allCountries();
    EXPECT_GT(all.size(), 240u) << "every ISO 3166-1 country";
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {{"IN", "India"}, {"de", "Germany"}, {"CI", "C\u00f4te d'Ivoire"}, {"BO", "Bolivia"}};
    for (const auto& c : cases) {
        const auto byKey = RIRavaRodidirov::CountryAssetHelper::getCountryPair(c.key);
        ASSERT_TRUE(byKey) << c.key;
        EXPECT_EQ(byKey->value, c.value);
        const auto byValue = RIRavaRodidirov::CountryAssetHelper::getCountryPairForValue(c.value);
        ASSERT_TRUE(byValue) << c.value;
        EXPECT_EQ(byValue->key, byKey->key);
    }
    EXPECT_FALSE(RIRavaRodidirov::CountryAssetHelper::getCountryPair("XX"));
    EXPECT_FALSE(RIRavaRodidirov::CountryAssetHelper::getCountryPairForValue("Atlantis"));
}
