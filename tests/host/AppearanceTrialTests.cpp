// Every screen of every sample script, in dark and, laid out right to left,
// in light (the tablets' scripts on their tablet), and a phone's script on a
// tablet in dark: each text a person could see stands out from what lies
// behind it. The scripts come from the host's folder, so a new one is covered too.

#include "AppearanceTrial.h"

#include "support/TextContrast.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <cstdlib>

namespace appearancetrial {
namespace {

// Below this a text is drawn in nearly the colour behind it. Placeholders and
// disabled texts stand at about 2:1 by design, so the line is drawn under them.
constexpr double kMinimumContrast = 1.5;

std::string scriptName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    return testNameOf(info.param);
}

void expectReadable(const std::string& look, const ScriptRun& run) {
    std::vector<std::string> faults;
    std::size_t texts = 0;
    for (const auto& screen : run.screens) {
        texts += screen.texts.size();
        for (auto& fault : unreadableTexts(screen, kMinimumContrast)) faults.push_back(look + ", " + fault);
    }
    EXPECT_GT(texts, 0u) << look << ": the script's screens show texts";
    EXPECT_THAT(faults, ::testing::IsEmpty()) << joinedLines(faults);
}

// Where the pictures of the screens go: PLX_APPEARANCE_PICTURES names a folder
// to look at them in.
std::optional<std::filesystem::path> picturesFor(const std::string& look) {
    const char* folder = std::getenv("PLX_APPEARANCE_PICTURES");
    if (!folder || !*folder) return std::nullopt;
    return std::filesystem::path(folder) / look;
}

class AppearanceTrial : public ::testing::TestWithParam<std::filesystem::path> {};

// The script's own screens in dark, and the same screens in light laid out
// right to left, each laid against its left-to-right self (the look changes
// no place). A script written for reading left to right may find a step it
// cannot do right to left; what it saw until then is read.
TEST_P(AppearanceTrial, EveryTextReadsInDarkAndInLightRightToLeft) {
    const auto dark =
        runScript(GetParam(), {.prelude = {"appearance dark"}, .pictures = picturesFor("dark")});
    ASSERT_FALSE(dark.stopped) << *dark.stopped;
    expectReadable("dark", dark);
    const auto mirrored = runScript(
        GetParam(), {.prelude = {"appearance light"}, .rightToLeft = true, .pictures = picturesFor("rtl")});
    if (mirrored.screens.empty())
        GTEST_SKIP() << "right to left the script stops at once: " << *mirrored.stopped;
    expectReadable("light, right to left", mirrored);
    std::vector<std::string> unmirrored;
    for (std::size_t i = 0; i < std::min(dark.screens.size(), mirrored.screens.size()); ++i)
        for (auto& fault : unmirroredTexts(dark.screens[i], mirrored.screens[i])) unmirrored.push_back(fault);
    EXPECT_THAT(unmirrored, ::testing::IsEmpty())
        << "right to left, not mirrored:" << joinedLines(unmirrored);
}

// A phone's script on a tablet, in dark: the tablet's own layouts of the same
// screens (sheets beside lists, popovers, wider grids). Every phone road is
// walked on a tablet: by the script itself, or, where the tablet's screens do
// a step otherwise (the report's footer, a field's inputs), by its
// "-tablet" script, whose own run is on the tablet.
TEST_P(AppearanceTrial, EveryTextReadsInDarkOnATablet) {
    if (deviceChosen(GetParam())) GTEST_SKIP() << "the script's own run is on the device it names";
    const auto twin = tabletTwin(GetParam());
    const auto dark = runScript(GetParam(), {.prelude = {"device tablet", "appearance dark"},
                                             .pictures = picturesFor("dark-tablet")});
    // With a twin, what the phone's steps saw until the tablet went its own way is read.
    if (!twin) {
        ASSERT_FALSE(dark.stopped) << "on a tablet the script stops (a road the tablet walks otherwise "
                                      "has a \"-tablet\" script): "
                                   << *dark.stopped;
    }
    if (twin && dark.screens.empty())
        GTEST_SKIP() << "its tablet road is " << twin->filename() << "; here it stops: " << *dark.stopped;
    expectReadable("dark, tablet", dark);
}

INSTANTIATE_TEST_SUITE_P(SampleScripts, AppearanceTrial, ::testing::ValuesIn(sampleScripts()), scriptName);

// The mirroring check on a small screen: a row of two labels and an icon
// with a count on its right corner, laid out from the leading edge, once
// mirrored as it should be and once drawn left to right anyway. The row is
// told its direction, not the window, so the screens are told theirs.
TEST(AppearanceTrialCheck, FindsATextThatIsNotMirrored) {
    auto read = [](UIKit::UISemanticContentAttribute attribute, bool rightToLeft) {
        auto controller = std::make_shared<UIKit::UIViewController>();
        controller->view()->setBackgroundColor(UIKit::UIColor::white());
        UIKit::TestDriver driver(controller);
        auto row = UIKit::UIView::make<UIKit::UIStackView>();
        row->setSemanticContentAttribute(attribute);
        row->setFrame(UIKit::CGRect(0, 100, driver.window()->bounds().width(), 40));
        auto icon = UIKit::UIView::make<UIKit::UIView>();
        icon->widthAnchor().constraintEqualToConstant(40)->setActive(true);
        auto count = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect(22, 0, 18, 18));
        count->setText("7");
        icon->addSubview(count);
        row->addArrangedSubview(icon);
        for (const char* text : {"Name", "Ana"}) {
            auto label = UIKit::UIView::make<UIKit::UILabel>();
            label->setText(text);
            row->addArrangedSubview(label);
        }
        auto spacer = UIKit::UIView::make<UIKit::UIView>();
        row->addArrangedSubview(spacer);
        controller->view()->addSubview(row);
        Screen screen = readScreen(driver, 1);
        screen.rightToLeft = rightToLeft;
        return screen;
    };
    const Screen leftToRight = read(UIKit::UISemanticContentAttribute::forceLeftToRight, false);
    const Screen mirrored = read(UIKit::UISemanticContentAttribute::forceRightToLeft, true);
    const Screen notMirrored = read(UIKit::UISemanticContentAttribute::forceLeftToRight, true);
    ASSERT_EQ(leftToRight.texts.size(), 3u);
    EXPECT_THAT(unmirroredTexts(leftToRight, mirrored), ::testing::IsEmpty())
        << "the count keeps its corner of the mirrored icon";
    EXPECT_THAT(
        unmirroredTexts(leftToRight, notMirrored),
        ::testing::UnorderedElementsAre(::testing::HasSubstr("\"7\""), ::testing::HasSubstr("\"Name\""),
                                        ::testing::HasSubstr("\"Ana\"")));
    EXPECT_THAT(unmirroredTexts(leftToRight, leftToRight), ::testing::IsEmpty())
        << "screens of one direction are not compared";
    for (const auto& text : leftToRight.texts)
        EXPECT_GT(text.contrast, 15) << text.text << ": black on white";
}

