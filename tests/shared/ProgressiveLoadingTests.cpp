// The progress card of report downloads: where it goes, its arrangements,
// the stop tap, the fade that ends it and what happens while it fades.

#include "BuildPaths.h"
#include "Parent/ParentNavigationController.h"
#include "Parent/ParentSplitViewController.h"
#include "Parent/ParentViewController.h"
#include "PluginController/Views/CircularProgressView.h"
#include "PluginController/Views/IPadDownloadProgressViewController.h"
#include "PluginController/Views/ProgressView.h"
#include "PluginController/Views/ProgressiveLoadingProtocol.h"
#include "PluginController/Views/ProgressiveLoadingViewController.h"
#include "Utilities/Translator.h"

#include "support/RuntimeFixture.h"

#include "Foundation/Bundle.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <optional>
#include <vector>

namespace plexora::testing {
namespace {

using UIKit::UIViewController;
using State = ProgressiveLoadingViewController::State;

// Shows, updates and hides the card through the ProgressiveLoading base and also serves as the
// card's delegate, so a stop tap comes back to the screen that asked for the card.
class ReportScreen : public ParentViewController,
                     public ProgressiveLoading<ReportScreen>,
                     public ProgressiveLoadingViewControllerDelegate {
public:
    void didTapPause(UIKit::UIButton&) override { ++pauses; }
    int pauses = 0;
};

class ProgressiveLoadingTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The settings scope is opened before the idiom is changed and closed in TearDown after
        // the controllers are gone, so they live entirely under the tablet idiom.
        settings.emplace();
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
        screen = UIViewController::make<ReportScreen>();
        split = UIViewController::make<ParentSplitViewController>();
        // The report sits in the second column. A card that covered only the report's own view
        // would thus be narrower than the split view.
        split->setViewControllers({UIViewController::make<ParentNavigationController>(UIViewController::make()),
                                   UIViewController::make<ParentNavigationController>(screen)});
        driver = std::make_unique<UIKit::TestDriver>(split);
        driver->pump();
    }
    void TearDown() override {
        driver.reset();
        split.reset();
        screen.reset();
        settings.reset();
        RuntimeFixture::TearDown();
    }

