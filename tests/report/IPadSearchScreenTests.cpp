// The tablet search as a person uses it: one table of condition blocks
// edited in place, what the caller receives on Apply (and not on Cancel),
// and the whole module freed when the screen goes.

#include "Parent/ParentNavigationController.h"
#include "Report/Search/SearchController/IPadSearchViewController.h"
#include "Report/Search/SearchController/SearchRouter.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchColumnCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchDatePickerTableCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchDecisionCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchModeSelectionCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchOperatorPickerCell.h"
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchTextViewCell.h"
#include "Report/Search/SearchOperatorExtension.h"
#include "Utilities/Translator.h"

#include "support/AppFixture.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace ipad_search_screen_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace O = RR::Operators;
using Cell = SearchTableCellType;
using ::testing::ElementsAre;

// The type is an index that columnTypeAt turns into a column type, and the result is dereferenced
// unchecked, so pass an index it knows. Index 0 serves for the text columns here. Both optional
// arguments stay empty, so the column starts with no condition.
RR::Column column(const std::string& link, const std::string& name, int type) {
    return RR::Column(link, name, *RR::columnTypeAt(type), RR::ColumnProperty{}, std::nullopt, std::nullopt,
                      RR::ColumnAccessType::report);
}

// Technician (text), Due date (date), Urgent (decision), Address (city, country).
std::vector<RR::Column> workOrderColumns() {
    auto address = column("Address", "Address", 0);
    auto part = [](const std::string& link) {
        // A part uses its link as its display name too, so checks on "City" or "Country" match
        // either one.
        return RR::SearchableColumn(link, link, {}, *RR::columnTypeAt(0), RR::ColumnProperty{}, std::nullopt,
                                    std::nullopt, RR::ColumnAccessType::report);
    };
    // The parts are what make Address composite: its block gains a mode row when opened, which the
    // plain columns' blocks do not have.
    address.subColumns = {part("City"), part("Country")};
    // The order here fixes the section numbers used throughout the tests: 0 Technician, 1 Due, 2
    // Urgent, 3 Address. Putting a column anywhere but at the end shifts the hard-coded sections.
    return {column("Technician", "Technician", 0), column("Due", "Due date", RR::ColumnTypes::date),
            column("Urgent", "Urgent", RR::ColumnTypes::decision), address};
}

// Makes a column that already carries an applied condition, for opening the search with something
// in it. The type defaults to 0, so a date column must pass ColumnTypes::date, or its values are
// held under the text type.
RR::SearchableColumn searched(const std::string& link, const std::string& name, int op,
                              std::vector<std::string> values, int type = 0) {
    std::vector<RR::ConditionValue> held;
    // The same string fills both halves of the condition value, so a date has to be given in the
    // form the screen shows, such as "05-Jan-2026".
    for (auto& value : values) held.emplace_back(value, value);
    return RR::SearchableColumn(
        link, name, {}, *RR::columnTypeAt(type), RR::ColumnProperty{},
        RR::SearchCondition(RR::searchOperator(op), std::move(held), RR::SearchCondition::ValueType::applied),
        std::nullopt, RR::ColumnAccessType::report);
}

// Stands in for the screen that opened the search. It copies each model it is told of, so the
// results outlive the module, and the vector's size is the number of times Apply got through.
class Caller final : public SearchModuleDelegate {
public:
    void didApply(const SearchModel& model) override { applied.push_back(model); }
    std::vector<SearchModel> applied;
};

class IPadSearchScreenTest : public AppFixture {
protected:
    // The idiom is set after the base fixture is up and before a test calls open(), which expects
    // the router to hand back the tablet controller.
    void SetUp() override {
        AppFixture::SetUp();
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    }
    // Lets go of the screen first, then the driver built on the root, then the root itself, all
    // before the base fixture is taken down.
    void TearDown() override {
        search.reset();
        driver.reset();
        root.reset();
        AppFixture::TearDown();
    }

