// The tablet record detail as one scrolling column: the record's blueprint
// strip, one bordered block per data block (with its header and add button
// where the block asks), and the comments under their header; each block as
// tall as its rows, the strip gone when its blueprint cannot be read, the
// column rebuilt for another record, and the keyboard making room.

#include "Comments/CommentViewController.h"
#include "Report/DetailView/DetailViewCell/DetailViewTextCell.h"
#include "Report/DetailView/DetailViewCell/IPadDatablockHeaderView.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewRouter.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryViewController.h"
#include "Report/QuickView/QuickViewInteractor.h"

#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/PlaceholderViewController.h"
#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace detailstacktest {

using namespace plexora;
namespace RR = RIRavaRodidirov;
using RR::Reports::DataBlock;
using RR::Reports::MenuItem;
using RR::Reports::MenuPosition;

// A block's rows as they read: title and value text.
std::vector<std::pair<std::string, std::string>> summaryRows(DatablockSummaryViewController& block) {
    // Rows drawn by another cell class are skipped, so a position in the result equals a row
    // number only where a block holds nothing but text rows.
    std::vector<std::pair<std::string, std::string>> rows;
    auto& table = *block.tableView();
    for (long section = 0; section < table.numberOfSections(); ++section) {
        for (long row = 0; row < table.numberOfRows(section); ++row) {
            // IndexPath takes the row first and the section second, the reverse of the loops'
            // nesting.
            auto* cell = dynamic_cast<DetailViewTextCell*>(
                table.cellForRow(Foundation::IndexPath(row, section)).get());
            if (cell) rows.emplace_back(cell->titleView().text(), cell->textView().text());
        }
    }
    return rows;
}

