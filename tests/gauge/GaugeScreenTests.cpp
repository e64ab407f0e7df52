/*
 * Presents or pushes the gauge screen, or shows a bare gauge view, under a UIKit::TestDriver and
 * checks its bar button, how it closes, whom it asks for detail and what it draws. Simulated time
 * or a pump must run between an action and a check on its visible result. The fill tests render
 * one gauge type at several current values and compare the snapshots pixel by pixel. The driver
 * and gauge are fixture state, so present(), show() or the test itself must set them up first.
 */
#include "GaugeFixture.h"

#include "Gauge/GaugeView.h"
#include "Gauge/GaugeViewController.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plexora;

namespace {

const std::string kRing = R"({"gaugeType": "type4", "maxValue": "100", "currentValue": "25"})";

class GaugeScreenTest : public GaugeFixture {
protected:
    // The gauge screen alone in a navigation controller presented over a base screen.
    std::shared_ptr<GaugeViewController> present(const std::string& json,
                                                 std::shared_ptr<UIKit::UIBarButtonItem> reserved = nullptr) {
        base = std::make_shared<UIKit::UIViewController>();
        driver = std::make_unique<UIKit::TestDriver>(base);
        auto screen = UIKit::UIViewController::make<GaugeViewController>(json);
        // Set before the presentation, so the button is already held when the screen comes up with
        // its left item.
        if (reserved) holder(*screen).setReservedLeftBarButtonItem(reserved);
        base->present(UIKit::UIViewController::make<ParentNavigationController>(screen), true);
        // The presentation is animated; simulated time has to pass it before a test looks at the
        // screen or taps its bar.
        driver->advance(1);
        return screen;
    }
    void TearDown() override {
        base.reset();
        GaugeFixture::TearDown();
    }

    std::shared_ptr<UIKit::UIViewController> base;
};

TEST_F(GaugeScreenTest, PresentedAloneItHasACancelButtonThatClosesIt) {
    // Weak pointers watch the screen and its gauge without keeping them alive. The strong pointer
    // ends with the inner block, so the test itself does not delay the release that the last two
    // checks look for.
    std::weak_ptr<GaugeViewController> weak;
    std::weak_ptr<GaugeView> weakGauge;
    {
        auto screen = present(kRing);
        weak = screen;
        weakGauge = screen->gaugeView();
        ASSERT_TRUE(screen->gaugeView());
        EXPECT_EQ(screen->gaugeView()->superview(), screen->view().get());
        EXPECT_TRUE(screen->gaugeView()->gaugeInfo()) << "the ring is drawn";
        EXPECT_EQ(screen->gaugeView()->frame().width(), screen->view()->bounds().width());
        EXPECT_EQ(screen->gaugeView()->frame().height(), 180) << "the dial keeps the height it is drawn for";
        const auto& cancel = screen->navigationItem().leftBarButtonItem();
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->title(), "Cancel");
        EXPECT_EQ(cancel->style(), UIKit::UIBarButtonItemStyle::plain);
    }
    auto tapped = driver->tapBarButton("Cancel");
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    EXPECT_FALSE(base->presentedViewController());
    EXPECT_TRUE(weak.expired()) << "the dismissed screen is freed";
    EXPECT_TRUE(weakGauge.expired()) << "with its gauge";
}

TEST_F(GaugeScreenTest, PushedOntoAStackItPopsAndCompletesAtOnce) {
    auto first = std::make_shared<UIKit::UIViewController>();
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(first);
    driver = std::make_unique<UIKit::TestDriver>(navigation);
    auto screen = UIKit::UIViewController::make<GaugeViewController>(kRing);
    navigation->pushViewController(screen, false);
    driver->pump();
    EXPECT_FALSE(screen->navigationItem().leftBarButtonItem()) << "a pushed screen keeps the back button";

    bool completed = false;
    // The flag is read before the next pump, so it is true only if dismiss() ran the completion
    // before returning. The pop is checked after the pump: of two controllers the first remains.
    screen->dismiss(false, [&] { completed = true; });
    EXPECT_TRUE(completed) << "the completion does not wait for the pop";
    driver->pump();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(GaugeScreenTest, AReservedLeftButtonIsShownInsteadOfCancel) {
    auto reserved = UIKit::UIBarButtonItem::withTitle("Apps", UIKit::UIBarButtonItemStyle::plain);
    auto screen = present(kRing, reserved);
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem(), reserved);
}

