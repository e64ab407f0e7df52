// A record's data-block summary page as a person sees it: the rows each
// kind of value gets, related-record blocks that show three records and
// then more, the blueprint strip and its transitions, an encrypted value
// revealed for ten seconds, reloads gathered while the page is hidden, and
// the page's requests reaching the record detail screen.

#include "Extensions/TintButton.h"
#include "Report/DetailView/DetailViewCell/DatablockHeaderViews.h"
#include "Report/DetailView/DetailViewCell/DetailViewButtonCell.h"
#include "Report/DetailView/DetailViewCell/DetailViewCellURLHandler.h"
#include "Report/DetailView/DetailViewCell/DetailViewFileCells.h"
#include "Report/DetailView/DetailViewCell/DetailViewRowCells.h"
#include "Report/DetailView/DetailViewCell/DetailViewTextCell.h"
#include "Report/DetailView/DetailViewCell/DetailViewUIWebURLProtocol.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryDataSource.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryStore.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryViewController.h"
#include "Report/Layout/ReportLayoutView.h"
#include "Report/ReportEnums.h"
#include "report/LayoutPanels.h"

#include "ReportTestSupport.h"
#include "support/FaultyCore.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/Cacher.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/CALayer.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>

#include <gtest/gtest.h>

namespace detailsummarytest {

namespace RR = RIRavaRodidirov;
namespace Reports = RIRavaRodidirov::Reports;
using namespace plexora;
using CellClass = DatablockSummaryDataSource::CellClass;
using Reports::DataBlock;
using Reports::LayoutFieldType;

// With blueprint set, showing the record makes the page ask the service for its blueprint and
// gives it a section of its own ahead of the data blocks, which shifts the sections of those
// blocks by one.
Reports::Record record(const std::string& id, std::vector<Reports::RecordValue> values, bool blueprint = false) {
    auto made = reporttest::record(id, std::move(values));
    made.isBlueprint = blueprint;
    return made;
}

// The header flag is a string, not a bool, because the report definition delivers it as text and
// only one spelling of it counts. Callers that pass nothing get a visible header.
DataBlock fieldsBlock(const std::string& viewID, std::vector<std::string> columns, const std::string& header = "true") {
    DataBlock block;
    block.viewID = viewID;
    block.title = viewID + " title";
    block.showHeader = header;
    std::vector<LayoutFieldType> fields;
    for (auto& column : columns) fields.push_back(LayoutFieldType::column(std::move(column)));
    // Assigned even when no column was given, so the optional holds an empty list and callers can
    // append buttons through layoutFields-> directly.
    block.layoutFields = std::move(fields);
    return block;
}

// A block whose rows come from another view: its records are fetched from "notes", and its layout
// names the one column that the records made by notes() carry.
DataBlock relatedBlock(const std::string& viewID) {
    auto block = fieldsBlock(viewID, {"Note"});
    block.isRelatedBlock = true;
    block.relatedViewLinkName = "notes";
    block.linkFieldName = "Order";
    block.appLinkName = "crm";
    return block;
}

RR::ListReport report(std::vector<DataBlock> blocks, std::vector<Reports::Record> records = {}) {
    RR::ListReport made;
    made.component = std::make_shared<RR::Component>(reporttest::reportComponent("orders"));
    // The first string is the link name that a layout refers to, the second the name shown on the
    // button. A layout entry whose link name is not listed here gives no row.
    made.meta.customActions = {{"close", "Close order", std::nullopt}};
    Reports::BaseReport base;
    base.dataBlocks = std::move(blocks);
    made.baseReport = std::move(base);
    // Without records no chunk is added, so size() stays 0 and dataSource() then passes no record
    // at all.
    if (!records.empty()) made.records.appendChunk(std::move(records));
    return made;
}

// The related view's answer: notes "n1" ... of the given count.
RR::ListReport notes(int count, int from = 1) {
    RR::ListReport page;
    std::vector<Reports::Record> records;
    // The upper end is excluded: notes(10, 51) makes n51 to n60, the page that follows notes(50).
    // A count of 0 leaves the report without any records.
    for (int i = from; i < from + count; ++i)
        records.push_back(record("n" + std::to_string(i), {reporttest::text("Note", "note " + std::to_string(i))}));
    if (!records.empty()) page.records.appendChunk(std::move(records));
    return page;
}

// Stands in for the detail screen. Each request of the page becomes one line of text in calls, in
// the order made, so a test can compare the whole sequence and also notice a request that should
// not have come.
class RecordingDetail final : public DatablockSummaryViewControllerDelegate {
public:
    void didUpdateHeight(UIKit::UIViewController&, UIKit::CGFloat height) override { heights.push_back(height); }
    std::shared_ptr<UIKit::UIViewController> summaryPresentingController() override { return nullptr; }
    void performAction(const Reports::CustomAction& action, const Reports::Record& on) override {
        calls.push_back("action " + action.linkName + " on " + on.recordID);
    }
    void showToolTip(const std::string& message, UIKit::UIView&) override { calls.push_back("tip " + message); }
    void showAlert(const std::optional<std::string>&, const std::optional<std::string>& message,
                   std::vector<std::shared_ptr<UIKit::UIAlertAction>>, UIKit::UIAlertControllerStyle,
                   UIKit::CGRect, UIKit::UIView&) override {
        // The title is dropped and a missing message becomes an empty one, so tests recognise an
        // alert by "alert " and the start of its message.
        calls.push_back("alert " + message.value_or(""));
    }
    void previewFileInFilePath(const std::string& path, const RR::Column&,
                               const std::optional<Reports::Record>&) override {
        calls.push_back("preview " + path);
    }
    void previewARData(const Reports::ARData& data) override { calls.push_back("ar " + data.name); }
    void openLinkedRecord(const std::string& recordID, const RR::Column&) override {
        calls.push_back("linked " + recordID);
    }
    void showSummaryForCrmWithURL(const Foundation::URL&) override { calls.push_back("crm"); }
    void setupToAddRecord(const Reports::Record& on, const DataBlock& block) override {
        calls.push_back("add " + block.viewID + " to " + on.recordID);
    }
    void didTapTransition(const Reports::Transition& transition, const Reports::BlueprintInfo&,
                          const Reports::Record& on) override {
        calls.push_back("transition " + transition.displayName + " on " + on.recordID);
    }
    void refreshData() override { calls.push_back("refresh"); }

    std::vector<std::string> calls;
    // Kept apart from calls, so that height reports, which come with ordinary layout, do not
    // disturb the exact comparisons of calls.
    std::vector<UIKit::CGFloat> heights;
};

// The usual course of a test is show(), which brings the page up and makes it send its requests,
// then an answer given by calling one of the callbacks stored in installed.service, then time
// advanced on the driver so the table catches up, and last rows() to read the result.
class DetailSummaryTest : public RuntimeFixture {
protected:
    // The screen and its driver are let go while the base fixture is still set up.
    void TearDown() override {
        driver.reset();
        screen.reset();
        RuntimeFixture::TearDown();
    }

