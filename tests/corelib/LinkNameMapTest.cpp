#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>

#include "RIRavaRodidirov/Form/LinkNameMap.h"

using namespace RIRavaRodidirov;

namespace {

// Every name of the reference is found with its value, and nothing else is.
void expectSame(const LinkNameMap<int>& map, const std::unordered_map<std::string, int>& reference) {
    ASSERT_EQ(map.size(), reference.size());
    for (const auto& [name, value] : reference) {
        auto found = map.find(name);
        ASSERT_NE(found, map.end()) << name;
        EXPECT_EQ(found->first, name);
        EXPECT_EQ(found->second, value) << name;
    }
    for (const auto& [name, value] : map) EXPECT_EQ(reference.count(std::string(name)), 1u) << name;
}

}  // namespace

// Inserts, replacements and erasures in a random order over few names, so
// that probe runs collide, wrap around and are shortened by erasures.
TEST(LinkNameMap, AgreesWithAHashMapThroughInsertsAndErasures) {
    std::mt19937 random(7);
    LinkNameMap<int> map;
    std::unordered_map<std::string, int> reference;
    for (int step = 0; step < 20000; ++step) {
        const std::string name =
            "field_" + std::to_string(random() % 300) + (step % 3 ? "" : "_with_a_long_name");
        const int value = int(random() % 1000);
        switch (random() % 4) {
            case 0:
                EXPECT_EQ(map.emplace(name, value).second, reference.emplace(name, value).second) << name;
                break;
            case 1:
                map.insert_or_assign(name, value);
                reference.insert_or_assign(name, value);
                break;
            default:
                EXPECT_EQ(map.erase(name), reference.erase(name)) << name;
                break;
        }
        if (step % 1000 == 0) expectSame(map, reference);
    }
    expectSame(map, reference);
}

TEST(LinkNameMap, CopiesAndMovesKeepTheirOwnNames) {
    LinkNameMap<int> original;
    original.reserve(2);
    for (int i = 0; i < 2000; ++i) original.emplace("name_" + std::to_string(i), i);
    LinkNameMap<int> copy = original;
    LinkNameMap<int> moved = std::move(original);
    original.emplace("after", 1);  // a moved-from map is empty and usable
    copy.erase("name_5");
    EXPECT_EQ(moved.at("name_5"), 5);
    EXPECT_FALSE(copy.contains("name_5"));
    EXPECT_EQ(copy.at("name_1999"), 1999);
    EXPECT_EQ(original.size(), 1u);
    EXPECT_FALSE(original.contains("name_1"));
    copy = moved;
    EXPECT_TRUE(copy == moved);
    EXPECT_THROW(copy.at("missing"), std::out_of_range);
    // The empty name is a name like any other.
    copy.emplace("", -1);
    EXPECT_EQ(copy.at(""), -1);
    EXPECT_FALSE(copy == moved);
}

// Entries appended and placed at the end give what inserting each as it came
// gives: the same entries in the same order, a repeated name at its first
// place with its first or last value, and a map that goes on working.
TEST(LinkNameMap, AppendedEntriesArePlacedAsInsertsWouldPlaceThem) {
    for (const bool lastWins : {false, true}) {
        SCOPED_TRACE(lastWins);
        std::mt19937 random(11);
        LinkNameMap<int> inserted;
        LinkNameMap<int> appended;
        for (int i = 0; i < 40; ++i) {  // entries from before, some named again below
            inserted.emplace("early_" + std::to_string(i), i);
            appended.emplace("early_" + std::to_string(i), i);
        }
        appended.reserveAppends(3000);
        for (int step = 0; step < 3000; ++step) {
            const std::string name = (step % 5 ? "name_" : "early_") + std::to_string(random() % 900);
            if (lastWins)
                inserted.insert_or_assign(name, step);
            else
                inserted.emplace(name, step);
            appended.append(name, step);
        }
        appended.place(lastWins);
        ASSERT_EQ(appended.size(), inserted.size());
        EXPECT_TRUE(std::equal(appended.begin(), appended.end(), inserted.begin()));
        EXPECT_TRUE(appended == inserted);

        appended.erase("name_1");
        inserted.erase("name_1");
        appended.emplace("later", -1);
        inserted.emplace("later", -1);
        std::unordered_map<std::string, int> reference;
        for (const auto& [name, value] : inserted) reference.emplace(std::string(name), value);
        expectSame(appended, reference);
    }
    LinkNameMap<int> none;
    none.place(true);
    EXPECT_TRUE(none.empty());
    none.append("", 3);
    none.append("", 4);
    none.place(false);
    EXPECT_EQ(none.at(""), 3);
}
