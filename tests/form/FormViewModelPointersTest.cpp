/*
 * Checks the look-ups that turn field access paths into section, field, column and row positions,
 * and the grouping of those positions. The helpers build small sections whose names, flat field
 * list and columns are filled from the same fields, so expected positions follow from the order of
 * the fields in each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/FormViewModelPointers.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

using namespace plexora;
using RIRavaRodidirov::FieldAccessPath;

namespace {

// The least a section offers the look-ups.
struct ShownSection {
    FieldBaseViewModel fieldBase;
    std::set<std::string> fieldLinkNames;
    std::vector<FieldViewModel> fieldsInSection;
    // The outer index is the zero-based column, and the index inside it is the row the look-ups
    // report.
    std::vector<std::vector<FieldViewModel>> columns;
};

FieldViewModel field(const std::string& name, int column) {
    auto base = formtest::named(name);
    // Core fields count columns from one and view models from zero, so column 1 is stored as 2 and
    // fieldColumn() gives 1 back.
    base.fieldColumn = column + 1;
    return SingleLineViewModel(RIRavaRodidirov::SingleLineField(base));
}

ShownSection section(const std::string& name, std::vector<FieldViewModel> fields, int columnCount) {
    ShownSection s;
    s.fieldBase.linkName = name;
    s.columns.resize(static_cast<std::size_t>(columnCount));
    for (const auto& f : fields) {
        s.fieldLinkNames.insert(f->linkName());
        // The cast turns a negative column into a huge number, so one comparison rejects both
        // ends. With one column, a field in column 5 is left out here but stays in
        // fieldsInSection.
        if (static_cast<std::size_t>(f->fieldColumn()) < s.columns.size())
            s.columns[static_cast<std::size_t>(f->fieldColumn())].push_back(f);
    }
    s.fieldsInSection = std::move(fields);
    return s;
}

}  // namespace

TEST(ViewModelPositions, LookUpsFindHeadersFieldsAndRowsOfColumns) {
    // Section 0 has the columns {a} and {b, c}, so c is field 2 of the flat list but row 1 of
    // column 1. A field in section 1 is also named s0, and the section header wins that look-up.
    std::vector<ShownSection> sections{section("s0", {field("a", 0), field("b", 1), field("c", 1)}, 2),
                                       section("dup", {field("wide", 5), field("s0", 0)}, 1)};
    sections[1].fieldLinkNames.insert("ghost");  // listed, but not in the section's fields

    EXPECT_EQ(columnPosition(sections, FieldAccessPath::field("c")),
              (ViewModelColumnPosition{ViewModelPosition::field(0, 2), {1, 1}}));
    EXPECT_EQ(columnPosition(sections, FieldAccessPath::field("s0")),
              (ViewModelColumnPosition{ViewModelPosition::section(0), {-1, -1}}));
    // A column beyond the section's columns gets row 0.
    EXPECT_EQ(columnPosition(sections, FieldAccessPath::field("wide")),
              (ViewModelColumnPosition{ViewModelPosition::field(1, 0), {5, 0}}));
    EXPECT_FALSE(position(sections, FieldAccessPath::field("ghost")));
    EXPECT_FALSE(position(sections, FieldAccessPath::field("nowhere")));
    // A row path resolves to its sub-form field.
    EXPECT_EQ(position(sections, FieldAccessPath::subFormField("b", "e1", "x")), ViewModelPosition::field(0, 1));

    // The path without a position is dropped, which leaves one operation for a.
    auto ops = operations(sections, {FieldAccessPath::field("nowhere"), FieldAccessPath::field("a")}, TableAction::reload);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0], (ViewModelOperation{ViewModelPosition::field(0, 0), {}, TableAction::delete_}));
    EXPECT_TRUE(operations(sections, {}, TableAction::insert).empty());
}

TEST(ViewModelPositions, GroupsKeepFirstAppearanceOrder) {
    // The sections come as 2, 0, 2, 1, so the groups run 2, 0, 1, and the first and third
    // positions share column 0 of section 2.
    std::vector<ViewModelColumnPosition> positions{{ViewModelPosition::field(2, 1), {0, 1}},
                                                   {ViewModelPosition::field(0, 4), {1, 2}},
                                                   {ViewModelPosition::field(2, 3), {0, 3}},
                                                   {ViewModelPosition::section(1), {-1, -1}}};
    auto grouped = groups(positions);
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped[0].section, 2);
    EXPECT_EQ(grouped[0].columnGroups[0].positions, (std::vector<ViewModelColumnPosition>{positions[0], positions[2]}));
    EXPECT_EQ(grouped[1].section, 0);
    // The header position has no field row, so four positions give three index paths.
    EXPECT_EQ(indexPaths(positions).size(), 3u);
    EXPECT_EQ(columnIndexPaths(positions).back(), Foundation::IndexPath::forRow(-1, 0));
    EXPECT_TRUE(groups({}).empty());
    EXPECT_EQ(removingDuplicates(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
}
