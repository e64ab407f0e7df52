// A list report's row filled again for each new data source, as the listing
// does on every answer: the record it shows is the data source's own page
// (and lives as long as the row needs it), it keeps its record layout while
// the layout is the same and builds another when it changes, a text it
// shows already is not set again, each text shows its own column's value
// whatever order the record holds them in (and the row is heard, and named
// by a test, by the texts it shows), and its swipe buttons follow the
// record's actions.

#include "Report/Layout/ReportLayoutView.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ViewElements/Cells/ListReportTableViewCell.h"
#include "report/LayoutPanels.h"

#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace listreportrowtest {

using namespace plexora;
using namespace reporttest;
namespace RR = RIRavaRodidirov;
// One column of the given text elements.
OMLKit::PagePanel panelOf(const std::vector<std::string>& texts) {
    std::vector<OMLKit::PanelColumnViewProperties> leaves;
    for (const auto& text : texts) leaves.push_back(layoutpanels::textLeaf(text));
    return layoutpanels::panelOf({layoutpanels::columnOf(std::move(leaves))});
}

RR::ListReport reportOf(OMLKit::PagePanel panel, std::vector<Reports::Record> records) {
    RR::ListReport made;
    Reports::BaseReport base;
    base.columns = {column("Name", 1), column("Status", 1)};
    Reports::DataBlock block;
    block.listOnly = true;
    block.panel = std::move(panel);
    base.dataBlocks = {block};
    made.baseReport = base;
    made.totalRecords = int(records.size());
    made.records.appendChunk(std::move(records));
    return made;
}

std::shared_ptr<QuickViewDataSource> sourceFor(const RR::ListReport& listed) {
    return std::make_shared<QuickViewDataSource>(
        QuickViewDataSource::State::reportState(listed, listed.records, listed.groups, listed.totalRecords),
        QuickViewDataSource::CellConfiguration{}, FooterConfiguration{},
        QuickViewDataSource::UIConfiguration{}, ReportAction::Permissions{});
}

Reports::Record order(const std::string& id, const std::string& name, const std::string& status) {
    return record(id, {text("Name", name), text("Status", status)});
}

class ListReportRowTest : public RuntimeFixture {
protected:
    std::shared_ptr<ListReportTableViewCell> makeRow() {
        auto row = UIKit::UIView::make<ListReportTableViewCell>(UIKit::UITableViewCellStyle::default_,
                                                                std::string("QuickView Listing Cell"));
        row->setFrame({{0, 0}, {390, 60}});
        return row;
    }
    static void show(ListReportTableViewCell& row, const QuickViewDataSource& source, long index) {
        row.setupCell(*source.quickViewBaseCellModel());
        row.configureCell(*source.recordConfiguration(0, index));
    }
    static UIKit::UITextView& label(ListReportTableViewCell& row, const std::string& linkName) {
        return *dynamic_cast<TextView&>(*row.layoutView()->viewDictionary().at(linkName)).textLabel();
    }
};

TEST_F(ListReportRowTest, ARowShowsTheDataSourcesOwnRecordEvenAfterTheDataSourceIsGone) {
    const auto listed = reportOf(panelOf({"${Name}", "${Status}"}), {order("w1", "Boiler", "Open")});
    auto source = sourceFor(listed);
    // The row's record is the one in the data source's page, not a copy.
    EXPECT_EQ(&*source->recordConfiguration(0, 0)->record, &source->records()[0]);
    const QuickViewRecordConfiguration kept = *source->recordConfiguration(0, 0);
    auto row = makeRow();
    row->setupCell(*source->quickViewBaseCellModel());
    source.reset();
    row->configureCell(kept);
    EXPECT_EQ(label(*row, "Name").text(), "Boiler");
    EXPECT_EQ(label(*row, "Status").text(), "Open");
}