    // Cards are looked for among the split controller's direct children, oldest first. There can
    // be more than one, since a replaced card remains a child until its fade ends. The raw
    // pointers are good only as long as the split controller keeps the child.
    std::vector<ProgressiveLoadingViewController*> cards() {
        std::vector<ProgressiveLoadingViewController*> found;
        for (const auto& child : split->children()) {
            if (auto* card = dynamic_cast<ProgressiveLoadingViewController*>(child.get())) found.push_back(card);
        }
        return found;
    }
    // Gives the oldest card, which during a replacement is the one fading out, or null when there
    // is none.
    ProgressiveLoadingViewController* card() { return cards().empty() ? nullptr : cards().front(); }

    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<ReportScreen> screen;
    std::shared_ptr<ParentSplitViewController> split;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(ProgressiveLoadingTest, TheCardCoversTheWholeSplitViewAndStartsLoading) {
    screen->showProgressiveLoader("Downloading report");
    driver->pump();
    ASSERT_EQ(cards().size(), 1u);
    auto* shown = card();
    EXPECT_EQ(shown->view()->frame(), split->view()->bounds()) << "not only the report's column";
    EXPECT_EQ(shown->delegate(), screen);
    EXPECT_EQ(*shown->view()->backgroundColor(), UIKit::UIColor::black().withAlphaComponent(0.3));
    EXPECT_FALSE(shown->pauseButton().isHidden());
    EXPECT_TRUE(shown->playButtonImageView().isHidden());
    EXPECT_TRUE(shown->successImageView().isHidden());
    EXPECT_EQ(shown->textLabel().text(), "Downloading report");
    EXPECT_EQ(shown->contentView().frame().size.height, 215);
    EXPECT_GE(shown->contentView().frame().size.width, 250);

    // The text and the state are updated by separate calls.
    screen->updateProgressiveLoader(std::optional<std::string>("Half way"));
    EXPECT_EQ(shown->textLabel().text(), "Half way");
    screen->updateProgressiveLoader(State::paused);
    EXPECT_EQ(shown->state, State::paused);
    EXPECT_FALSE(shown->playButtonImageView().isHidden());
}

TEST_F(ProgressiveLoadingTest, ALongMessageKeepsTheCardOnScreen) {
    screen->showProgressiveLoader(std::string(400, 'w'));
    driver->pump();
    const auto frame = card()->contentView().frame();
    // However long the text, the card keeps 20 points free on both sides, and the label stays at a
    // height of 35 instead of growing.
    EXPECT_GE(frame.minX(), 20);
    EXPECT_LE(frame.maxX(), split->view()->bounds().size.width - 20);
    EXPECT_EQ(card()->textLabel().frame().size.height, 35) << "cut at what fits";
}

TEST_F(ProgressiveLoadingTest, HidingAlwaysFadesAndItsCompletionRunsOnlyForACard) {
    int completions = 0;
    // Nothing is showing yet, so this completion must be dropped, not saved up. The count of 1 at
    // the end proves that it does not run with the later card either.
    screen->hideProgressiveLoader(false, [&] { ++completions; });
    driver->advance(1);
    EXPECT_EQ(completions, 0) << "no card, no completion";

    screen->showProgressiveLoader("Downloading");
    screen->hideProgressiveLoader(false, [&] { ++completions; });
    // The two steps add up to 0.3 seconds: at 0.29 the card is still a child, and the last 0.01
    // removes it and runs the completion.
    driver->advance(0.29);
    EXPECT_EQ(cards().size(), 1u) << "the fade runs even when not animated";
    driver->advance(0.01);
    EXPECT_TRUE(cards().empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(ProgressiveLoadingTest, WhileACardFadesOutUpdatesAndHidesGoToTheNewCardOrNowhere) {
    screen->showProgressiveLoader("First");
    // Showing again starts the fade of the first card and adds a second one. New children go to
    // the end, so back() is the new card and front() the old one.
    screen->showProgressiveLoader("Second");
    ASSERT_EQ(cards().size(), 2u) << "the first is still fading";
    auto* second = cards().back();
    screen->updateProgressiveLoader(std::optional<std::string>("Second, half way"));
    screen->updateProgressiveLoader(State::paused);
    EXPECT_EQ(second->textLabel().text(), "Second, half way");
    EXPECT_EQ(second->state, State::paused);
    // The fading card keeps its text, which shows that updates go to the live card only.
    EXPECT_EQ(cards().front()->textLabel().text(), "First");

    int completions = 0;
    // The completions add different amounts so that the total tells them apart: 1 means only the
    // first hide ran, 10 only the second, 11 both.
    screen->hideProgressiveLoader(true, [&] { ++completions; });
    driver->advance(0.1);
    // Both are on their way out: this hide is dropped.
    screen->hideProgressiveLoader(true, [&] { completions += 10; });
    driver->advance(1);
    EXPECT_TRUE(cards().empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(ProgressiveLoadingTest, OneStopTapPausesAndTellsTheDelegateOnce) {
    screen->showProgressiveLoader("Downloading");
    driver->pump();
    auto* shown = card();
    auto tapped = driver->tap(shown->pauseButton());
    // A failed tap carries a message saying why, which is printed here.
    ASSERT_TRUE(tapped) << tapped.message();
    EXPECT_EQ(screen->pauses, 1);
    EXPECT_EQ(shown->state, State::paused);
    EXPECT_TRUE(shown->pauseButton().isHidden());
    EXPECT_FALSE(shown->playButtonImageView().isHidden());
    // The first tap hid the button, so the second one finds nothing to hit and the delegate's
    // count stays at 1.
    EXPECT_FALSE(driver->tap(shown->pauseButton())) << "a hidden button takes no tap";
    EXPECT_EQ(screen->pauses, 1);
}

TEST_F(ProgressiveLoadingTest, StatesChangeOnlyThroughSetStateAndCompletionPopsTheTick) {
    screen->showProgressiveLoader("Downloading");
    auto* shown = card();
    // `state` is a plain field that can be assigned from outside. Only setState also brings the
    // buttons and the tick into line with it.
    shown->state = State::complete;
    EXPECT_TRUE(shown->successImageView().isHidden()) << "assigning alone shows nothing";

    shown->setState(State::complete);
    // Completing twice in a row starts the pop again while the tick is already visible. The
    // transform must still end at identity, without scaling left over from the first pop.
    shown->setState(State::complete);
    auto& tick = shown->successImageView();
    EXPECT_FALSE(tick.isHidden());
    EXPECT_TRUE(tick.transform().isIdentity()) << "each pop ends at full size, never smaller";
    EXPECT_EQ(UIKit::UIView::lastAnimation()->duration, 0.3);

    // Going back to loading has to undo the finished look, so that a card can be used again.
    shown->setState(State::loading);
    EXPECT_TRUE(tick.isHidden());
    EXPECT_FALSE(shown->pauseButton().isHidden());

    // One call sets the state, shows the tick and replaces the text.
    shown->progressLoadingCompleted();
    EXPECT_EQ(shown->state, State::complete);
    EXPECT_FALSE(tick.isHidden());
    EXPECT_EQ(shown->textLabel().text(), KQLocalizedString("report.download.report.downloadcompleted"));
    // The literal is checked in addition to the translator's answer, because a lookup that failed
    // the same way on both sides would satisfy the line above.
    EXPECT_EQ(shown->textLabel().text(), "Download completed.");
}

TEST_F(ProgressiveLoadingTest, AFullRingCompletesTheCard) {
    screen->showProgressiveLoader("Downloading");
    auto* shown = card();
    // Half a ring leaves the card loading even after its animation time. Only the full ring
    // completes it, and the clock is moved by 0.3 seconds before that is checked.
    shown->updateProgress(0.5);
    driver->advance(0.3);
    EXPECT_EQ(shown->state, State::loading);
    shown->updateProgress(1);
    driver->advance(0.3);
    EXPECT_EQ(shown->state, State::complete);
    EXPECT_EQ(shown->textLabel().text(), "Download completed.");
}

// For a view of 100 by 60 the shorter side gives a centre of (30, 30), not the middle of the
// width. The radius is 30 minus half the line width of 5, so 27.5, which keeps the stroke inside
// the view.
TEST(CircularProgressViewTest, RingsComeFromTheShorterSideAndKeepTheDrawnFraction) {
    auto ring = UIKit::UIView::make<CircularProgressView>();
    ring->setFrame({0, 0, 100, 60});
    ring->layoutIfNeeded();
    for (auto* layer : {&ring->staticRingLayer(), &ring->progressRingLayer()}) {
        const auto& arc = layer->path()->elements().front();
        EXPECT_EQ(arc.center, UIKit::CGPoint(30, 30));
        EXPECT_EQ(arc.radius, 27.5);
        EXPECT_EQ(layer->lineWidth(), 5);
    }
    EXPECT_EQ(ring->progressRingLayer().strokeEnd(), 0);
    ring->setProgress(0.4f, false);
    // The forced layout stands in for a size change. Laying out the rings again must not reset the
    // fraction that was drawn.
    ring->setNeedsLayout();
    ring->layoutIfNeeded();
    EXPECT_FLOAT_EQ(ring->progressRingLayer().strokeEnd(), 0.4f) << "a rotation keeps the progress";
    ring->resetProgress();
    EXPECT_EQ(ring->progressRingLayer().strokeEnd(), 0);
    // Values above the range are cut to a full ring.
    ring->setProgress(7, false);
    EXPECT_EQ(ring->progress(), 1);
}

class CancelListener : public IPadDownloadProgressViewControllerDelegate {
public:
    void downloadProgressCancelled() override { ++cancels; }
    int cancels = 0;
};

TEST_F(ProgressiveLoadingTest, TheTabletDownloadCardReportsProgressAndItsCloseButtonCancels) {
    auto downloads = UIViewController::make<IPadDownloadProgressViewController>();
    auto listener = std::make_shared<CancelListener>();
    // The listener stays in a local pointer for the whole test, so the delegate is alive when the
    // close button is tapped.
    downloads->setDelegate(listener);
    // This card is shown by itself with its own driver; the split view of the fixture plays no
    // part.
    UIKit::TestDriver own(downloads);
    own.pump();
    EXPECT_EQ(downloads->titleLabel().text(), "Downloading records");
    EXPECT_EQ(downloads->closeButton().frame().size, UIKit::CGSize(27, 27));
    EXPECT_EQ(downloads->progressView().frame().size.height, 5);
    ASSERT_TRUE(own.tap(downloads->closeButton()));
    EXPECT_EQ(listener->cancels, 1);

    // The bar takes the quotient, 25 / 100 = 0.25, while the label shows both numbers as they are.
    downloads->updateProgressView(25, 100);
    EXPECT_FLOAT_EQ(downloads->progressView().progress(), 0.25f);
    EXPECT_EQ(downloads->textLabel().text(), "25 of 100");
    downloads->updateProgressView(80, 100);
    EXPECT_FLOAT_EQ(downloads->progressView().progress(), 0.8f);
    // A total of zero must give an empty bar, where a bare division of 0 by 0 would yield no
    // usable fraction.
    downloads->updateProgressView(0, 0);
    EXPECT_EQ(downloads->progressView().progress(), 0);
}

}  // namespace
}  // namespace plexora::testing
