// The export settings' models: the value seeded from a report and its print
// template, its conversion into the core export configuration, the column
// choice by set, search and tick, and the header and footer content list.

#include "Report/ExportSettings/ExportColumnSectionDataSource.h"
#include "Report/ExportSettings/ExportViewControllerDataSource.h"
#include "Report/ExportSettings/SelectViewControllerDataSource.h"

#include "Utilities/Translator.h"

#include "ReportTestSupport.h"
#include "support/AppFixture.h"

#include "Foundation/IndexPath.h"
#include "UIKit/UIColor.h"

#include <gtest/gtest.h>

namespace exportsettingsmodels {

using namespace plexora;
namespace RR = RIRavaRodidirov;
using Foundation::IndexPath;
using Paper = PDFConfiguration::PaperSize;
using Spot = PDFConfiguration::Position;

// The two flags are optional because a report may leave them out, and tests pass std::nullopt for
// that case, which is distinct from an explicit false. Without a display name the link name is
// shown, so exportColumn("a", true, false) is called "a" in both places.
RR::Column exportColumn(const std::string& linkName, std::optional<bool> quick, std::optional<bool> detail,
                        std::string displayName = {}) {
    auto column = reporttest::column(linkName);
    column.displayName = displayName.empty() ? linkName : std::move(displayName);
    column.inQuickView = quick;
    column.inDetailView = detail;
    return column;
}

// Builds a report named "Orders". The template flag follows the page argument, so the two agree by
// default; a test that wants the flag without a template has to set both fields on baseReport
// itself.
RR::Reports::ChildReport reportWith(std::vector<RR::Column> columns,
                                    std::optional<RR::Reports::RecordTemplate> page = std::nullopt) {
    RR::Reports::ChildReport report;
    report.meta.displayName = "Orders";
    RR::Reports::BaseReport base;
    base.columns = std::move(columns);
    base.hasRecordTemplate = page.has_value();
    base.recordTemplate = std::move(page);
    report.baseReport = std::move(base);
    return report;
}

// Keeps the order of the columns, so comparing its result with a list checks the order as well as
// the membership.
std::vector<std::string> linkNames(const std::vector<RR::Column>& columns) {
    std::vector<std::string> names;
    for (const auto& column : columns) names.push_back(column.linkName);
    return names;
}

class ExportSettingsModelTest : public AppFixture {};

// Seeds a source from a report and checks the starting value, first with quick-view columns, then
// without them, then without a report.
TEST_F(ExportSettingsModelTest, ANewValueIsNamedAfterTheReportAndCarriesItsQuickViewColumns) {
    // A flag left out counts as not in the set: of a (true), b (false), c (not set) and d (true),
    // the quick-view choice keeps a and d.
    ExportViewControllerDataSource source(
        reportWith({exportColumn("a", true, false), exportColumn("b", false, true),
                    exportColumn("c", std::nullopt, true), exportColumn("d", true, std::nullopt)}));
    EXPECT_EQ(source.viewModel.fileName, "Orders");
    EXPECT_EQ(source.viewModel.fileType, ExportFileType::pdf);
    EXPECT_EQ(source.viewModel.viewType, ExportViewType::listView);
    ASSERT_TRUE(source.viewModel.selecteColumns);
    const auto& choice = *source.viewModel.selecteColumns;
    EXPECT_EQ(choice.selectedType, ColumnSelectionType::quickView);
    EXPECT_EQ(choice.selectedColumnForApi(), (std::vector<std::string>{"a", "d"}));
    // The default mark matters later: the column screen ticks every column when it is handed a
    // default choice, but just the listed ones when it is handed a user's choice.
    EXPECT_TRUE(choice.isDefaultValue);
    EXPECT_EQ(choice.displayString, KQLocalizedString("export.quickfields"));
    // The choice is held twice, on the source and in the view model, and the two have to start out
    // equal.
    EXPECT_EQ(source.columnSelectionValue, source.viewModel.selecteColumns);
    EXPECT_FALSE(source.viewModel.pageSettings);
    EXPECT_TRUE(source.isPasswordIsEmpty());

    // Without quick-view columns the choice is an empty quick-view list, and
    // the configuration still passes a (empty) column list.
    ExportViewControllerDataSource bare(reportWith({exportColumn("b", false, true)}));
    ASSERT_TRUE(bare.viewModel.selecteColumns);
    EXPECT_EQ(bare.viewModel.selecteColumns->selectedType, ColumnSelectionType::quickView);
    EXPECT_TRUE(bare.viewModel.exportConfig().columns.empty());

    // With no report the names and the column list are empty, yet a column choice is still
    // present. The last expectation of this test dereferences it without checking first.
    ExportViewControllerDataSource none(std::nullopt);
    EXPECT_EQ(none.viewModel.fileName, "");
    EXPECT_EQ(none.fileNamePlaceHolder(), "");
    EXPECT_TRUE(none.columnsInReport().empty());
    EXPECT_TRUE(none.viewModel.selecteColumns->selectedColumn.empty());
}

// The fallback tests for an empty string and does not trim, so a single space counts as a name and
// is kept. The sheet relies on this reset when Export is tapped after the name was cleared.
TEST_F(ExportSettingsModelTest, OnlyAnEmptyFileNameFallsBackToTheReportsName) {
    ExportViewControllerDataSource source(reportWith({}));
    source.viewModel.fileName = " ";
    source.resetFileNameIfEmpty();
    EXPECT_EQ(source.viewModel.fileName, " ");
    source.viewModel.fileName.clear();
    source.resetFileNameIfEmpty();
    EXPECT_EQ(source.viewModel.fileName, "Orders");
}

// Walks the three sections of the sheet through combinations of file type and view type. The row
// counts and shouldShowPageSettings() have to change together, since both decide what the table
// displays.
TEST_F(ExportSettingsModelTest, TheSheetsRowsFollowTheFileAndViewType) {
    struct Case {
        ExportFileType type;
        ExportViewType view;
        long middleRows;
        bool pageSettings;
        // The page settings and password row; a workbook takes no password.
        long lastRows;
    };
    // The view type matters for a PDF alone: its list view has two middle rows and its summary
    // one, while JSON has one middle row even with the summary view still set from before.
    const Case cases[] = {
        {ExportFileType::pdf, ExportViewType::listView, 2, true, 1},
        {ExportFileType::pdf, ExportViewType::summaryView, 1, true, 1},
        {ExportFileType::csv, ExportViewType::listView, 1, false, 1},
        {ExportFileType::json, ExportViewType::summaryView, 1, false, 1},
        {ExportFileType::xls, ExportViewType::listView, 1, false, 0},
    };
    // One source serves all the cases and its view model is changed from outside, so the counts
    // have to be worked out on each call and not remembered from construction.
    ExportViewControllerDataSource source(reportWith({}));
    for (const auto& c : cases) {
        SCOPED_TRACE(key(c.type));
        source.viewModel.fileType = c.type;
        source.viewModel.viewType = c.view;
        EXPECT_EQ(source.getNumberOfSection(), 3);
        EXPECT_EQ(source.getNumberOfRowsFor(0), 2);
        EXPECT_EQ(source.getNumberOfRowsFor(1), c.middleRows);
        EXPECT_EQ(source.getNumberOfRowsFor(2), c.lastRows);
        EXPECT_EQ(source.shouldShowPageSettings(), c.pageSettings);
    }
}

// Switches one source to the summary view and back for several templates. Page settings are
// derived from the print template on entering the summary and removed on returning to the list.
TEST_F(ExportSettingsModelTest, TheSummaryViewTakesThePrintTemplatesPageAndTheListViewDropsIt) {
    struct Case {
        const char* name;
        std::optional<RR::Reports::RecordTemplate> page;
        Paper size;
        PageOrientation orientation;
        float margin;
    };
    // The template holds margin text, a portrait flag and a paper key. Margin text has to be a
    // number as a whole, so "0.3cm" gives 0.1 and not 0.3. Paper keys are matched in lower case,
    // so "Letter" falls back to A4; "A4" is not matched either, but the fallback happens to give
    // the same size.
    const Case cases[] = {
        {"legal landscape", RR::Reports::RecordTemplate{"0.25", false, "legal"}, Paper::legal,
         PageOrientation::landscape, 0.25F},
        {"a margin that is no number", RR::Reports::RecordTemplate{"wide", true, "letter"}, Paper::letter,
         PageOrientation::portrait, 0.1F},
        {"a part-number margin", RR::Reports::RecordTemplate{"0.3cm", true, "a3"}, Paper::A3,
         PageOrientation::portrait, 0.1F},
        {"a capital L", RR::Reports::RecordTemplate{"0.5", true, "Letter"}, Paper::A4,
         PageOrientation::portrait, 0.5F},
        {"capital A4 is no key", RR::Reports::RecordTemplate{"1", false, "A4"}, Paper::A4,
         PageOrientation::landscape, 1.0F},
        {"no template", std::nullopt, Paper::A4, PageOrientation::portrait, 0.1F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto report = reportWith({});
        // Sets the template past reportWith() so that the flag stays true in the last case too,
        // where there is no template. That case expects page settings filled with the fallbacks,
        // not missing ones.
        report.baseReport->recordTemplate = c.page;
        report.baseReport->hasRecordTemplate = true;
        ExportViewControllerDataSource source(report);
        // The view type has to be set before the reset call, which reads it to decide between
        // filling and clearing the page settings.
        source.viewModel.viewType = ExportViewType::summaryView;
        source.resetPageSettingsWhenViewTypeChanges();
        ASSERT_TRUE(source.viewModel.pageSettings);
        const auto& page = *source.viewModel.pageSettings;
        EXPECT_EQ(page.pageSize, c.size);
        EXPECT_EQ(page.pageOrientation, c.orientation);
        EXPECT_EQ(page.columnWidth, PDFConfiguration::Scaling::actualWidth());
        // The template has a single margin, which is applied to all four sides: "0.25" becomes
        // 0.25 at the top, bottom, left and right.
        EXPECT_EQ(page.margin, (PageMargins{c.margin, c.margin, c.margin, c.margin}));
        EXPECT_TRUE(page.header.empty() && page.footer.empty());

        source.viewModel.viewType = ExportViewType::listView;
        source.resetPageSettingsWhenViewTypeChanges();
        EXPECT_FALSE(source.viewModel.pageSettings);
        // A PDF without page settings still exports with a layout. The configuration then equals a
        // default-built one, so nothing of the template survives the switch back to the list view.
        const auto pdf = source.viewModel.exportConfig().exportType.pdf;
        ASSERT_TRUE(pdf);
        EXPECT_EQ(*pdf, PDFConfiguration{}) << "A4, portrait, actual width, margins 0.1";
    }

    // A report that does not print from a template keeps no page settings.
    ExportViewControllerDataSource plain(reportWith({}, std::nullopt));
    // Page settings are put in by hand first, so the reset has to clear them actively; a reset
    // that merely did nothing would fail here.
    plain.viewModel.pageSettings = PageSettingValue{};
    plain.viewModel.viewType = ExportViewType::summaryView;
    plain.resetPageSettingsWhenViewTypeChanges();
    EXPECT_FALSE(plain.viewModel.pageSettings);
}

// Both conversions take any text and fall back instead of failing: to portrait for the orientation
// and to A4 for the paper size. The match is exact, so "Landscape" with a capital is portrait.
TEST_F(ExportSettingsModelTest, OrientationTextsOtherThanTheTwoRawValuesArePortrait) {
    using D = ExportViewControllerDataSource;
    EXPECT_EQ(D::returnPageOrientation("landscape"), PageOrientation::landscape);
    for (const char* text : {"portrait", "", "Landscape", "LANDSCAPE", "sideways"})
        EXPECT_EQ(D::returnPageOrientation(text), PageOrientation::portrait) << text;
    EXPECT_EQ(D::returnPageSizeValue("tabloid"), Paper::tabloid);
    EXPECT_EQ(D::returnPageSizeValue("custom"), Paper::custom);
    EXPECT_EQ(D::returnPageSizeValue("b5"), Paper::B5);
    EXPECT_EQ(D::returnPageSizeValue(""), Paper::A4);
}

// Fills every part of the view model with values that differ from the defaults, converts it, and
// then takes parts away to see what the configuration leaves out.
TEST_F(ExportSettingsModelTest, TheValueBecomesTheCoreConfiguration) {
    ExportViewModel model;
    model.fileName = "Q3 report";
    // The columns are given as b, a on purpose: the configuration has to keep the order of the
    // choice, and sorting them would show up as a, b.
    model.selecteColumns = ColumnSelectionValue{
        ColumnSelectionType::allField, {exportColumn("b", {}, {}), exportColumn("a", {}, {})}, false, "2"};
    PageSettingValue page;
    page.pageSize = Paper::legal;
    page.pageOrientation = PageOrientation::landscape;
    page.columnWidth = PDFConfiguration::Scaling::scaled(75);
    // Four different margins, so that two sides swapped in the conversion would be noticed.
    page.margin = {0.2F, 0.3F, 0.4F, 0.5F};
    // Of these three header entries one reaches the configuration. The centre holds the default
    // value and the right holds none, and both count as no content.
    page.header = {{Spot::left, SingleSelectValue::title("Sales")},
                   {Spot::center, SingleSelectValue::default_()},
                   {Spot::right, std::nullopt}};
    // The right position comes before the left one, and the converted footer is expected in that
    // same order, not sorted by position.
    page.footer = {{Spot::right, SingleSelectValue::pageNumber("Page 1")},
                   {Spot::left, SingleSelectValue::date("1 Jan")}};
    model.pageSettings = page;
    model.viewType = ExportViewType::summaryView;

    auto configuration = model.exportConfig();
    EXPECT_EQ(configuration.fileName, "Q3 report");
    EXPECT_EQ(configuration.columns, (std::vector<std::string>{"b", "a"}));
    ASSERT_TRUE(configuration.exportType.pdf);
    const auto& pdf = *configuration.exportType.pdf;
    EXPECT_EQ(pdf.displayType, PDFConfiguration::DisplayType::summary);
    EXPECT_EQ(pdf.paperSize, Paper::legal);
    EXPECT_EQ(pdf.orientation, PDFConfiguration::Orientation::landscape);
    EXPECT_EQ(pdf.scaling, PDFConfiguration::Scaling::scaled(75));
    EXPECT_EQ(pdf.margin, (PDFConfiguration::Margin{0.2F, 0.3F, 0.4F, 0.5F}));
    using Content = PDFConfiguration::PageContent;
    EXPECT_EQ(pdf.headerContent, (std::vector<Content>{{Content::Kind::title, "Sales", Spot::left}}));
    EXPECT_EQ(pdf.footerContent, (std::vector<Content>{{Content::Kind::pageNumber, "Page 1", Spot::right},
                                                       {Content::Kind::date, "1 Jan", Spot::left}}));

    // Another type carries no page layout, whatever the value holds.
    model.fileType = ExportFileType::csv;
    // The model still holds its page settings and the summary view at this point; the file type
    // alone decides that no PDF layout is passed on. The two chosen columns are kept.
    configuration = model.exportConfig();
    EXPECT_EQ(configuration.exportType.fileType, ExportFileType::csv);
    EXPECT_FALSE(configuration.exportType.pdf);
    EXPECT_EQ(configuration.columns.size(), 2u);

    // Without a column choice the list is empty.
    model.selecteColumns.reset();
    EXPECT_TRUE(model.exportConfig().columns.empty());
}

// Covers the four combinations of a set and an unset password and confirmation. One text alone
// gives no protection, whichever of the two it is.
TEST_F(ExportSettingsModelTest, OnlyAPasswordTypedTwiceProtectsTheFile) {
    struct Case {
        std::optional<std::string> password, confirmation;
        bool protects;
    };
    const Case cases[] = {
        {"secret1", "secret1", true},
        {"secret1", std::nullopt, false},
        {std::nullopt, "secret1", false},
        {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        ExportViewModel model;
        // CSV is one of the types whose sheet has a password row.
        model.fileType = ExportFileType::csv;
        model.passwordSetting = {c.password, c.confirmation};
        const auto configuration = model.exportConfig();
        EXPECT_EQ(configuration.password.has_value(), c.protects);
        // An unprotected configuration carries no confirmation either, so in the third case the
        // "secret1" that was entered there has to be dropped.
        EXPECT_EQ(configuration.confirmPassword, c.protects ? c.confirmation : std::nullopt);
    }
}

// --- Column choice -------------------------------------------------------------------------------

std::vector<RR::Column> sampleColumns() {
    // One column for each combination of sets: Name is in both, City in the detail view, Phone in
    // the quick view, and Notes in neither. The quick set is therefore Name and Phone, the detail
    // set Name and City, and all fields shows the four.
    return {exportColumn("name", true, true, "Name"), exportColumn("city", false, true, "City"),
            exportColumn("phone", true, false, "Phone"),
            exportColumn("notes", std::nullopt, std::nullopt, "Notes")};
}

// Reads the column rows, section 1, the way a table would; section 0 holds the sets. A search
// without matches still counts one row for its message, so tests ask showsNoResult() in that case
// instead of calling this.
std::vector<std::string> visibleNames(const ExportColumnSectionDataSource& source) {
    std::vector<std::string> names;
    for (long row = 0; row < source.numberOfRows(1); ++row)
        names.push_back(source.cellModelAtIndexpath(IndexPath(row, 1)).displayText);
    return names;
}

// Checks which set is chosen and which columns are ticked at the start, for no value, a default
// value and a user's value.
TEST_F(ExportSettingsModelTest, TheColumnChoiceStartsFromTheHandedValue) {
    // The display name "Town" differs from the "City" in sampleColumns() while the link name is
    // the same, so the column is found again only if the match goes by link name.
    ColumnSelectionValue user{
        ColumnSelectionType::detailView, {exportColumn("city", false, true, "Town")}, false, ""};
    ColumnSelectionValue byDefault = user;
    byDefault.isDefaultValue = true;
    struct Case {
        const char* name;
        std::optional<ColumnSelectionValue> value;
        ColumnSelectionType set;
        std::vector<bool> ticks;
    };
    // The first two cases tick all four columns. The default value lists city alone, but its mark
    // makes the source ignore that list and keep just the set. The user's value ticks city and
    // leaves the other three off.
    const Case cases[] = {
        {"no value", std::nullopt, ColumnSelectionType::allField, {true, true, true, true}},
        {"the sheet's default", byDefault, ColumnSelectionType::detailView, {true, true, true, true}},
        {"a user's choice, matched by link name",
         user,
         ColumnSelectionType::detailView,
         {false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportColumnSectionDataSource source(sampleColumns(), c.value);
        EXPECT_EQ(source.selectionType, c.set);
        std::vector<bool> ticks;
        for (const auto& entry : source.columns) ticks.push_back(entry->isSelected);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(source.numberOfRows(0), 3);
        EXPECT_EQ(source.searchText, "");
    }
}

// Follows one source through ticks and set changes. A tick belongs to the column and not to the
// set, while the value handed back is limited to the columns of the chosen set.
TEST_F(ExportSettingsModelTest, SetsShareTheirTicksAndOnlyTheChosenSetIsHandedBack) {
    ExportColumnSectionDataSource source(sampleColumns(), std::nullopt);
    std::vector<bool> reports;
    // Records each report in order, so the test can tell both how often the Done button was
    // updated and with which state.
    source.shouldEnableDoneButton = [&reports](bool enabled) { reports.push_back(enabled); };

    EXPECT_EQ(visibleNames(source), (std::vector<std::string>{"Name", "City", "Phone", "Notes"}));
    auto value = source.getColumnSelectionValue();
    EXPECT_EQ(value.displayString, KQLocalizedString("export.allfields"));
    EXPECT_FALSE(value.isDefaultValue);

    source.toggleSelection(2);  // Phone off under all fields
    source.setSelectionType(ColumnSelectionType::quickView);
    EXPECT_EQ(visibleNames(source), (std::vector<std::string>{"Name", "Phone"}));
    EXPECT_FALSE(source.cellModelAtIndexpath(IndexPath(1, 1)).isSelected) << "the tick is shared";
    value = source.getColumnSelectionValue();
    EXPECT_EQ(value.selectedType, ColumnSelectionType::quickView);
    EXPECT_EQ(linkNames(value.selectedColumn), std::vector<std::string>{"name"})
        << "City is ticked, not in the set";
    // A set ticked in part is described by its count, one of Name and Phone here; a set ticked in
    // full is described by its own name.
    EXPECT_EQ(value.displayString, "1 " + KQLocalizedString("export.nofieldselected"));

    // The index counts the visible rows, so 0 is Name in the quick view, just as 2 was Phone under
    // all fields.
    source.toggleSelection(0);
    value = source.getColumnSelectionValue();
    EXPECT_TRUE(value.selectedColumn.empty());
    EXPECT_EQ(value.displayString, "0 " + KQLocalizedString("export.nofieldselected"));
    // Phone off leaves three ticks under all fields, so true. The change to the quick view still
    // finds Name ticked, so true. Name off empties the quick view, so false, although City and
    // Notes remain ticked outside it.
    EXPECT_EQ(reports, (std::vector<bool>{true, true, false})) << "toggle, set change, toggle";

    source.selectAllInSelectedType();
    EXPECT_EQ(source.getColumnSelectionValue().displayString, KQLocalizedString("export.quickfields"));
    EXPECT_EQ(reports.size(), 3u) << "select all reports nothing itself";

    // The set rows: radio buttons, the current one chosen, the last without a separator.
    const auto quick = source.cellModelAtIndexpath(IndexPath(1, 0));
    EXPECT_EQ(quick, (ColumnSelectionCellModel{KQLocalizedString("export.quickfields"), true, false,
                                               SelectionButtonType::radio, false}));
    EXPECT_TRUE(source.cellModelAtIndexpath(IndexPath(2, 0)).sholudHideSeperator);
    // The quick view has two rows, so row 1 is the last and goes without a separator while row 0
    // keeps one.
    EXPECT_TRUE(source.cellModelAtIndexpath(IndexPath(1, 1)).sholudHideSeperator);
    EXPECT_FALSE(source.cellModelAtIndexpath(IndexPath(0, 1)).sholudHideSeperator);
}

// The search looks at the display name: "name" finds nothing although it is the link name of the
// column shown as "Name".
TEST_F(ExportSettingsModelTest, TheSearchIsCaseSensitiveAndAnEmptySetIsItsOwnName) {
    ExportColumnSectionDataSource source(sampleColumns(), std::nullopt);
    source.setSearchText("ame");
    EXPECT_EQ(visibleNames(source), std::vector<std::string>{"Name"});
    source.setSearchText("name");
    EXPECT_TRUE(source.showsNoResult());
    EXPECT_EQ(source.numberOfRows(1), 1) << "the no-result row";

    // Select all during a search ticks the matches only.
    for (const auto& entry : source.columns) entry->isSelected = false;
    // Phone and Notes contain an "o", Name and City do not. All ticks were cleared above, so what
    // is ticked afterwards comes from the select-all call.
    source.setSearchText("o");
    EXPECT_EQ(visibleNames(source), (std::vector<std::string>{"Phone", "Notes"}));
    source.selectAllInSelectedType();
    EXPECT_EQ(linkNames(source.getColumnSelectionValue().selectedColumn),
              (std::vector<std::string>{"phone", "notes"}));

    // A set switch keeps the search and its old result until the next search.
    source.setSelectionType(ColumnSelectionType::detailView);
    // Neither Phone nor Notes belongs to the detail view, which shows that the list is still the
    // one from before the switch.
    EXPECT_EQ(visibleNames(source), (std::vector<std::string>{"Phone", "Notes"}));
    // Setting the same text again is enough to filter the new set, so a caller can refresh the
    // list this way after a switch.
    source.setSearchText(source.searchText);
    EXPECT_TRUE(source.showsNoResult()) << "no detail-view column has an o";

    ExportColumnSectionDataSource empty({}, std::nullopt);
    empty.setSelectionType(ColumnSelectionType::quickView);
    // Without a search an empty set has no rows at all, not even the one for the message. Its text
    // is the set's name because none of its columns is unticked, so no "0" count appears.
    EXPECT_EQ(empty.numberOfRows(1), 0);
    EXPECT_EQ(empty.getColumnSelectionValue().displayString, KQLocalizedString("export.quickfields"));
    EXPECT_TRUE(empty.getColumnSelectionValue().selectedColumnForApi().empty());
}

// --- Header and footer content -------------------------------------------------------------------

TEST_F(ExportSettingsModelTest, OneContentRowAtMostIsChosenAndTappingItAgainClearsIt) {
    // Row 0 is the title, which carries the report's name, and row 2 the page number. The taps
    // below go through didSelectRowAt(), which keeps at most one row chosen.
    SelectViewControllerDataSource source("Orders");
    ASSERT_EQ(source.cellModels.size(), 3u);
    EXPECT_EQ(source.cellModels[0].reportName, "Orders");
    EXPECT_EQ(source.cellModels[0].cellType, SelectCellType::title);
    EXPECT_EQ(source.cellModels[2].title, KQLocalizedString("export.pagenumber") + " #");
    int deselected = 0;
    // The callback runs before the row is cleared, so a listener can still read which value is
    // being taken away.
    source.valueDeselected = [&] {
        ++deselected;
        EXPECT_TRUE(source.cellModels[1].isSelected) << "told while the row still reads as chosen";
    };

    source.didSelectRowAt(IndexPath(1, 0));
    EXPECT_TRUE(source.cellModels[1].isSelected);
    EXPECT_EQ(source.cellModels[1].choiceTitleEnabled, TitleValueState::on);
    source.didSelectRowAt(IndexPath(2, 0));
    EXPECT_FALSE(source.cellModels[1].isSelected);
    EXPECT_EQ(source.cellModels[1].choiceTitleEnabled, TitleValueState::off);
    EXPECT_TRUE(source.cellModels[2].isSelected);
    // Moving the choice from one row to another does not count as a deselection; the callback is
    // kept for a tap that leaves nothing chosen.
    EXPECT_EQ(deselected, 0);
    // The first of these taps moves the choice back from row 2 to row 1 and the second clears it,
    // so the two together make one report.
    source.didSelectRowAt(IndexPath(1, 0));
    source.didSelectRowAt(IndexPath(1, 0));
    EXPECT_EQ(deselected, 1);
    for (const auto& row : source.cellModels) EXPECT_FALSE(row.isSelected);

    SelectViewControllerDataSource reviewed("Orders");
    // Restores an earlier choice. The default value stands for no content, so it leaves the source
    // without a value.
    reviewed.singleSelecteReview(SingleSelectValue::default_());
    EXPECT_FALSE(reviewed.valueForSingleSelect);
    reviewed.singleSelecteReview(SingleSelectValue::pageNumber("Page 3"));
    EXPECT_TRUE(reviewed.cellModels[2].isSelected);
    // The restored value replaces the row's own, so the text "Page 3" is kept and not rebuilt from
    // the row's caption.
    EXPECT_EQ(reviewed.cellModels[2].valueType, SingleSelectValue::pageNumber("Page 3"));
    EXPECT_EQ(reviewed.cellModels[2].choiceTitleEnabled, TitleValueState::on);
    EXPECT_EQ(reviewed.valueForSingleSelect, SingleSelectValue::pageNumber("Page 3"));
}

// The text has two parts with different colours: a caption for the kind, then the value. A title
// has no caption and the default value has no text at all.
TEST_F(ExportSettingsModelTest, APositionsTextNamesItsKindBeforeTheLighterValue) {
    const auto number = attributtedString(SingleSelectValue::pageNumber("1"));
    ASSERT_TRUE(number);
    const auto caption = KQLocalizedString("export.pagenumber") + " # \u2022 ";
    EXPECT_EQ(number->string(), caption + "1");
    // The first character lies in the caption and the last one is the value "1", so these two
    // positions sample both parts.
    const auto lead =
        UIKit::colorAttribute(number->attributes(0), UIKit::NSAttributedStringKey::foregroundColor);
    const auto value = UIKit::colorAttribute(number->attributes(number->length() - 1),
                                             UIKit::NSAttributedStringKey::foregroundColor);
    ASSERT_TRUE(lead && value);
    EXPECT_DOUBLE_EQ(lead->alphaComponent(), 1.0);
    EXPECT_DOUBLE_EQ(value->alphaComponent(), 0.6);
    const auto date = attributtedString(SingleSelectValue::date("1 Jan"));
    EXPECT_EQ(date->string(), KQLocalizedString("export.date") + " \u2022 1 Jan");
    EXPECT_EQ(attributtedString(SingleSelectValue::title("Orders"))->string(), "Orders");
    // An empty result here means a caller has to check before using the text, as the test does for
    // the page number above.
    EXPECT_FALSE(attributtedString(SingleSelectValue::default_()));
}

}  // namespace exportsettingsmodels