    // Passing an index makes a source for one block of the tablet stack, and the last argument
    // tells it so; without an index the source covers the whole page. The sources share the
    // fixture's store, so related records loaded for one are found again by the next.
    std::shared_ptr<DatablockSummaryDataSource> dataSource(const RR::ListReport& shown, std::optional<std::size_t> index = {}) {
        const auto first = shown.records.size() ? std::optional(shown.records[0]) : std::nullopt;
        return std::make_shared<DatablockSummaryDataSource>(first, shown, shown.records, std::nullopt, store, index,
                                                            index.has_value());
    }
    // The page on screen, allowed to reload (the detail screen shows it).
    void show(const RR::ListReport& shown, bool pageNumbers = false, bool visible = true) {
        // Makes a new screen on each call while the store and the recording delegate stay, so a
        // test that calls it twice sees what the store remembers and finds the calls of both pages
        // in one list.
        screen = UIKit::UIViewController::make<DatablockSummaryViewController>(dataSource(shown), pageNumbers);
        screen->setDelegate(detail);
        driver = std::make_unique<UIKit::TestDriver>(std::static_pointer_cast<UIKit::UIViewController>(screen));
        driver->pump();
        // With visible false the page is loaded but has no leave to update, which is how a test
        // holds reloads back.
        if (visible) {
            screen->canExecuteUpdates = true;
            screen->executeUpdates();
        }
        driver->pump();
    }
    UIKit::UITableView& table() { return *screen->tableView(); }
    // Every row as it reads: "Title: value", a button's title, a message.
    std::vector<std::string> rows() {
        // Each row is scrolled to and laid out before it is read, because a table hands out cells
        // only for rows on screen. Reading therefore has effects: the table ends up at its last
        // row, and a loading row that comes into view may send its request.
        std::vector<std::string> read;
        for (long section = 0; section < table().numberOfSections(); ++section) {
            for (long row = 0; row < table().numberOfRows(section); ++row) {
                UIKit::IndexPath at(row, section);
                table().scrollToRow(at, UIKit::UITableViewScrollPosition::none, false);
                table().layoutIfNeeded();
                auto cell = table().cellForRow(at);
                if (auto* text = dynamic_cast<DetailViewTextCell*>(cell.get())) {
                    read.push_back(text->titleView().text() + ": " + text->textView().text());
                } else if (auto* button = dynamic_cast<DetailViewButtonCell*>(cell.get())) {
                    read.push_back("[" + button->buttonView().currentTitle().value_or("") + "]");
                } else if (auto* label = dynamic_cast<ContentLabelCell*>(cell.get())) {
                    read.push_back(label->contentLabel().text());
                } else if (auto* strip = dynamic_cast<BlueprintStripCell*>(cell.get())) {
                    read.push_back("strip " + strip->stageLabel().text());
                } else if (auto* transition = dynamic_cast<TransitionCell*>(cell.get())) {
                    read.push_back("transition " + transition->transitionLabel().text());
                } else if (auto* loading = dynamic_cast<DetailViewLoadingCell*>(cell.get())) {
                    // A loading cell reads as its failure text with the retry title in brackets
                    // only when it reports a failure and has both the label and the button;
                    // otherwise it counts as still loading.
                    read.push_back(loading->showsFailure() && loading->failureLabel() &&
                                           loading->retryButton()
                                       ? loading->failureLabel()->text() + " [" +
                                             loading->retryButton()->currentTitle().value_or("") + "]"
                                       : "loading");
                } else {
                    // Cells without a reading of their own, such as files, images and panels,
                    // appear by class name, and a row without a cell as "none", so the list keeps
                    // one entry for each row.
                    read.push_back(cell ? cell->className() : "none");
                }
            }
        }
        return read;
    }
    // Null both when the section has no footer and when the footer is of another kind, so it also
    // serves as the test for whether more records are offered.
    ButtonFooterView* footer(long section) { return dynamic_cast<ButtonFooterView*>(table().footerView(section)); }

