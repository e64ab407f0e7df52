// The record list under a map report: each row ends in a get-direction strip
// whose tap reaches the map screen with that row's record; rows of one report
// state keep their layout.

#include "Report/Layout/ReportLayoutView.h"
#include "Report/QuickView/Layout/MapReportViewController.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ViewElements/Cells/MapReportTableViewCell.h"
#include "report/LayoutPanels.h"

#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

namespace maplisttest {

namespace Reports = RIRavaRodidirov::Reports;
using namespace reporttest;
using plexora::MapReportTableViewCell;
using plexora::MapReportViewController;
using plexora::QuickViewDataSource;

// Builds a small map report in memory and shows it in a real list controller, so that taps travel
// from a row's strip through the controller to a recording delegate. The records carry the IDs
// "s0", "s1" and so on, which is how a test tells whose strip was tapped. The fixture loads three
// of them into a data source, sets the delegate and lets the driver lay the list out before a test
// reaches for a row.
RIRavaRodidirov::ListReport sites(int count) {
    RIRavaRodidirov::ListReport made;
    made.component = std::make_shared<RIRavaRodidirov::Component>(reportComponent("sites_map"));
    Reports::BaseReport base;
    base.columns = {column("Name", 1)};
    Reports::DataBlock block;
    // The placeholder refers to the column and the record field by name, so "Name" has to read the
    // same in all three places.
    block.panel = layoutpanels::panelOf({layoutpanels::columnOf({layoutpanels::textLeaf("${Name}")})});
    base.dataBlocks = {block};
    made.baseReport = base;
    std::vector<Reports::Record> records;
    for (int i = 0; i < count; ++i)
        records.push_back(record("s" + std::to_string(i), {text("Name", "Site " + std::to_string(i))}));
    made.records.appendChunk(std::move(records));
    made.totalRecords = count;
    return made;
}

// Keeps the ID of each record asked about, in order, so a test sees both which row asked and how
// many times.
class MapScreen final : public plexora::MapReportViewControllerDelegate {
public:
    void showAlertToShowGetDirection(const Reports::Record& record) override {
        asked.push_back(record.recordID);
    }
    std::vector<std::string> asked;
};

class MapRecordListTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        const auto listed = sites(3);
        auto source = std::make_shared<QuickViewDataSource>(
            QuickViewDataSource::State::reportState(listed, listed.records, listed.groups,
                                                    listed.totalRecords),
            QuickViewDataSource::CellConfiguration{}, plexora::FooterConfiguration{},
            QuickViewDataSource::UIConfiguration{}, plexora::ReportAction::Permissions{});
        list =
            UIKit::UIViewController::make<MapReportViewController>(UIKit::UITableViewStyle::grouped, source);
        list->setMapReportViewDelegate(map);
        driver = std::make_unique<UIKit::TestDriver>(list);
        // Gives the table time to lay out its rows; row() needs cells that already exist.
        driver->advance(1);
    }
    // The driver shows the list, so it goes first, and both go before the runtime under them is
    // torn down. Resetting an empty pointer is harmless, which lets a test drop them earlier
    // itself.
    void TearDown() override {
        driver.reset();
        list.reset();
        RuntimeFixture::TearDown();
    }
    // Looks in section 0, where the records stand in the order they were made: row 1 holds "s1".
    MapReportTableViewCell& row(long index) {
        auto* cell = dynamic_cast<MapReportTableViewCell*>(
            list->tableView()->cellForRow(Foundation::IndexPath::forRow(index, 0)).get());
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    std::shared_ptr<MapScreen> map = std::make_shared<MapScreen>();
    std::shared_ptr<MapReportViewController> list;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(MapRecordListTest, TheStripSitsUnderTheRecordAndAsksForDirectionsToItsRecord) {
    // The middle row, so a strip that reported the first or last record instead of its own would
    // be noticed.
    auto& second = row(1);
    const auto& strip = second.getDirectionView();
    ASSERT_TRUE(strip);
    const auto layout = second.layoutView()->frame();
    EXPECT_EQ(strip->frame().minY(), layout.maxY());
    EXPECT_EQ(strip->frame().size.width, layout.size.width);
    EXPECT_EQ(strip->frame().size.height, 46);
    // The line is inset by 15 on the left only and reaches the right edge: a layout 390 wide would
    // give it 375.
    EXPECT_EQ(strip->separator().frame(), (UIKit::CGRect{{15, 0}, {layout.size.width - 15, 0.5}}));
    EXPECT_EQ(strip->getDirectionLabel().text(), "Get Direction");

    ASSERT_TRUE(driver->tap(*strip));
    EXPECT_EQ(map->asked, std::vector<std::string>{"s1"});
    // A tap on the record itself is the list row's, not a direction request.
    driver->tap(*second.layoutView());
    // Comparing the whole list also catches a second request for the same record.
    EXPECT_EQ(map->asked, std::vector<std::string>{"s1"});
}

TEST_F(MapRecordListTest, TintRecoloursTheStripAndRowsOfOneStateKeepTheirLayout) {
    auto& first = row(0);
    first.getDirectionView()->setTintColor(UIKit::UIColor::red());
    EXPECT_EQ(first.getDirectionView()->getDirectionLabel().textColor(), UIKit::UIColor::red());
    EXPECT_EQ(first.getDirectionView()->iconView().tintColor(), UIKit::UIColor::red());

    // Pointers are kept to compare identity: an equal pointer means the view was kept, not rebuilt
    // with the same content.
    const auto layout = first.layoutView();
    const auto strip = first.getDirectionView();
    // The same model again, with an unchanged uniqueID, as when a row is set up anew within one
    // report state.
    first.setupCell(*list->dataSource()->quickViewBaseCellModel());
    EXPECT_EQ(first.layoutView(), layout);
    EXPECT_EQ(first.getDirectionView(), strip);
    auto other = *list->dataSource()->quickViewBaseCellModel();
    other.uniqueID = "another state";
    // Repeats the first column, so the new state differs in its layout as well as in its ID.
    other.panel->rows.front().columns.push_back(other.panel->rows.front().columns.front());
    first.setupCell(other);
    EXPECT_NE(first.layoutView(), layout);
    EXPECT_NE(first.getDirectionView(), strip);
}

TEST_F(MapRecordListTest, WithoutTheMapScreenATapDoesNothingAndTheListFreesItself) {
    // The fixture's pointer to the delegate is dropped, yet the tap must still land on the strip
    // and return normally.
    map.reset();
    ASSERT_TRUE(driver->tap(*row(0).getDirectionView()));
    // The driver was made with the list, so both have to let go before the check. The weak pointer
    // then expires only if nothing inside the list, such as a row's tap handling, keeps it alive
    // in a cycle.
    std::weak_ptr<MapReportViewController> weak = list;
    driver.reset();
    list.reset();
    EXPECT_TRUE(weak.expired());
}

}  // namespace maplisttest
