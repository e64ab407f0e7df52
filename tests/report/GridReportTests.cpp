// The grid child of a report listing on a tablet: which columns it shows,
// what each cell holds, a group's summary row, what a tap and a custom-action
// button tell the listing, what a reload keeps, and that a download which
// fails is forgotten.

#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ViewElements/Grid/GridActionButtonView.h"
#include "Report/ViewElements/Grid/UIGridViewCell.h"
#include "Report/ViewElements/Grid/UIGridViewHeader.h"

#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

namespace {

using namespace plexora;
using namespace reporttest;
namespace RR = RIRavaRodidirov;
using Foundation::IndexPath;
using UIKit::CGFloat;

// The listing screen as the grid sees it.
class Host final : public BaseReportViewControllerProtocol {
public:
    // The grid reports through this interface; the tests read the vectors below to see what
    // arrived, how often and in what order.
    void didInteract(const ReportInteraction& interaction) override { interactions.push_back(interaction); }
    // Both vectors grow in the same call, so actions[i] was run on the record whose ID is
    // actionRecords[i].
    void performRecordAction(const ReportAction& action, const Reports::Record& record) override {
        actions.push_back(action);
        actionRecords.push_back(record.recordID);
    }
    void didSelect(const std::optional<std::vector<IndexPath>>& all,
                   const std::optional<IndexPath>& one) override {
        // Stores how many rows were named: the list's size when a list is given, otherwise 1 for a
        // single row and 0 for neither. A list wins over a single row. A call that selects nothing
        // still adds an entry, so an empty vector means no call came at all.
        selections.push_back(all ? all->size() : (one ? 1 : 0));
    }
    std::vector<ReportInteraction> interactions;
    std::vector<ReportAction> actions;
    std::vector<std::string> actionRecords;
    std::vector<std::size_t> selections;
};

Reports::FileValue photo(const std::string& url) {
    Reports::FileValue file;
    file.url = url;
    file.fileName = "photo.png";
    file.fileType = Reports::FileValue::FileType::image;
    return file;
}

// Name (text), Cost (number), a hidden column, an unknown one, Photo
// (image), a custom action the report knows and one it does not.
RR::ListReport report(bool grouped, int count = 3) {
    RR::ListReport made;
    made.meta.displayName = "Orders";
    // "Close_Order" is the name that the layout field below refers to. "No_Such_Action" has no
    // match in this list.
    made.meta.customActions = {Reports::CustomAction{"Close_Order", "Close order", std::nullopt}};
    Reports::BaseReport base;
    base.columns = {column("Name", 1), column("Cost", 8), column("Secret", 1), column("Photo", 10)};
    // Index 2 is Secret, so this line depends on the order of the columns just above.
    base.columns[2].setHidden(true);
    Reports::DataBlock block;
    block.listOnly = false;
    block.panel = OMLKit::PagePanel{};
    block.menuActions[Reports::MenuPosition::rowTap] = {
        Reports::MenuItem{Reports::MenuItem::Kind::viewRecord}};
    using Field = Reports::LayoutFieldType;
    // Seven fields give five grid columns, since Secret is hidden and Ghost names no column. The
    // field-view indexes used in the tests are therefore 0 Name, 1 Cost, 2 Photo, 3 Close and 4
    // Nothing.
    block.layoutFields = std::vector<Field>{
        Field{Field::ColumnField{"Name"}},
        Field{Field::ColumnField{"Cost"}},
        Field{Field::ColumnField{"Secret"}},
        Field{Field::ColumnField{"Ghost"}},
        Field{Field::ColumnField{"Photo"}},
        Field{Field::CustomActionField{"Close", "Close_Order", ""}},
        Field{Field::CustomActionField{"Nothing", "No_Such_Action", ""}},
    };
    // Copies the block, so it must be complete by now; the same goes for base when it is put into
    // the report two statements further on.
    base.dataBlocks = {block};
    if (grouped) base.isGrouped = true;
    made.baseReport = base;
    std::vector<Reports::Record> records;
    for (int i = 0; i < count; ++i) {
        // Record i has ID "r<i>" and name "Order <i>", so a test can tell from either which row it
        // reached. Secret gets no value.
        records.push_back(
            record("r" + std::to_string(i),
                   {text("Name", "Order " + std::to_string(i)), text("Cost", "12.50", 8),
                    value("Photo", photo("https://files/p" + std::to_string(i) + ".png"), 10)}));
    }
    if (grouped) {
        Reports::Group group;
        group.groupingColumns = {"Open"};
        // The group takes a copy here, before the records are moved into the report below. The
        // other way round it would be filled from a moved-from vector.
        group.records.appendChunk(records);
        // Fixed text keyed by column name. It agrees with three records at 12.50, yet stays "Sum:
        // 37.50" when count is 2, so the grid can be seen to show the text it is given.
        group.summaries = std::map<std::string, std::string>{{"Cost", "Sum: 37.50"}};
        made.groups = {group};
    }
    made.records.appendChunk(std::move(records));
    // Equal to the number of records appended, so the report has nothing further to load.
    made.totalRecords = count;
    return made;
}

// Two text columns and a number column over the records given.
RR::ListReport textReport(std::vector<Reports::Record> records) {
    RR::ListReport made;
    Reports::BaseReport base;
    base.columns = {column("Name", 1), column("Notes", 1), column("Cost", 8)};
    Reports::DataBlock block;
    block.listOnly = false;
    block.panel = OMLKit::PagePanel{};
    using Field = Reports::LayoutFieldType;
    block.layoutFields =
        std::vector<Field>{Field{Field::ColumnField{"Name"}}, Field{Field::ColumnField{"Notes"}},
                           Field{Field::ColumnField{"Cost"}}};
    base.dataBlocks = {block};
    made.baseReport = base;
    // Read before the next statement moves the records away, after which their size could not be
    // relied on.
    made.totalRecords = int(records.size());
    made.records.appendChunk(std::move(records));
    return made;
}

// Long enough to wrap onto several lines in its column; the height checks depend on that.
const std::string longNote =
    "The boiler in the north depot needs a new pressure valve, a gasket and a second visit next week";

// Short, wrapping and missing values.
RR::ListReport textReport() {
    // The order matters to the height test, which reads rows 0 to 3 as short, long, missing and
    // three lines. Row 2 lacks both Notes and Cost, and row 3 lacks Notes.
    return textReport({
        record("short", {text("Name", "Boiler"), text("Notes", "Valve"), text("Cost", "12.50", 8)}),
        record("long", {text("Name", "Boiler"), text("Notes", longNote), text("Cost", "12.50", 8)}),
        record("missing", {text("Name", "Door")}),
        record("three lines",
               {text("Name", "Old town school roof, gutters and the chimney stack"), text("Cost", "7", 8)}),
    });
}

class GridReportTest : public RuntimeFixture {
protected:
    void open(bool grouped = false) { open(report(grouped)); }
    // Makes a new data source from the report's own records, groups and total, with the other
    // settings at their defaults. Opening and reloading both go through it, so they differ in
    // nothing but the report.
    static std::shared_ptr<QuickViewDataSource> sourceFor(const RR::ListReport& listed) {
        return std::make_shared<QuickViewDataSource>(
            QuickViewDataSource::State::reportState(listed, listed.records, listed.groups,
                                                    listed.totalRecords),
            QuickViewDataSource::CellConfiguration{}, FooterConfiguration{},
            QuickViewDataSource::UIConfiguration{}, ReportAction::Permissions{});
    }
    void open(const RR::ListReport& listed) {
        grid = UIKit::UIViewController::make<GridReportViewController>(UIKit::UITableViewStyle::plain,
                                                                       sourceFor(listed));
        // The host is set before the driver shows the screen, so it is there for whatever the grid
        // reports from its first layout on.
        grid->setBaseReportView(host);
        driver = std::make_unique<UIKit::TestDriver>(grid);
        driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
        // The window gets its size after the traits and before the first advance, so the tests see
        // rows laid out at tablet width.
        ASSERT_TRUE(driver->resizeWindow({1024, 768}));
        driver->advance(1);
    }
    // Gives the same controller a new data source, which is what lets a test compare a row before
    // and after. It needs an earlier open().
    void reload(const RR::ListReport& listed) {
        grid->reloadChildReport(sourceFor(listed));
        driver->advance(1);
    }
    void TearDown() override {
        driver.reset();
        grid.reset();
        RuntimeFixture::TearDown();
    }
    UIKit::UITableView& table() { return grid->gridView().tableView(); }
    // Reads section 0, with the column counted among the shown field views and not among the
    // report's columns.
    UIKit::UILabel& label(long rowIndex, std::size_t column) {
        auto* found = dynamic_cast<UIKit::UILabel*>(row(0, rowIndex).fieldViews().at(column).get());
        EXPECT_TRUE(found) << "row " << rowIndex << " column " << column;
        return *found;
    }
    UIGridViewCell& row(long section, long index) {
        auto* cell =
            dynamic_cast<UIGridViewCell*>(table().cellForRow(IndexPath::forRow(index, section)).get());
        EXPECT_TRUE(cell);
        return *cell;
    }