    // Its lists hold the page's requests as callbacks that have not been answered yet. An answer
    // comes only when a test calls one, which lets a test look at the page while it waits and
    // answer late, in another order or not at all.
    reporttest::InstalledReportService installed;
    std::shared_ptr<DatablockSummaryStore> store = std::make_shared<DatablockSummaryStore>();
    std::shared_ptr<RecordingDetail> detail = std::make_shared<RecordingDetail>();
    std::shared_ptr<DatablockSummaryViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(DetailSummaryTest, EachKindOfValueGetsItsRowAndEachBlockItsSection) {
    Reports::FileValue pdf{"files/a.pdf", std::nullopt, std::nullopt, "a.pdf", Reports::FileValue::FileType::document};
    Reports::FileValue photo{"files/b.jpg", std::nullopt, std::nullopt, "b.jpg", Reports::FileValue::FileType::image};
    const auto shown = record("r1", {reporttest::text("Title", "Boiler"), reporttest::text("Site", "Depot"),
                                     reporttest::value("Drawing", pdf, RR::imageColumnType),
                                     reporttest::value("Manual", pdf), reporttest::value("Photo", photo),
                                     reporttest::value("Other", photo),
                                     reporttest::value("Model", Reports::ARData{"m1", "Pump", "", false, false})});
    // Ten entries give eight rows: "Missing" has no value in the record and "no_such_action" is
    // not among the report's actions. The rows that remain keep the layout's order, not the
    // record's, which is why Site comes after Model.
    auto layout = fieldsBlock("values", {"Title", "Missing", "Drawing", "Manual", "Photo", "Other", "Model", "Site"});
    layout.layoutFields->push_back(LayoutFieldType::customAction("Close", "close"));
    layout.layoutFields->push_back(LayoutFieldType::customAction("Gone", "no_such_action"));
    auto source = dataSource(report({layout}, {shown}));
    ASSERT_EQ(source->sectionModels().size(), 1u);
    std::vector<CellClass> classes;
    for (const auto& row : source->sectionModels()[0].cellModels) classes.push_back(row.cellClass);
    EXPECT_EQ(classes, (std::vector{CellClass::text, CellClass::image, CellClass::file, CellClass::image,
                                    CellClass::image, CellClass::ar, CellClass::text, CellClass::button}))
        << "a missing field and an unknown action give no row; a PDF in an image column shows as an image";
    const auto& cells = source->sectionModels()[0].cellModels;
    EXPECT_EQ(cells[0].identifier, "DetailViewTextCell");
    EXPECT_EQ(cells[6].identifier, "DetailViewTextCell");
    EXPECT_EQ(cells[2].identifier, "DetailViewFileCell");
    EXPECT_NE(cells[3].identifier, cells[4].identifier) << "each image row keeps a cell of its own";
    // rfind with a start of 0 is a prefix test: the identifier begins with the class name and may
    // carry something of its own after it, which keeps the Photo and Other rows from sharing a
    // cell.
    EXPECT_EQ(cells[3].identifier.rfind("DetailViewImageCell", 0), 0u);
    EXPECT_TRUE(cells[3].uniqueIdentifier);
    EXPECT_FALSE(cells[0].uniqueIdentifier);

    show(report({layout}, {shown}));
    const auto read = rows();
    EXPECT_EQ(read[0], "Title: Boiler");
    EXPECT_EQ(read[6], "Site: Depot");
    // The button shows the action's name from the report, "Close order", and not the "Close" given
    // in the layout.
    EXPECT_EQ(read[7], "[Close order]");
}

TEST_F(DetailSummaryTest, HeadersShowOnlyForTheExactTrueFlagAndNeverInTheTabletStack) {
    struct Case {
        std::string flag;
        bool shows;
    };
    // The comparison is by exact text: another letter case, a leading blank or "1" all count as
    // no.
    for (const auto& [flag, shows] : {Case{"true", true}, Case{"True", false}, Case{" true", false},
                                      Case{"1", false}, Case{"false", false}}) {
        const auto shown = report({fieldsBlock("b", {"Title"}, flag)}, {record("r1", {reporttest::text("Title", "x")})});
        const auto whole = dataSource(shown);
        EXPECT_EQ(whole->sectionModels()[0].showHeader, shows) << '"' << flag << '"';
        // The index makes this a source for the tablet stack. It drops the title as well as the
        // header, even for the flag "true", because in that stack the header is a view beside the
        // block and not part of its table.
        const auto stacked = dataSource(shown, 0);
        EXPECT_FALSE(stacked->sectionModels()[0].showHeader);
        EXPECT_FALSE(stacked->sectionModels()[0].title);
    }
}

TEST_F(DetailSummaryTest, TheCaptionCountsTheRecordAmongThePagedRecords) {
    const auto shown = report({fieldsBlock("b", {"Title"})}, {record("r1", {}), record("r2", {})});
    // The record is r2, second in the list, so the caption finds its place by looking the record
    // up. The 40 is the total, which may exceed the two records loaded so far.
    auto source = std::make_shared<DatablockSummaryDataSource>(shown.records[1], shown, shown.records, 40, store,
                                                               std::nullopt, false);
    EXPECT_EQ(source->pageString(), "2 of 40");
    // Positions count from 1 here. Position 1 is r1 while the source shows r2, so the caption must
    // stay as it was; position 2 agrees with the record and is accepted.
    source->setRecordPosition(1);
    EXPECT_EQ(source->pageString(), "2 of 40") << "a place that names another record is not taken";
    source->setRecordPosition(2);
    EXPECT_EQ(source->pageString(), "2 of 40");
    source = std::make_shared<DatablockSummaryDataSource>(shown.records[1], shown, shown.records, std::nullopt,
                                                          store, std::nullopt, false);
    EXPECT_EQ(source->pageString(), "2 of ####") << "the total is not known yet";
    source = std::make_shared<DatablockSummaryDataSource>(record("elsewhere", {}), shown, shown.records, 40, store,
                                                          std::nullopt, false);
    // A record that is not in the list counts as place 0, which tells it apart from having no
    // record at all, shown as "**" below.
    EXPECT_EQ(source->pageString(), "0 of 40");
    source = std::make_shared<DatablockSummaryDataSource>(std::nullopt, shown, shown.records, 40, store,
                                                          std::nullopt, false);
    EXPECT_EQ(source->pageString(), "**");
    EXPECT_TRUE(source->sectionModels().empty());
}

TEST_F(DetailSummaryTest, ARelatedBlockShowsThreeRecordsThenAllThenTheNextPage) {
    show(report({fieldsBlock("main", {"Title"}), relatedBlock("notes")},
                {record("r1", {reporttest::text("Title", "Boiler")})}));
    ASSERT_EQ(installed.service->related.size(), 1u) << "the loading row asks when it shows";
    // The line names the record, the related view and the report it is asked from, in that order.
    EXPECT_EQ(installed.service->relatedRequests[0], "r1 notes orders");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Title: Boiler", "loading"}));
    driver->pump();
    // Reading the rows and pumping showed the loading row again, and it must not have sent a
    // second request for the same records.
    EXPECT_EQ(installed.service->related.size(), 1u) << "a row already loading asks no more";

    // Fifty is a full page, the size at which the block assumes there may be more. The first
    // answer is cut to a preview of three, and the other 47 wait in the store.
    installed.service->related[0](RR::Result<RR::ListReport>(notes(50)));
    driver->advance(0.3);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Title: Boiler", "Note: note 1", "Note: note 2", "Note: note 3"}));
    auto* more = footer(1);
    ASSERT_TRUE(more);
    EXPECT_EQ(more->accessibilityIdentifier(), "Show More");

    // The loaded records, from the cache: no request, and a full page offers the next.
    ASSERT_TRUE(driver->tap(more->button()));
    driver->advance(0.3);
    EXPECT_EQ(installed.service->related.size(), 1u);
    // One row of the main block plus the fifty notes.
    EXPECT_EQ(rows().size(), 51u);
    more = footer(1);
    ASSERT_TRUE(more) << "50 records: the server may hold more";

    ASSERT_TRUE(driver->tap(more->button()));
    // The button may be hidden only while the spinner turns in its place, so the footer is not
    // left blank during the request.
    EXPECT_FALSE(more->button().isHidden() && !more->activityIndicator().isAnimating()) << "the spinner turns";
    EXPECT_TRUE(more->activityIndicator().isAnimating());
    ASSERT_EQ(installed.service->related.size(), 2u);
    // The request says how many records are already there, so the server continues after the
    // fiftieth.
    EXPECT_EQ(installed.service->relatedRequests[1], "more r1 notes after 50");
    installed.service->related[1](RR::Result<RR::ListReport>(notes(10, 51)));
    driver->advance(0.3);
    // One main row plus 50 and 10 notes. The new page is added to the rows shown and does not
    // replace them.
    EXPECT_EQ(rows().size(), 61u);
    EXPECT_FALSE(footer(1)) << "a page of ten: nothing more";

    // The same block of the same record, shown again, comes from the store.
    show(report({fieldsBlock("main", {"Title"}), relatedBlock("notes")},
                {record("r1", {reporttest::text("Title", "Boiler")})}));
    driver->advance(0.3);
    // The new page has its own data source but shares the store, which already holds these records
    // under the same block and record, so the count of requests stays at two. What had been
    // unfolded is not remembered: one main row and three notes make four.
    EXPECT_EQ(installed.service->related.size(), 2u);
    EXPECT_EQ(rows().size(), 4u) << "three again, then show more";
}

// A related block whose records fail, time out or come back unreadable says
// so in its row with a retry, in place of a loader that turns for good; the
// retry asks again and shows what comes. An empty answer is no failure.
TEST_F(DetailSummaryTest, ARelatedBlockThatFailsSaysSoAndItsRetryAsksAgain) {
    using faults::Fault;
    const std::string failed = "The related records could not be loaded.\n";
    const struct {
        const char* name;
        Fault fault;
        // Seconds to let pass before the row is read. 61 takes the stalled request past its time
        // limit; the others are settled by the short step added below.
        double wait;
        std::string shown;
    } cases[] = {
        {"fails", Fault::fail, 0, failed + "The record no longer exists. [Retry]"},
        {"stalls", Fault::stall, 61, failed + "The request timed out. [Retry]"},
        {"answers garbage", Fault::garbage, 0, failed + "The server's answer could not be read. [Retry]"},
        {"answers nothing", Fault::none, 0, "No records found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that no fault set for one case reaches into the next.
        faults::FaultyCore core;
        // The error given here is used by the failing case, whose row must show its message after
        // the general sentence. The other faults bring a message of their own.
        core.set(
            "fetchRelatedReport", c.fault,
            Base::makeError<RR::PlexoraError::FormError>(RR::PlexoraError::FormError::Case::recordNotFound,
                                                         std::string("The record no longer exists.")));
        // The checks below count requests and answer by index, so leftovers of the case before
        // would shift both.
        installed.service->related.clear();
        // The same block and record are shown in each case. With the old store the records loaded
        // after a retry would be served at once, and the new fault would not be met.
        store = std::make_shared<DatablockSummaryStore>();
        show(report({fieldsBlock("main", {"Title"}), relatedBlock("notes")},
                    {record("r1", {reporttest::text("Title", "Boiler")})}));
        if (c.fault == Fault::none) {
            ASSERT_EQ(installed.service->related.size(), 1u);
            installed.service->related[0](RR::Result<RR::ListReport>(notes(0)));
        }
        if (c.fault == Fault::stall) {
            EXPECT_EQ(rows().back(), "loading") << "before the time-out";
        }
        // The added 0.3 seconds let the table finish its update after the answer or the time-out.
        driver->advance(c.wait + 0.3);
        EXPECT_EQ(rows(), (std::vector<std::string>{"Title: Boiler", c.shown}));
        if (c.fault == Fault::none) continue;

        core.set("fetchRelatedReport", Fault::none);
        // Row 0 of section 1, the related block's failure row. It is scrolled into view first,
        // since the cell and its button can be reached only while on screen.
        table().scrollToRow(UIKit::IndexPath(0, 1), UIKit::UITableViewScrollPosition::none, false);
        table().layoutIfNeeded();
        auto* row = dynamic_cast<DetailViewLoadingCell*>(table().cellForRow(UIKit::IndexPath(0, 1)).get());
        ASSERT_TRUE(row && row->retryButton());
        ASSERT_TRUE(driver->tap(*row->retryButton()));
        driver->advance(0.3);
        // Exactly one, because the faulty first request was stopped before it reached the service;
        // this entry is the retry's own.
        ASSERT_EQ(installed.service->related.size(), 1u) << "the retry asks again";
        EXPECT_EQ(rows().back(), "loading");
        installed.service->related[0](RR::Result<RR::ListReport>(notes(2)));
        driver->advance(0.3);
        EXPECT_EQ(rows(), (std::vector<std::string>{"Title: Boiler", "Note: note 1", "Note: note 2"}));
    }
}

TEST_F(DetailSummaryTest, RelatedRecordsCountedAtTheEdgesOfThePreviewAndThePage) {
    struct Case {
        int records;
        std::size_t rows;
        bool footer;
    };
    // The row counts include the main block's one row. Three records fill the preview exactly, so
    // 1 + 3 rows and no footer; with four the fourth is held back, so again 4 rows but with a
    // footer; none gives the main row and the message.
    for (const auto& c : {Case{3, 4, false}, Case{4, 4, true}, Case{0, 2, false}}) {
        SCOPED_TRACE(c.records);
        installed.service->related.clear();
        // The record id differs from case to case (r3, r4, r0), so the store shared by the three
        // pages holds nothing for the new one and a request is sent.
        show(report({fieldsBlock("main", {"Title"}), relatedBlock("notes")},
                    {record("r" + std::to_string(c.records), {reporttest::text("Title", "Boiler")})}));
        ASSERT_EQ(installed.service->related.size(), 1u);
        installed.service->related[0](RR::Result<RR::ListReport>(notes(c.records)));
        driver->advance(0.3);
        const auto read = rows();
        EXPECT_EQ(read.size(), c.rows);
        EXPECT_EQ(footer(1) != nullptr, c.footer);
        if (c.records == 0) {
            EXPECT_EQ(read.back(), "No records found.");
        }
    }
    // 49 records: a short page, nothing more to load.
    DatablockSummaryStore counted;
    installed.service->related.clear();
    const auto block = relatedBlock("notes");
    const auto owner = record("r1", {});
    std::optional<bool> canLoadMore;
    // Asks the store directly, without a page, to look at the flag that decides on the footer. The
    // result arrives through the promise once the answer has been given and the queue pumped.
    counted.retrieveRelatedBlockReport(block, owner, report({block}))
        .then([&](const DatablockSummaryStore::RelatedBlock& got) { canLoadMore = got.canLoadMore; });
    installed.service->related[0](RR::Result<RR::ListReport>(notes(49)));
    driver->pump();
    // An optional compared with false is equal only when it holds false, so a promise that was not
    // fulfilled fails here too instead of passing as "no more".
    EXPECT_EQ(canLoadMore, false);
}

TEST_F(DetailSummaryTest, LoadingMoreBeforeTheFirstPageIsRefused) {
    // The outer optional tells whether the failure handler ran at all, the inner one whether the
    // error carried a code of this kind.
    std::optional<std::optional<ReportUIError::Code>> failure;
    store->loadMoreRecordsInRelatedBlockReport(relatedBlock("notes"), record("r1", {}), report({}))
        .catch_([&](const Base::Error& error) { failure = ReportUIError::codeOf(error); });
    RuntimeFixture::pump();
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, ReportUIError::Code::invalidState);
    // The store refuses by itself, as there is no loaded page to continue from, and the server is
    // not asked.
    EXPECT_TRUE(installed.service->related.empty());
}

TEST_F(DetailSummaryTest, TheBlueprintStripOpensAndClosesItsTransitions) {
    show(report({fieldsBlock("main", {"Title"})}, {record("r1", {reporttest::text("Title", "Boiler")}, true)}));
    ASSERT_EQ(installed.service->blueprints.size(), 1u);
    // "Fix" is open and has a tooltip text; "Log" has no tooltip and is marked as already taken.
    Reports::BlueprintInfo info{"Repairs", "Diagnosis",
                                {{"fix", "Fix", std::string("Needs parts"), false}, {"log", "Log", std::nullopt, true}}};
    installed.service->blueprints[0](RR::Result<Reports::BlueprintInfo>(info));
    driver->advance(0.3);
    EXPECT_EQ(rows(), (std::vector<std::string>{"strip Diagnosis", "Title: Boiler"}));

    // tapCell takes the section first and then the row, while the index paths in braces below take
    // the row first: {1, 0} is row 1 of section 0.
    ASSERT_TRUE(driver->tapCell(table(), 0, 0));
    driver->advance(0.3);
    EXPECT_EQ(rows(), (std::vector<std::string>{"strip Diagnosis", "transition Fix", "transition Log", "Title: Boiler"}));
    auto* open = dynamic_cast<TransitionCell*>(table().cellForRow({1, 0}).get());
    auto* done = dynamic_cast<TransitionCell*>(table().cellForRow({2, 0}).get());
    ASSERT_TRUE(open && done);
    EXPECT_FALSE(open->tooltipButton().isHidden());
    EXPECT_TRUE(done->tooltipButton().isHidden()) << "a taken transition shows only its check mark";
    EXPECT_FALSE(done->completedImageView().isHidden());
    EXPECT_NEAR(done->transitionLabel().alpha(), 0.6, 1e-6);
    // The tooltip button sits inside the row, but its tap must be told as a tip and not as a
    // choice of the transition; the list checked below shows which of the two came.
    ASSERT_TRUE(driver->tap(open->tooltipButton()));

    // The taken "Log" is tapped first and "Fix" after it. Since the comparison covers the whole
    // list, an entry for "Log" would show up between the tip and the transition.
    ASSERT_TRUE(driver->tapCell(table(), 0, 2));
    ASSERT_TRUE(driver->tapCell(table(), 0, 1));
    EXPECT_EQ(detail->calls, (std::vector<std::string>{"tip Needs parts", "transition Fix on r1"}))
        << "a taken transition does nothing";

    ASSERT_TRUE(driver->tapCell(table(), 0, 0));
    driver->advance(0.3);
    // The strip and the title are left; a second tap on the strip folds the transitions away.
    EXPECT_EQ(rows().size(), 2u) << "closed again";
}

TEST_F(DetailSummaryTest, AFailedBlueprintTakesItsSectionAwayAndAnAddButtonSkipsIt) {
    auto adding = fieldsBlock("follow", {"Title"});
    adding.linkFieldName = "Order";
    Reports::MenuItem add;
    add.kind = Reports::MenuItem::Kind::add;
    adding.menuActions[Reports::MenuPosition::header] = {add};
    // The blueprint's section stands first while its answer is awaited, so the sections are
    // blueprint 0, main 1 and follow 2.
    show(report({fieldsBlock("main", {"Title"}), adding}, {record("r1", {reporttest::text("Title", "Boiler")}, true)}));
    auto* header = dynamic_cast<DatablockHeaderView*>(table().headerView(2));
    ASSERT_TRUE(header) << "blueprint, main, follow";
    // Tapped once before the blueprint fails and once after. In between the block moves from
    // section 2 to section 1, so its button has to find the block by the sections as they stand,
    // not by a number taken earlier; both taps must name "follow".
    ASSERT_TRUE(driver->tap(*header->addButton()));
    installed.service->blueprints[0](RR::Result<Reports::BlueprintInfo>(Base::makeUnexpected(reporttest::testError())));
    driver->advance(0.3);
    EXPECT_EQ(table().numberOfSections(), 2);
    header = dynamic_cast<DatablockHeaderView*>(table().headerView(1));
    ASSERT_TRUE(header);
    ASSERT_TRUE(driver->tap(*header->addButton()));
    EXPECT_EQ(detail->calls, (std::vector<std::string>{"add follow to r1", "add follow to r1"}));
    // True inside the check only if the main block has a header and that header's button is
    // attached to a view. The button object exists in either case, so being attached is what tells
    // whether it is offered.
    EXPECT_FALSE(table().headerView(0) && dynamic_cast<DatablockHeaderView*>(table().headerView(0))
                                              ->addButton()
                                              ->superview())
        << "a block without the add item offers no button";
}

TEST_F(DetailSummaryTest, ARevealedValueIsMaskedAgainTenSecondsLater) {
    auto secret = reporttest::text("Pin", "****");
    show(report({fieldsBlock("main", {"Pin"})}, {record("r1", {secret})}));
    auto* cell = dynamic_cast<DetailViewTextCell*>(table().cellForRow({0, 0}).get());
    ASSERT_TRUE(cell);
    // A tap on the masked text arrives as a link whose URL names the column, with {0, 4} as the
    // range of the four masked characters. The answer false tells the text view not to open that
    // URL itself.
    EXPECT_FALSE(cell->links().text("****", "decrypt://?linkName=Pin", {0, 4},
                                    UIKit::UITextItemInteraction::invokeDefaultAction));
    ASSERT_EQ(installed.service->decrypts.size(), 1u);
    // The request carries the component of the report on the page, as the value belongs to a
    // record of that report.
    EXPECT_EQ(installed.service->decryptComponents[0], "orders");
    installed.service->decrypts[0](RR::Result<Reports::RecordValue>(reporttest::text("Pin", "4417")));
    driver->pump();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Pin: 4417"}));
    ASSERT_TRUE(driver->scrollToBottom(table()));
    // 9.9 seconds after the reveal the value must still be readable; the further 0.2 makes 10.1
    // and passes the limit of ten, so the mask is back.
    driver->advance(9.9);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Pin: 4417"}));
    driver->advance(0.2);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Pin: ****"}));

    // A screen gone before the ten seconds are up: nothing happens.
    EXPECT_FALSE(dynamic_cast<DetailViewTextCell*>(table().cellForRow({0, 0}).get())
                     ->links()
                     .text("****", "decrypt://?linkName=Pin", {0, 4}, UIKit::UITextItemInteraction::invokeDefaultAction));
    // The second reveal of this test, hence index 1. Its ten seconds are still running when the
    // screen is let go below.
    installed.service->decrypts[1](RR::Result<Reports::RecordValue>(reporttest::text("Pin", "4417")));
    driver->pump();
    // A weak pointer, so that the test itself does not keep the screen alive. If the pending
    // re-mask held a strong reference, lock() would still succeed after the eleven seconds.
    std::weak_ptr<DatablockSummaryViewController> gone = screen;
    driver.reset();
    screen.reset();
    // The driver is gone, so time is advanced on the fixture, beyond the moment at which the
    // re-mask would have come.
    RuntimeFixture::advance(11);
    EXPECT_FALSE(gone.lock()) << "the module freed itself";
}

// The answer and the re-mask find their row again: a value revealed on one
// record's page is not written into the page that replaced it, and the
// row a late answer fills is the revealed value's own.
TEST_F(DetailSummaryTest, ALateRevealOrReMaskNeverWritesIntoAnotherPage) {
    auto secret = reporttest::text("Pin", "****");
    // Pin is row 1 on this page and row 0 on the second one. The order is swapped so that an
    // answer written to a remembered row number would land on the other record's Title and be
    // noticed.
    const auto first = report({fieldsBlock("main", {"Title", "Pin"})},
                              {record("r1", {reporttest::text("Title", "Boiler"), secret})});
    show(first);
    auto* cell = dynamic_cast<DetailViewTextCell*>(table().cellForRow({1, 0}).get());
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->links().text("****", "decrypt://?linkName=Pin", {0, 4},
                                    UIKit::UITextItemInteraction::invokeDefaultAction));
    ASSERT_EQ(installed.service->decrypts.size(), 1u);

