// The table screen as a person uses it: the preview grid follows swipes,
// folds at its limits and stays centred, a hint bubble teaches each swipe in
// turn, and the settings rows turn into the table the editor inserts.

#include "RichTextInputScreenFixture.h"

#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextTableTooltip.h"
#include "Form/RichTextEditor/RichTextTableView.h"
#include "Form/RichTextEditor/RichTextTableViewController.h"

#include "support/AppFixture.h"

#include "UIKit/CAAnimation.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UIViewController.h"
#include "WebKit/FakeWebEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace richtexttable {

using plexora::RichTextTableTooltip;
using plexora::RichTextTableTooltipInfo;
using plexora::RichTextTableView;
using plexora::RichTextTableViewController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using HintType = RichTextTableTooltipInfo::Type;
using WebKit::JSValue;

// Finger velocities in points per second, with y growing downwards, so a positive y is a swipe
// down. swipe() derives the distance from them.
const UIKit::CGPoint kRight{400, 0}, kLeft{-400, 0}, kDown{0, 400}, kUp{0, -400};

// Hosts the grid alone in a bare view controller, without the table screen around it, so size,
// folding and hints are checked on the view itself.
class RichTextTableGridTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        root = std::make_shared<UIKit::UIViewController>();
        driver = std::make_unique<UIKit::TestDriver>(root);
        // The centring sums in the tests use this 390 by 150 size. The offset of 100 drops out
        // because the inner frames are relative to the grid.
        grid = RichTextTableView::make({0, 100, 390, 150});
        root->view()->addSubview(grid);
        driver->advance(1);
    }
    // The grid and the driver go before the base fixture is torn down. The root controller stays
    // until the fixture object itself is destroyed.
    void TearDown() override {
        grid.reset();
        driver.reset();
        AppFixture::TearDown();
    }
    // Drags a tenth of the velocity, so kRight moves the finger 40 points at 400 points per
    // second. The second afterwards lets the change settle before a test reads frames. A failed
    // ASSERT here leaves only this helper, and the calling test runs on.
    void swipe(UIKit::CGPoint velocity) {
        ASSERT_TRUE(driver->drag(*grid, {velocity.x / 10, velocity.y / 10}, velocity));
        driver->advance(1);
    }
    // What the drawn rows show, top to bottom: a number, "..." or "".
    std::vector<std::vector<std::string>> shown() {
        std::vector<std::vector<std::string>> rows;
        auto& cells = *grid->collectionView();
        for (long s = 0; s < cells.numberOfSections(); ++s) {
            rows.emplace_back();
            for (long i = 0; i < cells.numberOfItems(s); ++i) {
                // Table rows are sections and columns are items, so the index path takes the
                // column first and the row second.
                auto cell = std::dynamic_pointer_cast<plexora::RichTextTableCollectionViewCell>(
                    cells.cellForItem(UIKit::IndexPath(i, s)));
                EXPECT_TRUE(cell) << s << "," << i;
                // A hidden label reads as "", and so does a missing cell. The row then keeps its
                // length and the comparison can still print the whole grid.
                rows.back().push_back(cell && !cell->label()->isHidden() ? cell->label()->text() : "");
            }
        }
        return rows;
    }
    UIKit::CGRect gridFrame() { return grid->bgView()->frame(); }

    std::shared_ptr<UIKit::UIViewController> root;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<RichTextTableView> grid;
};

TEST_F(RichTextTableGridTest, TheStartingTableIsATwoByTwoGridCentredInThePreview) {
    using Rows = std::vector<std::vector<std::string>>;
    // Just the first row and the first column carry numbers, and the corner serves both. That is
    // why "2" appears twice and the inner cell is empty.
    EXPECT_EQ(shown(), (Rows{{"1", "2"}, {"2", ""}}));
    // Two cells and three one-point lines make 2 * 70 + 3 = 143 wide and 2 * 30 + 3 = 63 high,
    // which puts the origin at (123.5, 43.5).
    EXPECT_EQ(gridFrame(), UIKit::CGRect((390 - 143) / 2.0, (150 - 63) / 2.0, 143, 63));
    const auto first = grid->collectionView()->cellForItem(UIKit::IndexPath(0, 0));
    EXPECT_EQ(first->frame(), UIKit::CGRect(1, 1, 70, 30)) << "the lines are the one-point gaps";
    // The second cell starts after a line, a cell and another line: 1 + 70 + 1 = 72 across and 1 +
    // 30 + 1 = 32 down.
    EXPECT_EQ(grid->collectionView()->cellForItem(UIKit::IndexPath(1, 1))->frame(),
              UIKit::CGRect(72, 32, 70, 30));
}

