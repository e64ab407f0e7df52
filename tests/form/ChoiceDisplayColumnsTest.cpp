/*
 * Checks how the display fields of a lookup turn into the columns and operators its search uses.
 * Plain display fields go through columns and operatorInfo, advanced ones through the two
 * advancedDisplayFields functions, and both pairs read their list from the view model at the time
 * of the call. Columns come back as a list with one entry per field, while operators come back
 * keyed by link name. Operators are compared by place, a running index that differs from their raw
 * value; the last test ties the two together.
 */
#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/ChoiceDisplayColumns.h"
#include "Form/LiveForm/ViewModel/RadioDropDownViewModel.h"

using namespace RIRavaRodidirov;
using namespace plexora;

namespace {

using Op = AdvancedLookupDisplayField::OperatorType;

RadioDropDownViewModel lookup() { return RadioDropDownViewModel(IntegrationField(formtest::named("lookup"))); }

// Keeps the order of the operators, so a comparison also fails when they are merely rearranged.
std::vector<int> places(const std::vector<SearchOperator>& operators) {
    std::vector<int> out;
    for (auto op : operators) out.push_back(place(op));
    return out;
}

}  // namespace

TEST(LookupSearchTerms, NoDisplayFieldsGiveNothing) {
    auto vm = lookup();
    EXPECT_TRUE(columns(vm).empty());
    EXPECT_TRUE(operatorInfo(vm).empty());
    EXPECT_TRUE(advancedDisplayFieldsColoumns(vm).empty());
    EXPECT_TRUE(advancedDisplayFieldsOperatorInfo(vm).empty());
}

TEST(LookupSearchTerms, IntegrationDisplayFieldsAreSearchedByKind) {
    auto vm = lookup();
    // The third value decides the operator: 1 leads to place 56, 2 to 55 and 3 to 57. "name"
    // appears twice with different values to show what a repeated link name does.
    vm.displayFields = {{"Name", "name", 0}, {"Tags", "tags", 1}, {"Notes", "notes", 2}, {"Code", "code", 3},
                        {"Again", "name", 2}};
    auto cols = columns(vm);
    ASSERT_EQ(cols.size(), 5u);  // both columns of a repeated link name stay
    EXPECT_EQ(cols[1].linkName, "tags");
    EXPECT_EQ(cols[1].displayName, "Tags");
    EXPECT_EQ(rawValue(cols[1].type), 0);
    EXPECT_EQ(cols[1].accessType, ColumnAccessType::readOnly);
    EXPECT_FALSE(cols[1].inQuickView);
    // Two columns with the same link name point at the same property, although their display names
    // differ.
    EXPECT_EQ(cols[0].property, cols[4].property);

    auto info = operatorInfo(vm);
    // Five fields give four entries, because the two "name" fields share one key.
    EXPECT_EQ(info.size(), 4u);
    EXPECT_EQ(places(info.at("tags")), std::vector<int>{56});
    EXPECT_EQ(places(info.at("notes")), std::vector<int>{55});
    EXPECT_EQ(places(info.at("code")), std::vector<int>{57});
    EXPECT_EQ(places(info.at("name")), std::vector<int>{55});  // the later field wins
    EXPECT_EQ(rawValue(info.at("code")[0]), -3);
}

TEST(LookupSearchTerms, AdvancedDisplayFieldsAreTypedByKindAndKeepTheirOperators) {
    auto vm = lookup();
    vm.advancedLookupDisplayFields = {
        {"hint", "when", "When", FieldType::dateTime, {Op::greaterThan, Op::lessThan}},
        {"", "crm", "CRM", FieldType::crm, {}},
        {"", "all", "All", FieldType::unknown,
         {Op::is, Op::isNot, Op::greaterThanOrEqual, Op::lessThanOrEqual, Op::isEmpty, Op::isNotEmpty, Op::contains,
          Op::notContains, Op::startsWith, Op::endsWith, Op::other}},
    };
    auto cols = advancedDisplayFieldsColoumns(vm);
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(rawValue(cols[0].type), 13);
    EXPECT_EQ(cols[0].hintText, "hint");
    EXPECT_EQ(rawValue(cols[1].type), 0);
    EXPECT_EQ(rawValue(cols[2].type), 31);

    struct KindCase {
        FieldType kind;
        int columnType;
    };
    for (auto c : {KindCase{FieldType::singleLine, 0}, KindCase{FieldType::richText, 15}, KindCase{FieldType::autoNumber, 28},
                   KindCase{FieldType::subForm, 14}, KindCase{FieldType::signature, 27}, KindCase{FieldType::time, 8},
                   KindCase{FieldType::usersMultiSelect, 20}, KindCase{FieldType::ar, 30}, KindCase{FieldType::lumo, 0},
                   KindCase{FieldType::password, 0}}) {
        // The list is replaced on each pass, so column 0 belongs to the kind under test.
        vm.advancedLookupDisplayFields = {{"", "f", "F", c.kind, {}}};
        EXPECT_EQ(rawValue(advancedDisplayFieldsColoumns(vm)[0].type), c.columnType) << fieldTypeName(c.kind);
    }

    // The loop above overwrote the advanced fields, so they are set again before their operators
    // are read.
    vm.advancedLookupDisplayFields = {
        {"hint", "when", "When", FieldType::dateTime, {Op::greaterThan, Op::lessThan}},
        {"", "crm", "CRM", FieldType::crm, {}},
        {"", "all", "All", FieldType::unknown,
         {Op::is, Op::isNot, Op::greaterThanOrEqual, Op::lessThanOrEqual, Op::isEmpty, Op::isNotEmpty, Op::contains,
          Op::notContains, Op::startsWith, Op::endsWith, Op::other}},
    };
    auto info = advancedDisplayFieldsOperatorInfo(vm);
    EXPECT_EQ(places(info.at("when")), (std::vector<int>{3, 2}));
    // A field without operators still has an entry, an empty one; at() would throw if the key were
    // absent.
    EXPECT_TRUE(info.at("crm").empty());
    // The order is the one given on the field, not sorted by place. Op::other ends up at place 54,
    // whose raw value is 0.
    EXPECT_EQ(places(info.at("all")), (std::vector<int>{0, 1, 5, 4, 11, 12, 8, 9, 6, 7, 54}));
    EXPECT_EQ(rawValue(info.at("all").back()), 0);
    EXPECT_EQ(rawValue(info.at("all").front()), 18);
}

TEST(LookupSearchTerms, OperatorPlacesAndRawValuesMapBothWays) {
    // Places run from 0 to 57 without a gap, and each must lead back to itself. The values on
    // either side, -1 and 58, give no operator.
    for (int p = 0; p < 58; ++p) {
        auto op = searchOperatorAt(p);
        ASSERT_TRUE(op) << p;
        EXPECT_EQ(place(*op), p);
    }
    EXPECT_EQ(rawValue(*searchOperatorAt(53)), 71);
    EXPECT_EQ(rawValue(*searchOperatorAt(55)), -1);
    EXPECT_FALSE(searchOperatorAt(58));
    EXPECT_FALSE(searchOperatorAt(-1));
}
