#include <gtest/gtest.h>

#include "RIRavaRodidirov/Form/CountryAssetHelper.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>
#include <unicode/locdspnm.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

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
        // Digits of other scripts are digits: Devanagari, full width, Bengali.
        {"+\u096F\u0967\u096F\u096E\u096D\u096C\u096B\u096A\u0969\u0968\u0967\u0966", "IN", true},
        {"+\uFF19\uFF11\uFF19\uFF18\uFF17\uFF16\uFF15\uFF14\uFF13\uFF12\uFF11\uFF10", "IN", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " in " + c.region);
        EXPECT_EQ(PhoneCodeAssetHelper::isValid(c.number, c.region), c.valid);
    }
    EXPECT_EQ(PhoneCodeAssetHelper::normalise(
                  "+91\u09EF\u09EE\u09ED\u09EC\u09EB\u09EA\u09E9\u09E8\u09E7\u09E6", "IN"),
              "+919876543210");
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

// The names are written out at build time: each is the one ICU gives now,
// letters past ASCII intact.
TEST(PhoneCodes, EveryNameIsICUsEnglishNameOfTheRegion) {
    const std::unique_ptr<icu::LocaleDisplayNames> names(
        icu::LocaleDisplayNames::createInstance(icu::Locale::getEnglish()));
    ASSERT_NE(names, nullptr);
    bool sawBeyondAscii = false;
    for (const auto& code : PhoneCodeAssetHelper::allPhoneCodes()) {
        icu::UnicodeString name;
        names->regionDisplayName(code.region.c_str(), name);
        std::string expected;
        name.toUTF8String(expected);
        EXPECT_EQ(code.countryName, expected.empty() ? code.region : expected) << code.region;
        sawBeyondAscii = sawBeyondAscii || std::any_of(code.countryName.begin(), code.countryName.end(),
                                                       [](char c) { return (unsigned char)c >= 0x80; });
    }
    EXPECT_TRUE(sawBeyondAscii);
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

// The lists are made from a table written when the tree was built, without
// the plans: it must say what the library the tree runs with says, region for
// region, or a field would offer a code its own check then refuses.
TEST(PhoneCodes, TheListsHoldEveryCountryOfTheNumberingPlansWithItsCode) {
    const auto& plans = *i18n::phonenumbers::PhoneNumberUtil::GetInstance();
    std::set<std::string> regions;
    plans.GetSupportedRegions(&regions);
    std::map<std::string, std::string> expected;
    for (const std::string& region : regions) {
        const int code = plans.GetCountryCodeForRegion(region);
        if (code != 0 && region.size() == 2 && region != "ZZ") expected[region] = "+" + std::to_string(code);
    }
    ASSERT_GT(expected.size(), 200u);

    std::map<std::string, std::string> listed;
    for (const auto& code : PhoneCodeAssetHelper::allPhoneCodes()) {
        EXPECT_TRUE(listed.emplace(code.region, code.callingCode).second) << code.region << " listed twice";
        EXPECT_TRUE(expected.count(code.region)) << code.region << " is no region of the plans";
    }
    for (const auto& [region, code] : expected) EXPECT_EQ(listed[region], code) << region;

    const auto choices = PhoneCodeAssetHelper::callingCodeChoices();
    ASSERT_EQ(choices.size(), PhoneCodeAssetHelper::allPhoneCodes().size());
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const auto& code = PhoneCodeAssetHelper::allPhoneCodes()[i];
        EXPECT_EQ(choices[i], (Choice{code.region, code.callingCode}));  // the picker's order
    }
    for (const auto& [region, code] : expected) {
        EXPECT_EQ(PhoneCodeAssetHelper::callingCodeChoice(region), (Choice{region, code}));
        // What a field offers, its own check takes: a valid example number under the offered code.
        i18n::phonenumbers::PhoneNumber example;
        if (!plans.GetExampleNumber(region, &example)) continue;
        std::string national;
        plans.GetNationalSignificantNumber(example, &national);
        EXPECT_TRUE(PhoneCodeAssetHelper::isValid(code + national, region))
            << region << " " << code << national;
    }
}

// A process's first phone fields may be decoded on two threads at once (the
// start-up warm-up and a form), before anything has made the lists, and typed
// into before anything set the plans up: every thread sees the same whole
// lists and the same check.
namespace phone_codes_at_once {

bool threadsSeeTheSameLists() {
    struct Seen {
        std::vector<Choice> list;
        std::optional<Choice> india;
        bool valid = false;
    };
    std::vector<Seen> seen(4);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            ++ready;
            while (ready < int(seen.size())) std::this_thread::yield();
            // Half check a number first (the plans set up by that check), then
            // ask for one region's choice; half ask for the whole list first.
            if (t % 2) {
                seen[t].valid = PhoneCodeAssetHelper::isValid("+919876543210", "IN");
                seen[t].india = PhoneCodeAssetHelper::callingCodeChoice("IN");
            }
            seen[t].list = PhoneCodeAssetHelper::callingCodeChoices().list();
            if (t % 2 == 0) {
                seen[t].india = PhoneCodeAssetHelper::callingCodeChoice("IN");
                seen[t].valid = PhoneCodeAssetHelper::isValid("+919876543210", "IN");
            }
        });
    for (auto& thread : threads) thread.join();
    bool same = seen[0].list.size() > 200;
    for (const Seen& one : seen)
        same = same && one.list == seen[0].list && one.india == Choice{"IN", "+91"} && one.valid;
    return same;
}

}  // namespace phone_codes_at_once

// In a process of its own, so nothing is made yet.
TEST(PhoneCodesDeathTest, ThreadsMakingTheListsAtOnceSeeTheSameLists) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(phone_codes_at_once::threadsSeeTheSameLists() ? 0 : 1), testing::ExitedWithCode(0),
                "");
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