    // Another record's page replaces this one before the answer comes.
    const auto second = report({fieldsBlock("main", {"Pin", "Title"})},
                               {record("r2", {secret, reporttest::text("Title", "Leak")})});
    // The screen stays and only its data source changes, so callbacks of the first page still have
    // a living screen to write into. They have to notice that the page is no longer theirs.
    screen->reload(dataSource(second));
    driver->pump();
    installed.service->decrypts[0](RR::Result<Reports::RecordValue>(reporttest::text("Pin", "4417")));
    driver->pump();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Pin: ****", "Title: Leak"}))
        << "not the other record's value";
    // Long enough for a re-mask as well, in case the late answer had started one.
    driver->advance(11);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Pin: ****", "Title: Leak"}));

    // Revealed here, then the page is replaced before the ten seconds end:
    // the new page keeps what it shows.
    cell = dynamic_cast<DetailViewTextCell*>(table().cellForRow({0, 0}).get());
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->links().text("****", "decrypt://?linkName=Pin", {0, 4},
                                    UIKit::UITextItemInteraction::invokeDefaultAction));
    // Index 1, since the first page's request still occupies index 0. This answer belongs to the
    // page on screen, so it is shown.
    installed.service->decrypts[1](RR::Result<Reports::RecordValue>(reporttest::text("Pin", "9000")));
    driver->pump();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Pin: 9000", "Title: Leak"}));
    // The page changes with the ten seconds still running. On the first record's page row 0 is the
    // Title, so a re-mask that went by row number would overwrite "Boiler".
    screen->reload(dataSource(first));
    driver->pump();
    driver->advance(11);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Title: Boiler", "Pin: ****"}));
}