    // Presents a fresh search over the work order columns and may be called again within a test:
    // root, driver and search are replaced while the caller stays. With no argument every block
    // starts closed. A failed ASSERT returns from this helper only, so the test body goes on after
    // it.
    void open(std::vector<RR::SearchableColumn> searchedColumns = {}) {
        root = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(root);
        ASSERT_TRUE(driver->resizeWindow({1024, 1366}));
        auto screen = SearchRouter::createModule(
            SearchModel(std::nullopt, workOrderColumns(), std::move(searchedColumns), nullptr, std::nullopt),
            caller, column("Due", "Due date", RR::ColumnTypes::date), RR::ColumnAccessType::report);
        // The cast gives null for any other kind of screen, which the next check reports before
        // the tests use the pointer.
        search = std::dynamic_pointer_cast<IPadSearchViewController>(screen);
        ASSERT_TRUE(search) << "a tablet gets the one-screen search";
        // Presented, not pushed, so that root->presentedViewController() can tell whether the
        // search is still up.
        root->present(UIKit::UIViewController::make<ParentNavigationController>(screen), false);
        driver->advance(1);
    }

    UIKit::UITableView& table() { return *search->tableView(); }
    // Reads the row kinds from the data source, not from the table, so rows scrolled out of view
    // count too. Tests compare numberOfRows separately to see that the table has followed. A
    // section out of range, even a negative one, throws from at().
    std::vector<Cell> kinds(long section) {
        std::vector<Cell> out;
        for (const auto& row : search->dataSource().conditionModels.at(std::size_t(section)).models)
            out.push_back(row->cellType());
        return out;
    }
    // Scrolls to the row first because a table has cells only for rows in view. The result is null
    // when the row holds another kind of cell, hence the ASSERT after each call. The pointer does
    // not own the cell, so fetch it again after a step that may rebuild the block.
    template <class CellType>
    CellType* cellAt(long section, long row) {
        table().scrollToRow(Foundation::IndexPath::forRow(row, section),
                            UIKit::UITableViewScrollPosition::none, false);
        driver->pump();
        return dynamic_cast<CellType*>(table().cellForRow(Foundation::IndexPath::forRow(row, section)).get());
    }
    void tapCell(long section, long row) {
        auto tapped = driver->tapCell(table(), section, row);
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
    }
    bool applyEnabled() { return search->applyButton()->isEnabled(); }
    // The values as the model holds them, in row order and with empty ones included, whether or
    // not their fields are on screen.
    std::vector<std::string> values(long section) {
        return search->dataSource()
            .conditionModels.at(std::size_t(section))
            .currentColumn()
            .condition()
            .valueStrings();
    }

    // Made once per test and shared by every open() in it, so its count runs on across several
    // searches.
    std::shared_ptr<Caller> caller = std::make_shared<Caller>();
    std::shared_ptr<UIKit::UIViewController> root;
    // A strong reference: while it is held the screen cannot be freed, so a test of its lifetime
    // must reset it first.
    std::shared_ptr<IPadSearchViewController> search;
    std::unique_ptr<UIKit::TestDriver> driver;
};

// Two searches run one after the other with the same caller. The first applies one value; the
// second is cancelled after a change, and the count staying at 1 shows that nothing more arrived.
TEST_F(IPadSearchScreenTest, ATypedConditionReachesTheCallerTrimmedOnApplyAndCancelTellsNothing) {
    open();
    EXPECT_EQ(table().numberOfSections(), 4);
    EXPECT_FALSE(applyEnabled());
    EXPECT_THAT(kinds(1), ElementsAre(Cell::column))
        << "the column the caller named is not opened on a tablet";
    tapCell(0, 0);
    EXPECT_THAT(kinds(0), ElementsAre(Cell::column, Cell::operator_, Cell::textValue));
    auto* column = cellAt<IPadSearchColumnCell>(0, 0);
    ASSERT_TRUE(column);
    EXPECT_EQ(column->textLabel()->font().weight().rawValue, UIKit::UIFontWeight::medium.rawValue)
        << "a selected column's title";
    EXPECT_FALSE(applyEnabled()) << "an empty value is no condition yet";

    auto* value = cellAt<IPadSearchTextViewCell>(0, 2);
    ASSERT_TRUE(value);
    // The blanks around the name are typed on purpose: the model handed over below must hold "Ada"
    // without them.
    ASSERT_TRUE(driver->typeInto(*value->textField(), " Ada "));
    EXPECT_TRUE(applyEnabled());
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(1);
    ASSERT_EQ(caller->applied.size(), 1u);
    // This refers into the caller's vector, where a further Apply could move the elements, so it
    // is not used past the second open().
    const auto& applied = caller->applied.front();
    ASSERT_EQ(applied.searchedColumns.size(), 1u);
    EXPECT_EQ(applied.searchedColumns[0].linkName, "Technician");
    EXPECT_EQ(applied.searchedColumns[0].condition().valueStrings(), std::vector<std::string>{"Ada"});

    open({searched("Technician", "Technician", O::is, {"Ada"})});
    tapCell(0, 0);
    EXPECT_THAT(kinds(0), ElementsAre(Cell::column)) << "tapping a selected column closes its condition";
    // No condition is left, yet Apply stays on, unlike on the freshly opened empty search above:
    // removing a condition the search came with is itself something to apply.
    EXPECT_TRUE(applyEnabled()) << "and takes it out of the search";
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    driver->advance(1);
    EXPECT_EQ(caller->applied.size(), 1u) << "Cancel tells the caller nothing";
}

