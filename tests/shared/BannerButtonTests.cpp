// The offline banner: a button that reports its height only while it is
// shown in a view tree, and the actions that open the offline records.

#include "BuildPaths.h"
#include "Parent/ParentNavigationController.h"
#include "Parent/ParentViewController.h"
#include "PluginController/Views/BannerButton.h"
#include "PluginController/Views/OfflineEntriesActions.h"

#include "support/RuntimeFixture.h"

#include "Foundation/Bundle.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"

#include <optional>
#include <vector>

namespace plexora::testing {
namespace {

using UIKit::UIViewController;

// Keeps every reported height in order, so a test can tell "nothing reported" from "zero
// reported".
class HeightListener : public BannerButtonDelegate {
public:
    void bannerHeightUpdated(UIKit::CGFloat height) override { heights.push_back(height); }
    std::vector<UIKit::CGFloat> heights;
};

class BannerButtonTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The settings are in place before the screen is created, and TearDown releases them only
        // after the screen is gone.
        settings.emplace();
        screen = UIViewController::make<ParentViewController>();
        driver = std::make_unique<UIKit::TestDriver>(screen);
        driver->pump();
    }
    void TearDown() override {
        // A test may have installed a builder that captures one of its local variables by
        // reference. That variable is gone by now, so the builder must not stay installed for the
        // next test.
        setOfflineAppListModuleBuilder(nullptr);
        driver.reset();
        screen.reset();
        settings.reset();
        RuntimeFixture::TearDown();
    }

    // Optional so that its lifetime runs from SetUp to TearDown, inside that of the base fixture's
    // setup, and not for as long as the fixture object exists.
    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<ParentViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

// Takes one banner through four stages: outside a view tree, in the tree but hidden, shown, and
// hidden again. Only the shown stage has to produce a report, and the height reported last must
// equal the height laid out.
TEST_F(BannerButtonTest, OnlyAShownButtonInAViewTreeReportsItsHeight) {
    auto listener = std::make_shared<HeightListener>();
    auto banner = UIKit::UIView::make<BannerButton>();
    banner->setDelegate(listener);
    EXPECT_TRUE(banner->isHidden());
    banner->layoutSubviews();
    EXPECT_TRUE(listener->heights.empty()) << "not in a view tree";

    const auto& view = screen->view();
    view->addSubview(banner);
    // Nothing here fixes the height or the top edge, so the banner itself decides how tall it is:
    // zero while hidden, more once shown.
    UIKit::NSLayoutConstraint::activate({
        banner->leadingAnchor().constraintEqualTo(view->leadingAnchor()),
        banner->trailingAnchor().constraintEqualTo(view->trailingAnchor()),
        banner->bottomAnchor().constraintEqualTo(view->bottomAnchor()),
    });
    driver->pump();
    EXPECT_TRUE(listener->heights.empty()) << "hidden";
    EXPECT_EQ(banner->frame().size.height, 0);

    int taps = 0;
    banner->show("2 entries waiting to sync", std::nullopt, UIKit::UIColor::red(), [&taps] { ++taps; }, false,
                 BannerPositionType::bottom);
    driver->pump();
    ASSERT_FALSE(listener->heights.empty());
    EXPECT_GT(listener->heights.back(), 0);
    EXPECT_EQ(listener->heights.back(), banner->frame().size.height);
    ASSERT_TRUE(driver->tapText("2 entries waiting to sync"));
    EXPECT_EQ(taps, 1);

    banner->hide(true);
    // Moves time on by 0.2 so that hiding has finished before the state is read.
    driver->advance(0.2);
    EXPECT_TRUE(banner->isHidden());
    EXPECT_EQ(banner->frame().size.height, 0);
    // The count is taken after hiding, so reports made on the way out are tolerated. What must not
    // happen is a further report from laying out the hidden banner again.
    const auto reports = listener->heights.size();
    banner->setNeedsLayout();
    driver->pump();
    EXPECT_EQ(listener->heights.size(), reports);
}

// Pairs an action with the list state it has to ask for.
struct EntriesCase {
    void (*action)(UIViewController&);
    OfflineScreenState state;
};

// Reuses the screen and driver of the banner fixture. Each parameterised test below runs once per
// EntriesCase, with a fresh screen every time.
class OfflineEntriesTest : public BannerButtonTest, public ::testing::WithParamInterface<EntriesCase> {};

TEST_P(OfflineEntriesTest, TheActionPresentsTheOfflineListFullScreenInANewNavigationController) {
    GetParam().action(*screen);
    // Lets the presentation finish before the presented controller is inspected.
    driver->advance(1);
    auto presented = std::dynamic_pointer_cast<ParentNavigationController>(screen->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
    auto list = std::dynamic_pointer_cast<OfflineAppListPlaceholderViewController>(presented->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->state(), GetParam().state);

    // The offline records module, once it plugs in, builds the screen.
    std::vector<OfflineScreenState> built;
    setOfflineAppListModuleBuilder([&built](OfflineScreenState state) {
        built.push_back(state);
        return UIViewController::make<ParentViewController>();
    });
    // The first list has to leave the screen before the same action can present another one from
    // it.
    presented->dismiss(false);
    driver->pump();
    GetParam().action(*screen);
    // Comparing the whole vector checks two things at once: the builder ran exactly once, and it
    // received the state that belongs to this action.
    EXPECT_EQ(built, std::vector<OfflineScreenState>{GetParam().state});
}

// Until the offline records module plugs in, the stand-in says which list
// was asked for, in the user's language.
TEST_P(OfflineEntriesTest, TheStandInNamesItsListInTheUsersLanguage) {
    const char* english =
        GetParam().state == OfflineScreenState::offline ? "Offline entries" : "Failed entries";
    const char* arabic = GetParam().state == OfflineScreenState::offline
                             ? "\u0627\u0644\u0625\u062f\u062e\u0627\u0644\u0627\u062a \u063a\u064a\u0631 "
                               "\u0627\u0644\u0645\u062a\u0635\u0644\u0629"
                             : "\u0627\u0644\u0625\u062f\u062e\u0627\u0644\u0627\u062a "
                               "\u0627\u0644\u0641\u0627\u0634\u0644\u0629";
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    // Both rounds use the same screen and change only the locale, so the text has to be looked up
    // when the list is presented. The dismissal at the end of a round, with time to complete,
    // clears the screen for the next one.
    for (const auto& [locale, text] : {std::pair{"en_US", english}, std::pair{"ar", arabic}}) {
        SCOPED_TRACE(locale);
        UIKit::PlatformSettings::setLocaleIdentifier(locale);
        GetParam().action(*screen);
        driver->advance(1);
        auto presented = screen->presentedViewController();
        ASSERT_TRUE(presented);
        EXPECT_NE(driver->findView(text), nullptr) << text;
        presented->dismiss(false);
        driver->advance(1);
    }
}

INSTANTIATE_TEST_SUITE_P(States, OfflineEntriesTest,
                         ::testing::Values(EntriesCase{showOfflineEntries, OfflineScreenState::offline},
                                           EntriesCase{showFailedEntries, OfflineScreenState::failed}));

}  // namespace
}  // namespace plexora::testing