TEST_F(RichTextTableGridTest, SwipesSetTheSizeAndThePreviewFoldsAtItsLimits) {
    using Rows = std::vector<std::vector<std::string>>;
    // Each swipe adds one column, so seven of them take the table from 2 to 9.
    for (int i = 0; i < 7; ++i) swipe(kRight);
    EXPECT_EQ(grid->tableInfo.value.numberOfColumns, 9);
    // The model holds nine columns but five are drawn: the first three, a fold marker and the last
    // one with its real number.
    EXPECT_EQ(shown(), (Rows{{"1", "2", "3", "...", "9"}, {"2", "", "", "", ""}}));
    // Four full columns, the half-width fold column and six lines make 280 + 35 + 6 = 321, which
    // still fits the 390 points of the preview.
    EXPECT_EQ(gridFrame().width(), 4 * 70 + 35 + 6);
    EXPECT_EQ(gridFrame().minX(), (390 - 321) / 2.0) << "centred again after the change";

    for (int i = 0; i < 3; ++i) swipe(kDown);
    EXPECT_EQ(grid->tableInfo.value.numberOfRows, 5);
    // Rows fold like columns, and five rows already do: the fourth drawn row is the marker, so the
    // number 4 is not shown.
    EXPECT_EQ(shown(), (Rows{{"1", "2", "3", "...", "9"},
                             {"2", "", "", "", ""},
                             {"3", "", "", "", ""},
                             {"...", "", "", "", ""},
                             {"5", "", "", "", ""}}));
    // Four full rows, the half-height fold row and six lines give 90 + 15 + 30 + 6 = 141, just
    // inside the preview's 150.
    EXPECT_EQ(gridFrame().height(), 3 * 30 + 15 + 30 + 6);
    EXPECT_EQ(grid->collectionView()->cellForItem(UIKit::IndexPath(0, 3))->frame().height(), 15);
    // Where the fold row and the fold column cross, the cell is halved both ways. The cell checked
    // before it is halved in height only.
    EXPECT_EQ(grid->collectionView()->cellForItem(UIKit::IndexPath(3, 3))->frame().size,
              UIKit::CGSize(35, 15));

    // The opposite directions take away one at a time: 9 columns become 8 and 5 rows become 4.
    swipe(kLeft);
    swipe(kUp);
    EXPECT_EQ(grid->tableInfo.value.numberOfColumns, 8);
    EXPECT_EQ(grid->tableInfo.value.numberOfRows, 4);
    // Both velocity components are equal here, so neither axis wins by size. The tie goes to rows,
    // 4 to 5, and the columns must stay at 8.
    swipe({300, 300});
    EXPECT_EQ(grid->tableInfo.value.numberOfRows, 5) << "a perfectly diagonal swipe counts as vertical";
    EXPECT_EQ(grid->tableInfo.value.numberOfColumns, 8);
}

TEST_F(RichTextTableGridTest, TheTableKeepsOneRowAndColumnAndOnlyAnEndedSwipeCounts) {
    // One swipe up takes the rows from 2 to 1. The first swipe left does the same for the columns,
    // and the second meets the lower limit and must change nothing.
    swipe(kUp);
    swipe(kLeft);
    swipe(kLeft);
    EXPECT_EQ(grid->tableInfo.value.numberOfRows, 1);
    EXPECT_EQ(grid->tableInfo.value.numberOfColumns, 1);
    // A single cell with a line on either side: 70 + 2 by 30 + 2.
    EXPECT_EQ(gridFrame().size, UIKit::CGSize(72, 32));

    // A borrowed pointer: the grid owns its recognizers. The test drives the pan by hand because
    // it has to stop in the middle of a gesture, while swipe() always performs a whole drag.
    UIKit::UIPanGestureRecognizer* pan = nullptr;
    for (const auto& recognizer : grid->gestureRecognizers())
        if (auto* p = dynamic_cast<UIKit::UIPanGestureRecognizer*>(recognizer.get())) pan = p;
    ASSERT_TRUE(pan);
    pan->simulateBegan({200, 175});
    // Same distance and velocity as a kRight swipe, which would add a column once it ended.
    pan->simulateChanged({240, 175}, {40, 0}, {400, 0});
    driver->advance(1);
    EXPECT_EQ(grid->tableInfo.value.numberOfColumns, 1) << "a swipe in progress changes nothing";
    // Cancelling closes the gesture without an ended state, so the recognizer is not left in the
    // middle of a pan when the fixture is torn down.
    pan->simulateCancelled();
}