// SetUp builds the report but opens no screen. A test may still change m_report and the network
// state, and then calls open(), which hands the report to the interactor and to the detail screen.
// Changes to m_report after open() need another open() to be seen by the assertions here.
class DetailStackTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        // Three blocks: a titled one, a plain one, and one that adds records.
        RR::ListReport report;
        report.component = std::make_shared<RR::Component>(reporttest::reportComponent("visits"));
        report.meta.commentsEnabled = true;
        RR::Reports::BaseReport base;
        base.columns = {reporttest::column("Title"), reporttest::column("Site"), reporttest::column("Notes")};
        DataBlock titled;
        titled.viewID = "visit";
        titled.title = "Visit";
        titled.showHeader = "true";
        titled.layoutFields = std::vector{RR::Reports::LayoutFieldType::column("Title"),
                                          RR::Reports::LayoutFieldType::column("Site")};
        DataBlock plain;
        plain.viewID = "notes";
        plain.title = "Notes";
        plain.layoutFields = std::vector{RR::Reports::LayoutFieldType::column("Notes")};
        DataBlock adding;
        adding.viewID = "follow_ups";
        adding.title = "Follow-ups";
        // The add button depends on this field as well as on the header action set below: the test
        // that clears it expects the block to have no header at all.
        adding.linkFieldName = "Visit";
        MenuItem add;
        add.kind = MenuItem::Kind::add;
        adding.menuActions[MenuPosition::header] = {add};
        base.dataBlocks = {titled, plain, adding};
        base.menuItems = {add};
        report.baseReport = base;
        // open() starts on the first record, so most tests compare against "r1"; "r2" is the one
        // the column is rebuilt for. They differ in Title, and "r2" has no Site.
        report.records.appendChunk(
            std::vector{reporttest::record(
                            "r1", {reporttest::text("Title", "Boiler"), reporttest::text("Site", "Depot")}),
                        reporttest::record("r2", {reporttest::text("Title", "Leak")})});
        m_report = report;
    }
    // The driver goes first because it holds the navigation stack that shows the screen. The
    // network flag is set through a free function, not a member, so the offline test's value would
    // outlast this fixture if it were not put back here.
    void TearDown() override {
        driver.reset();
        screen.reset();
        RR::setNetworkAvailable(true);
        RuntimeFixture::TearDown();
    }

    // Builds a new navigation stack, driver and screen on each call, replacing those of an earlier
    // call, so a test may open twice. The return type is void because the ASSERT macros need it; a
    // failed one leaves this helper, and the calling test still runs on.
    void open(bool stacked = true, std::optional<std::string> commentID = std::nullopt) {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        // The regular width class stands for the tablet, and 1024 by 768 is the window that the
        // keyboard test's frame is measured against.
        driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
        ASSERT_TRUE(driver->resizeWindow({1024, 768}));
        interactor = std::make_shared<QuickViewInteractor>();
        interactor->setReport(m_report);
        DetailViewConfiguration configuration;
        configuration.newUI = stacked;
        // The record shown is records[0], so a test that swaps the record list has to do so
        // beforehand and leave at least one record in it.
        DetailViewRequest request{m_report.records[0], m_report, m_report.records, {}, 2, interactor};
        screen = std::dynamic_pointer_cast<DetailViewController>(
            DetailViewRouter::createModule(configuration, request, std::nullopt));
        ASSERT_TRUE(screen);
        // Set before the push, so that the id is already there when the pump below brings the
        // screen up for the first time.
        screen->setNotificationCommentId(std::move(commentID));
        navigation->pushViewController(screen, false);
        driver->pump();
    }
    std::vector<std::string> stacked() const {
        std::vector<std::string> names;
        for (const auto& child : screen->datablockViewControllers()) names.push_back(child->className());
        return names;
    }
    // Gives one entry per child controller, null where a block has no header, so that found[i]
    // belongs to datablockViewControllers()[i]. A header is looked for among the siblings of the
    // child's view, in the container that wraps them both.
    std::vector<std::shared_ptr<IPadDatablockHeaderView>> headers() {
        std::vector<std::shared_ptr<IPadDatablockHeaderView>> found;
        for (const auto& child : screen->datablockViewControllers()) {
            std::shared_ptr<IPadDatablockHeaderView> header;
            if (auto* container = child->view()->superview()) {
                for (const auto& sibling : container->subviews())
                    if (auto one = std::dynamic_pointer_cast<IPadDatablockHeaderView>(sibling)) header = one;
            }
            found.push_back(header);
        }
        return found;
    }

    // Declared first, so it is destroyed last among these members, after the driver and the
    // screen.
    UIKit::ScopedPlatformSettings settings;
    RR::ListReport m_report;
    std::shared_ptr<QuickViewInteractor> interactor;
    std::shared_ptr<DetailViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(DetailStackTest, OnlineTheColumnHoldsStripBlocksAndCommentsInOrder) {
    open();
    ASSERT_EQ(stacked(),
              (std::vector<std::string>{"BlueprintStripViewController", "DatablockSummaryViewController",
                                        "DatablockSummaryViewController", "DatablockSummaryViewController",
                                        "CommentViewController"}));
    // The indexes used from here on follow the order just asserted: 0 is the strip, 1 to 3 are the
    // titled, plain and adding blocks, and 4 is the comments.
    const auto& children = screen->datablockViewControllers();
    // Strip and blocks bordered, the comments not.
    EXPECT_EQ(screen->contentBlockViews().size(), 4u);
    EXPECT_EQ(children[4]->view()->layer().borderWidth(), 0.0);
    EXPECT_EQ(children[1]->view()->layer().borderWidth(), DetailViewController::contentBlockViewsBorderWidth);

    // Each block as tall as its rows; the comments as tall as they report
    // (content and fixed parts); the strip sizes itself.
    EXPECT_FALSE(screen->heightConstraint(*children[0]));
    // The cast is to a reference, so it throws std::bad_cast for the strip or the comments; only
    // indexes 1 to 3 may be passed.
    auto contentHeight = [&](std::size_t i) {
        return dynamic_cast<DatablockSummaryViewController&>(*children[i]).tableView()->contentSize().height;
    };
    EXPECT_EQ(screen->heightConstraint(*children[1])->constant(), contentHeight(1));
    EXPECT_EQ(screen->heightConstraint(*children[2])->constant(), contentHeight(2));
    EXPECT_GT(contentHeight(1), contentHeight(2)) << "two rows against one";
    EXPECT_GT(contentHeight(2), 0);
    auto& comments = dynamic_cast<CommentViewController&>(*children[4]);
    EXPECT_EQ(comments.recordID(), "r1");
    EXPECT_FALSE(comments.isReadOnly());
    EXPECT_TRUE(comments.renderIpadUI());
    // An empty thread asks for its fixed height and the composer bar's.
    EXPECT_GT(comments.bottomView()->bounds().size.height, 0);
    // The sum is read from the laid-out bar instead of a fixed number, so the check holds whatever
    // height the composer bar takes.
    EXPECT_EQ(screen->heightConstraint(*children[4])->constant(),
              CommentViewController::defaultViewHeight + comments.bottomView()->bounds().size.height);
    auto& titled = dynamic_cast<DatablockSummaryViewController&>(*children[1]);
    EXPECT_EQ(summaryRows(titled),
              (std::vector<std::pair<std::string, std::string>>{{"Title", "Boiler"}, {"Site", "Depot"}}));

    // Headers: the titled block without add, none for the plain block, the
    // adding block with its button although its header setting is "false".
    const auto found = headers();
    ASSERT_TRUE(found[1]);
    EXPECT_EQ(found[1]->titleLabel()->text(), "Visit");
    // One arranged view is the title alone; the adding block below has two, the title and its add
    // button.
    EXPECT_EQ(found[1]->stackView()->arrangedSubviews().size(), 1u);
    EXPECT_FALSE(found[2]);
    ASSERT_TRUE(found[3]);
    EXPECT_EQ(found[3]->stackView()->arrangedSubviews().size(), 2u);
    ASSERT_TRUE(found[4]);
    EXPECT_EQ(found[4]->titleLabel()->text(), "Comments");

    // This checks that a picture of the screen can be written, not what it looks like. The file
    // name is fixed, so a later run writes to the same path.
    ASSERT_TRUE(
        driver->saveSnapshot((std::filesystem::temp_directory_path() / "plx-detail-stack.png").string()));

    // The blueprint cannot be read here: the strip leaves the arrangement.
    driver->advance(1);
    // Five views minus the strip. The strip was still among the children when the test began,
    // because its failure arrives only as time advances.
    EXPECT_EQ(screen->contentStackView()->arrangedSubviews().size(), 4u);
}