    // Declared first, so it is destroyed last, after the screen that asks it for images. Its
    // images list holds the callbacks of the downloads asked for, and nothing completes until a
    // test calls one.
    InstalledReportService installed;
    UIKit::ScopedPlatformSettings settings;
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<GridReportViewController> grid;
    std::unique_ptr<UIKit::TestDriver> driver;
};

// Walks one row from titles to taps. The column indexes rely on the field list in report(), where
// two of seven fields drop out.
TEST_F(GridReportTest, ColumnsFollowTheFieldListAndCellsShowTheirValueKind) {
    open();
    std::vector<std::string> titles;
    for (const auto& title : grid->gridView().columnHeader().titleViews())
        titles.push_back(title->titleLabel().text());
    EXPECT_EQ(titles, (std::vector<std::string>{"Name", "Cost", "Photo", "Close", "Nothing"}))
        << "hidden and unknown columns are left out";

    auto& first = row(0, 0);
    // Asserted because the indexes 0 to 4 are read below.
    ASSERT_EQ(first.fieldViews().size(), 5u);
    auto* name = dynamic_cast<UIKit::UILabel*>(first.fieldViews()[0].get());
    auto* cost = dynamic_cast<UIKit::UILabel*>(first.fieldViews()[1].get());
    ASSERT_TRUE(name && cost);
    EXPECT_EQ(name->text(), "Order 0");
    EXPECT_EQ(cost->textAlignment(), UIKit::NSTextAlignment::right) << "numbers align right";
    EXPECT_TRUE(dynamic_cast<AsyncImageView*>(first.fieldViews()[2].get()));
    auto* close = dynamic_cast<GridActionButtonView*>(first.fieldViews()[3].get());
    ASSERT_TRUE(close);
    auto* nothing = dynamic_cast<UIKit::UILabel*>(first.fieldViews()[4].get());
    ASSERT_TRUE(nothing) << "an action the report does not know shows an empty label";
    EXPECT_TRUE(nothing->text().empty());

    // The row's button runs the custom action on the row's record.
    ASSERT_TRUE(driver->tap(close->button()));
    // One tap, one action. The button belongs to row 0, hence record "r0" in the check below.
    ASSERT_EQ(host->actions.size(), 1u);
    ASSERT_TRUE(host->actions[0].item);
    EXPECT_EQ(host->actions[0].item->kind, Reports::MenuItem::Kind::customAction);
    EXPECT_EQ(host->actions[0].item->workflowLinkName, "Close_Order");
    EXPECT_EQ(host->actionRecords, std::vector<std::string>{"r0"});

    // A tap on a row reaches the listing as a tap on that row.
    ASSERT_TRUE(driver->tapCell(table(), 0, 1));
    // The count of one also covers the button tap above: had that tap reached the row as well,
    // there would be two interactions here.
    ASSERT_EQ(host->interactions.size(), 1u);
    EXPECT_EQ(host->interactions[0].kind, ReportInteraction::Kind::onTap);
    EXPECT_EQ(host->interactions[0].indexPath, IndexPath::forRow(1, 0));
}

// A row of labels is sized without a solver of its own: it must come out as
// tall as the row's constraints make it, and a row with an image is left to
// the solver.
TEST_F(GridReportTest, RowsAreAsTallAsTheirConstraintsMakeThem) {
    // The first pass has rows made of labels alone, the second has image and button columns, so
    // both ways of sizing a row are compared.
    for (const bool labelsOnly : {true, false}) {
        open(labelsOnly ? textReport() : report(false));
        const CGFloat width = table().bounds().size.width;
        std::vector<CGFloat> heights;
        for (long r = 0; r < table().numberOfRows(0); ++r) {
            auto& cell = row(0, r);
            // The cell's own sizing. The width is required and the height has the lowest priority,
            // so the height that comes back is what the content asks for at the table's width.
            const CGFloat reckoned = cell.systemLayoutSizeFitting({width, 0}, UIKit::LayoutPriority::required,
                                                                  UIKit::LayoutPriority::fittingSizeLevel)
                                         .height;
            // The qualified name bypasses the cell's override and runs the base class's sizing,
            // which gives the height to compare with.
            const CGFloat solved =
                cell.UIKit::UITableViewCell::systemLayoutSizeFitting(
                        {width, 0}, UIKit::LayoutPriority::required, UIKit::LayoutPriority::fittingSizeLevel)
                    .height;
            EXPECT_EQ(reckoned, solved) << "row " << r;
            // Equal answers are not enough: the table must also have laid the row out at that
            // height.
            EXPECT_EQ(cell.frame().size.height, solved) << "row " << r;
            heights.push_back(solved);
        }
        if (labelsOnly) {
            // Ties the indexes below to the four records of textReport(): 0 short, 1 long note, 2
            // missing values, 3 long name. The expected order is 0 and 2 equal at 74, then 3, then
            // 1 as the tallest.
            ASSERT_EQ(heights.size(), 4u);
            EXPECT_EQ(heights[0], 74) << "short labels keep the 44-point minimum";
            EXPECT_EQ(heights[2], 74) << "a missing value is an empty label";
            EXPECT_GT(heights[3], heights[0]) << "three lines";
            EXPECT_GT(heights[1], heights[3]) << "a note of several lines";
        }
        driver.reset();
        grid.reset();
    }
}

TEST_F(GridReportTest, AGroupsSummaryRowShowsItsAggregatesAndCannotBeSelected) {
    open(true);
    ASSERT_EQ(table().numberOfRows(0), 4) << "three records and the summary row";
    auto& summary = row(0, 3);
    auto* cost = dynamic_cast<UIKit::UILabel*>(summary.fieldViews()[1].get());
    auto* name = dynamic_cast<UIKit::UILabel*>(summary.fieldViews()[0].get());
    ASSERT_TRUE(cost && name);
    // The text comes unchanged from the group's summaries under the key "Cost". Name has no entry
    // there, so its label is empty and aligned left.
    EXPECT_EQ(cost->text(), "Sum: 37.50");
    EXPECT_TRUE(name->text().empty());
    EXPECT_EQ(name->textAlignment(), UIKit::NSTextAlignment::left);
    // The summary sits at index 3, just past the records at 0 to 2. Refusing it here keeps the
    // listing from being told of a selection.
    EXPECT_FALSE(grid->willSelectRow(grid->gridView(), IndexPath::forRow(3, 0)));
    EXPECT_TRUE(host->selections.empty());
}

// A reload of the same columns keeps each row's labels and their
// constraints: they must show the new values, and nothing of the old ones
// where a value is missing now.
TEST_F(GridReportTest, AReloadOfTheSameColumnsKeepsTheLabelsAndShowsOnlyTheNewValues) {
    open(textReport());
    // A copy of the pointers, which keeps the old views alive through the reload. A new view could
    // not then reuse an old address, so equality later on means the same views.
    const auto kept = row(0, 0).fieldViews();
    ASSERT_EQ(label(0, 1).text(), "Valve");
    // Makes sure row 1 starts out tall; without that, its return to 74 after the reload would
    // prove nothing.
    ASSERT_GT(row(0, 1).frame().size.height, 74) << "the long note wraps";

    // The changes differ by row: row 0 loses its note, row 1 swaps a long note for a short one,
    // row 2 gains a long one, and row 3 loses its name and cost.
    reload(textReport({
        record("gate", {text("Name", "Gate"), text("Cost", "7", 8)}),
        record("short note", {text("Name", "Boiler"), text("Notes", "Gasket"), text("Cost", "3", 8)}),
        record("notes now", {text("Name", "Door"), text("Notes", longNote)}),
        record("no name", {text("Notes", "Roof")}),
    }));
    EXPECT_EQ(row(0, 0).fieldViews(), kept) << "the same field views, not new ones";
    // Empty strings mark the values that are missing now. Row 0 had "Valve" in its second column,
    // so text left over from before the reload would show up there.
    const std::vector<std::vector<std::string>> shown{
        {"Gate", "", "7"}, {"Boiler", "Gasket", "3"}, {"Door", longNote, ""}, {"", "Roof", ""}};
    for (long r = 0; r < 4; ++r) {
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(label(r, c).text(), shown[std::size_t(r)][c]) << "row " << r << " column " << c;
    }
    EXPECT_EQ(label(0, 2).textAlignment(), UIKit::NSTextAlignment::right) << "numbers still align right";
    // Row 3 had a cost before the reload, aligned right. Once the value is gone the alignment has
    // to go back too, not just the text.
    EXPECT_EQ(label(3, 2).textAlignment(), UIKit::NSTextAlignment::natural)
        << "a missing number, as a new label";
    EXPECT_EQ(row(0, 1).frame().size.height, 74) << "the row fits its new, short values";
    EXPECT_GT(row(0, 2).frame().size.height, 74) << "and grows for a long one";
}

// Rows are kept by position: one that holds a summary row after a reload
// gets labels in place of its value views and hides its separator, and
// shows it again when it holds a record.
TEST_F(GridReportTest, AKeptRowTakesTheKindOfItsNewContent) {
    open(report(true));
    // Kept as an address to compare after the reload, when the same row must hold other content.
    const UIGridViewCell* third = &row(0, 2);
    ASSERT_TRUE(dynamic_cast<AsyncImageView*>(third->fieldViews()[2].get()));
    EXPECT_FALSE(third->seperatorView().isHidden());
    EXPECT_TRUE(row(0, 3).seperatorView().isHidden()) << "the summary row draws no separator";

    // Two records and the summary make three rows, so the summary moves from index 3 to index 2,
    // where a record with an image was.
    reload(report(true, 2));
    ASSERT_EQ(table().numberOfRows(0), 3);
    ASSERT_EQ(&row(0, 2), third) << "the row kept for its position";
    EXPECT_TRUE(third->seperatorView().isHidden());
    auto* cost = dynamic_cast<UIKit::UILabel*>(third->fieldViews()[1].get());
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->text(), "Sum: 37.50");
    EXPECT_TRUE(dynamic_cast<UIKit::UILabel*>(third->fieldViews()[2].get()))
        << "a label in place of the image";