TEST_F(ListReportRowTest, ARowKeepsItsLayoutWhileTheLayoutStaysTheSame) {
    const auto records = std::vector{order("w1", "Boiler", "Open"), order("w2", "Door", "Closed")};
    const auto listed = reportOf(panelOf({"${Name}", "${Status}"}), records);
    const auto other = reportOf(panelOf({"${Status}", "${Name}"}), records);
    auto first = makeRow();
    auto second = makeRow();
    show(*first, *sourceFor(listed), 0);
    show(*second, *sourceFor(listed), 1);
    const auto firstLayout = first->layoutView();
    const auto secondLayout = second->layoutView();

    // Every answer brings a new data source; the rows keep their layouts.
    for (int answer = 0; answer < 3; ++answer) {
        const auto source = sourceFor(listed);
        show(*first, *source, 1);
        show(*second, *source, 0);
        EXPECT_EQ(first->layoutView(), firstLayout);
        EXPECT_EQ(second->layoutView(), secondLayout);
        EXPECT_EQ(label(*first, "Name").text(), "Door");
        EXPECT_EQ(label(*second, "Name").text(), "Boiler");
    }

    // Another layout builds another; coming back to the first builds again.
    show(*first, *sourceFor(other), 0);
    const auto otherLayout = first->layoutView();
    EXPECT_NE(otherLayout, firstLayout);
    EXPECT_EQ(otherLayout->panel(), panelOf({"${Status}", "${Name}"}));
    show(*first, *sourceFor(listed), 0);
    EXPECT_NE(first->layoutView(), otherLayout);
    EXPECT_EQ(first->layoutView()->panel(), panelOf({"${Name}", "${Status}"}));
    EXPECT_EQ(label(*first, "Status").text(), "Open");
}

TEST_F(ListReportRowTest, ATextTheRowShowsAlreadyIsNotSetAgain) {
    const auto listed = reportOf(panelOf({"${Name}", "${Status}"}),
                                 {order("w1", "Boiler", "Open"), order("w2", "Door", "Open")});
    const auto source = sourceFor(listed);
    auto row = makeRow();
    show(*row, *source, 0);
    row->layoutIfNeeded();
    auto& name = label(*row, "Name");
    auto& status = label(*row, "Status");
    ASSERT_FALSE(status.superview()->needsLayout());

    // The next record has the same status: only its name is set and laid out.
    show(*row, *source, 1);
    EXPECT_EQ(name.text(), "Door");
    EXPECT_EQ(status.text(), "Open");
    EXPECT_TRUE(name.superview()->needsLayout());
    EXPECT_FALSE(status.superview()->needsLayout());
}

// Records of one page hold their values in the columns' order; a record
// holding them in another order, or without one, still shows each value in
// its own text; the row is heard as the texts it shows, in their order, an
// empty one unheard, and a reused row never as the record it showed before.
TEST_F(ListReportRowTest, EachTextShowsItsOwnColumnsValueWhateverOrderTheRecordHoldsThemIn) {
    struct Case {
        const char* what;
        Reports::Record shown;
        const char* name;
        const char* status;
        const char* heard;
    };
    const std::vector<Case> cases{
        {"in the columns' order", order("w1", "Boiler", "Open"), "Boiler", "Open", "Boiler, Open"},
        {"in the other order", record("w2", {text("Status", "Closed"), text("Name", "Door")}), "Door",
         "Closed", "Door, Closed"},
        {"without its status", record("w3", {text("Name", "Pump")}), "Pump", "", "Pump"},
        {"with its status only", record("w4", {text("Status", "On Hold")}), "", "On Hold", "On Hold"},
        {"in the columns' order again", order("w5", "Valve", "Open"), "Valve", "Open", "Valve, Open"},
    };
    std::vector<Reports::Record> records;
    for (const auto& shown : cases) records.push_back(shown.shown);
    const auto listed = reportOf(panelOf({"${Name}", "${Status}"}), records);
    const auto source = sourceFor(listed);
    auto row = makeRow();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        show(*row, *source, long(i));
        EXPECT_EQ(label(*row, "Name").text(), cases[i].name);
        EXPECT_EQ(label(*row, "Status").text(), cases[i].status);
        EXPECT_EQ(row->accessibilityLabel(), cases[i].heard);
    }
}