TEST_F(RichTextTableGridTest, HintsTeachEachSwipeInTurnAndGoWhenAllAreDone) {
    // This reference is still read after the bubble has left its superview, so the bubble must
    // have an owner besides the view tree.
    auto& bubble = *grid->animatingView();
    EXPECT_EQ(bubble.alpha(), 0) << "transparent until the screen is shown";
    grid->animate();
    driver->advance(1);
    EXPECT_EQ(bubble.alpha(), 1);
    // The loop is looked up under its key on the layer, which shows that the bubble moves and has
    // not merely become opaque.
    EXPECT_TRUE(bubble.layer().animation(RichTextTableTooltip::animationKey));
    EXPECT_EQ(bubble.info().text, "Swipe right: add column");
    // In numbers: the 143-point grid ends at 123.5 + 143 = 266.5, and that is the bubble's middle.
    // Its lower edge lies one point above the grid's top, at 42.5.
    EXPECT_EQ(bubble.frame().midX(), gridFrame().maxX()) << "over the grid's top right corner";
    EXPECT_EQ(bubble.frame().maxY(), gridFrame().minY() - 1);
    // A second call must not restart the sequence or move on to the next hint.
    grid->animate();
    EXPECT_EQ(bubble.info().text, "Swipe right: add column") << "started once";

    // The add-column hint on screen at this moment does not come back either, although nobody
    // swiped right: the steps below find just the down and left hints.
    swipe(kUp);  // the delete-row hint is dropped unseen
    EXPECT_EQ(bubble.info().text, "Swipe down: add row") << "a reversed hint comes first";
    EXPECT_EQ(bubble.frame().midX(), gridFrame().minX());
    // With one row left the grid is 32 high and spans 59 to 91 in the preview, so the bubble's top
    // is expected at 92. It has to follow the resized grid, not the old frame.
    EXPECT_EQ(bubble.frame().minY(), gridFrame().maxY() + 1) << "under the grid's bottom left corner";
    EXPECT_EQ(grid->tableInfo.value.numberOfRows, 1);

    swipe(kDown);
    EXPECT_EQ(bubble.info().text, "Swipe left: remove column");
    // The list holds the hints still waiting, not the one on screen, so it is already empty while
    // the last hint shows.
    EXPECT_TRUE(grid->animationInfos().empty());
    EXPECT_TRUE(bubble.superview());
    swipe(kLeft);
    EXPECT_FALSE(bubble.superview()) << "after the last hint the bubble leaves";
    EXPECT_FALSE(bubble.isAnimating());
}

// Tests the bubble against a plain view instead of a grid. The reference spans 100 to 243 across
// and 200 to 263 down, and the expected edges follow from that.
class RichTextTableTooltipTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        root = std::make_shared<UIKit::UIViewController>();
        driver = std::make_unique<UIKit::TestDriver>(root);
        reference = std::make_shared<UIKit::UIView>(UIKit::CGRect(100, 200, 143, 63));
        root->view()->addSubview(reference);
        // The bubble starts with a hint but no reference view, hence without a place in the
        // hierarchy. Each test decides when to give it one.
        bubble =
            std::make_shared<RichTextTableTooltip>(RichTextTableTooltipInfo{HintType::right, true, "first"});
    }
    void TearDown() override {
        bubble.reset();
        driver.reset();
        AppFixture::TearDown();
    }
    // The slide of the loop: key path and its from and to values.
    std::tuple<std::string, double, double> slide() {
        auto group = std::dynamic_pointer_cast<const UIKit::CAAnimationGroup>(
            bubble->layer().animation(RichTextTableTooltip::animationKey));
        // The slide has to be the third of exactly three animations in the group. If the loop is
        // missing or has another shape, "none" makes the comparison fail readably.
        if (!group || group->animations.size() != 3) return {"none", 0, 0};
        auto basic = std::dynamic_pointer_cast<const UIKit::CABasicAnimation>(group->animations[2]);
        return {basic->keyPath(), std::get<double>(*basic->fromValue), std::get<double>(*basic->toValue)};
    }
    std::shared_ptr<UIKit::UIViewController> root;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<UIKit::UIView> reference;
    std::shared_ptr<RichTextTableTooltip> bubble;
};

