// The swipe cell under a finger: where a released swipe settles (home, open,
// or all the way with its first action fired), that one row of a list is open
// at a time, the buttons it builds, and the guards against degenerate sizes.

#include "Report/SwipeCell/SwipeCell.h"

#include "support/RuntimeFixture.h"

#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace plexora;
using UIKit::CGPoint;
using UIKit::UIGestureRecognizerState;

class List final : public SwipeCellDelegate {
public:
    std::shared_ptr<SwipeCell> currentSwipedCell() const override { return current; }
    void setCurrentSwipedCell(std::shared_ptr<SwipeCell> cell) override { current = std::move(cell); }
    void didLongPressCell(SwipeCell&) override { events.push_back("long press"); }
    void overFlowMenuTappedOnCell(SwipeCell&, UIKit::UIButton&) override { events.push_back("overflow"); }
    void swipeCellDidSelectLeftAction(SwipeCell&, const SwipeActionModel& action) override {
        events.push_back("left " + action.title);
    }
    void swipeCellDidSelectRightAction(SwipeCell&, const SwipeActionModel& action) override {
        events.push_back("right " + action.title);
    }
    std::shared_ptr<SwipeCell> current;
    std::vector<std::string> events;
};

std::vector<std::shared_ptr<SwipeActionModel>> models(std::vector<std::string> titles,
                                                      std::optional<UIKit::UIFont> font = std::nullopt) {
    std::vector<std::shared_ptr<SwipeActionModel>> made;
    for (auto& title : titles) {
        made.push_back(std::make_shared<SwipeActionModel>(title, nullptr, UIKit::UIColor::red(),
                                                          UIKit::UIColor::white(), font));
    }
    return made;
}

class SwipeCellTest : public RuntimeFixture {
protected:
    std::shared_ptr<SwipeCell> makeCell() {
        auto cell = std::make_shared<SwipeCell>(UIKit::UITableViewCellStyle::default_, "row");
        cell->setFrame({0, 0, 300, 60});
        cell->setSwipeContentView(UIKit::UIView::make());
        cell->setRightActions(models({"Edit", "Delete"}));
        cell->setLeftActions(models({"Duplicate"}));
        cell->setDelegate(list);
        cell->layoutIfNeeded();
        return cell;
    }
    // A horizontal pan by dx, released.
    void swipe(SwipeCell& cell, double dx) {
        auto& pan = *cell.panGestureRecognizer();
        ASSERT_TRUE(pan.isEnabled());
        pan.simulate(UIGestureRecognizerState::began, {150, 30}, {dx > 0 ? 1.0 : -1.0, 0});
        pan.simulate(UIGestureRecognizerState::changed, {150 + dx, 30}, {dx, 0});
        pan.simulate(UIGestureRecognizerState::ended, {150 + dx, 30}, {dx, 0});
        advance(1);
        cell.layoutIfNeeded();
    }
    std::shared_ptr<List> list = std::make_shared<List>();
};

TEST_F(SwipeCellTest, ReleaseSettlesByHowFarTheRowWasSwiped) {
    struct Case {
        const char* name;
        double dx;
        SwipeState state;
        double offset;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"5 %: home", -15, SwipeState::homePosition, 0, {}},
        {"50 %: the right actions open", -150, SwipeState::rightButtonShown, -180, {}},
        // The action's tap closes the row again.
        {"90 %: all the way, and the first action runs", -270, SwipeState::homePosition, 0, {"right Edit"}},
        {"50 % the other way: the left action opens", 150, SwipeState::leftButtonShown, 90, {}},
        {"90 % the other way", 270, SwipeState::homePosition, 0, {"left Duplicate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->events.clear();
        list->current = nullptr;
        auto cell = makeCell();
        swipe(*cell, c.dx);
        EXPECT_EQ(cell->swipeState(), c.state);
        EXPECT_DOUBLE_EQ(cell->contentOffset(), c.offset);
        EXPECT_EQ(list->events, c.events);
    }
}

TEST_F(SwipeCellTest, OneOpenRowPerListAndTheOverflowHidesWhileOpen) {
    auto first = makeCell();
    auto second = makeCell();
    first->setHasOverFlowActions(true);
    ASSERT_TRUE(first->overFlowButton());
    EXPECT_FALSE(first->overFlowButton()->isHidden());
    swipe(*first, -150);
    EXPECT_EQ(list->current, first);
    EXPECT_TRUE(first->overFlowButton()->isHidden());
    swipe(*second, -150);
    EXPECT_EQ(list->current, second);
    EXPECT_EQ(first->swipeState(), SwipeState::homePosition) << "opening another row closed it";
    EXPECT_FALSE(first->overFlowButton()->isHidden());
    list->dismissCurrentSwipedCell();
    EXPECT_EQ(second->swipeState(), SwipeState::homePosition);
    EXPECT_FALSE(list->current);
}

TEST_F(SwipeCellTest, ASideWithoutActionsNeverOpens) {
    auto cell = makeCell();
    cell->setLeftActions(std::vector<std::shared_ptr<SwipeActionModel>>{});
    EXPECT_TRUE(cell->leftButtons().empty());
    swipe(*cell, 200);
    EXPECT_EQ(cell->swipeState(), SwipeState::homePosition);
    EXPECT_DOUBLE_EQ(cell->contentOffset(), 0);
    cell->setRightActions(std::nullopt);
    EXPECT_TRUE(cell->rightButtons().empty());
    swipe(*cell, -200);
    EXPECT_EQ(cell->swipeState(), SwipeState::homePosition);
    EXPECT_DOUBLE_EQ(cell->contentOffset(), 0);
}

TEST_F(SwipeCellTest, TintBasedHoldersLightenStepByStep) {
    auto cell = makeCell();
    cell->setTintColor(UIKit::UIColor(0, 0, 1));
    cell->setRightActions(std::vector<std::shared_ptr<SwipeActionModel>>{
        std::make_shared<SwipeActionModel>(ReportAction::more(0), std::nullopt),
        std::make_shared<SwipeActionModel>(ReportAction::more(1), std::nullopt)});
    ASSERT_EQ(cell->rightButtonHolders().size(), 2u);
    const auto first = *cell->rightButtonHolders()[0]->backgroundColor();
    const auto second = *cell->rightButtonHolders()[1]->backgroundColor();
    EXPECT_NEAR(first.redComponent(), 0.1, 1e-9);
    EXPECT_NEAR(first.blueComponent(), 1.0, 1e-9);
    EXPECT_NEAR(second.redComponent(), 0.2, 1e-9);
}

TEST_F(SwipeCellTest, DegenerateSizesGiveBoundedLinesAndNoNaN) {
    auto cell = makeCell();
    // A font of no size would ask for endless title lines.
    cell->setRightActions(models({"Zero"}, UIKit::UIFont::systemFont(0)));
    ASSERT_EQ(cell->rightButtons().size(), 1u);
    const int lines = cell->rightButtons()[0]->titleLabel()->numberOfLines();
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, 20);

    // Static buttons on a plain row whose left side has no actions: the left
    // strip's fade would divide by zero.
    SwipeCellConfiguration configuration;
    configuration.plainActionTransitionStyle = SwipeCellAnimationStyle::staticTransition;
    cell->setCellConfiguration(configuration);
    cell->setLeftActions(std::vector<std::shared_ptr<SwipeActionModel>>{});
    swipe(*cell, -150);
    const double alpha = cell->leftActionsHolderView()->alpha();
    EXPECT_FALSE(std::isnan(alpha));
    EXPECT_TRUE(std::isfinite(cell->rightActionsHolderView()->alpha()));
}

}  // namespace