TEST_F(DetailStackTest, TheAddButtonOfABlockOpensItsFormLinkedToTheRecord) {
    // The block lists follow-ups, whose "Visit" field refers back to the
    // record; the record's id holds characters that would add a parameter.
    auto& adding = m_report.baseReport->dataBlocks[2];
    adding.formLinkName = "Follow_Up";
    adding.formDisplayName = "Follow-up";
    adding.appLinkName = "crm";
    adding.linkFieldName = "Visit";
    // A fresh list replaces the old one instead of being appended to, since open() shows
    // records[0] and that would still be "r1".
    m_report.records = RR::Reports::RecordList();
    m_report.records.appendChunk(
        std::vector{reporttest::record("7&Status=Closed", {reporttest::text("Title", "Boiler")})});
    ModuleRegistry::ScopedBuilder keep(ScreenModule::form);
    // With this builder the form screen arrives as a placeholder that keeps its arguments, which
    // lets the test read back what the add button asked for without building a real form.
    ModuleRegistry::registerModule(ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>());
    open();
    auto found = headers();
    ASSERT_TRUE(found[3]);
    ASSERT_TRUE(driver->tap(*found[3]->addButton()));
    driver->advance(1);

    auto stack = std::dynamic_pointer_cast<ParentNavigationController>(driver->presentedController());
    ASSERT_TRUE(stack) << "the form comes in the base navigation controller";
    EXPECT_EQ(stack->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
    // The form sits in the component's own stack inside the presented one.
    std::shared_ptr<PlaceholderViewController> form;
    // A depth-first walk over child controllers, with the vector used as a stack. It ends at the
    // first placeholder, or with form still null when the tree holds none, which the assertion
    // below reports.
    std::vector<std::shared_ptr<UIKit::UIViewController>> pending{stack};
    while (!pending.empty() && !form) {
        auto next = pending.back();
        pending.pop_back();
        form = std::dynamic_pointer_cast<PlaceholderViewController>(next);
        for (const auto& child : next->children()) pending.push_back(child);
    }
    ASSERT_TRUE(form);
    auto arguments = form->argumentsAs<FormModuleArguments>();
    ASSERT_TRUE(arguments && arguments->component);
    EXPECT_EQ(arguments->component->linkName(), "Follow_Up");
    EXPECT_EQ(arguments->component->displayName(), "Follow-up");
    // The block names its form and its app but no workspace, so "acme" must come from elsewhere
    // than the block.
    EXPECT_EQ(arguments->component->workSpaceName(), "acme");
    EXPECT_EQ(arguments->accessType, RR::FormAccessType::newRecord) << "a plain new record, not a report add";
    EXPECT_TRUE(arguments->forceDismissalOnSubmit);
    EXPECT_FALSE(arguments->viewLinkName);
    ASSERT_TRUE(arguments->component->openUrlInfo());
    // The id is percent-encoded, "&" as %26 and "=" as %3D, so it stays one value. Left as it is,
    // "Visit=7&Status=Closed" would read as two parameters, Visit and Status.
    EXPECT_EQ(arguments->component->openUrlInfo()->queryString, "Visit=7%26Status%3DClosed");
}

TEST_F(DetailStackTest, ABlockWithoutItsFormOrLinkFieldAddsNothing) {
    struct Case {
        std::optional<std::string> form;
        std::optional<std::string> linkField;
    };
    // The first case has the link field but no form: the button shows and its tap presents
    // nothing. The second has the form but no link field: the button itself is missing.
    for (const auto& [form, linkField] : {Case{std::nullopt, "Visit"}, Case{"Follow_Up", std::nullopt}}) {
        // Both optional fields are assigned in each pass, since m_report carries over from one
        // case to the next.
        auto& adding = m_report.baseReport->dataBlocks[2];
        adding.formLinkName = form;
        adding.appLinkName = "crm";
        adding.linkFieldName = linkField;
        open();
        auto found = headers();
        if (!linkField) {
            // Without the field that points back, the block offers no add button.
            EXPECT_FALSE(found[3]);
            continue;
        }
        ASSERT_TRUE(found[3]);
        ASSERT_TRUE(driver->tap(*found[3]->addButton()));
        driver->advance(1);
        EXPECT_FALSE(driver->presentedController())
            << form.value_or("no form") << ", " << linkField.value_or("no link");
    }
}

TEST_F(DetailStackTest, OfflineThereAreNoCommentsAndAnotherRecordRebuildsTheColumn) {
    // Has to come before open(), because the column's children are chosen when it is built.
    RR::setNetworkAvailable(false);
    open();
    EXPECT_EQ(stacked().back(), "DatablockSummaryViewController") << "no comments offline";
    // A copy, so the first column's views can still be compared after the rebuild has replaced the
    // screen's own list.
    const auto firstBorders = screen->contentBlockViews();

    RR::setNetworkAvailable(true);
    screen->setCurrentRecordIndex(1);
    screen->reloadDatablockViews(1);
    // The network is back by the time of the rebuild, so the comments return: strip, three blocks
    // and comments.
    ASSERT_EQ(stacked().size(), 5u);
    auto& shown = dynamic_cast<DatablockSummaryViewController&>(*screen->datablockViewControllers()[1]);
    EXPECT_EQ(shown.summaryRecord()->recordID, "r2");
    EXPECT_EQ(screen->contentBlockViews().size(), 4u) << "only the new column's borders are kept";
    for (const auto& old : firstBorders) {
        EXPECT_EQ(std::count(screen->contentBlockViews().begin(), screen->contentBlockViews().end(), old), 0);
    }
}

TEST_F(DetailStackTest, TheKeyboardPushesTheColumnUpAndGivesTheRoomBack) {
    open();
    // The keyboard's top at 468 plus its height of 300 reaches 768, the bottom of the window, so
    // it covers 300 points of the column and the inset must be exactly that.
    screen->adjustLayoutByKeyboardState(true, {0, 468, 1024, 300}, 0.25, nullptr);
    EXPECT_EQ(screen->contentScrollView()->contentInset().bottom, 300.0);
    screen->adjustLayoutByKeyboardState(false, {}, 0.25, nullptr);
    EXPECT_EQ(screen->contentScrollView()->contentInset().bottom, 0.0);
}

TEST_F(DetailStackTest, ANotificationsCommentOpensOnceAfterTheFirstPage) {
    // In this layout the comments are not part of a column; the notification pushes them as a
    // screen of their own above the record.
    open(false, std::string("c9"));
    driver->advance(1);
    auto comments = std::dynamic_pointer_cast<CommentViewController>(driver->topViewController());
    ASSERT_TRUE(comments) << "the comments screen is pushed";
    EXPECT_EQ(comments->recordID(), "r1");
    EXPECT_EQ(comments->commentIdFromNotification(), "c9");
    EXPECT_EQ(comments->report().linkName(), "visits");
    EXPECT_EQ(comments->report().appLinkName(), "crm");
    comments->navigationController()->popViewController(false);
    driver->advance(1);
    // Shows the record summary a second time with the same data source. The comment id was used up
    // by the first showing, so the record must stay on top.
    screen->showRecordSummary(screen->dataSource(), false);
    driver->advance(1);
    EXPECT_EQ(driver->topViewController(), screen) << "only once";

    // Comments switched off: only the record shows.
    m_report.meta.commentsEnabled = false;
    // A new screen is opened with the same comment id, and the comparison below is with this new
    // one, since open() replaces the screen member.
    open(false, std::string("c9"));
    driver->advance(1);
    EXPECT_EQ(driver->topViewController(), screen);
}

}  // namespace detailstacktest
