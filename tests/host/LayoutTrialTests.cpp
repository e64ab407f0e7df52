// Every screen of every sample script, read for what a person sees laid out
// wrong: texts over texts, texts cut where no mark was asked for, a view
// drawn outside its superview over a text, a required constraint broken, a
// control too small for its content, a text or web view pictured blank. Each
// run sees each script in one of the eight looks (phone or tablet, light or
// dark, either direction), the next look at the next commit, so eight commits
// in a row cover them all and a rerun of one commit reads as it did;
// PLX_LAYOUT_LOOKS=all sees every look at once, and PLX_LAYOUT_ROTATION picks
// the turn. The scripts come from the host's folder, so a new screen is read
// the commit its script lands.

#include "LayoutTrial.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "support/TrialSeed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

namespace layouttrial {
namespace {

using appearancetrial::joinedLines;
using appearancetrial::runScript;
using appearancetrial::sampleScripts;
using appearancetrial::testNameOf;

// Faults the trial finds in screens this change does not mend, each with who
// mends it; a fault is left here only while its owner's fix is under way.
struct KnownFault {
    const char* script;
    const char* finding;  // a part of the fault's line
    const char* reason;
};
const std::vector<KnownFault>& knownFaults() {
    static const std::vector<KnownFault> faults{};
    return faults;
}

bool known(const std::string& script, const std::string& fault) {
    const auto& faults = knownFaults();
    return std::any_of(faults.begin(), faults.end(), [&](const KnownFault& k) {
        return script == k.script && fault.find(k.finding) != std::string::npos;
    });
}

std::size_t rotation() {
    if (const char* day = std::getenv("PLX_LAYOUT_ROTATION"); day && *day)
        return std::strtoul(day, nullptr, 10);
    return std::size_t(plx_test::commitTurn());
}

std::vector<Look> looksFor(std::size_t index) {
    if (const char* all = std::getenv("PLX_LAYOUT_LOOKS"); all && std::string(all) == "all")
        return allLooks();
    return {lookFor(index, rotation())};
}

std::string scriptName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    return testNameOf(info.param);
}

// Runs the script in the look and reads every screen it looks at; broken
// constraints are faults of the step that broke them.
struct TrialRun {
    std::size_t screens = 0, texts = 0;
    std::vector<std::string> faults;
    std::optional<std::string> stopped;
};

TrialRun runTrial(const std::filesystem::path& script, const Look& look) {
    TrialRun run;
    std::vector<std::string> broken;
    UIKit::setLayoutDiagnosticHandler([&](const std::string& message) { broken.push_back(message); });
    appearancetrial::RunOptions options;
    if (look.tablet) options.prelude.push_back("device tablet");
    options.prelude.push_back(look.dark ? "appearance dark" : "appearance light");
    options.rightToLeft = look.rightToLeft;
    options.onScreen = [&](UIKit::TestDriver& driver, const appearancetrial::Screen& screen) {
        const Reading reading = readLayout(driver, screen);
        ++run.screens;
        run.texts += reading.texts;
        run.faults.insert(run.faults.end(), reading.faults.begin(), reading.faults.end());
        for (auto& message : std::exchange(broken, {}))
            run.faults.push_back("line " + std::to_string(screen.line) + ": constraint broken: " + message);
    };
    const auto ran = runScript(script, options);
    UIKit::setLayoutDiagnosticHandler(nullptr);
    for (auto& message : broken) run.faults.push_back("after the last screen: constraint broken: " + message);
    run.stopped = ran.stopped;
    return run;
}

class LayoutTrial : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(LayoutTrial, EveryScreenHoldsItsLayout) {
    const auto scripts = sampleScripts();
    const auto index = std::size_t(std::find(scripts.begin(), scripts.end(), GetParam()) - scripts.begin());
    const std::string script = GetParam().stem().string();
    for (const Look& look : looksFor(index)) {
        SCOPED_TRACE(look.name());
        const TrialRun run = runTrial(GetParam(), look);
        std::cout << "layout trial: " << script << ", " << look.name() << ": " << run.screens << " screens, "
                  << run.texts << " texts checked" << std::endl;
        // A phone road the tablet walks otherwise has a "-tablet" script of
        // its own; any other script reaches its end on a tablet.
        if (look.tablet && !appearancetrial::tabletTwin(GetParam())) {
            EXPECT_FALSE(run.stopped) << look.name() << ": the script stops: " << run.stopped.value_or("");
        }
        // A script written for one look may find a step it cannot do in
        // another (a phone's footer on a tablet, where its twin walks the
        // road); what it saw until then is read.
        if (run.screens == 0 && run.stopped) continue;
        std::vector<std::string> faults;
        for (const auto& fault : run.faults)
            if (!known(script, fault)) faults.push_back(fault);
        EXPECT_THAT(faults, ::testing::IsEmpty()) << look.name() << ":" << joinedLines(faults);
    }
}

INSTANTIATE_TEST_SUITE_P(SampleScripts, LayoutTrial, ::testing::ValuesIn(sampleScripts()), scriptName);

TEST(LayoutTrialLooks, EveryScriptSeesEveryLookOverEightRotations) {
    for (std::size_t index : {0u, 5u, 47u}) {
        SCOPED_TRACE(index);
        std::set<std::string> seen;
        for (std::size_t day = 100; day < 108; ++day) seen.insert(lookFor(index, day).name());
        EXPECT_EQ(seen.size(), 8u);
    }
}

// --- The checks, each on a small screen that has the fault and one that does not.

struct SmallScreen {
    std::shared_ptr<UIKit::UIViewController> controller = std::make_shared<UIKit::UIViewController>();
    std::unique_ptr<UIKit::TestDriver> driver;
    SmallScreen() {
        controller->view()->setBackgroundColor(UIKit::UIColor::white());
        driver = std::make_unique<UIKit::TestDriver>(controller);
    }
    UIKit::UIView& root() { return *controller->view(); }
    std::shared_ptr<UIKit::UILabel> label(const char* text, UIKit::CGRect frame,
                                          UIKit::UIView* in = nullptr) {
        auto made = UIKit::UIView::make<UIKit::UILabel>(frame);
        made->setText(text);
        (in ? *in : root()).addSubview(made);
        return made;
    }
    std::vector<std::string> faults() {
        const auto screen = appearancetrial::readScreen(*driver, 1);
        return readLayout(*driver, screen).faults;
    }
};

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(LayoutTrialCheck, FindsTextsDrawnOverEachOther) {
    struct Case {
        UIKit::CGFloat secondTop;
        bool over;
    };
    // The same line, half a line down, and the next line.
    for (const Case c : {Case{100, true}, Case{112, true}, Case{126, false}}) {
        SCOPED_TRACE(c.secondTop);
        SmallScreen screen;
        screen.label("First line of the card", {20, 100, 300, 24});
        screen.label("Second line", {20, c.secondTop, 300, 24});
        if (c.over) {
            EXPECT_THAT(screen.faults(), ElementsAre(HasSubstr("texts overlap")));
        } else {
            EXPECT_THAT(screen.faults(), IsEmpty());
        }
    }
}

TEST(LayoutTrialCheck, FindsATextCutWithoutAMark) {
    struct Case {
        const char* what;
        UIKit::CGRect holder;
        bool clips;
        UIKit::NSLineBreakMode mode;
        const char* finding;  // null: no fault
    };
    const Case cases[] = {
        {"cut by a view that clips",
         {20, 100, 60, 30},
         true,
         UIKit::NSLineBreakMode::byTruncatingTail,
         "text cut by a view above"},
        {"cut at the screen's edge",
         {300, 100, 400, 30},
         false,
         UIKit::NSLineBreakMode::byTruncatingTail,
         "text cut by a view above"},
        {"clipped by its own frame",
         {20, 100, 300, 30},
         false,
         UIKit::NSLineBreakMode::byClipping,
         "text cut without a mark"},
        {"truncated with a mark",
         {20, 100, 300, 30},
         false,
         UIKit::NSLineBreakMode::byTruncatingTail,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SmallScreen screen;
        auto holder = UIKit::UIView::make(c.holder);
        holder->setClipsToBounds(c.clips);
        screen.root().addSubview(holder);
        const bool narrow = c.mode == UIKit::NSLineBreakMode::byClipping || c.finding == nullptr;
        auto label =
            screen.label("Technician assigned to the visit", {0, 0, narrow ? 90.0 : 250.0, 24}, holder.get());
        label->setLineBreakMode(c.mode);
        if (c.finding) {
            EXPECT_THAT(screen.faults(), ElementsAre(HasSubstr(c.finding)));
        } else {
            EXPECT_THAT(screen.faults(), IsEmpty());
        }
    }
}

// The drop-down title's arrow: beside the title inside its view, or drawn
// outside the view over the title beside it.
TEST(LayoutTrialCheck, FindsAViewDrawnOutsideItsSuperviewOverAText) {
    for (const bool outside : {true, false}) {
        SCOPED_TRACE(outside);
        SmallScreen screen;
        screen.label("Open tickets", {100, 100, 120, 24});
        auto holder = UIKit::UIView::make(UIKit::CGRect(outside ? 230 : 200, 100, 40, 24));
        screen.root().addSubview(holder);
        auto arrow = UIKit::UIView::make<UIKit::UIImageView>(UIKit::CGRect(outside ? -70 : 25, 8, 8, 8));
        arrow->setImage(UIKit::UIImage::systemNamed("chevron.down"));
        holder->addSubview(arrow);
        if (outside) {
            EXPECT_THAT(screen.faults(), ElementsAre(HasSubstr("drawn outside its superview")));
        } else {
            EXPECT_THAT(screen.faults(), IsEmpty());
        }
    }
}

// A title measured narrower than it is drawn (as a face measured from one
// file and drawn from another was) runs past its frame into what follows.
TEST(LayoutTrialCheck, FindsATextDrawnWiderThanMeasured) {
    struct Narrowing final : UIKit::TextMeasurer {
        UIKit::FreeTypeTextMeasurer real;
        double factor = 1;
        void measureClusters(std::string_view text, const std::vector<std::size_t>& starts,
                             const UIKit::UIFont& font,
                             std::vector<UIKit::CGFloat>& advances) const override {
            real.measureClusters(text, starts, font, advances);
            for (auto& advance : advances) advance *= factor;
        }
        UIKit::CGFloat lineHeight(const UIKit::UIFont& font) const override { return real.lineHeight(font); }
        UIKit::CGFloat ascent(const UIKit::UIFont& font) const override { return real.ascent(font); }
        std::string name() const override { return "narrowing"; }
    };
    for (const double factor : {0.9, 1.0}) {
        SCOPED_TRACE(factor);
        auto measurer = std::make_shared<Narrowing>();
        measurer->factor = factor;
        const UIKit::ScopedTextMeasurer scoped(measurer);
        SmallScreen screen;
        auto title = screen.label("All Work Orders", {100, 100, 200, 24});
        title->setFont(UIKit::UIFont::systemFont(17, UIKit::UIFontWeight::semibold));
        title->sizeToFit();
        if (factor < 1) {
            EXPECT_THAT(screen.faults(), ElementsAre(HasSubstr("text drawn wider than measured")));
        } else {
            EXPECT_THAT(screen.faults(), IsEmpty());
        }
    }
}

TEST(LayoutTrialCheck, FindsASegmentTooNarrowForItsTitle) {
    for (const UIKit::CGFloat width : {150.0, 320.0}) {
        SCOPED_TRACE(width);
        SmallScreen screen;
        auto control = UIKit::UIView::make<UIKit::UISegmentedControl>(
            std::vector<std::string>{"Augmented reality", "3D model"});
        control->setFrame({20, 100, width, 32});
        screen.root().addSubview(control);
        if (width < 200) {
            EXPECT_THAT(screen.faults(), ElementsAre(HasSubstr("segment \"Augmented reality\"")));
        } else {
            EXPECT_THAT(screen.faults(), IsEmpty());
        }
    }
}

}  // namespace
}  // namespace layouttrial
