// The font size panel on the fake page: it opens at the step of the
// selection's size, snaps the slider down to whole steps and sends each step's size (its
// place among the sizes, from 1) at once, and a tap above it closes it.

#include "RichTextInputScreenFixture.h"

#include "Form/RichTextEditor/RichTextFontSizeViewController.h"

#include "UIKit/UISlider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace richtextfontsize {

using RIRavaRodidirov::RichTextFontSize;
using ::testing::ElementsAre;
using WebKit::JSValue;

class RichTextFontSizeScreenTest : public formscreen::RichTextInputScreenFixture {
protected:
    JSValue answer(const std::string& script) override {
        return script == "RE.getCommandValue('fontSize');" ? JSValue::string(current) : JSValue();
    }
    void open(std::vector<RichTextFontSize> sizes) {
        screen = UIKit::UIViewController::make<plexora::RichTextFontSizeViewController>();
        screen->fontSizes = std::move(sizes);
        screen->setEditor(editor);
        screen->setModalPresentationStyle(UIKit::UIModalPresentationStyle::overCurrentContext);
        root->present(screen, false);
        driver->advance(1);
        pump();
    }
    std::shared_ptr<plexora::RichTextFontSizeViewController> screen;
    std::string current = "1";
};

// The page answers the selection's size by the number a step sends (its
// place among all sizes, from 1); the panel opens at the step of that size.
TEST_F(RichTextFontSizeScreenTest, ThePanelOpensAtTheStepOfTheSelectionsSize) {
    struct Case {
        std::string answer;
        float step;
    };
    for (const auto& c : {Case{"3", 0}, Case{"4", 1}, Case{"6", 2}, Case{"5", 0}, Case{"1", 0}}) {
        SCOPED_TRACE(c.answer);
        current = c.answer;
        open({RichTextFontSize::small, RichTextFontSize::medium, RichTextFontSize::xLarge});
        EXPECT_EQ(screen->fontSizeView()->value(), c.step);
        screen->toggle();
        driver->advance(1);
    }
}

TEST_F(RichTextFontSizeScreenTest, StepsSnapDownAndEachSendsItsSizeAtOnce) {
    current = "4";
    open({RichTextFontSize::small, RichTextFontSize::medium, RichTextFontSize::xLarge});
    auto& slider = *screen->fontSizeView();
    EXPECT_EQ(slider.maximumValue(), 2);
    EXPECT_EQ(slider.value(), 1) << "medium, the fourth size, is the second step";
    scripts.clear();
    slider.setValue(1.7f);
    screen->valueChanged();
    EXPECT_EQ(slider.value(), 1) << "truncated, not rounded";
    slider.setValue(2);
    screen->valueChanged();
    pump();
    EXPECT_THAT(scripts, ElementsAre("RE.setTextFontSize('4');", "RE.setTextFontSize('6');"));
    EXPECT_TRUE(root->presentedViewController()) << "the panel stays open";
    screen->toggle();
    driver->advance(1);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(RichTextFontSizeScreenTest, AnUnreadableSizeLeavesTheSliderAtTheStartAndNoSizesSendNothing) {
    current = "large-ish";
    open({RichTextFontSize::small});
    EXPECT_EQ(screen->fontSizeView()->value(), 0);
    screen = nullptr;
    scripts.clear();
    root->dismiss(false);
    driver->advance(1);
    open({});
    scripts.clear();
    screen->fontSizeView()->setValue(3);
    screen->valueChanged();
    pump();
    EXPECT_THAT(scripts, ::testing::IsEmpty());
}

}  // namespace richtextfontsize