    // Back to three records: row 2 changes from summary to record again and gets its image view,
    // and the summary returns to row 3.
    reload(report(true));
    EXPECT_FALSE(row(0, 2).seperatorView().isHidden());
    EXPECT_TRUE(dynamic_cast<AsyncImageView*>(row(0, 2).fieldViews()[2].get()));
    EXPECT_TRUE(row(0, 3).seperatorView().isHidden());
}

TEST_F(GridReportTest, DownloadsAreRememberedByCellUntilTheyFinishOrFail) {
    open();
    // Calling an entry of this list answers that download, with data or with an error.
    auto& images = installed.service->images;
    ASSERT_GE(images.size(), 3u) << "each visible image starts its download";
    // The keys read section, row, column. Photo is the third shown column, hence the 2 at the end
    // of each.
    EXPECT_EQ(grid->downloadProgressDictionary(),
              (std::set<std::string>{"0 : 0 : 2", "0 : 1 : 2", "0 : 2 : 2"}));

    // The rows' current image views asked last.
    const std::size_t first = images.size() - 3;
    images[first](RR::Result<Foundation::Data>(pngBytes(8, 8)));
    // Row 0 succeeds, row 1 fails and row 2 gets no answer. Success and failure both clear the
    // key, so row 2's is the one left.
    images[first + 1](RR::Result<Foundation::Data>{Base::makeUnexpected(testError("gone"))});
    driver->pump();
    EXPECT_EQ(grid->downloadProgressDictionary(), std::set<std::string>{"0 : 2 : 2"})
        << "a failed download no longer shows a spinner";
}

}  // namespace