TEST_F(IPadSearchScreenTest, TheOperatorWheelOpensBelowItsRowAndAChosenOperatorRebuildsTheBlock) {
    open({searched("Due", "Due date", O::is, {"05-Jan-2026"}, RR::ColumnTypes::date)});
    // Row 1 is the operator row. The wheel goes in at row 2 and pushes the date from row 2 to row
    // 3.
    tapCell(1, 1);
    EXPECT_THAT(kinds(1), ElementsAre(Cell::column, Cell::operator_, Cell::operatorPicker, Cell::datePicker,
                                      Cell::addValue));
    EXPECT_EQ(search->estimatedHeightForRow(table(), Foundation::IndexPath::forRow(2, 1)), 200);
    auto* wheel = cellAt<IPadSearchOperatorPickerCell>(1, 2);
    ASSERT_TRUE(wheel);
    const auto dateType = *RR::columnTypeAt(RR::ColumnTypes::date);
    // The wheel is spun by the title it shows, and that title is looked up for the date type, so
    // the same type has to be passed here.
    ASSERT_TRUE(wheel->picker()->spinToTitle(valueForDisplay(RR::searchOperator(O::between), dateType), 0));
    driver->advance(1);
    EXPECT_EQ(RR::rawValue(search->dataSource().conditionModels[1].currentColumn().condition().operator_),
              O::between);
    // A range has two ends, so the block gets two date rows and loses the row for adding a value,
    // which "is" had.
    EXPECT_THAT(kinds(1), ElementsAre(Cell::column, Cell::operator_, Cell::operatorPicker, Cell::datePicker,
                                      Cell::datePicker));
    // The earlier 05-Jan-2026 is gone: changing to a range replaces the value instead of keeping
    // it as one end.
    EXPECT_THAT(values(1), ElementsAre("01-Jan-2026", "02-Jan-2026"))
        << "a range proposes today and tomorrow";
    // Touching another block's column closes the wheel.
    tapCell(0, 0);
    EXPECT_THAT(kinds(1), ElementsAre(Cell::column, Cell::operator_, Cell::datePicker, Cell::datePicker));
    // The model dropped the wheel; this checks that the table did as well, going from five rows to
    // four.
    EXPECT_EQ(table().numberOfRows(1), 4);

    // A decision is true or false.
    tapCell(2, 0);
    // A decision block has no operator row, so its segments sit at row 1, directly below the
    // column.
    auto* decision = cellAt<IPadSearchDecisionCell>(2, 1);
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->decisionSegment()->selectedSegmentIndex(), 0);
    ASSERT_TRUE(decision->decisionSegment()->tapSegment(1));
    driver->advance(1);
    // The second segment changes the condition's operator, not a value, so the operator is what to
    // check.
    EXPECT_EQ(RR::rawValue(search->dataSource().conditionModels[2].currentColumn().condition().operator_),
              O::isFalse);
    EXPECT_TRUE(applyEnabled());
}