TEST_F(RichTextTableTooltipTest, TheLoopSlidesTwentyPointsTheWayTheFingerGoes) {
    struct Case {
        RichTextTableTooltipInfo info;
        std::tuple<std::string, double, double> slide;
    };
    // The type picks the axis and the sign, and the flag picks the direction of travel: true runs
    // from rest to the offset, false from the offset back to rest. So right with false goes from
    // 20 to 0 and moves to the left.
    const std::vector<Case> cases = {
        {{HintType::right, true, "a"}, {"transform.translation.x", 0, 20}},
        {{HintType::right, false, "b"}, {"transform.translation.x", 20, 0}},
        {{HintType::left, true, "c"}, {"transform.translation.x", 0, -20}},
        {{HintType::top, false, "d"}, {"transform.translation.y", -20, 0}},
        {{HintType::bottom, true, "e"}, {"transform.translation.y", 0, 20}},
        {{HintType::bottom, false, "f"}, {"transform.translation.y", 20, 0}},
    };
    bubble->setReferenceView(reference);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.text);
        // There is no startAnimating() here: with a reference view set, a new hint alone must
        // bring up the loop. From the second case on a loop is already running, and the second
        // that follows covers its fade-out and restart.
        bubble->setInfo(c.info);
        driver->advance(1);
        EXPECT_EQ(slide(), c.slide);
        EXPECT_EQ(bubble->label()->text(), c.info.text);
        auto group = bubble->layer().animation(RichTextTableTooltip::animationKey);
        EXPECT_EQ(group->duration(), 2.0);
        EXPECT_TRUE(std::isinf(group->repeatCount())) << "it loops until told otherwise";
    }
}

TEST_F(RichTextTableTooltipTest, ANewHintWhileLoopingFadesOutMovesAndStartsAgain) {
    bubble->setReferenceView(reference);
    bubble->startAnimating();
    driver->advance(1);
    EXPECT_EQ(bubble->frame().midX(), reference->frame().maxX());
    // The change from right to bottom moves the bubble from the top right corner to the bottom
    // left one, so the old and the new place cannot be confused.
    bubble->setInfo({HintType::bottom, true, "down"});
    driver->advance(0.2);
    EXPECT_LT(bubble->alpha(), 1) << "fading out";
    EXPECT_EQ(bubble->frame().midX(), reference->frame().maxX()) << "still at the old edge";
    // Half a second after the change the fade-out is over and the move has happened. The fade-in
    // is only checked after another second.
    driver->advance(0.3);
    EXPECT_TRUE(bubble->isAnimating());
    EXPECT_EQ(bubble->frame().midX(), reference->frame().minX());
    // The reference ends at 263, so the bubble's top is expected at 264.
    EXPECT_EQ(bubble->frame().minY(), reference->frame().maxY() + 1);
    driver->advance(1);
    EXPECT_EQ(bubble->alpha(), 1);

    bool stopped = false;
    // Stopping a running loop calls back only after the fade and takes the bubble out of its
    // superview. The next test shows the other path, without a loop.
    bubble->stopAnimating([&] { stopped = true; });
    EXPECT_FALSE(stopped) << "it fades out first";
    driver->advance(0.5);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(bubble->superview());
    EXPECT_THAT(bubble->layer().animationKeys(), IsEmpty());
}

TEST_F(RichTextTableTooltipTest, WithoutAPlaceInAWindowPlacementKeepsTheOldOne) {
    bool stopped = false;
    // Nothing loops yet, so the callback must run inside the call itself, with no time advanced.
    bubble->stopAnimating([&] { stopped = true; });
    EXPECT_TRUE(stopped) << "not animating: at once";

    bubble->setReferenceView(reference);
    driver->advance(1);
    // Kept to compare with at the end, after the bubble has been taken away and put back.
    const auto placed = bubble->frame();
    EXPECT_TRUE(bubble->superview());
    stopped = false;
    bubble->stopAnimating([&] { stopped = true; });
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(bubble->superview()) << "a bubble that is not looping stays where it is";

    // This view is never added to a superview, so there is no hierarchy in which the bubble could
    // be placed beside it.
    auto loose = std::make_shared<UIKit::UIView>(UIKit::CGRect(0, 0, 50, 50));
    bubble->setReferenceView(loose);
    EXPECT_FALSE(bubble->superview()) << "a reference outside any hierarchy takes the bubble nowhere";
    bubble->setReferenceView(reference);
    // The type is right again, as in the first hint, so returning to the old reference must give
    // the same frame even though flag and text differ.
    bubble->setInfo({HintType::right, false, "again"});
    driver->advance(1);
    EXPECT_EQ(bubble->frame(), placed);
}

