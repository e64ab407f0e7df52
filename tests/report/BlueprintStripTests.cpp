// A record's blueprint strip and its transition buttons: what each kind of
// transition shows and which taps reach the owner; the strip's fetch, its
// failure and its layout.

#include "Extensions/TintButton.h"
#include "Report/DetailView/BlueprintStripViewController.h"
#include "Report/ViewElements/TranisitionButton.h"

#include "ValueViewHost.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

namespace blueprinttest {

namespace Reports = RIRavaRodidirov::Reports;
using plexora::BlueprintStripViewController;
using plexora::TranisitionButton;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::UIView;

// The link name is made from the display name, as in "Approve_link", so the two differ and a
// mix-up would show in the checks.
Reports::Transition transition(const std::string& name, std::optional<std::string> tooltip = std::nullopt,
                               bool completed = false) {
    return {name + "_link", name, std::move(tooltip), completed};
}

// Records titles and tooltips in separate lists, so a test can see that a tap took one route and
// not the other as well.
class ButtonOwner final : public plexora::TransitionButtonDelegate {
public:
    void didSelectTransition(const Reports::Transition& t) override { selected.push_back(t.displayName); }
    void showTooltip(const std::string& message, UIKit::UIButton& sender) override {
        tooltips.push_back(message);
        // Kept only to compare addresses: the sender must be the information button itself, where
        // the tooltip is to be anchored.
        anchor = &sender;
    }
    std::vector<std::string> selected;
    std::vector<std::string> tooltips;
    UIKit::UIButton* anchor = nullptr;
};

class TransitionButtonTest : public reporttest::ValueViewFixture {
protected:
    // The frame is fixed at 240 by 33, and the edge positions checked in the tests are counted
    // from that width. The owner is read from the fixture at the time of the call, so replacing it
    // beforehand gives the button a new one.
    std::shared_ptr<TranisitionButton> show(Reports::Transition t) {
        auto button = UIView::make<TranisitionButton>(std::move(t), nullptr);
        button->setFrame(CGRect{{20, 100}, {240, 33}});
        button->setDelegate(owner);
        host(button);
        return button;
    }
    std::shared_ptr<ButtonOwner> owner = std::make_shared<ButtonOwner>();
};

TEST_F(TransitionButtonTest, EachKindShowsItsAccessoryAndReportsItsTaps) {
    // One kind of transition with what it should show: a check mark, an information button, the
    // title's opacity and the names reported when the title is tapped.
    struct Case {
        Reports::Transition transition;
        bool check;
        bool info;
        double titleAlpha;
        std::vector<std::string> selectedByTitleTap;
    };
    // The last case has a tooltip and is completed as well. Completion wins: it shows the check
    // mark, no information button and a dimmed title, and a tap on it selects nothing.
    const Case cases[] = {
        {transition("Approve"), false, false, 1.0, {"Approve"}},
        {transition("Reject", "Sends it back"), false, true, 1.0, {"Reject"}},
        {transition("Submit", "Already sent", true), true, false, 0.6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transition.displayName);
        // A new owner for each round, made before show() hands it to the button, keeps the
        // selections of earlier rounds out of the comparison.
        owner = std::make_shared<ButtonOwner>();
        auto button = show(c.transition);
        EXPECT_EQ(button->completedImageView() != nullptr, c.check);
        EXPECT_EQ(button->tooltipButton() != nullptr, c.info);
        EXPECT_EQ(button->titleLabel().text(), c.transition.displayName);
        // The title's opacity is relative to the tint's own, so a completed title has 0.6 of
        // whatever the tint has, not a fixed 0.6.
        EXPECT_NEAR(button->titleLabel().textColor().alphaComponent(),
                    c.titleAlpha * button->tintColor().alphaComponent(), 1e-6);
        EXPECT_EQ(button->layer().cornerRadius(), 6);
        EXPECT_EQ(button->layer().borderWidth(), 1);
        // A button with neither accessory gives null here and goes to the other branch. The title
        // then ends at 230, whereas an accessory ends at 236.
        if (auto* accessory = c.check ? static_cast<UIView*>(button->completedImageView())
                                      : static_cast<UIView*>(button->tooltipButton())) {
            EXPECT_EQ(accessory->frame().size, (UIKit::CGSize{25, 25}));
            EXPECT_EQ(accessory->frame().maxX(), 240 - 4);
        } else {
            EXPECT_EQ(button->titleLabel().frame().maxX(), 240 - 10);
        }
        // The result is not asserted, since a completed button is expected to ignore the tap; the
        // owner's lists decide.
        driver->tap(button->titleLabel());
        EXPECT_EQ(owner->selected, c.selectedByTitleTap);
        EXPECT_TRUE(owner->tooltips.empty());
    }
}

TEST_F(TransitionButtonTest, InformationButtonShowsTheTooltipInsteadOfTakingTheTransition) {
    auto button = show(transition("Reject", "Sends it back"));
    // The information button lies inside the transition button, so the empty selection list below
    // proves that its tap does not count for the outer one too.
    driver->tap(*button->tooltipButton());
    EXPECT_EQ(owner->tooltips, std::vector<std::string>{"Sends it back"});
    EXPECT_EQ(owner->anchor, button->tooltipButton());
    EXPECT_TRUE(owner->selected.empty());
}

TEST_F(TransitionButtonTest, PressFeedbackFollowsTheFingerAndTintChangesRecolour) {
    auto button = show(transition("Approve"));
    auto& title = button->titleLabel();
    button->touchesBegan({CGPoint{10, 10}});
    EXPECT_FLOAT_EQ(title.alpha(), 0.6);
    // At x = 400 the finger is well outside the 240-point button, so the title returns to full
    // opacity although the touch has not ended. Moving back inside dims it again.
    button->touchesMoved({CGPoint{400, 10}});
    EXPECT_FLOAT_EQ(title.alpha(), 1.0);
    button->touchesMoved({CGPoint{10, 10}});
    EXPECT_FLOAT_EQ(title.alpha(), 0.6);
    button->touchesEnded({CGPoint{10, 10}});
    EXPECT_FLOAT_EQ(title.alpha(), 1.0);

    auto done = show(transition("Submit", std::nullopt, true));
    // Changed after the button was built and shown: the border takes the new colour in full, while
    // the completed title keeps its 0.6 opacity.
    done->setTintColor(UIKit::UIColor::red());
    EXPECT_EQ(done->layer().borderColor(), UIKit::UIColor::red());
    EXPECT_EQ(done->titleLabel().textColor(), UIKit::UIColor::red().withAlphaComponent(0.6));
}

// --- The strip ---------------------------------------------------------------------------------

class StripOwner final : public plexora::BlueprintStripDelegate {
public:
    // Counted rather than flagged, so a test can tell one request for removal from several.
    void removeBluePrintStrip() override { ++removals; }
    void showToolTip(const std::string& message, UIView& on) override {
        tooltips.push_back(message);
        anchor = &on;
    }
    void didSelectTransition(const Reports::Transition& t, const Reports::BlueprintInfo& in,
                             const Reports::Record& on) override {
        // Transition, blueprint and record are joined into one string, so a single comparison
        // checks that all three arguments belong together.
        taken.push_back(t.displayName + " in " + in.blueprintName + " on " + on.recordID);
    }
    int removals = 0;
    std::vector<std::string> tooltips;
    std::vector<std::string> taken;
    UIView* anchor = nullptr;
};

// Places the strip as a child of a plain controller in a large window and leaves its fetch
// unanswered, so each test chooses between an answer, a failure or going away first.
class BlueprintStripTest : public reporttest::ValueViewFixture {
protected:
    void SetUp() override {
        ValueViewFixture::SetUp();
        root = std::make_shared<UIKit::UIViewController>();
        strip = std::make_shared<BlueprintStripViewController>(Reports::BaseReport{},
                                                               reporttest::record("4021", {}), root->view());
        strip->setDelegate(owner);
        // Replaces the driver set up by the base, because this one has to drive the window of the
        // strip's own parent.
        driver = std::make_unique<UIKit::TestDriver>(root);
        ASSERT_TRUE(driver->resizeWindow({1024, 768}));
        // Containment goes in order: the child is added, then its view is placed and constrained,
        // then didMove closes the step.
        root->addChild(strip);
        auto& view = *strip->view();
        view.setTranslatesAutoresizingMaskIntoConstraints(false);
        root->view()->addSubview(strip->view());
        // The width is fixed at 700 for the layout checks. No height is given, so the 82 points
        // found later come from the strip itself.
        UIKit::NSLayoutConstraint::activate(
            {view.topAnchor().constraintEqualTo(root->view()->topAnchor(), 100),
             view.leadingAnchor().constraintEqualTo(root->view()->leadingAnchor()),
             view.widthAnchor().constraintEqualToConstant(700)});
        strip->didMove(root.get());
        driver->pump();
    }
    void answer(Reports::BlueprintInfo info) {
        // The strip must have asked exactly once. The check also guards the front() call below,
        // which needs a list that is not empty.
        ASSERT_EQ(installed.service->blueprints.size(), 1u);
        installed.service->blueprints.front()(
            RIRavaRodidirov::Result<Reports::BlueprintInfo>{std::move(info)});
        driver->pump();
    }
    // Collects only the transition buttons, in row order, and passes over other arranged views, so
    // counts and indexes refer to transitions alone.
    std::vector<std::shared_ptr<TranisitionButton>> buttons() const {
        std::vector<std::shared_ptr<TranisitionButton>> found;
        for (const auto& view : strip->transitionStackView().arrangedSubviews())
            if (auto button = std::dynamic_pointer_cast<TranisitionButton>(view)) found.push_back(button);
        return found;
    }
    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<BlueprintStripViewController> strip;
    std::shared_ptr<StripOwner> owner = std::make_shared<StripOwner>();
};

TEST_F(BlueprintStripTest, LoadsItsRecordsBlueprintAndHandsTapsToTheOwner) {
    // The request was already made while the fixture set the strip up; nothing in this test starts
    // it.
    EXPECT_EQ(installed.service->blueprintRecordIDs, std::vector<std::string>{"4021"});
    // Until the answer arrives the labels stay hidden, yet the strip already takes its full
    // height.
    EXPECT_TRUE(strip->stripInfoHolderView().isHidden());
    EXPECT_EQ(strip->view()->frame().size.height, 82);

    answer({"Order approval",
            "Awaiting review",
            {transition("Approve"), transition("Reject", "Sends it back"), transition("Submit", {}, true)}});
    EXPECT_FALSE(strip->stripInfoHolderView().isHidden());
    EXPECT_FALSE(strip->transitionScrollView().isHidden());
    EXPECT_EQ(strip->blueprintLabel().text(), "Order approval");
    EXPECT_EQ(strip->stageLabel().text(), "Awaiting review");
    // The transitions start where the left 40 per cent ends.
    EXPECT_EQ(strip->stripInfoHolderView().frame().size.width, 280);
    // With the strip 700 wide, 40 per cent is 280, so the scroll view begins exactly where the
    // labels' holder ends.
    EXPECT_EQ(strip->transitionScrollView().frame().minX(), 280);

    const auto shown = buttons();
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& button : shown) {
        // Every tap must land, even on the completed "Submit". That it is missing from the owner's
        // list is therefore the button's doing and not a missed tap.
        auto tapped = driver->tap(button->titleLabel());
        EXPECT_TRUE(tapped) << tapped.message();
    }
    EXPECT_EQ(owner->taken, (std::vector<std::string>{"Approve in Order approval on 4021",
                                                      "Reject in Order approval on 4021"}));
    // Index 1 is "Reject", the only one of the three with an information button; the pointer is
    // null for the others.
    auto info = driver->tap(*shown[1]->tooltipButton());
    EXPECT_TRUE(info) << info.message();
    EXPECT_EQ(owner->tooltips, std::vector<std::string>{"Sends it back"});
    EXPECT_EQ(owner->anchor, shown[1]->tooltipButton());
    EXPECT_EQ(owner->removals, 0);
}