TEST_F(IPadSearchScreenTest, ReturnAddsTheNextValueAndEndingTheEditFlushesTheEmptyOnes) {
    open({searched("Technician", "Technician", O::is, {"Ada"})});
    // Rows 0 and 1 are the column and the operator, so value n of a text block, counted from 0, is
    // at row n + 2.
    auto* first = cellAt<IPadSearchTextViewCell>(0, 2);
    ASSERT_TRUE(first);
    ASSERT_TRUE(driver->tap(*first->textField()));
    driver->advance(1);
    EXPECT_EQ(search->focusedSection(), 0);
    auto* footer = dynamic_cast<UIKit::UITableViewHeaderFooterView*>(table().footerView(0));
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->textLabel()->text(), KQLocalizedString("recordlisting.customsearch.label.tapnexttext"));

    // Return in a filled field appends an empty value, taking the block from three rows to four.
    ASSERT_TRUE(driver->pressReturn());
    driver->advance(1);
    EXPECT_THAT(kinds(0), ElementsAre(Cell::column, Cell::operator_, Cell::textValue, Cell::textValue));
    EXPECT_THAT(values(0), ElementsAre("Ada", ""));
    auto* second = cellAt<IPadSearchTextViewCell>(0, 3);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->textField()->isFirstResponder()) << "the keyboard moves to the new value";
    // An empty field keeps the keyboard and adds nothing.
    ASSERT_TRUE(driver->pressReturn());
    driver->advance(1);
    EXPECT_EQ(table().numberOfRows(0), 4);
    ASSERT_TRUE(driver->typeInto(*second->textField(), "Grace"));
    ASSERT_TRUE(driver->pressReturn());
    driver->advance(1);
    EXPECT_THAT(values(0), ElementsAre("Ada", "Grace", ""));

    // Ending the edit on an empty middle value drops it; the last stays.
    auto* middle = cellAt<IPadSearchTextViewCell>(0, 3);
    // The values are at rows 2, 3 and 4, so row 3 is "Grace", the one between "Ada" and the empty
    // last value.
    ASSERT_TRUE(middle);
    ASSERT_TRUE(driver->tap(*middle->textField()));
    ASSERT_TRUE(driver->clearText(*middle->textField()));
    // Giving up the keyboard triggers the clean-up. The values are "Ada", "", "" at this point;
    // the middle one goes and the trailing one stays, leaving two values and four rows.
    middle->textField()->resignFirstResponder();
    driver->advance(1);
    EXPECT_FALSE(search->focusedSection());
    EXPECT_THAT(values(0), ElementsAre("Ada", ""));
    EXPECT_EQ(table().numberOfRows(0), 4);
}

TEST_F(IPadSearchScreenTest, DatesArePickedInlineAndAValueIsSwipedAway) {
    open({searched("Due", "Due date", O::is, {"01-Jan-2026", "02-Jan-2026"}, RR::ColumnTypes::date)});
    EXPECT_THAT(kinds(1), ElementsAre(Cell::column, Cell::operator_, Cell::datePicker, Cell::datePicker,
                                      Cell::addValue));
    auto* date = cellAt<IPadSearchDatePickerTableCell>(1, 2);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->timeLabel()->titleLabel()->text(), "01-Jan-2026");
    // A closed picker is still part of its row, only with no height, so opening it adds no row.
    EXPECT_EQ(date->pickerHeight(), 0);
    ASSERT_TRUE(driver->tap(*date->timeLabel()));
    driver->advance(1);
    // Fetched again because opening the picker may have given the row another cell.
    date = cellAt<IPadSearchDatePickerTableCell>(1, 2);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->pickerHeight(), 168) << "the value opens its picker";
    // Nine days of 86400 seconds after 1 January 2026 gives 10 January. The value changes on the
    // pick itself, with no further step to confirm it.
    ASSERT_TRUE(date->datePickerView()->pick(Foundation::Date{1767225600.0 + 9 * 86400}));
    EXPECT_THAT(values(1), ElementsAre("10-Jan-2026", "02-Jan-2026"));

    // Add another value: an open picker with the next free day; the others close.
    tapCell(1, 4);
    // The new value is 1 January because the pick above moved the first value off that day; 2 and
    // 10 January are taken.
    EXPECT_THAT(values(1), ElementsAre("10-Jan-2026", "02-Jan-2026", "01-Jan-2026"));
    const auto& rows = search->dataSource().conditionModels[1].models;
    // Model rows count from the column row: 2 is the first date, 4 the one just added. The cast to
    // a reference throws if a row is of another kind.
    EXPECT_FALSE(dynamic_cast<IPadSearchDatePickerTableCellViewModel&>(*rows[2]).showPicker);
    EXPECT_TRUE(dynamic_cast<IPadSearchDatePickerTableCellViewModel&>(*rows[4]).showPicker);

    // Row 3 is 2 January, the middle of three values, so the check below also shows that its
    // neighbours keep their order.
    ASSERT_TRUE(
        driver->swipeCell(table(), 1, 3, UIKit::SwipeEdge::trailing, KQLocalizedString("ui.label.delete")));
    driver->advance(1);
    EXPECT_THAT(values(1), ElementsAre("10-Jan-2026", "01-Jan-2026"));
    // Column, operator, two dates and the row for adding a value.
    EXPECT_EQ(table().numberOfRows(1), 5);
    EXPECT_FALSE(search->canEditRow(table(), Foundation::IndexPath::forRow(1, 1))) << "the operator row";
}