// Presents the whole table screen for the base fixture's editor, whose page scripts are collected
// in `scripts`. Every test starts with the screen open and at its defaults.
class RichTextTableScreenTest : public formscreen::RichTextInputScreenFixture {
protected:
    void SetUp() override {
        RichTextInputScreenFixture::SetUp();
        open();
    }
    // Closes whatever is still open first, so a test may call it repeatedly and get a new screen
    // with default settings each time. The editor is set before the screen is shown.
    void open() {
        closeScreen();
        screen = UIKit::UIViewController::make<RichTextTableViewController>();
        screen->editor = editor;
        show(screen, true);
    }
    // Clears the recorded scripts first, so the result holds only what Done sends. It uses EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    std::vector<std::string> tapDone() {
        scripts.clear();
        EXPECT_TRUE(driver->tapButton("Done"));
        driver->advance(1);
        EXPECT_FALSE(root->presentedViewController()) << "Done closes the screen";
        return scripts;
    }
    std::string widthLabel() { return screen->widthLabel()->text(); }

    std::shared_ptr<RichTextTableViewController> screen;
};

TEST_F(RichTextTableScreenTest, DoneWithoutChangesInsertsTheStartingTable) {
    EXPECT_THAT(driver->visibleTexts(), ::testing::IsSupersetOf({"Done", "Border thickness", "Width in %",
                                                                 "100.0", "Word wrap", "1", "2"}));
    EXPECT_EQ(screen->tableView()->frame().height(), 150);
    // The arguments are rows, columns, word wrap, border thickness, whether the width is in
    // percent, and the width. All go out as quoted strings, the last and the thickness with one
    // decimal.
    EXPECT_THAT(tapDone(), ElementsAre("RE.insertTable('2', '2', 'false', '1.0', 'true', '100.0');"));
}

TEST_F(RichTextTableScreenTest, TheRowsSettingsMakeTheInsertedTable) {
    struct Case {
        std::string name;
        std::function<void()> change;
        std::string script;
    };
    // The lambdas reach the screen through the fixture when they run, not when the table is built,
    // so they act on the one that open() has just made.
    const std::vector<Case> cases = {
        {"swiped bigger",
         [&] {
             ASSERT_TRUE(driver->drag(*screen->tableView(), {40, 0}, {400, 0}));
         },
         "RE.insertTable('2', '3', 'false', '1.0', 'true', '100.0');"},
        {"word wrap", [&] { screen->switchView()->setOn(true); },
         "RE.insertTable('2', '2', 'true', '1.0', 'true', '100.0');"},
        {"thicker border",
         [&] {
             // Three steps up from the starting 1.0 give 4.0.
             for (int i = 0; i < 3; ++i) ASSERT_TRUE(driver->tap(*screen->stepperView()->incrementButton()));
         },
         "RE.insertTable('2', '2', 'false', '4.0', 'true', '100.0');"},
        {"pixels",
         [&] {
             // The field opens with "100.0", so it is emptied before typing. The tap on the width
             // button then switches to pixels, which turns the fifth argument to 'false'.
             ASSERT_TRUE(driver->clearText(*screen->textField()));
             ASSERT_TRUE(driver->typeInto(*screen->textField(), "480"));
             ASSERT_TRUE(driver->tap(*screen->widthButton()));
         },
         "RE.insertTable('2', '2', 'false', '1.0', 'false', '480.0');"},
        {"emptied while in pixels",
         [&] {
             // An empty width falls back to the default as a whole: not only the number returns to
             // 100 but the unit too, from pixels back to percent.
             ASSERT_TRUE(driver->tap(*screen->widthButton()));
             ASSERT_TRUE(driver->clearText(*screen->textField()));
         },
         "RE.insertTable('2', '2', 'false', '1.0', 'true', '100.0');"},
        {"only zeros in pixels",
         [&] {
             ASSERT_TRUE(driver->tap(*screen->widthButton()));
             ASSERT_TRUE(driver->clearText(*screen->textField()));
             // Digits alone are accepted while typing, but "000" amounts to zero and ends in the
             // same fallback as an empty field.
             ASSERT_TRUE(driver->typeInto(*screen->textField(), "000"));
         },
         "RE.insertTable('2', '2', 'false', '1.0', 'true', '100.0');"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new screen the settings of one case would carry over into the next one's
        // script.
        open();
        c.change();
        driver->advance(1);
        EXPECT_THAT(tapDone(), ElementsAre(c.script));
    }
}

TEST_F(RichTextTableScreenTest, TheWidthTakesDigitsOnlyAndTheLabelFlipsTheUnit) {
    auto& field = *screen->textField();
    // The opening text "100.0" contains a point, which typing could not produce, so the field has
    // to be emptied before the digit rule can be tested.
    ASSERT_TRUE(driver->clearText(field));
    // Each character is judged on its own: 7 and 5 get through, the three between them do not, and
    // the rest of the input is not lost.
    ASSERT_TRUE(driver->typeInto(field, "7a.-5"));
    EXPECT_EQ(field.text(), "75") << "letters, points and minus signs are refused";
    // These calls only ask for the verdict and do not edit the field, which is why it still reads
    // "75" further down. A range of {0, 0} is an insertion at the start; {0, 1} with an empty text
    // deletes the first character.
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersIn(field, {0, 0}, "250")) << "pasted digits";
    EXPECT_FALSE(screen->textFieldShouldChangeCharactersIn(field, {0, 0}, "2.5")) << "a pasted decimal";
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersIn(field, {0, 1}, "")) << "a deletion";

    EXPECT_EQ(widthLabel(), "Width in %");
    ASSERT_TRUE(driver->tap(*screen->widthButton()));
    EXPECT_EQ(widthLabel(), "Width in px");
    EXPECT_EQ(field.text(), "75") << "the number stays";
    ASSERT_TRUE(driver->tap(*screen->widthButton()));
    EXPECT_EQ(widthLabel(), "Width in %");
}