TEST_F(GaugeScreenTest, TextThatIsNoGaugeGivesAScreenWithoutADial) {
    auto screen = present("not a gauge");
    ASSERT_TRUE(screen->gaugeView());
    EXPECT_FALSE(screen->gaugeView()->gaugeInfo());
    EXPECT_TRUE(screen->navigationItem().leftBarButtonItem());
}

// A host that records requests to show a gauge in full.
struct RecordingHost : GaugeViewDelegate {
    std::vector<std::string> shown;
    void showGaugeDetail(const std::string& dataString) override { shown.push_back(dataString); }
};

TEST_F(GaugeScreenTest, DetailRequestGoesToTheDelegateWhenThereIsOne) {
    auto host = std::make_shared<RecordingHost>();
    show(kRing, 320, host);
    gauge->showDetailView();
    EXPECT_EQ(host->shown, std::vector<std::string>{kRing});
    // The null delegate replaces the recording host, and the second argument turns
    // showsDetailView() on. A count still at 1 shows that the earlier host was not asked again.
    gauge->reload(kRing, true, nullptr);
    EXPECT_TRUE(gauge->showsDetailView());
    gauge->showDetailView();
    EXPECT_EQ(host->shown.size(), 1u) << "without a delegate nothing is asked";
}

}  // namespace

namespace {

// A gauge of one type at a current value, as the window shows it once its
// fill has run, with the value's own label painted over.
class GaugeFillTest : public GaugeFixture {
protected:
    // Returns the gauge's bitmap once its fill has run, or an empty one if no snapshot could be
    // taken. The label stays in the picture; its rectangle goes to m_label and the snapshot's
    // scale to m_scale for differences() to use. The next picture overwrites both, so a caller
    // copies m_label after each.
    UIKit::Bitmap picture(const char* type, const char* current) {
        show(gaugeJson({{"gaugeType", type},
                        {"maxValue", "100"},
                        {"currentValue", current},
                        {"targetValue", "75"},
                        {"filledColor", "#D81B60"},
                        {"nonFilledColor", "#CFD8DC"}}));
        driver->advance(3);
        auto shot = driver->snapshot();
        if (!shot) return {};
        auto bitmap = shot->bitmap();
        m_label = driver->visibleRect(*gauge->currentValueLabel());
        m_scale = shot->scale();
        return bitmap;
    }
    // Pixels that differ outside both pictures' current-value labels.
    int differences(const UIKit::Bitmap& a, const UIKit::CGRect& labelA, const UIKit::Bitmap& b,
                    const UIKit::CGRect& labelB) const {
        int count = 0;
        for (int y = 0; y < std::min(a.height, b.height); ++y)
            for (int x = 0; x < std::min(a.width, b.width); ++x) {
                // Label rectangles are in points, so the pixel index is divided by the scale: at
                // scale 2, pixel (120, 60) is point (60, 30).
                const UIKit::CGPoint point{x / m_scale, y / m_scale};
                // The negative inset grows each label by 2 points on every side, to leave out the
                // edges of its glyphs. Both labels are skipped because -58 and 0 can cover
                // different areas.
                if (labelA.insetBy(-2, -2).contains(point) || labelB.insetBy(-2, -2).contains(point))
                    continue;
                count += !(a.pixel(x, y) == b.pixel(x, y));
            }
        return count;
    }
    UIKit::CGRect m_label;
    double m_scale = 1;
};

}  // namespace

// A current value below zero stands at zero on every type of gauge: nothing
// filled and the needle at the start, not the fill of its size without the
// sign; its label still reads the value.
TEST_F(GaugeFillTest, AValueBelowZeroDrawsAsZeroOnEveryType) {
    for (const char* type : {"type1", "type2", "type3", "type4", "type5"}) {
        SCOPED_TRACE(type);
        const auto negative = picture(type, "-58");
        const auto negativeLabel = m_label;
        EXPECT_EQ(gauge->currentValueLabel()->text(), "-58");
        const auto zero = picture(type, "0");
        const auto zeroLabel = m_label;
        const auto positive = picture(type, "58");
        const auto positiveLabel = m_label;
        ASSERT_FALSE(negative.empty());
        EXPECT_EQ(differences(negative, negativeLabel, zero, zeroLabel), 0) << "-58 draws as 0";
        // Keeps the check above meaningful: pictures without any fill would match too. 58 is also
        // the fill that -58 would draw if its sign were dropped.
        EXPECT_GT(differences(positive, positiveLabel, zero, zeroLabel), 100) << "58 draws its fill";
    }
}