TEST_F(IPadSearchScreenTest, ACompositeColumnSwitchesToItsPartsAndEachPartHasItsOwnCondition) {
    open();
    // A composite column opens in whole-column mode, with one operator and one value for all of
    // Address.
    tapCell(3, 0);
    EXPECT_THAT(kinds(3), ElementsAre(Cell::column, Cell::modeSelection, Cell::operator_, Cell::textValue));
    auto* mode = cellAt<IPadSearchModeSelectionCell>(3, 1);
    ASSERT_TRUE(mode);
    // The second segment swaps the operator and value rows for one row per part: City at row 2,
    // Country at row 3.
    ASSERT_TRUE(mode->modeSegment()->tapSegment(1));
    driver->advance(1);
    EXPECT_THAT(kinds(3),
                ElementsAre(Cell::column, Cell::modeSelection, Cell::compositeColumn, Cell::compositeColumn));
    // Opening Country puts its value straight below it at row 4; unlike a plain column's block, no
    // operator row shows between them.
    tapCell(3, 3);
    EXPECT_THAT(kinds(3), ElementsAre(Cell::column, Cell::modeSelection, Cell::compositeColumn,
                                      Cell::compositeColumn, Cell::textValue));
    auto* value = cellAt<IPadSearchTextViewCell>(3, 4);
    ASSERT_TRUE(value);
    ASSERT_TRUE(driver->typeInto(*value->textField(), "Norway"));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(1);
    ASSERT_EQ(caller->applied.size(), 1u);
    // The caller gets Address as the searched column, with the condition on its part. City was
    // never opened, so it is absent and Country is the single entry.
    const auto& address = caller->applied.front().searchedColumns.at(0);
    ASSERT_TRUE(address.searchedSubColumns);
    ASSERT_EQ(address.searchedSubColumns->size(), 1u);
    EXPECT_EQ(address.searchedSubColumns->front().linkName, "Country");
    EXPECT_EQ(address.searchedSubColumns->front().condition().valueStrings(),
              std::vector<std::string>{"Norway"});
}

TEST_F(IPadSearchScreenTest, AnimationsAreOffWhileShownAndTheDismissedModuleIsFreed) {
    open({searched("Due", "Due date", O::between, {"01-Jan-2026", "05-Jan-2026"}, RR::ColumnTypes::date)});
    EXPECT_FALSE(UIKit::UIView::areAnimationsEnabled());
    // Opens a text block and a decision block beside the date range, so the snapshot shows several
    // kinds of row at once.
    tapCell(0, 0);
    tapCell(2, 0);
    driver->advance(1);
    namespace fs = std::filesystem;
    // The name is fixed, so each run writes to the same file in the temporary directory.
    ASSERT_TRUE(driver->saveSnapshot((fs::temp_directory_path() / "plx-ipad-search.png").string()));

    // Weak references are taken while the module is alive, then the fixture's own strong one is
    // dropped. Without that reset the screen could not expire, however well the module cleaned up
    // after itself.
    std::weak_ptr<IPadSearchViewController> screen = search;
    std::weak_ptr<SearchPresenterProtocol> presenter = search->presenter();
    search.reset();
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    // Expiry is checked only after time has run on, so that the dismissal can finish and release
    // the screen.
    driver->advance(2);
    EXPECT_TRUE(UIKit::UIView::areAnimationsEnabled());
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(presenter.expired());
}