TEST_F(DetailSummaryTest, ImageArrivalsReloadOnceAndOnlyOnceThePageShows) {
    // The second false keeps the page from updating, as if it had not come on screen yet.
    show(report({fieldsBlock("main", {"Title"})}, {record("r1", {reporttest::text("Title", "Boiler")})}), false,
         false);
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Changes the model without telling the table. The text on screen then shows whether a reload
    // has taken place: the old title means none has.
    auto retitle = [&](const std::string& title) {
        screen->dataSource()->changeStateOfCellModel(
            {0, 0}, DetailViewCellState{DetailViewCellState::RecordValue{reporttest::text("Title", title), false}});
    };
    // What the table shows changes only when it reloads.
    retitle("Leak");
    // Ten arrivals while the page may not update leave one pending reload, which the call to
    // executeUpdates carries out.
    for (int i = 0; i < 10; ++i) center.post(plexoraImageLoaded(), nullptr);
    driver->advance(1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Title: Boiler"})) << "the page is not on screen";
    screen->canExecuteUpdates = true;
    screen->executeUpdates();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Title: Leak"}));

    // This arrival starts the waiting time. The title is changed after 0.1 seconds, and nine more
    // arrivals 0.02 apart bring the clock to 0.28, still short of 0.3.
    center.post(plexoraImageLoaded(), nullptr);
    driver->advance(0.1);
    retitle("Drip");
    for (int i = 0; i < 9; ++i) {
        center.post(plexoraImageLoaded(), nullptr);
        driver->advance(0.02);
    }
    EXPECT_EQ(rows(), (std::vector<std::string>{"Title: Leak"})) << "a burst waits for the timer";
    // Now 0.33 seconds after the first arrival. The wait runs from the first one: had each arrival
    // restarted it, the last at 0.26 would have put the reload off to 0.56 and the old title would
    // still be here.
    driver->advance(0.05);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Title: Drip"})) << "one reload 0.3 s after the first";
}

TEST_F(DetailSummaryTest, ButtonsRunTheirActionUnlessTheRecordMayNot) {
    // No columns, but the list itself exists, so the button can be appended to it on the next
    // line.
    auto layout = fieldsBlock("main", {});
    layout.layoutFields->push_back(LayoutFieldType::customAction("Close", "close"));
    auto allowed = record("r1", {});
    auto denied = record("r2", {});
    // The denial sits on the record and goes by the action's link name. The report and the layout
    // are the same for both records, so the button still appears and only its state differs.
    denied.deniedCustomActions = {"close"};
    show(report({layout}, {allowed}));
    auto* button = dynamic_cast<DetailViewButtonCell*>(table().cellForRow({0, 0}).get());
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->buttonView().isEnabled());
    ASSERT_TRUE(driver->tap(button->buttonView()));
    show(report({layout}, {denied}));
    button = dynamic_cast<DetailViewButtonCell*>(table().cellForRow({0, 0}).get());
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->buttonView().isEnabled()) << "grey and inert";
    // Both pages report to the same delegate, so this list covers the two of them: the one entry
    // is the allowed record's tap.
    EXPECT_EQ(detail->calls, (std::vector<std::string>{"action close on r1"}));
}

TEST_F(DetailSummaryTest, AnImageRowTakesTheImagesAspectAtTheValueWidth) {
    Reports::FileValue photo{"files/b.png", std::nullopt, std::nullopt, "b.png", Reports::FileValue::FileType::image};
    show(report({fieldsBlock("main", {"Photo"})}, {record("r1", {reporttest::value("Photo", photo)})}));
    // The row asks for its image as soon as it is shown, without a tap.
    ASSERT_EQ(installed.service->images.size(), 1u);
    auto* cell = dynamic_cast<DetailViewImageCell*>(table().cellForRow({0, 0}).get());
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->imageView().frame().size.height, 80) << "until the image is there";
    // 400 by 300 gives a ratio of 300 / 400 = 0.75, so the image view must be three quarters as
    // high as it is wide, whatever width the value column has.
    installed.service->images[0](RR::Result<Foundation::Data>(reporttest::pngBytes(400, 300)));
    driver->advance(0.3);
    driver->pump();
    const auto size = cell->imageView().frame().size;
    EXPECT_NEAR(size.height, size.width * 0.75, 0.5);
    table().reloadData();
    driver->pump();
    // An image row has an identifier of its own, so a reload finds the same cell again with its
    // image in place. That is why the second configuration needs no new download.
    EXPECT_EQ(table().cellForRow({0, 0}).get(), cell) << "the row keeps its cell";
    EXPECT_EQ(installed.service->images.size(), 1u) << "the same value again downloads nothing";
}

}  // namespace detailsummarytest

namespace detailsummarytest {

// The smallest panel that depends on a record: one column with one text, which refers to the Note
// field that the related records carry.
OMLKit::PagePanel notePanel() {
    return layoutpanels::panelOf({layoutpanels::columnOf({layoutpanels::textLeaf("${Note}")})});
}

TEST_F(DetailSummaryTest, PanelRowsOfARelatedBlockShareOneIdentifierAndDrawTheirLine) {
    auto block = relatedBlock("notes");
    block.isPanelBlock = true;
    block.panel = notePanel();
    // There is no field block this time, so the related block is section 0.
    show(report({block}, {record("r1", {})}));
    installed.service->related[0](RR::Result<RR::ListReport>(notes(2)));
    driver->advance(0.3);
    // rows() has no reading for panel cells and gives their class names.
    EXPECT_EQ(rows(), (std::vector<std::string>{"DetailViewOMLCell", "DetailViewOMLCell"}));
    const auto& cells = screen->dataSource()->sectionModels()[0].cellModels;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].identifier, cells[1].identifier) << "one update, one identifier";
    // The row's record is the related one, not the "r1" that the page shows; the panel is filled
    // from it.
    EXPECT_EQ(cells[0].record->recordID, "n1");
    auto* panel = dynamic_cast<DetailViewOMLCell*>(table().cellForRow({0, 0}).get());
    ASSERT_TRUE(panel && panel->reportLayoutView());
    // The two rows share an identifier but are on screen together, so the table needs a cell for
    // each.
    EXPECT_NE(table().cellForRow({1, 0}).get(), panel) << "each record its own panel";
    EXPECT_FALSE(panel->seperatorView().isHidden());
    EXPECT_EQ(panel->reportLayoutView()->frame().origin.x, 0) << "a phone's panel starts at the edge";

    // The next update gives its rows another identifier.
    const auto first = cells[0].identifier;
    bool changed = false;
    screen->dataSource()->retrieveLoadedDatablock(0).then([&](bool done) { changed = done; });
    driver->pump();
    EXPECT_TRUE(changed);
    EXPECT_NE(screen->dataSource()->sectionModels()[0].cellModels[0].identifier, first);
}