TEST_F(BlueprintStripTest, NoTransitionsShowsTheLabelsOverAnEmptyRow) {
    // An empty list of transitions is a valid answer, not a failure: the strip stays and still
    // shows its stage.
    answer({"Order approval", "Closed", {}});
    EXPECT_EQ(strip->stageLabel().text(), "Closed");
    EXPECT_FALSE(strip->stageLabel().isHidden());
    EXPECT_TRUE(buttons().empty());
}

TEST_F(BlueprintStripTest, FailedFetchAsksTheOwnerOnceToRemoveTheStrip) {
    // Calls the kept callback directly, since answer() can only deliver a successful result.
    installed.service->blueprints.front()(
        RIRavaRodidirov::Result<Reports::BlueprintInfo>{Base::makeUnexpected(reporttest::testError())});
    driver->pump();
    EXPECT_EQ(owner->removals, 1);
    EXPECT_TRUE(buttons().empty());
    // No blueprint is kept after a failure, so the strip has nothing half loaded to show.
    EXPECT_FALSE(strip->blueprintInfo());
}

TEST_F(BlueprintStripTest, AStripLeftBehindFreesItselfAndAnswersNothing) {
    // Watches the strip without keeping it alive, which lets the test see when the last owning
    // pointer goes.
    std::weak_ptr<BlueprintStripViewController> weak = strip;
    // Takes the strip out of its parent in the reverse order of the set-up. The parent and the
    // fixture each hold it, so both must let go before it can be freed.
    strip->willMove(nullptr);
    strip->view()->removeFromSuperview();
    strip->removeFromParent();
    strip.reset();
    // The service still holds the unanswered callback here, so this also proves that a waiting
    // request does not keep the strip alive.
    EXPECT_TRUE(weak.expired());
    // Answers after the strip is gone: the callback has to cope with that and must not reach the
    // owner, who is still alive in the fixture.
    installed.service->blueprints.front()(
        RIRavaRodidirov::Result<Reports::BlueprintInfo>{Reports::BlueprintInfo{}});
    driver->pump();
    EXPECT_EQ(owner->removals, 0);
}

}  // namespace blueprinttest