// A row is heard as the texts it shows, in the layout's order (a fixed text
// too), each on one line, an empty one unheard, whatever it showed before; a
// text hidden since is not heard, and a text added to the layout is, in its
// place.
TEST_F(ListReportRowTest, ARowIsHeardAsTheTextsItShowsInTheLayoutsOrderAsTheLayoutChanges) {
    const std::vector<std::string> names{"Boiler", "Door", "North\nWing", "", "Pump"};
    const std::vector<std::string> statuses{"Open", "", "On Hold", "Closed"};
    std::vector<Reports::Record> records;
    for (std::size_t i = 0; i < 20; ++i) {
        const auto& name = names[i % names.size()];
        const auto& status = statuses[(i * 7) % statuses.size()];
        std::vector<Reports::RecordValue> values;
        if (!name.empty()) values.push_back(text("Name", name));
        if (!status.empty()) values.push_back(text("Status", status));
        records.push_back(record("w" + std::to_string(i), std::move(values)));
    }
    const auto listed = reportOf(panelOf({"${Name}", "Due soon", "${Status}"}), records);
    const auto source = sourceFor(listed);
    auto row = makeRow();
    // What a listener hears of the texts read from the row's own text views.
    const auto heard = [&](std::vector<std::string> shown) {
        std::string said;
        for (auto& text : shown) {
            std::replace(text.begin(), text.end(), '\n', ' ');
            if (!text.empty()) said += (said.empty() ? "" : ", ") + text;
        }
        return said;
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        show(*row, *source, long((i * 3) % records.size()));
        EXPECT_EQ(row->accessibilityLabel(),
                  heard({label(*row, "Name").text(), "Due soon", label(*row, "Status").text()}));
    }

    auto& status = *row->layoutView()->viewDictionary().at("Status");
    status.setHidden(true);
    show(*row, *source, 0);
    EXPECT_EQ(row->accessibilityLabel(), "Boiler, Due soon");
    status.setHidden(false);
    // Added just before the status text, in the status's own place.
    auto added = UIKit::UIView::make<UIKit::UILabel>();
    added->setText("  Overdue\n");
    status.superview()->insertSubview(added, 0);
    show(*row, *source, 1);
    EXPECT_EQ(row->accessibilityLabel(), "Door, Due soon, Overdue, Closed");
    added->removeFromSuperview();
    show(*row, *source, 1);
    EXPECT_EQ(row->accessibilityLabel(), "Door, Due soon, Closed");
}

// A reused row given another record's actions shows those; given the same
// actions again, it keeps the buttons it shows.
TEST_F(ListReportRowTest, ARowsSwipeButtonsFollowTheActionsOfTheRecordItShows) {
    using Kind = Reports::MenuItem::Kind;
    const auto listed = reportOf(panelOf({"${Name}"}), {order("w1", "Boiler", "Open")});
    const auto source = sourceFor(listed);
    auto row = makeRow();
    row->setupCell(*source->quickViewBaseCellModel());
    auto titles = [&] {
        std::vector<std::string> shown;
        if (row->rightActions())
            for (const auto& action : *row->rightActions()) shown.push_back(action->title);
        return shown;
    };
    struct Step {
        const char* what;
        std::vector<Reports::MenuItem> items;
        std::vector<std::string> titles;
        bool keepsButtons;
    };
    const std::vector<Step> steps{
        {"edit and delete", {{Kind::edit}, {Kind::delete_}}, {"Edit", "Delete"}, false},
        {"the same again", {{Kind::edit}, {Kind::delete_}}, {"Edit", "Delete"}, true},
        {"delete alone", {{Kind::delete_}}, {"Delete"}, false},
        {"a custom action named by the record",
         {{Kind::customAction, "Close the order"}},
         {"Close the order"},
         false},
        {"another custom action", {{Kind::customAction, "Reopen"}}, {"Reopen"}, false},
        {"none", {}, {}, false},
        {"edit and delete again", {{Kind::edit}, {Kind::delete_}}, {"Edit", "Delete"}, false},
    };
    std::optional<std::vector<std::shared_ptr<SwipeActionModel>>> before;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        auto configuration = *source->recordConfiguration(0, 0);
        configuration.rightSwipeActions = step.items;
        row->configureCell(configuration);
        EXPECT_EQ(titles(), step.titles);
        if (step.keepsButtons) {
            EXPECT_EQ(row->rightActions(), before) << "the buttons were made again";
        }
        before = row->rightActions();
    }
}

}  // namespace listreportrowtest