// The search shows without animations and gives back the setting it found
// when it goes, whichever way it goes.
TEST_F(IPadSearchScreenTest, LeavingTheSearchPutsBackTheAnimationSettingItFound) {
    struct Case {
        const char* name;
        bool before;
        const char* leaveBy;
    };
    const Case cases[] = {
        {"animating, cancelled", true, "ui.label.cancel"},
        {"not animating, cancelled", false, "ui.label.cancel"},
        {"not animating, applied", false, "ui.label.apply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before open(), because the value in force when the search appears is the one it must
        // put back.
        UIKit::UIView::setAnimationsEnabled(c.before);
        open();
        EXPECT_FALSE(UIKit::UIView::areAnimationsEnabled()) << "off while the search shows";
        // A search opened with no conditions has Apply disabled, so this case needs a value before
        // the button can be tapped. Cancel needs no such step.
        if (std::string(c.leaveBy) == "ui.label.apply") {
            tapCell(0, 0);
            auto* value = cellAt<IPadSearchTextViewCell>(0, 2);
            ASSERT_TRUE(value);
            ASSERT_TRUE(driver->typeInto(*value->textField(), "Ada"));
        }
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString(c.leaveBy)));
        driver->advance(1);
        EXPECT_FALSE(root->presentedViewController()) << "the search is gone";
        // Compared with the case's own starting value, so a screen that simply switched animations
        // on when leaving would fail the two cases that begin with them off.
        EXPECT_EQ(UIKit::UIView::areAnimationsEnabled(), c.before);
    }
}

// Every row a person can touch says what it is to a screen reader: a text
// it shows or a name of its own, with a column's condition, its operator
// wheel and its date pickers open, a row scrolled down to a sliver too, in
// both reading directions.
TEST_F(IPadSearchScreenTest, EveryRowIsNamedWithItsConditionAndWheelsOpen) {
    for (auto direction : {UIKit::UIUserInterfaceLayoutDirection::leftToRight,
                           UIKit::UIUserInterfaceLayoutDirection::rightToLeft}) {
        const bool rtl = direction == UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        UIKit::ScopedPlatformSettings settings;
        // The direction is set before open(), so the screen is built and laid out in it from the
        // start.
        UIKit::PlatformSettings::setLayoutDirection(direction);
        open({searched("Due", "Due date", O::is, {"05-Jan-2026"}, RR::ColumnTypes::date)});
        // The order matters: touching another block's column closes the operator wheel, so the
        // text block is opened first and the wheel last.
        tapCell(0, 0);
        tapCell(1, 1);
        ASSERT_THAT(kinds(1), ElementsAre(Cell::column, Cell::operator_, Cell::operatorPicker,
                                          Cell::datePicker, Cell::addValue));
        // The first row scrolled nearly out of view, showing a sliver.
        const auto first = table().rectForRow(Foundation::IndexPath::forRow(0, 0));
        // The visible top edge is the offset plus the top inset, which comes to maxY - 6, leaving
        // the last 6 points of the first row in view. With a maxY of 50 and an inset of 20 the
        // offset is 24 and the edge lies at 44.
        table().setContentOffset({0, first.maxY() - 6 - table().adjustedContentInset().top}, false);
        driver->pump();
        // Gathers the text on screen by the view that shows it, joining the pieces when one view
        // has several. Items without a view cannot be matched to a row and are left out.
        std::map<const UIKit::UIView*, std::string> shown;
        for (const auto& item : driver->visibleTextItems())
            if (item.view) shown[item.view] += item.text;
        int rows = 0;
        for (const auto& path : table().indexPathsForVisibleRows()) {
            const auto cell = table().cellForRow(path);
            ASSERT_TRUE(cell);
            ++rows;
            // An accessibility label on the cell is enough by itself; otherwise the cell or any
            // view inside it must show some text that is not empty.
            bool named = !cell->accessibilityLabel().empty();
            for (const auto& [view, text] : shown)
                if (!text.empty() && (view == cell.get() || view->isDescendant(cell.get()))) named = true;
            EXPECT_TRUE(named) << "row " << path.row << " of block " << path.section << " ("
                               << int(search->dataSource().row(path)->cellType()) << ") reads as nothing";
        }
        // Keeps the loop from passing with few or no rows looked at. The open blocks hold 3 and 5
        // rows and the two closed ones 1 each, so 10 exist and at least 8 must be in view.
        EXPECT_GE(rows, 8);
    }
}

}  // namespace ipad_search_screen_tests