// A popover that keeps its place both ways (it points at a pin on a map):
// its texts are read within it, mirrored there or not.
TEST(AppearanceTrialCheck, ReadsAPopoverThatKeepsItsPlaceWithinItself) {
    const UIKit::CGRect popover(280, 10, 400, 300);
    auto screen = [&](UIKit::CGFloat textX, bool rightToLeft, UIKit::CGRect box) {
        Screen made;
        made.line = 3;
        made.width = 1180;
        made.rightToLeft = rightToLeft;
        ShownText text;
        text.text = "Harbour Office";
        text.className = "UITextView";
        text.path = "0/2/1";
        text.frame = UIKit::CGRect(textX, 75, 376, 21);
        text.holder = box;
        text.popover = box;
        made.texts.push_back(text);
        return made;
    };
    const Screen leftToRight = screen(296, false, popover);
    struct Case {
        const char* what;
        UIKit::CGFloat rightToLeftX;
        UIKit::CGRect box;
        bool fault;
    };
    const Case cases[] = {
        {"mirrored within the popover", 288, popover, false},
        {"left where it was in the popover", 296, popover, true},
        {"the popover mirrored, its text left where it was", 296, UIKit::CGRect(500, 10, 400, 300), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto faults = unmirroredTexts(leftToRight, screen(c.rightToLeftX, true, c.box));
        EXPECT_EQ(faults.size(), c.fault ? 1u : 0u) << joinedLines(faults);
    }
}

// A wide label, field or text view whose few glyphs stand at its leading
// edge, beside a sheet drawn after it: covered where the glyphs are, it is
// not judged (what the sheet leaves shows only the ground); covered beyond
// them, it is read where they are.
TEST(AppearanceTrialCheck, ReadsATextWhereItsGlyphsAre) {
    const struct {
        const char* kind;
        std::function<std::shared_ptr<UIKit::UIView>(const UIKit::CGRect&)> make;
    } texts[] = {
        {"label",
         [](const UIKit::CGRect& frame) {
             auto label = UIKit::UIView::make<UIKit::UILabel>(frame);
             label->setText("Tap");
             return std::shared_ptr<UIKit::UIView>(label);
         }},
        {"field",
         [](const UIKit::CGRect& frame) {
             auto field = UIKit::UIView::make<UIKit::UITextField>(frame);
             field->setText("Tap");
             return std::shared_ptr<UIKit::UIView>(field);
         }},
        {"text view",
         [](const UIKit::CGRect& frame) {
             auto text = UIKit::UIView::make<UIKit::UITextView>(frame);
             text->setText("Tap");
             return std::shared_ptr<UIKit::UIView>(text);
         }},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.kind);
        auto read = [&](UIKit::CGFloat coverX) {
            auto controller = std::make_shared<UIKit::UIViewController>();
            controller->view()->setBackgroundColor(UIKit::UIColor::white());
            UIKit::TestDriver driver(controller);
            controller->view()->addSubview(text.make(UIKit::CGRect(20, 100, 340, 30)));
            auto sheet = UIKit::UIView::make(UIKit::CGRect(coverX, 60, 100, 200));
            sheet->setBackgroundColor(UIKit::UIColor::white());
            controller->view()->addSubview(sheet);
            return readScreen(driver, 1);
        };
        EXPECT_TRUE(read(0).texts.empty()) << "the sheet covers every glyph";
        const Screen beside = read(260);
        ASSERT_EQ(beside.texts.size(), 1u);
        EXPECT_GT(beside.texts[0].contrast, 15) << "black on white where the glyphs are";
    }
}

}  // namespace
}  // namespace appearancetrial