TEST_F(DetailSummaryTest, ThePageLabelBlinksUntilTheTotalArrives) {
    // With page numbers on, the label becomes the table's header; the total has not been given, so
    // it is written as "####".
    show(report({fieldsBlock("main", {"Title"})}, {record("r1", {reporttest::text("Title", "Boiler")})}), true);
    auto& label = screen->pageLabel();
    EXPECT_EQ(label.text(), "1 of ####");
    EXPECT_EQ(table().tableHeaderView().get(), &label);
    // This is the latest animation started anywhere, so it is read right after the page came up
    // and before anything else could animate.
    const auto blink = UIKit::UIView::lastAnimation();
    ASSERT_TRUE(blink);
    EXPECT_EQ(blink->duration, 0.5);
    EXPECT_EQ(blink->delay, 0.2);
    EXPECT_TRUE(UIKit::has(blink->options, UIKit::UIViewAnimationOptions::repeat | UIKit::UIViewAnimationOptions::autoreverse))
        << "fading between 1 and 0.2 for as long as the total is unknown";
    auto source = screen->dataSource();
    source->setTotalRecordsCount(12);
    // The caption is written again on this call, from the source given to it. With the total known
    // the label must also be fully opaque and free of running animations, otherwise it could stay
    // at whatever strength the blinking had reached.
    screen->reloadPageTitle(source);
    EXPECT_EQ(label.text(), "1 of 12");
    EXPECT_EQ(label.alpha(), 1);
    EXPECT_TRUE(label.layer().animationKeys().empty());
}

TEST_F(DetailSummaryTest, OnlyARecordSummaryOpenedOnItsOwnOffersPullToRefresh) {
    auto listed = report({fieldsBlock("main", {"Title"})}, {record("r1", {reporttest::text("Title", "Boiler")})});
    show(listed);
    EXPECT_FALSE(table().refreshControl()) << "reached from a report listing";
    // A copy that differs in its component alone, so the component's type is what decides on the
    // refresh control.
    auto alone = listed;
    auto application = RR::Application::minimal("acme", "crm", "CRM");
    alone.component = std::make_shared<RR::Component>(application, "order_summary", "Order",
                                                      RR::ComponentType::recordSummary, false,
                                                      RR::ThemeColor::blue, std::nullopt, std::nullopt,
                                                      std::nullopt);
    screen->reload(dataSource(alone));
    ASSERT_TRUE(table().refreshControl());
    // The page does not load anything itself here; it passes the wish on to the detail screen.
    screen->pageRefreshInitiated();
    EXPECT_EQ(detail->calls, (std::vector<std::string>{"refresh"}));
    screen->reload(dataSource(listed));
    EXPECT_FALSE(table().refreshControl()) << "also after a reload that switches data sources";
}

}  // namespace detailsummarytest

namespace detailsummarytest {

// A row configured alone, laid out at a phone's width.
class DetailRowTest : public RuntimeFixture {
protected:
    // Configured before it gets its size, then laid out once, so the frames can be read straight
    // away without a table or a window.
    template <class Cell>
    std::shared_ptr<Cell> configured(const DetailViewCellModel& model, bool tablet) {
        auto cell = UIKit::UIView::make<Cell>(UIKit::UITableViewCellStyle::default_, "row");
        cell->configure(model, tablet);
        cell->setFrame({0, 0, 390, 100});
        cell->layoutIfNeeded();
        return cell;
    }
    DetailViewCellModel valueModel(bool separator) {
        return {DetailViewCellState{DetailViewCellState::RecordValue{reporttest::text("Title", "Boiler"), false}},
                record("r1", {}), separator};
    }
};

TEST_F(DetailRowTest, ThePhoneAndTabletLooksOfATitledRow) {
    // titleSize to alignment are the expected looks; tablet and separator are what the row is
    // given.
    struct Case {
        bool tablet;
        bool separator;
        UIKit::CGFloat titleSize;
        bool bottomLine;
        bool columnLine;
        UIKit::NSTextAlignment alignment;
    };
    const Case cases[] = {
        {false, false, 15, false, false, UIKit::NSTextAlignment::right},
        {false, true, 15, true, false, UIKit::NSTextAlignment::right},
        {true, false, 16, true, true, UIKit::NSTextAlignment::left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tablet ? "tablet" : "phone") + (c.separator ? " with line" : ""));
        auto cell = configured<DetailViewTextCell>(valueModel(c.separator), c.tablet);
        EXPECT_EQ(cell->titleView().font().pointSize(), c.titleSize) << "default text size: base + 3 + 5";
        EXPECT_EQ(cell->seperatorView().isHidden(), !c.bottomLine);
        EXPECT_EQ(cell->verticalSeperatorView().isHidden(), !c.columnLine);
        EXPECT_EQ(cell->titleView().textAlignment(), c.alignment) << "towards the value on a phone";
        EXPECT_EQ(cell->titleView().text(), "Title");
        EXPECT_EQ(cell->textView().accessibilityIdentifier(), "Value: Title");
        // The title takes four tenths of the row in both looks: 0.4 * 390 = 156 points.
        EXPECT_NEAR(cell->titleHolderView().frame().size.width, 0.4 * 390, 0.5);
    }
}

TEST_F(DetailRowTest, PlaceholderAndMessageRowsSayWhatTheyAre) {
    auto loading = configured<DetailViewLoadingCell>(
        {DetailViewCellState{DetailViewCellState::Loading{true}}, record("r1", {}), false}, false);
    EXPECT_EQ(loading->accessibilityIdentifier(), "DetailView Loading Block");
    EXPECT_FALSE(loading->activityIndicatorView().isAnimating()) << "no spinner until its load starts";
    // An inset this large pushes the table's own separator out of the row, which hides the line
    // for this row only.
    EXPECT_GT(loading->separatorInset().left, 1e6) << "no line";
    // The flag is set first and the row configured again, because configuring is what starts the
    // spinner. This second model also asks for a separator, so the inset returns to 0.
    loading->downloading = true;
    loading->configure({DetailViewCellState{DetailViewCellState::Loading{true}}, record("r1", {}), true}, false);
    EXPECT_TRUE(loading->activityIndicatorView().isAnimating());
    EXPECT_EQ(loading->separatorInset().left, 0);

    auto message = UIKit::UIView::make<ContentLabelCell>(UIKit::UITableViewCellStyle::default_, "ContentLabelCell");
    message->setContentText("");
    EXPECT_EQ(message->accessibilityIdentifier(), "Detail View Cell Text: ");

    auto panel = configured<DetailViewOMLCell>(
        {DetailViewCellState{DetailViewCellState::Panel{notePanel()}}, std::nullopt, false}, false);
    EXPECT_FALSE(panel->reportLayoutView()) << "a panel without a record stays empty";
    EXPECT_TRUE(panel->accessibilityIdentifier().empty());
    panel = configured<DetailViewOMLCell>(
        {DetailViewCellState{DetailViewCellState::Panel{notePanel()}}, record("n1", {}), false}, true);
    ASSERT_TRUE(panel->reportLayoutView());
    EXPECT_EQ(panel->reportLayoutView()->frame().origin.x, 15) << "a tablet's panel starts 15 points in";
    // The model's flag is false and the line is hidden, although a titled row on a tablet would
    // draw its line regardless.
    EXPECT_TRUE(panel->seperatorView().isHidden());
}

}  // namespace detailsummarytest