TEST_F(RichTextTableScreenTest, TheBorderStepsBetweenOneAndTen) {
    auto& stepper = *screen->stepperView();
    EXPECT_FALSE(stepper.decrementButton()->isEnabled()) << "at 1 from the start";
    EXPECT_TRUE(stepper.incrementButton()->isEnabled());
    EXPECT_EQ(stepper.line()->frame().height(), 1);
    // Nine steps take the border from 1 to the upper limit of 10.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(driver->tap(*stepper.incrementButton()));
    // Lets pending layout run, so the line's frame read below matches the new thickness.
    driver->pump();
    EXPECT_EQ(stepper.lineHeight(), 10);
    EXPECT_FALSE(stepper.incrementButton()->isEnabled());
    EXPECT_TRUE(stepper.decrementButton()->isEnabled());
    EXPECT_EQ(stepper.line()->frame().height(), 10) << "the line is as thick as the border";
    // The driver reports false for a tap on the disabled button, and the value must not pass 10.
    EXPECT_FALSE(driver->tap(*stepper.incrementButton()));
    EXPECT_EQ(stepper.lineHeight(), 10);
}

TEST_F(RichTextTableScreenTest, TheToggleAndAGoneEditorOnlyCloseAndTheScreenIsFreed) {
    // Weak pointers observe the screen and the grid without keeping them alive, so any owner left
    // after closing shows up as a lock() that still succeeds.
    std::weak_ptr<RichTextTableViewController> weakScreen = screen;
    std::weak_ptr<RichTextTableView> weakGrid = screen->tableView();
    // The fixture's own reference must go first, or the screen could never be freed. From here on
    // it is reached through the root controller, with a temporary pointer that ends with the
    // statement.
    screen.reset();
    ASSERT_TRUE(
        driver->tap(*std::dynamic_pointer_cast<RichTextTableViewController>(root->presentedViewController())
                         ->toggleButton()));
    driver->advance(1);
    EXPECT_FALSE(root->presentedViewController());
    // The toggle button closes the screen without inserting a table, unlike Done.
    EXPECT_THAT(scripts, IsEmpty());
    EXPECT_FALSE(weakScreen.lock());
    EXPECT_FALSE(weakGrid.lock());

    open();
    // The screen must not keep the editor alive: once the fixture lets go, Done has nobody to send
    // the table to, yet tapDone() still expects it to close the screen.
    editor.reset();
    EXPECT_THAT(tapDone(), IsEmpty());
}

}  // namespace richtexttable
