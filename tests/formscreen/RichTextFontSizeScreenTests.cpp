// The font size panel on the fake page: it opens at the step of the
// selection's size, snaps the slider down to whole steps and sends each step's size (its
// place among the sizes, from 1) at once, and a tap above it closes it.

#include "RichTextInputScreenFixture.h"

#include "Form/RichTextEditor/RichTextFontSizeViewController.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIImage.h"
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

// What a person sees of the slider: the small and large letters at its
// ends and the round thumb standing at the step of the size.
TEST_F(RichTextFontSizeScreenTest, TheThumbStandsAtTheStepOnTheTrack) {
    current = "3";
    open({RichTextFontSize::small, RichTextFontSize::medium, RichTextFontSize::xLarge});
    auto& slider = *screen->fontSizeView();
    const auto place = driver->visibleRect(slider);
    // The track runs between the 24-point letters, 8 points from each.
    const UIKit::CGFloat start = place.minX() + 32, end = place.maxX() - 32;
    // Black ink within 6 points of a place on the slider's middle line.
    const auto inked = [&](UIKit::CGFloat x) {
        driver->pump();
        const auto shot = driver->snapshot();
        const auto scale = shot->scale();
        for (int dx = -6; dx <= 6; ++dx)
            for (int dy = -6; dy <= 6; ++dy)
                if (shot->bitmap()
                        .pixel(int((x + dx) * scale), int((place.midY() + dy) * scale))
                        .hexString() == "#000000")
                    return true;
        return false;
    };
    const UIKit::CGFloat first = start + 12, last = end - 12;
    EXPECT_TRUE(inked(first)) << "the thumb at the first step";
    EXPECT_FALSE(inked(last));
    EXPECT_FALSE(inked((first + last) / 2));
    ASSERT_TRUE(slider.slide(2));
    EXPECT_FALSE(inked(first));
    EXPECT_TRUE(inked(last)) << "and at the last";
    EXPECT_TRUE(inked(place.minX() + 12)) << "the small letter";
    EXPECT_TRUE(inked(place.maxX() - 12)) << "the large letter";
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