namespace detailsummarytest {

// One load as the web view asks it: what was answered, in order.
class RecordingLoad final : public WebKit::WKURLSchemeTask {
public:
    explicit RecordingLoad(std::string url) : m_url(std::move(url)) {}
    // Returned by reference, so the URL is kept as a member and stays valid as long as the load
    // does.
    const std::string& requestURL() const override { return m_url; }
    void didReceiveResponse(const std::string&, std::size_t length) override {
        steps.push_back("response " + std::to_string(length));
    }
    void didReceiveData(const Foundation::Data& data) override { steps.push_back("data " + std::to_string(data.count())); }
    void didFinish() override { steps.push_back("finished"); }
    void didFailWithError(const Base::Error&) override { steps.push_back("failed"); }
    std::vector<std::string> steps;

private:
    std::string m_url;
};

TEST_F(DetailSummaryTest, LinkedRecordImagesAnswerAtOnceAndTellWhenTheImageArrived) {
    EXPECT_TRUE(DetailViewUIWebURLProtocol::canInit("plexora-linked-record://img/7"));
    EXPECT_FALSE(DetailViewUIWebURLProtocol::canInit("Plexora-Linked-Record://img/7")) << "the letter case counts";
    EXPECT_FALSE(DetailViewUIWebURLProtocol::canInit("https://img/7"));
    // Even two identical requests are not treated as the same, so an earlier answer, perhaps the
    // placeholder, is not reused for a later load.
    EXPECT_FALSE(DetailViewUIWebURLProtocol::requestIsCacheEquivalent("plexora-linked-record://a", "plexora-linked-record://a"));

    int posted = 0;
    // No sender is named, so notifications from any sender are counted.
    auto token = Foundation::NotificationCenter::defaultCenter().addObserver(
        plexoraImageLoaded(), nullptr, [&](const Foundation::Notification&) { ++posted; });
    RecordingLoad first("plexora-linked-record://img/7");
    RecordingLoad second("plexora-linked-record://img/7");
    DetailViewUIWebURLProtocol::shared()->startLoading(first);
    DetailViewUIWebURLProtocol::shared()->startLoading(second);
    // The three steps are a response, the data and the end. They are there before either download
    // has been answered, so the web view is not kept waiting.
    ASSERT_EQ(first.steps.size(), 3u) << "answered and finished at once, with the placeholder";
    EXPECT_EQ(first.steps[2], "finished");
    EXPECT_EQ(installed.service->downloadedSubFormImages.size(), 2u) << "each load of an uncached image downloads";
    // The first download succeeds and the second fails, which is why a single notification is
    // expected from two loads.
    installed.service->subFormImages[0](RR::Result<Foundation::Data>(reporttest::pngBytes(4, 4)));
    installed.service->subFormImages[1](RR::Result<Foundation::Data>(Base::makeUnexpected(reporttest::testError())));
    RuntimeFixture::pump();
    EXPECT_EQ(posted, 1) << "a failed download tells nothing";

    // Once the core holds the image, it is the answer, and nothing downloads.
    const auto bytes = reporttest::pngBytes(4, 4);
    // The image is stored under the full URL of the load, which is the key that the protocol looks
    // it up by.
    RR::Cacher::shared().store("plexora-linked-record://img/7", bytes);
    RecordingLoad cached("plexora-linked-record://img/7");
    DetailViewUIWebURLProtocol::shared()->startLoading(cached);
    EXPECT_EQ(cached.steps, (std::vector<std::string>{"response " + std::to_string(bytes.count()),
                                                      "data " + std::to_string(bytes.count()), "finished"}));
    EXPECT_EQ(installed.service->downloadedSubFormImages.size(), 2u);
    // The observer writes to a local variable by reference, so it must be gone before this test
    // returns; the notification centre lives on after it.
    Foundation::NotificationCenter::defaultCenter().removeObserver(token);
}

}  // namespace detailsummarytest

namespace detailsummarytest {

// What a long press on a row's value lifts out of the page.
class DetailDragTest : public DetailSummaryTest {
protected:
    // Lifting succeeds as an action even when the view has nothing to give. An empty list, not a
    // false result, therefore means that the value does not drag.
    std::vector<UIKit::UIDragItem> lift(UIKit::UIView& view) {
        std::vector<UIKit::UIDragItem> items;
        EXPECT_TRUE(driver->liftToDrag(view, items));
        return items;
    }
    // The one item's type identifiers; "none" when nothing lifts.
    std::string liftedType(UIKit::UIView& view) {
        // "none" means nothing was lifted, while "no type" means an item without any registered
        // type, so the two failures can be told apart.
        const auto items = lift(view);
        if (items.empty()) return "none";
        EXPECT_EQ(items.size(), 1u);
        const auto& types = items[0].itemProvider->registeredTypeIdentifiers();
        return types.empty() ? "no type" : types[0];
    }
    // Takes the section first, unlike an index path. The row is scrolled into view before the
    // cast; null means that the row has a cell of another class.
    template <class Cell>
    Cell* cellAt(long section, long row) {
        table().scrollToRow(UIKit::IndexPath(row, section), UIKit::UITableViewScrollPosition::none, false);
        table().layoutIfNeeded();
        return dynamic_cast<Cell*>(table().cellForRow({row, section}).get());
    }
};

TEST_F(DetailDragTest, ATextValueDragsOutAsItsPlainTextButRichTextDoesNot) {
    show(report({fieldsBlock("main", {"Title", "Body"})},
                {record("r1", {reporttest::text("Title", "Boiler <b>7</b>"),
                               reporttest::text("Body", "<p>Warm</p>", 14)})}));
    auto* title = cellAt<DetailViewTextCell>(0, 0);
    auto* body = cellAt<DetailViewTextCell>(0, 1);
    ASSERT_TRUE(title && body);
    const auto items = lift(title->textView());
    ASSERT_EQ(items.size(), 1u);
    // Stays empty if the provider delivers no data, and then the comparison below fails. The data
    // comes through a callback, so the queue is pumped before it is read.
    std::optional<std::string> dragged;
    items[0].itemProvider->loadDataRepresentationForTypeIdentifier(
        UIKit::kUTTypePlainText, [&](const std::optional<Foundation::Data>& data, const Base::Error&) {
            if (data) dragged = data->toString();
        });
    driver->pump();
    // The tags are part of the text in this column and come out as typed.
    EXPECT_EQ(dragged, "Boiler <b>7</b>");
    EXPECT_EQ(liftedType(body->textView()), "none") << "rich text has no plain form to drag";
}

TEST_F(DetailDragTest, ACachedFileDragsAsItsColumnsKindWhereTheColumnAllowsDownloads) {
    using FileType = Reports::FileValue::FileType;
    struct Case {
        const char* name;
        int columnType;
        FileType fileType;
        std::optional<bool> allowDownload;
        bool cached;
        std::string expected;
    };
    // In a file column the file's own kind decides on the type. The audio, video and signature
    // columns go by the column, whatever the file says of itself: the audio column holds a file of
    // kind "other" and still drags as audio.
    const std::vector<Case> cases = {
        {"pdf in a file column", RR::fileColumnType, FileType::document, std::nullopt, true,
         UIKit::kUTTypeFileURL},
        {"audio in a file column", RR::fileColumnType, FileType::audio, true, true, UIKit::kUTTypeAudio},
        {"video in a file column", RR::fileColumnType, FileType::video, std::nullopt, true,
         UIKit::kUTTypeVideo},
        {"audio column", 12, FileType::other, std::nullopt, true, UIKit::kUTTypeAudio},
        {"video column", 25, FileType::document, std::nullopt, true, UIKit::kUTTypeVideo},
        {"signature column", 26, FileType::document, std::nullopt, true, UIKit::kUTTypeImage},
        {"another column type", 1, FileType::document, std::nullopt, true, "none"},
        {"not downloaded yet", RR::fileColumnType, FileType::document, std::nullopt, false, "none"},
        {"downloads forbidden", RR::fileColumnType, FileType::document, false, true, "none"},
    };
    int n = 0;
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        // Each case has its own URL, drag1.bin, drag2.bin and so on, because the cache is shared:
        // with one URL the case that is not downloaded yet would find the file of an earlier case.
        const std::string url = "files/drag" + std::to_string(++n) + ".bin";
        Reports::FileValue file{url, std::nullopt, std::nullopt, "drag.bin", one.fileType};
        if (one.cached) RR::Cacher::shared().store(url, Foundation::Data::fromString("x"), "/cache/drag.bin");
        auto value = reporttest::value("Manual", file, one.columnType);
        // An unset permission allows the drag just as true does; only an explicit false forbids
        // it.
        value.column.edit().allowDownload = one.allowDownload;
        show(report({fieldsBlock("main", {"Manual"})}, {record("r1", {value})}));
        auto* cell = cellAt<DetailViewFileCell>(0, 0);
        ASSERT_TRUE(cell);
        EXPECT_EQ(liftedType(cell->asyncFileView()), one.expected);
    }
}

