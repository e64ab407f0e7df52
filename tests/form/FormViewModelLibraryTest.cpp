/*
 * Checks how a form's core fields become libraries of sections, fields and footer buttons, and how
 * these are filtered, locked, indexed and stored into. Many tests go through build, which returns
 * a complete library, the displayed library made with it, and an index from link names to
 * positions. Expected layouts are written as lists of link names, one inner list per section or
 * per column. View models, columns and indices can be made on first read, so some tests depend on
 * what they read first. Tests that replace the clock, time zone, font provider or texts reset them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "LibraryTestSupport.h"

#include "Foundation/Clock.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/TimeZone.h"

using namespace RIRavaRodidirov;
using namespace plexora;
using namespace formtest;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// coreColumn counts from 1 and is stored less one: 2 gives column 1, and 0 gives -1. The -1 can
// only be set by hand, since the conversion from the core field turns an out-of-range column into
// 0, and it lets a test put a field outside all columns.
FieldViewModel vm(const std::string& name, int coreColumn = 1, bool hidden = false) {
    FieldViewModel out = SingleLineViewModel(SingleLineField(at(name, coreColumn, hidden)));
    // The base record keeps columns from 0; set a field of core column 0 by hand.
    out.mutate().fieldBase.fieldColumn = coreColumn - 1;
    return out;
}

// The form is a local and gone by the time the result is read. What the libraries make later must
// therefore keep the core fields it needs alive by itself.
ViewModelConstructor::BaseLibrary build(std::vector<FieldPtr> fields, std::vector<Button> buttons = {},
                                        FormAccessType access = FormAccessType::newRecord) {
    Form form(std::move(fields), std::move(buttons));
    form.accessType = access;
    return ViewModelConstructor::baseViewModelWithBaseIndices(form, FormUIMode::normal);
}

// title is moved into displayName first, so the link name is copied from there and not from the
// moved-from argument.
Button button(std::string title, ButtonType type, bool hidden = false) {
    Button b;
    b.displayName = std::move(title);
    b.type = type;
    b.linkName = b.displayName;
    b.isHidden = hidden;
    return b;
}

std::vector<std::string> titles(const FormFooterViewModel& footer) {
    std::vector<std::string> out;
    for (const auto& b : footer.buttons()) out.push_back(b.title.value_or("<none>"));
    return out;
}

using TranslatedTexts = formtest::TranslatedTexts;

}  // namespace

TEST(SectionColumns, ColumnCountAndDealingFollowTheFieldsColumns) {
    struct Case {
        const char* name;
        std::vector<int> coreColumns;
        int expectedColumns;
        Rows expectedDeal;
    };
    // The column count is the highest core column in use, and gaps count too: columns 1 and 3 give
    // three columns with an empty one in the middle. Fields that all have core column 0 are stored
    // at -1 and give no columns, while a section without fields still has one empty column.
    const Case cases[] = {
        {"no fields", {}, 1, {{}}},
        {"core column 0 only", {0, 0}, 0, {}},
        {"columns 1 and 3", {1, 3}, 3, {{"f0"}, {}, {"f1"}}},
        {"two columns in form order", {1, 2, 1}, 2, {{"f0", "f2"}, {"f1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FieldViewModels fields;
        for (std::size_t i = 0; i < c.coreColumns.size(); ++i) fields.push_back(vm("f" + std::to_string(i), c.coreColumns[i]));
        SectionFieldViewModel section("untitled", fields);
        EXPECT_EQ(section.numberOfColumns, c.expectedColumns);
        EXPECT_EQ(names(section.columns), c.expectedDeal);
        // A field that fits no column is missing from the deal but stays in the section's list, so
        // the two can differ in size.
        EXPECT_EQ(names(section.fieldsInSection).size(), c.coreColumns.size());
        // Each field carries its section's column count, so building a section also writes into
        // its field records.
        for (const auto& f : section.fieldsInSection) EXPECT_EQ(f->fieldBase.numberOfColumnsInSection, c.expectedColumns);
        EXPECT_FALSE(section.hasOnlySubForm);
    }
}

TEST(SectionColumns, StoringBackKeepsColumnsAsADealFromScratchWould) {
    // The first deal is a and c in the first column, b and d in the second.
    SectionFieldViewModel section("s", {vm("a", 1), vm("b", 2), vm("c", 1), vm("d", 2)});
    // Same column: one place changes.
    auto changed = vm("c", 1);
    // mutate gives the handle its own record before the error is written. The error marks this
    // version of c, so the checks can tell it from the one the section was built with.
    changed.mutate().fieldBase.error = "bad";
    ASSERT_TRUE(section.setFieldViewModel(2, changed));
    // c is position 2 in the list but row 1 of the first column. Storing it has to replace both
    // entries, or the columns would go on showing the old view model.
    EXPECT_EQ(section.columns[0][1]->fieldBase.error, "bad");
    // Moved to another column, and beyond the section's columns.
    ASSERT_TRUE(section.setFieldViewModel(0, vm("a", 2)));
    // A column keeps the order of the fields in the form: a is position 0 and goes before b and d.
    // Simply appending the moved field would have given b, d, a.
    EXPECT_EQ(names(section.columns), (Rows{{"c"}, {"a", "b", "d"}}));
    ASSERT_TRUE(section.setFieldViewModel(1, vm("b", 5)));
    // Core column 5 lies beyond the two columns, so b leaves the columns but keeps its place in
    // the list.
    EXPECT_EQ(names(section.columns), (Rows{{"c"}, {"a", "d"}}));
    // Storing a field doesn't change the column count, neither for a field beyond the last column
    // nor for one that leaves.
    EXPECT_EQ(section.numberOfColumns, 2);
    // d moves back to the first column and lands after c, as its position 3 is greater than c's 2.
    ASSERT_TRUE(section.setFieldViewModel(3, vm("d", 1)));
    EXPECT_EQ(names(section.columns), (Rows{{"c", "d"}, {"a"}}));
    // The columns updated step by step must equal a deal made anew from the same list.
    EXPECT_EQ(names(section.columns), names(SectionFieldViewModel::generateColumns(section.fieldsInSection, 2)));
    // A changed column count applies from the next deal of the same fields.
    section.numberOfColumns = 1;
    section.setFieldsInSection(section.fieldsInSection.list());
    // With one column left, a, which is stored in the second, no longer fits. b was already beyond
    // the columns.
    EXPECT_EQ(names(section.columns), (Rows{{"c", "d"}}));
    // Position 4 is one past the last field, and the next line passes an empty handle. Both are
    // refused by a false result.
    EXPECT_FALSE(section.setFieldViewModel(4, vm("x")));
    EXPECT_FALSE(section.setFieldViewModel(0, FieldViewModel()));
}

// Copies of a section share its lists; storing into one copy, in place or to
// another column, leaves the other as it was.
TEST(SectionColumns, StoringIntoACopyLeavesTheOriginal) {
    const SectionFieldViewModel original("s", {vm("a", 1), vm("b", 2), vm("c", 1)});
    // c starts in core column 1, so the first round replaces it in place and the second moves it
    // to the other column. The two go through different changes of the column lists, and each must
    // detach the copy.
    for (const int column : {1, 2}) {
        SCOPED_TRACE(column);
        SectionFieldViewModel copy = original;
        // Sharing is checked before the store as well, since otherwise the later check that it has
        // ended would prove nothing.
        EXPECT_TRUE(copy.sharesContentWith(original));
        auto changed = vm("c", column);
        changed.mutate().fieldBase.error = "bad";
        ASSERT_TRUE(copy.setFieldViewModel(2, changed));
        EXPECT_FALSE(copy.sharesContentWith(original));
        EXPECT_EQ(copy.fieldsInSection[2]->fieldBase.error, "bad");
        EXPECT_EQ(names(copy.columns), column == 1 ? (Rows{{"a", "c"}, {"b"}}) : (Rows{{"a"}, {"b", "c"}}));
        // The section's list and its columns both hold c. Both are checked, because a write that
        // leaked through either one would change what the original shows.
        EXPECT_FALSE(original.fieldsInSection[2]->fieldBase.error);
        EXPECT_FALSE(original.columns[0][1]->fieldBase.error);
        EXPECT_EQ(names(original.columns), (Rows{{"a", "c"}, {"b"}}));
        // A copy that stored nothing still shares everything.
        SectionFieldViewModel again = original;
        // This second store goes into a copy that already has its own lists; the fresh copy must
        // still share with the original after it.
        ASSERT_TRUE(copy.setFieldViewModel(0, vm("a", 1)));
        EXPECT_TRUE(again.sharesContentWith(original));
    }
}

TEST(SectionColumns, UntitledNamesDifferAndEndInTheSuffix) {
    auto a = SectionFieldViewModel::generateLinkName();
    auto b = SectionFieldViewModel::generateLinkName();
    // The two names are made one right after the other and can fall in the same second, so the
    // time in them is not enough to tell them apart.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.ends_with("_LinkName"));
    // At least 28 characters: the suffix _LinkName takes 9 of them, and the time stamp checked in
    // the next test 14.
    EXPECT_GE(a.size(), 18u + 1u + 9u);
}

// The name starts with the clock's local time to the second, as a date
// formatter writes it: around a month's and a year's end, before 1970, on a
// DST day and east and west of Greenwich.
TEST(SectionColumns, UntitledNamesStartWithTheLocalTimeOfTheClock) {
    struct Case {
        const char* zone;
        double now;
    } cases[] = {
        {"UTC", 1767225600.5},             // 2026-01-01 00:00:00.5
        {"America/New_York", 1767225599},  // the last second of 2025 in Greenwich
        {"Asia/Kolkata", 951782400},       // 2000-02-29, a leap day
        {"Europe/Berlin", 1774746000},     // the spring DST change of 2026
        {"Pacific/Auckland", -86400.25},   // before 1970
    };
    // The clock stands still at the time set by hand, so the name and the expected text can't fall
    // on either side of a second's change.
    auto clock = std::make_shared<Foundation::ManualClock>();
    Foundation::setCurrentClock(clock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        auto zone = Foundation::TimeZone::make(c.zone);
        ASSERT_TRUE(zone);
        // The name is built with the current time zone, while the formatter below is given the
        // same zone explicitly. Both must be set for each case, or the two would be compared in
        // different zones.
        Foundation::TimeZone::setCurrent(zone);
        clock->setNow(c.now);
        Foundation::DateFormatter formatter;
        formatter.setTimeZone(*zone);
        formatter.setDateFormat("ddMMyyyyHHmmss");
        const std::string name = SectionFieldViewModel::generateLinkName();
        // The pattern gives 2+2+4+2+2+2 = 14 digits. In New York 1767225599 is 18:59:59 on 31
        // December 2025, so the name starts with 31122025185959. For -86400.25 the direction in
        // which the fraction is cut decides the second, and the name must cut it as the formatter
        // does.
        EXPECT_EQ(name.substr(0, 14), formatter.string(Foundation::Date{c.now}));
    }
    // Clock and zone are shared by the whole process, so they are reset before another test asks
    // for the time.
    Foundation::TimeZone::setCurrent(std::nullopt);
    Foundation::setCurrentClock(nullptr);
}

TEST(FormFooter, ButtonsStackInRowsOfTwoAndCompareByShape) {
    // Three buttons make a full row of a and b, and a second row with c alone.
    FormFooterViewModel three(FormUIMode::compact, {button("a", ButtonType::submit), button("b", ButtonType::reset, true),
                                                    button("c", ButtonType::action)});
    ASSERT_EQ(three.stackButtons().size(), 2u);
    EXPECT_EQ(three.stackButtons()[0][1].title, "b");  // a hidden button keeps its place
    EXPECT_EQ(three.stackButtons()[1].size(), 1u);
    EXPECT_EQ(three.buttons()[0].separatorThickNess, 0);
    EXPECT_FALSE(three.buttons()[0].shouldShowSeparator);
    // Without buttons there are no rows at all, not one empty row.
    EXPECT_TRUE(FormFooterViewModel(FormUIMode::normal).stackButtons().empty());
    // The valid positions are 0 to 2; storing at 3 is refused and does not extend the list.
    EXPECT_FALSE(three.setButton(3, {}));

    FormFooterButtonViewModel x;
    // The same three buttons count as equal only when they are split into the same rows: two and
    // one is not one and two. A missing row makes a difference too.
    EXPECT_TRUE(isEqualTo(FooterButtonRows{{x, x}, {x}}, FooterButtonRows{{x, x}, {x}}));
    EXPECT_FALSE(isEqualTo(FooterButtonRows{{x, x}, {x}}, FooterButtonRows{{x}, {x, x}}));
    EXPECT_FALSE(isEqualTo(FooterButtonRows{{x}}, FooterButtonRows{}));
}

TEST(FormLibraryEstimates, HeadersAndFieldsAddUp) {
    // A library without sections still estimates 44 and not 0.
    EXPECT_EQ(FormViewModelLibrary().estimatedHeight(FormViewMode::compact), 44);
    FormViewModelLibrary one;
    one.sections.emplace_back("s", FieldViewModels{});
    // A section without fields counts its header alone, which is 35 high in compact and 45 in
    // regular.
    EXPECT_EQ(one.estimatedHeight(FormViewMode::compact), 35);
    EXPECT_EQ(one.estimatedHeight(FormViewMode::regular), 45);
    // The fields are replaced in place and the next estimate must count them: 45 for the header
    // and 30 for each of the two, 105 in all.
    one.sections.front().setFieldsInSection({vm("a"), vm("b")});
    EXPECT_EQ(one.estimatedHeight(FormViewMode::regular), 45 + 30 + 30);
}

TEST(BaseLibrary, FieldsAreCutIntoSectionsAndIndexed) {
    struct Case {
        const char* name;
        std::vector<FieldPtr> fields;
        Rows rows;
        std::vector<std::pair<std::string, ViewModelPosition>> index;
        // The size of the index is given apart from the entries, because an untitled section's
        // name is generated anew on each build and can't be written in the table.
        std::size_t indexSize;
    };
    auto F = ViewModelPosition::field;
    auto S = ViewModelPosition::section;
    // Fields before the first titled section go into an untitled one that is not indexed. A
    // sub-form opens a section of its own, and the fields after it join that section: F is at (1,
    // 0) and B at (1, 1), with the section's generated name as a seventh entry. A sub-form at the
    // start leaves no empty section before it. A kind without a view model takes no row, so B
    // follows A at row 1. Of a repeated name the last position wins.
    const Case cases[] = {
        {"no fields", {}, {{}}, {}, 0},
        {"A, B, S1, C", {text("A"), text("B"), section("S1"), text("C")}, {{"A", "B"}, {"C"}},
         {{"A", F(0, 0)}, {"B", F(0, 1)}, {"S1", S(1)}, {"C", F(1, 0)}}, 4},
        {"S1, S2, C", {section("S1"), section("S2"), text("C")}, {{}, {"C"}}, {{"S1", S(0)}, {"S2", S(1)}, {"C", F(1, 0)}}, 3},
        {"S1, A, sub-form F, B, S2, C",
         {section("S1"), text("A"), subForm("F"), text("B"), section("S2"), text("C")},
         {{"A"}, {"F", "B"}, {"C"}},
         {{"S1", S(0)}, {"A", F(0, 0)}, {"F", F(1, 0)}, {"B", F(1, 1)}, {"S2", S(2)}, {"C", F(2, 0)}}, 7},
        {"sub-form first", {subForm("F"), text("B")}, {{"F", "B"}}, {{"F", F(0, 0)}, {"B", F(0, 1)}}, 3},
        {"kind without view model between A and B", {text("A"), autoNumber("N"), text("B")}, {{"A", "B"}},
         {{"A", F(0, 0)}, {"B", F(0, 1)}}, 2},
        {"repeated link name", {text("A"), section("S1"), text("A")}, {{"A"}, {"A"}}, {{"A", F(1, 0)}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto built = build(c.fields);
        EXPECT_EQ(rows(built.baseViewModel), c.rows);
        for (const auto& [name, position] : c.index) {
            auto it = built.baseIndices.find(name);
            // The look-up is asserted before the iterator is read, since a name missing from the
            // index would give the end iterator.
            ASSERT_NE(it, built.baseIndices.end()) << name;
            EXPECT_EQ(it->second, position) << name;
        }
        // Sub-form sections are keyed by their default record's name besides the fields.
        EXPECT_EQ(built.baseIndices.size(), c.indexSize);
    }
}

TEST(BaseLibrary, SectionRecordsAndFlags) {
    auto titled = std::make_shared<SectionField>(at("S1", 1, true));
    // The header is switched off besides the section being hidden, so the two flags can be
    // followed separately into the section's record.
    titled->isHeaderEnabled = false;
    // This gives four sections: an untitled one with A, S1 with C, one that F opens and fills
    // alone, and one that G opens and H joins.
    auto built = build({text("A"), titled, text("C"), subForm("F"), subForm("G"), text("H")});
    const auto& s = built.baseViewModel.sections;
    // The checks below read sections 0 to 3 by position, so the test has to stop here if the count
    // differs.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(s[0].fieldBase.linkName.ends_with("_LinkName"));
    EXPECT_EQ(s[0].fieldBase.fieldType, FieldType::section);
    // The untitled section has no header to show and is not in the index, although it does have a
    // link name and the section field type.
    EXPECT_FALSE(s[0].isFieldEnabled);
    EXPECT_FALSE(built.baseIndices.count(s[0].fieldBase.linkName));
    EXPECT_EQ(s[1].fieldBase.linkName, "S1");
    EXPECT_TRUE(s[1].isHidden);
    EXPECT_FALSE(s[1].isFieldEnabled);
    EXPECT_TRUE(s[2].hasOnlySubForm);
    EXPECT_FALSE(s[3].hasOnlySubForm);  // H follows G in its section
    // The sub-form is still the first field here. hasOnlySubForm therefore asks whether it is
    // alone in its section, not whether it opens it.
    EXPECT_TRUE(s[3].fieldsInSection[0].as<SubFormViewModel>());
}

TEST_F(TranslatedTexts, DefaultButtonByAccessTypeAndDraftTitles) {
    struct Case {
        const char* name;
        std::vector<Button> buttons;
        FormAccessType access;
        bool stateless;
        std::optional<std::string> draftId;
        std::vector<std::string> titles;
    };
    // A default button is added only if the form has no buttons, is not stateless and is not for a
    // new record; its title is update for an edit and submit for the bulk edit. Of the draft
    // buttons only the first is retitled, by whether a draft is applied, so D2 keeps its own
    // title. Own titles come back without the T() mark, as they are not looked up.
    const Case cases[] = {
        {"edit without buttons", {}, FormAccessType::editRecord, false, {}, {"T(ui.label.update)"}},
        {"access type 3 without buttons", {}, FormAccessType::bulkEdit, false, {}, {"T(ui.label.submit)"}},
        {"new record without buttons", {}, FormAccessType::newRecord, false, {}, {}},
        {"stateless edit", {}, FormAccessType::editRecord, true, {}, {}},
        {"own buttons", {button("Go", ButtonType::action)}, FormAccessType::editRecord, false, {}, {"Go"}},
        {"draft applied",
         {button("Send", ButtonType::submit), button("D1", ButtonType::saveDraft), button("D2", ButtonType::saveDraft)},
         FormAccessType::newRecord, false, std::string("d-7"), {"Send", "T(ui.label.updatedraft)", "D2"}},
        {"no draft applied", {button("D1", ButtonType::saveDraft)}, FormAccessType::newRecord, false, {},
         {"T(ui.label.saveasdraft)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The form is built here and not through build, because the stateless flag and the draft
        // must be set before the conversion reads them.
        Form form({text("A")}, c.buttons);
        form.accessType = c.access;
        form.isStateless = c.stateless;
        form.appliedDraftId = c.draftId;
        auto footer = ViewModelConstructor::baseViewModelWithBaseIndices(form, FormUIMode::normal).baseViewModel.footerView;
        EXPECT_EQ(titles(footer), c.titles);
        // Two buttons to a row, rounded up: three titles give (3 + 1) / 2 = 2 rows, and none gives
        // (0 + 1) / 2 = 0.
        std::size_t rowsExpected = (c.titles.size() + 1) / 2;
        EXPECT_EQ(footer.stackButtons().size(), rowsExpected);
        // True just for the cases in which the default button was added. That button submits even
        // when its title says update, and it has no link name to be found by.
        if (c.buttons.empty() && !c.titles.empty()) {
            const auto& added = footer.buttons().front();
            EXPECT_EQ(added.type, ButtonType::submit);
            EXPECT_TRUE(added.linkName.empty());
            EXPECT_TRUE(added.onClickExists);
            EXPECT_EQ(added.separatorThickNess, 0.5);
        }
    }
}

TEST(DisplayedLibrary, HiddenSectionsFieldsSubFieldsAndButtonsAreLeftOut) {
    auto address = std::make_shared<AddressField>(at("addr", 1));
    address->subFieldList = {textSub(SubFieldType::addressLine1, "l1"), textSub(SubFieldType::addressLine2, "l2"),
                             textSub(SubFieldType::districtCity, "city")};
    address->subFieldList[1].isHidden = true;
    auto hiddenAddress = std::make_shared<AddressField>(at("addr2", 1, true));
    // S0 has a hidden text and a hidden address, S1 is hidden as a whole, and S2 is visible but
    // its only field is hidden. The three cases are treated differently below.
    Form form({section("S0"), text("A", 1), text("B", 2, true), text("C", 2), address, hiddenAddress,
               section("S1", true), text("D"), section("S2"), text("E", 1, true), section("S3"), text("F")},
              {button("a", ButtonType::submit), button("b", ButtonType::reset, true), button("c", ButtonType::action)});
    auto built = ViewModelConstructor::baseViewModelWithBaseIndices(form, FormUIMode::normal);
    auto base = built.baseViewModel;
    auto shown = ViewModelConstructor::filteredViewModel(base);

    // D disappears with its hidden section although it is not hidden itself, whereas S2 stays as
    // an empty section once its only field is gone.
    EXPECT_EQ(rows(shown), (Rows{{"A", "C", "addr"}, {}, {"F"}}));
    EXPECT_EQ(shown.sections[0].numberOfColumns, 2);
    // The columns are those of the remaining fields: B was the first of the second column, and C
    // moves up into its row.
    EXPECT_EQ(names(shown.sections[0].columns), (Rows{{"A", "addr"}, {"C"}}));
    // With B left out the address is at position 2; in the complete library it is at 3, where it
    // is read further down.
    auto addr = shown.sections[0].fieldsInSection[2].as<AddressViewModel>();
    ASSERT_TRUE(addr);
    ASSERT_EQ(addr->subFieldViewModels().size(), 2u);
    EXPECT_EQ(common(addr->subFieldViewModels()[1]).linkName, "city");
    // The displayed library made in the same pass: its address, made only
    // when read, leaves out the same part.
    auto madeInPass = built.shownViewModel.sections[0].fieldsInSection[2].as<AddressViewModel>();
    ASSERT_TRUE(madeInPass);
    ASSERT_EQ(madeInPass->subFieldViewModels().size(), 2u);
    EXPECT_EQ(common(madeInPass->subFieldViewModels()[1]).linkName, "city");
    EXPECT_EQ(titles(shown.footerView), (std::vector<std::string>{"a", "c"}));
    // The rows are formed again from the remaining buttons: a and c share one row, while with the
    // hidden b between them c would need a second.
    EXPECT_EQ(shown.footerView.stackButtons().size(), 1u);
    // The complete library keeps everything.
    EXPECT_EQ(rows(base).size(), 4u);
    EXPECT_EQ(base.sections[0].fieldsInSection[3].as<AddressViewModel>()->subFieldViewModels().size(), 3u);

    // Filtering a library that is already filtered must change nothing, so a caller may do it
    // again without losing fields, columns, parts or buttons.
    auto twice = ViewModelConstructor::filteredViewModel(shown);
    EXPECT_EQ(rows(twice), rows(shown));
    EXPECT_EQ(names(twice.sections[0].columns), names(shown.sections[0].columns));
    EXPECT_EQ(twice.sections[0].fieldsInSection[2].as<AddressViewModel>()->subFieldViewModels(),
              addr->subFieldViewModels());
    EXPECT_EQ(twice.footerView, shown.footerView);
    EXPECT_TRUE(ViewModelConstructor::filteredViewModel(FormViewModelLibrary()).sections.empty());

    // The displayed library made with the complete one is the same.
    const auto& made = built.shownViewModel;
    // The displayed library can be had in two ways, along with the complete one or by filtering it
    // later. Both must agree in rows, columns, records, address parts and footer.
    EXPECT_EQ(rows(made), rows(shown));
    // The loop reads both libraries by the same section number, so the sizes have to agree first.
    ASSERT_EQ(made.sections.size(), shown.sections.size());
    for (std::size_t s = 0; s < shown.sections.size(); ++s) {
        EXPECT_EQ(made.sections[s].fieldBase, shown.sections[s].fieldBase);
        EXPECT_EQ(made.sections[s].numberOfColumns, shown.sections[s].numberOfColumns);
        EXPECT_EQ(names(made.sections[s].columns), names(shown.sections[s].columns));
    }
    EXPECT_EQ(made.sections[0].fieldsInSection[2].as<AddressViewModel>()->subFieldViewModels(),
              addr->subFieldViewModels());
    EXPECT_EQ(made.footerView, shown.footerView);
}

// A composite with a hidden part is shown without it and walked whole: the
// displayed library's copy is made from the complete library's view model,
// so reading either makes the other's from the core field no second time.
// Each keeps its own section's column count.
TEST(DisplayedLibrary, ACompositeWithAHiddenPartIsMadeOnceForBothLibraries) {
    // Both reading orders are tried, because which library is read first decides what has been
    // made at that point.
    for (const bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "shown read first" : "complete read first");
        auto address = std::make_shared<AddressField>(at("addr", 2));
        address->subFieldList = {textSub(SubFieldType::addressLine1, "l1"),
                                 textSub(SubFieldType::addressLine2, "l2"),
                                 textSub(SubFieldType::districtCity, "city")};
        address->subFieldList[1].isHidden = true;
        // The hidden field in core column 3 gives the complete library a third column that the
        // displayed one has no field for, so the two sections can differ in their column count.
        auto built = build({section("S0"), text("A", 1), address, text("far", 3, true)});
        // These are references, so that isMade asks the handles in the libraries themselves.
        const FieldViewModel& complete = built.baseViewModel.sections[0].fieldsInSection[1];
        const FieldViewModel& shown = built.shownViewModel.sections[0].fieldsInSection[1];
        // Nothing may have read the two fields before this point, since reading a view model makes
        // it. isMade only asks and leaves them as they are.
        ASSERT_FALSE(complete.isMade());
        ASSERT_FALSE(shown.isMade());
        const FieldViewModel& first = shownFirst ? shown : complete;
        const FieldViewModel& second = shownFirst ? complete : shown;
        // The call to as is the first read and makes the view model; the checks after it look at
        // this side effect.
        ASSERT_TRUE(first.as<AddressViewModel>());
        EXPECT_EQ(complete.isMade(), true) << "the complete view model is the one both are made from";
        // Reading the complete one first leaves the displayed one unmade, but reading the
        // displayed one makes both, as it is derived from the other.
        EXPECT_EQ(shown.isMade(), shownFirst);
        ASSERT_TRUE(second.as<AddressViewModel>());
        EXPECT_EQ(complete.as<AddressViewModel>()->subFieldViewModels().size(), 3u);
        ASSERT_EQ(shown.as<AddressViewModel>()->subFieldViewModels().size(), 2u);
        EXPECT_EQ(common(shown.as<AddressViewModel>()->subFieldViewModels()[1]).linkName, "city");
        EXPECT_EQ(complete->fieldBase.numberOfColumnsInSection,
                  built.baseViewModel.sections[0].numberOfColumns);
        EXPECT_EQ(shown->fieldBase.numberOfColumnsInSection,
                  built.shownViewModel.sections[0].numberOfColumns);
        // The parts shown are those of a view model made at once and filtered.
        const FieldViewModel eager = filtered(ViewModelConstructor::viewModel(*address, FormatDetails{}));
        ASSERT_TRUE(eager.isMade());
        EXPECT_EQ(shown.as<AddressViewModel>()->subFieldViewModels(),
                  eager.as<AddressViewModel>()->subFieldViewModels());
    }
}

TEST(DisplayedLibrary, FreshIndexCountsNotesRowsButNamesThemNot) {
    // The hidden section and its X come first, so that S1 moves from section 1 to section 0 when
    // they are filtered out.
    auto base = build({section("S0", true), text("X"), section("S1"), text("A"), notes("N"), text("B"), text("A2", 1, true)})
                    .baseViewModel;
    auto filtered = ViewModelConstructor::filterViewModelAndUpdateIndices(base);
    // Only A and B are left as names: X went with its section, A2 is hidden, and this index lists
    // neither notes nor section names, unlike the one returned by build.
    EXPECT_EQ(filtered.baseIndices.size(), 2u);
    EXPECT_EQ(filtered.baseIndices.at("A"), ViewModelPosition::field(0, 0));
    // The note takes row 1 without being named, so B is at 2 and not at 1.
    EXPECT_EQ(filtered.baseIndices.at("B"), ViewModelPosition::field(0, 2));
    EXPECT_FALSE(filtered.baseIndices.count("N"));
    EXPECT_FALSE(filtered.baseIndices.count("S1"));
    EXPECT_TRUE(ViewModelConstructor::filterViewModelAndUpdateIndices(FormViewModelLibrary()).baseIndices.empty());
}

// The application's font rules come from its font folder on disk: a pass
// over the form reads them at its first note and not again per note.
TEST(BaseLibrary, NotesReadTheApplicationsFontOncePerPass) {
    // The provider counts its own calls through a reference to this local.
    int reads = 0;
    setFontFaceCssProvider([&reads] {
        ++reads;
        return std::string("@font-face{font-family:'own'}");
    });
    auto base =
        build({section("S0"), notes("N1"), text("A"), notes("N2"), section("S1"), notes("N3")}).baseViewModel;
    // Checked before the test reads any note, so the single read happened during the pass itself,
    // for three notes in two sections.
    EXPECT_EQ(reads, 1);
    int notesSeen = 0;
    for (const auto& section : base.sections)
        for (const auto& field : section.fieldsInSection)
            if (const auto* note = field.as<NotesViewModel>()) {
                ++notesSeen;
                // The text that was read once must reach each note, not just the one that caused
                // the read.
                EXPECT_NE(note->htmlText.find("font-family:'own'"), std::string::npos) << note->htmlText;
            }
    EXPECT_EQ(notesSeen, 3);
    // The result is dropped; only the count matters, and it must stay at the 1 from the first
    // pass.
    build({text("A"), text("B")});
    EXPECT_EQ(reads, 1) << "a form without notes reads no font";
    // The provider refers to the local counter, so it has to be removed before the test returns
    // and the counter goes away.
    setFontFaceCssProvider(nullptr);
}

TEST(LockedRowLibrary, DisabledOrReadOnlySubFormLocksEveryFieldAndDropsTheFooter) {
    // A section field inside a sub-form does not cut its rows: d comes after S and is still
    // expected in section 0, in the first column after a and c.
    auto sub = subForm("F", {text("a", 1), text("b", 2), text("c", 1), section("S"), text("d")});
    SubFormViewModel open(*sub, FormatDetails{});
    const auto& library = open.fieldsViewModelLibrary;
    // With an open sub-form the update changes nothing, neither the footer nor the fields'
    // disabled flags.
    auto same = library.update(open);
    EXPECT_EQ(same.footerView, library.footerView);
    EXPECT_FALSE(same.sections[0].fieldsInSection[0]->fieldBase.isDisabled);

    // Each round sets just one of the two flags, so either alone must be enough to lock the row.
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        SubFormViewModel locked = open;
        (readOnly ? locked.fieldBase.isReadOnly : locked.fieldBase.isDisabled) = true;
        // The library is the unlocked template in both rounds; only the flags of the sub-form
        // passed in decide whether the new row is locked.
        auto row = library.update(locked);
        for (const auto& section : row.sections)
            for (const auto& f : section.fieldsInSection) EXPECT_TRUE(f->fieldBase.isDisabled) << f->linkName();
        EXPECT_EQ(names(row.sections[0].columns), (Rows{{"a", "c", "d"}, {"b"}}));
        // This is b, read through the columns. They hold handles of their own and must be locked
        // like the section's list, or the row would still show an open field.
        EXPECT_TRUE(row.sections[0].columns[1][0]->fieldBase.isDisabled);
        EXPECT_TRUE(row.footerView.buttons().empty());
        EXPECT_TRUE(row.footerView.stackButtons().empty());
        EXPECT_FALSE(library.sections[0].fieldsInSection[0]->fieldBase.isDisabled);  // the template stays
    }
}

TEST(BaseLibrary, PositionLookUpsFindFieldsInTheLibrarysColumns) {
    auto built = build({text("A", 1), text("B", 2), text("C", 2), section("S1"), text("D")});
    // C is the third field of section 0, so its position is (0, 2). In the second column it comes
    // after B, which gives column 1 and row 1.
    const auto& sections = built.baseViewModel.sections;
    EXPECT_EQ(columnPosition(sections, FieldAccessPath::field("C")),
              (ViewModelColumnPosition{ViewModelPosition::field(0, 2), {1, 1}}));
    // A section's name leads to a position of the section kind, and a name found nowhere gives no
    // value.
    EXPECT_EQ(position(sections, FieldAccessPath::field("S1")), ViewModelPosition::section(1));
    EXPECT_EQ(position(sections, FieldAccessPath::field("D")), built.baseIndices.at("D"));
    EXPECT_FALSE(position(sections, FieldAccessPath::field("nowhere")));
}

// A long form's view models are made together in one pass; each must still
// live on its own: kept after the libraries go, read, copied and changed
// apart from the copies that share it.
TEST(BaseLibrary, ViewModelsKeptFromALongFormLiveOnAlone) {
    std::vector<FieldPtr> fields;
    // Twelve sections of 100 fields each, with a section placed before each hundredth field. Odd
    // numbers go into the second column and even ones into the first.
    for (int i = 0; i < 1200; ++i) {
        if (i % 100 == 0) fields.push_back(section("S" + std::to_string(i)));
        fields.push_back(text("F" + std::to_string(i), 1 + i % 2));
    }
    std::vector<FieldViewModel> kept;
    {
        // Both libraries live only in this block, so the handles kept outlast everything they were
        // built with.
        auto built = build(fields);
        for (const auto& s : built.baseViewModel.sections)
            for (std::size_t p = 0; p < s.fieldsInSection.size(); p += 37)
                kept.push_back(s.fieldsInSection[p]);
        // The displayed library holds the same records: read there, made once for both.
        ASSERT_FALSE(built.shownViewModel.sections.empty());
        // Only the displayed library is read here; the next check finds the view model made in the
        // complete one as well, so both hold the same one.
        const auto& shown = built.shownViewModel.sections.back().fieldsInSection.list();
        EXPECT_EQ(shown.back()->linkName(), "F1199");
        EXPECT_TRUE(built.baseViewModel.sections.back().fieldsInSection.back().isMade());
    }
    // Positions 0, 37 and 74 of each section are kept, which makes 36 handles. The bound guards
    // against a loop that kept nothing and checked nothing.
    ASSERT_GT(kept.size(), 20u);
    for (const auto& vm : kept) {
        SCOPED_TRACE(vm.linkName());
        // The number after the F is the field's place in the form, and from it the column expected
        // below follows: F37 is odd and in column 1.
        const int number = std::stoi(vm.linkName().substr(1));
        EXPECT_EQ(vm.fieldColumn(), number % 2);
        FieldViewModel copy = vm;
        EXPECT_TRUE(copy.sharesStorageWith(vm));
        // The setter detaches the copy first, so the 7 stays in the copy and the kept handle still
        // has the 2 of its section.
        copy.setNumberOfColumnsInSection(7);
        EXPECT_FALSE(copy.sharesStorageWith(vm));
        EXPECT_EQ(copy->fieldBase.numberOfColumnsInSection, 7);
        EXPECT_EQ(vm->fieldBase.numberOfColumnsInSection, 2);
        EXPECT_EQ(vm->linkName(), "F" + std::to_string(number));
    }
}

// The index and the columns of a library are read from its sections only
// when first asked for. Over generated forms (fields before the first
// section, hidden sections and fields, notes, fields with no view model,
// sub-forms, repeated names, one to three columns), with view models stored
// back into the sections before anything is read, each name is found where
// its last entry stands in the library, in the order of its first entry, and
// every section's columns are the deal of its fields as they are now.
TEST(BaseLibrary, TheIndexAndColumnsReadLateAreTheLibrarysOwn) {
    // The fixed seed makes a build generate the same 80 forms on each run, so a failing trial can
    // be found again by its number.
    std::mt19937 random(7);
    // Gives a number from 0 to below - 1, so below must be at least 1.
    const auto pick = [&](int below) { return int(random() % unsigned(below)); };
    // Counts the composites that really lacked a part, so the test can tell at its end whether the
    // random forms covered that case.
    int compositesShownWithoutAPart = 0;
    for (int trial = 0; trial < 80; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::vector<FieldPtr> fields;
        std::set<std::string> sectionNames;
        std::map<std::string, std::shared_ptr<const AddressField>> composites;
        // A form has 0 to 59 entries, so the empty form is among the possible ones. With only 40
        // names to choose from, longer forms repeat some.
        for (int i = pick(60); i > 0; --i) {
            const std::string name = "n" + std::to_string(pick(40));
            // Cases 0 to 4 come up once in twelve each; the other seven numbers give a plain text
            // field.
            switch (pick(12)) {
                case 0:
                    fields.push_back(section(name, pick(4) == 0));
                    sectionNames.insert(name);
                    break;
                case 1:
                    fields.push_back(notes(name));
                    break;
                case 2:
                    fields.push_back(autoNumber(name));
                    break;
                case 3:
                    fields.push_back(subForm(name, {text("row")}));
                    break;
                case 4: {  // a composite, some of its parts hidden
                    // Composites are numbered by how many came before, so their names never
                    // repeat. The look-ups by name further down rely on this to find the right
                    // core field and the right view model.
                    auto address = std::make_shared<AddressField>(
                        at("addr" + std::to_string(composites.size()), 1 + pick(3), pick(5) == 0));
                    address->subFieldList = {textSub(SubFieldType::addressLine1, "l1"),
                                             textSub(SubFieldType::addressLine2, "l2"),
                                             textSub(SubFieldType::districtCity, "city")};
                    for (auto& part : address->subFieldList) part.isHidden = pick(3) == 0;
                    // The core field is kept beside the form, so that a view model made at once
                    // can later be compared with the one the libraries make late.
                    composites[address->linkName()] = address;
                    fields.push_back(address);
                    break;
                }
                default:
                    fields.push_back(text(name, 1 + pick(3), pick(5) == 0));
            }
        }
        auto built = build(fields);
        auto& sections = built.baseViewModel.sections;
        // Stored back before anything is read: some in place, some to another column.
        for (auto& s : sections)
            if (!s.fieldsInSection.empty() && pick(2)) {
                const std::size_t at = std::size_t(pick(int(s.fieldsInSection.size())));
                FieldViewModel moved = s.fieldsInSection[at];
                // Writing through mutate makes the view model, unlike for fields that stay
                // untouched. The new column can lie beyond those of its section, as the count was
                // fixed before.
                moved.mutate().fieldBase.fieldColumn = pick(3);
                ASSERT_TRUE(s.setFieldViewModel(at, moved));
            }

        // Read first, before anything else makes a view model: a composite
        // shown is made from the one the complete library holds (read there,
        // that one is made too), and shows the parts a view
        // model made at once and filtered shows; the complete one has all.
        std::map<std::string, const FieldViewModel*> complete;
        // Pointers to the handles in the library are kept, not copies, so that isMade is asked of
        // the originals. They stay valid because the sections are not changed from here on.
        for (const auto& s : sections)
            for (const auto& vm : s.fieldsInSection) complete[vm.linkName()] = &vm;
        for (const auto& s : built.shownViewModel.sections)
            for (const auto& vm : s.fieldsInSection) {
                const auto core = composites.find(vm.linkName());
                if (core == composites.end()) continue;
                SCOPED_TRACE(vm.linkName());
                const auto* whole = complete.at(vm.linkName());
                // This has to be asked before the displayed one is read, as that read makes the
                // whole one too. A composite stored back above was already made, so for it the
                // check below would say nothing.
                const bool storedBack = whole->isMade();
                const auto* shown = vm.as<AddressViewModel>();
                ASSERT_TRUE(shown);
                if (!storedBack) {
                    EXPECT_TRUE(whole->isMade());
                }
                const FieldViewModel eager = ViewModelConstructor::viewModel(*core->second, FormatDetails{});
                // Counted only if the composite really has a hidden part; for the others filtering
                // leaves nothing out and the comparison shows less.
                if (hidesSubFields(eager)) ++compositesShownWithoutAPart;
                EXPECT_EQ(shown->subFieldViewModels(),
                          filtered(eager).as<AddressViewModel>()->subFieldViewModels());
                // The complete view model must still have all its parts after the displayed one
                // was derived from it.
                EXPECT_EQ(whole->as<AddressViewModel>()->subFieldViewModels(),
                          eager.as<AddressViewModel>()->subFieldViewModels());
                EXPECT_EQ(shown->fieldBase.numberOfColumnsInSection, s.numberOfColumns);
            }

        // Where each name's entries stand, in library order: a titled
        // section's own name (a sub-form's untitled section has one too),
        // then its fields.
        std::vector<std::string> order;
        std::map<std::string, ViewModelPosition> last;
        // The first entry of a name fixes its place in the order, while each later one replaces
        // its position. A name in section 0 and again in section 1 keeps its early place but
        // points to section 1.
        const auto enter = [&](const std::string& name, ViewModelPosition position) {
            if (!last.count(name)) order.push_back(name);
            last.insert_or_assign(name, position);
        };
        for (std::size_t s = 0; s < sections.size(); ++s) {
            const auto& list = sections[s].fieldsInSection;
            // A section opened by a sub-form has a generated name that is in the index, while the
            // untitled section before the first titled one is left out. The first field's kind
            // tells the two apart.
            const bool opensSubForm = !list.empty() && list.front().fieldType() == FieldType::subForm;
            if (sectionNames.count(sections[s].linkName()) || opensSubForm)
                enter(sections[s].linkName(), ViewModelPosition::section(int(s)));
            for (std::size_t p = 0; p < list.size(); ++p)
                enter(list[p].linkName(), ViewModelPosition::field(int(s), int(p)));
        }
        std::vector<std::string> indexed;
        // Going through the index must give the names in the order of their first entry, so they
        // are collected and compared as a whole; this also finds names that are missing or too
        // many.
        for (const auto& [name, position] : built.baseIndices) {
            indexed.emplace_back(name);
            EXPECT_EQ(position, last.at(std::string(name))) << name;
        }
        EXPECT_EQ(indexed, order);

        // Both libraries are held to the same rule: the stored-back fields test the complete one,
        // and the left-out fields the displayed one.
        for (const auto* library : {&built.baseViewModel, &built.shownViewModel})
            for (const auto& s : library->sections) {
                SCOPED_TRACE(s.linkName());
                EXPECT_EQ(names(s.columns), names(SectionFieldViewModel::generateColumns(s.fieldsInSection,
                                                                                         s.numberOfColumns)));
                for (std::size_t p = 0; p < s.fieldsInSection.size(); ++p) {
                    const int column = s.fieldsInSection[p].fieldColumn();
                    const int row = s.rowInColumn(p);
                    // A field outside its section's columns has no row, and -1 says so. This
                    // happens here when a stored-back field was given column 2 in a section of one
                    // or two columns.
                    if (column < 0 || column >= s.numberOfColumns) {
                        EXPECT_EQ(row, -1);
                        continue;
                    }
                    // The row is used as an unsigned index next, where a negative value would
                    // become a huge one, so the test stops here first.
                    ASSERT_GE(row, 0);
                    EXPECT_EQ(s.columns[std::size_t(column)][std::size_t(row)].linkName(),
                              s.fieldsInSection[p].linkName());
                }
            }
    }
    // Without this the test could pass although hardly any generated form had a displayed
    // composite with a hidden part. A change to the seed or to the choices above has to keep the
    // count over 10.
    EXPECT_GT(compositesShownWithoutAPart, 10);
}