TEST_F(DetailDragTest, AnImageDragsOutOnceDownloadedAndAFailedOneNeitherDragsNorFillsTheRow) {
    Reports::FileValue photo{"files/drag.png", std::nullopt, std::nullopt, "drag.png",
                             Reports::FileValue::FileType::image};
    Reports::FileValue broken{"files/broken.png", std::nullopt, std::nullopt, "broken.png",
                              Reports::FileValue::FileType::image};
    show(report({fieldsBlock("main", {"Photo", "Broken"})},
                {record("r1", {reporttest::value("Photo", photo), reporttest::value("Broken", broken)})}));
    // Both rows ask when shown, in row order, so index 0 is the photo and index 1 the broken
    // image.
    ASSERT_EQ(installed.service->images.size(), 2u);
    RR::Cacher::shared().store("files/drag.png", reporttest::pngBytes(40, 30), "/cache/drag.png");
    installed.service->images[0](RR::Result<Foundation::Data>(reporttest::pngBytes(40, 30)));
    // The broken image is put into the cache as well. Its refusal to drag is thus due to the
    // failed answer and not to a missing file.
    RR::Cacher::shared().store("files/broken.png", Foundation::Data::fromString("x"), "/cache/broken.png");
    installed.service->images[1](RR::Result<Foundation::Data>(Base::makeUnexpected(
        Base::makeError<Base::GenericError>(std::string("The image could not be loaded.")))));
    driver->advance(0.3);
    driver->pump();
    auto* shown = cellAt<DetailViewImageCell>(0, 0);
    auto* failed = cellAt<DetailViewImageCell>(0, 1);
    ASSERT_TRUE(shown && failed);
    EXPECT_EQ(liftedType(shown->imageView()), UIKit::kUTTypeImage);
    EXPECT_EQ(liftedType(failed->imageView()), "none");
    const auto size = failed->imageView().frame().size;
    EXPECT_NEAR(size.height, size.width * 0.2, 0.5)
        << "a failed image leaves a strip a fifth of the width high";
}

// The next page of a related block, asked from its "Show More", that fails,
// stalls, answers late, answers garbage or answers empty: the footer's
// spinner stops, a failure is said, the rows shown stay, and "Show More"
// asks again and shows the page.
TEST_F(DetailSummaryTest, ARelatedBlocksNextPageThatGoesWrongIsSaidAndShowMoreAsksAgain) {
    using faults::Fault;
    // The name under which the fault is set and the calls are counted; it has to match the service
    // call exactly to take effect.
    const std::string call = "KQReportService::loadMoreRecordsInRelatedReport";
    const struct {
        const char* name;
        Fault fault;
        // Whether an alert is expected. An empty page is a valid answer, so it is not told as a
        // failure.
        bool told;
    } cases[] = {
        {"fails", Fault::fail, true},          {"stalls", Fault::stall, true},
        {"answers late", Fault::late, true},   {"answers garbage", Fault::garbage, true},
        {"answers empty", Fault::none, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        installed.service->related.clear();
        installed.service->relatedRequests.clear();
        detail->calls.clear();
        // A fresh store, since the fifty or sixty records kept from the case before would
        // otherwise be shown without a request.
        store = std::make_shared<DatablockSummaryStore>();
        faults::FaultyCore core;
        show(report({fieldsBlock("main", {"Title"}), relatedBlock("notes")},
                    {record("r1", {reporttest::text("Title", "Boiler")})}));
        ASSERT_EQ(installed.service->related.size(), 1u);
        installed.service->related[0](RR::Result<RR::ListReport>(notes(50)));
        driver->advance(0.3);
        // The first tap on the footer unfolds the records already loaded and sends nothing. The
        // fault is set after it, so it strikes the second tap, which asks for the next page.
        ASSERT_TRUE(footer(1));
        ASSERT_TRUE(driver->tap(footer(1)->button()));  // the loaded fifty, from the cache
        driver->advance(0.3);
        ASSERT_EQ(rows().size(), 51u);
        if (c.fault == Fault::none)
            core.answerWith<RR::ListReport>(call, RR::ListReport{});
        else
            core.set(call, c.fault);
        ASSERT_TRUE(footer(1));
        ASSERT_TRUE(driver->tap(footer(1)->button()));
        // A late answer's request reaches the service, which answers it at once.
        if (c.fault == Fault::late && installed.service->related.size() == 2u)
            installed.service->related[1](RR::Result<RR::ListReport>(notes(10, 51)));
        // Past the time limit of the request, so that the stalled and the late case have failed by
        // now. The count of one below shows that the page does not ask again on its own.
        driver->advance(61);
        EXPECT_EQ(core.calls(call), 1);
        auto* more = footer(1);
        EXPECT_FALSE(more && more->activityIndicator().isAnimating())
            << "the footer's spinner turns for good";
        EXPECT_EQ(rows().size(), 51u) << "the rows shown stay";
        const bool said =
            std::any_of(detail->calls.begin(), detail->calls.end(), [](const std::string& made) {
                // Only the beginning is compared, because the reason that follows differs from
                // fault to fault.
                return made.rfind("alert The related records could not be loaded.", 0) == 0;
            });
        EXPECT_EQ(said, c.told) << ::testing::PrintToString(detail->calls);
        // Lets the answer that was held back arrive after the failure has been told.
        core.releaseLate();
        driver->advance(0.3);
        if (!c.told) continue;
        // Asked again once the server answers.
        core.set(call, Fault::none);
        ASSERT_TRUE(footer(1)) << "no way to ask again";
        ASSERT_TRUE(driver->tap(footer(1)->button()));
        driver->advance(0.3);
        ASSERT_FALSE(installed.service->related.empty());
        // The last entry and not a fixed index: in the late case the first request for this page
        // is in the list too, in the others it is not.
        installed.service->related.back()(RR::Result<RR::ListReport>(notes(10, 51)));
        driver->advance(0.3);
        // 1 + 50 + 10. In the late case this also shows that the page which came too late was not
        // added beside the repeated one, as that would make 71.
        EXPECT_EQ(rows().size(), 61u);
    }
}

// A reveal of an encrypted value that fails, stalls, answers late, answers
// garbage or answers another column's value: the row stays
// masked, why is said, and the next tap reveals it.
TEST_F(DetailSummaryTest, ARevealThatGoesWrongKeepsTheValueMaskedAndSaysWhy) {
    using faults::Fault;
    const std::string call = "KQReportService::decryptValue";
    const struct {
        const char* name;
        Fault fault;
        std::optional<Reports::RecordValue> answer;  // Fault::garbage with this value
    } cases[] = {
        {"fails", Fault::fail, std::nullopt},
        {"stalls", Fault::stall, std::nullopt},
        {"answers late", Fault::late, std::nullopt},
        {"answers garbage", Fault::garbage, std::nullopt},
        {"answers another column", Fault::garbage, reporttest::text("Title", "Boiler")},
    };
    // Used twice in each case, before and after the service recovers. A failed ASSERT inside it
    // leaves only the lambda, not the test.
    const auto tapSecret = [this] {
        auto* cell = dynamic_cast<DetailViewTextCell*>(table().cellForRow({0, 0}).get());
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->links().text("****", "decrypt://?linkName=Pin", {0, 4},
                                        UIKit::UITextItemInteraction::invokeDefaultAction));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        installed.service->decrypts.clear();
        detail->calls.clear();
        faults::FaultyCore core;
        // The last case answers with a well-formed value of the Title column. It has to be refused
        // because it is not the Pin that was asked for; accepting it would write "Boiler" into the
        // masked row.
        if (c.answer)
            core.answerWith<Reports::RecordValue>(call, *c.answer);
        else
            core.set(call, c.fault);
        show(report({fieldsBlock("main", {"Pin"})}, {record("r1", {reporttest::text("Pin", "****")})}));
        tapSecret();
        // A late answer's request reaches the service, which answers it at once.
        if (c.fault == Fault::late && !installed.service->decrypts.empty())
            installed.service->decrypts[0](RR::Result<Reports::RecordValue>(reporttest::text("Pin", "4417")));
        // Long enough for the stalled and the late request to run out of time, with one call
        // counted, so nothing is repeated without a tap.
        driver->advance(61);
        EXPECT_EQ(core.calls(call), 1);
        EXPECT_EQ(rows(), (std::vector<std::string>{"Pin: ****"})) << "nothing but the value is shown";
        // Any alert will do, as the reason differs between the cases.
        EXPECT_THAT(detail->calls, ::testing::Contains(::testing::StartsWith("alert ")))
            << "the failed reveal is not told";
        core.releaseLate();
        driver->pump();
        // Once the server answers, the next tap reveals it.
        core.set(call, Fault::none);
        // Emptied so that the next tap's request is at index 0 in every case, also in the late
        // one, where the first request had reached the service.
        installed.service->decrypts.clear();
        tapSecret();
        ASSERT_EQ(installed.service->decrypts.size(), 1u);
        installed.service->decrypts[0](RR::Result<Reports::RecordValue>(reporttest::text("Pin", "4417")));
        driver->pump();
        // The earlier failure must not leave the row blocked: the second tap sends a new request
        // and its answer is shown as usual.
        EXPECT_EQ(rows(), (std::vector<std::string>{"Pin: 4417"}));
    }
}

}  // namespace detailsummarytest
