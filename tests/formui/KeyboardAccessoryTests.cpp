#include "FormUiFixture.h"

#include "Form/Cells/FormColorConstants.h"
#include "Form/Pickers/KeyboardAccessoryButton.h"
#include "Form/Pickers/KeyboardAccessoryInputView.h"
#include "Form/Pickers/KeyboardAccessoryScrollView.h"

#include "UIKit/CALayer.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

using namespace plexora;

namespace {

using Type = KeyboardAccessoryContentType;

KeyboardAccessoryContent item(Type type, std::string text = {}) {
    KeyboardAccessoryContent content;
    content.type = type;
    content.text = std::move(text);
    return content;
}

class RecordingBarDelegate : public KeyboardAccessoryInputViewDelegate {
public:
    void accessoryInputView(KeyboardAccessoryInputView&, const KeyboardAccessoryContent& content,
                            const KeyboardAccessoryUserInfo& userInfo) override {
        tapped.push_back(content);
        infos.push_back(userInfo);
    }
    std::vector<KeyboardAccessoryContent> tapped;
    std::vector<KeyboardAccessoryUserInfo> infos;
};

class KeyboardAccessoryTest : public FormUiFixture {
protected:
    // The texts of the bar's visible buttons, in reading order.
    std::vector<std::string> barTexts() {
        std::vector<std::string> texts;
        std::vector<KeyboardAccessoryButton*> shown;
        if (driver->isVisible(*bar->singleContentButton())) shown.push_back(bar->singleContentButton().get());
        for (const auto& button : bar->accessoryButtons())
            if (driver->isVisible(*button)) shown.push_back(button.get());
        for (auto* button : shown) {
            const auto& label = button->textLabel();
            if (label->superview() && !label->text().empty()) texts.push_back(label->text());
        }
        return texts;
    }
    KeyboardAccessoryButton* buttonShowing(const std::string& text) {
        for (const auto& button : bar->accessoryButtons())
            if (button->textLabel()->text() == text) return button.get();
        return nullptr;
    }

    std::shared_ptr<KeyboardAccessoryInputView> makeBar(std::vector<KeyboardAccessoryContent> contents,
                                                        FormViewMode mode = FormViewMode::compact) {
        bar = KeyboardAccessoryInputView::make(UIKit::CGRect{{0, 0}, {0, 50}}, std::move(contents), mode,
                                               delegate, std::nullopt);
        bar->setFrame({{0, 0}, {390, 50}});
        showViews({bar});
        return bar;
    }

    std::shared_ptr<RecordingBarDelegate> delegate = std::make_shared<RecordingBarDelegate>();
    std::shared_ptr<KeyboardAccessoryInputView> bar;
};

TEST_F(KeyboardAccessoryTest, OneIconItemGetsTheWideButtonAndEverythingElseTheRow) {
    struct Case {
        std::vector<KeyboardAccessoryContent> contents;
        bool wide;
        std::vector<std::string> texts;
    } cases[] = {
        {{item(Type::maps)}, true, {"Select from Map"}},
        {{item(Type::cardscanner)}, true, {"Card Scanner Results"}},
        {{item(Type::documentScanner)}, true, {"Scan Document"}},
        {{item(Type::text, "Anna")}, false, {"Anna"}},
        {{item(Type::minus)}, false, {"-"}},
        {{item(Type::qr), item(Type::contacts)}, false, {}},  // icons only in the row
        {{}, false, {}},
    };
    for (const auto& c : cases) {
        makeBar(c.contents);
        EXPECT_EQ(driver->isVisible(*bar->singleContentButton()), c.wide);
        EXPECT_EQ(driver->isVisible(*bar->scrollView()), !c.wide);
        EXPECT_EQ(bar->accessoryButtons().size(), c.contents.size());
        EXPECT_EQ(barTexts(), c.texts);
    }
}

TEST_F(KeyboardAccessoryTest, RowShowsSquareIconsAndRoundedSuggestionsAtLeastAHundredPointsWide) {
    makeBar({item(Type::qrBar), item(Type::text, "Al"), item(Type::comma)});
    const auto& buttons = bar->accessoryButtons();
    ASSERT_EQ(buttons.size(), 3u);
    const auto icon = buttons[0]->frame().size;
    EXPECT_GT(icon.height, 0);
    EXPECT_DOUBLE_EQ(icon.width, icon.height);
    EXPECT_NE(buttons[0]->currentImage(), nullptr);
    EXPECT_GE(buttons[1]->frame().size.width, 100);
    EXPECT_DOUBLE_EQ(buttons[1]->layer().cornerRadius(), 5);
    EXPECT_DOUBLE_EQ(buttons[2]->frame().size.width, buttons[2]->frame().size.height);
    EXPECT_DOUBLE_EQ(buttons[2]->layer().cornerRadius(), 19);  // half of the 38-point height
    EXPECT_EQ(buttons[0]->accessibilityIdentifier(), "qrBar");
    EXPECT_EQ(buttons[1]->accessibilityIdentifier(), "Al");
}

TEST_F(KeyboardAccessoryTest, SwitchingToRegularRebuildsTheRowAgainstTheTrailingEdge) {
    makeBar({item(Type::text, "Yes"), item(Type::text, "No")});
    EXPECT_EQ(bar->backgroundColor(), FormKeyboardColorConstants::backgroundColor());
    EXPECT_TRUE(driver->isVisible(*bar->separator()));

    bar->reload({item(Type::text, "Yes"), item(Type::text, "No")}, FormViewMode::regular, std::nullopt,
                false);
    driver->pump();
    EXPECT_EQ(bar->backgroundColor(), FormKeyboardColorConstants::regularModeBackgroundColor());
    EXPECT_FALSE(driver->isVisible(*bar->separator()));
    EXPECT_FLOAT_EQ(bar->layer().shadowOpacity(), 0.1f);
    const auto& scroll = *bar->scrollView();
    EXPECT_GT(scroll.contentInset().left, 0);
    EXPECT_DOUBLE_EQ(scroll.contentInset().left, scroll.frame().size.width - scroll.contentSize().width);
    EXPECT_EQ(barTexts(), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(bar->accessoryButtons().front()->backgroundColor(),
              bar->accessoryButtons().front()->tintColor());
}

TEST_F(KeyboardAccessoryTest, TapHandsTheItemAndUserInfoToALiveDelegateOnly) {
    makeBar({item(Type::text, "Anna"), item(Type::dot)});
    bar->reload({item(Type::text, "Anna"), item(Type::dot)}, FormViewMode::compact,
                std::unordered_map<std::string, std::string>{{"row", "2"}}, true);
    driver->pump();
    ASSERT_TRUE(driver->tap(*buttonShowing("Anna")));
    ASSERT_TRUE(driver->tap(*buttonShowing(".")));
    ASSERT_EQ(delegate->tapped.size(), 2u);
    EXPECT_EQ(delegate->tapped[0], item(Type::text, "Anna"));
    EXPECT_EQ(delegate->tapped[1].type, Type::dot);
    EXPECT_EQ(delegate->infos[1]->at("row"), "2");

    delegate.reset();
    EXPECT_TRUE(driver->tap(*buttonShowing("Anna")));  // nobody left to tell
}

// Suggestions wider than the bar scroll sideways to the last one, in either
// direction of writing: right to left the row starts at the right edge.
TEST_F(KeyboardAccessoryTest, ARowWiderThanTheBarReachesItsLastItemInEitherDirection) {
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        UIKit::PlatformSettings::setLayoutDirection(rightToLeft
                                                        ? UIKit::UIUserInterfaceLayoutDirection::rightToLeft
                                                        : UIKit::UIUserInterfaceLayoutDirection::leftToRight);
        UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(
            rightToLeft ? UIKit::UISemanticContentAttribute::forceRightToLeft
                        : UIKit::UISemanticContentAttribute::unspecified);
        std::vector<KeyboardAccessoryContent> names;
        for (const char* name : {"Anna", "Bruno", "Chiara", "Dario", "Elena", "Fabio"})
            names.push_back(item(Type::text, name));
        makeBar(names);
        bar->reload(names, FormViewMode::compact, std::nullopt, true);
        driver->pump();
        auto& scroll = *bar->scrollView();
        ASSERT_GT(scroll.contentSize().width, scroll.frame().width());
        auto* first = buttonShowing("Anna");
        auto* last = buttonShowing("Fabio");
        ASSERT_TRUE(first && last);
        EXPECT_TRUE(driver->isVisible(*first)) << "the row opens at its first item";
        EXPECT_FALSE(driver->isVisible(*last));
        const auto place = driver->visibleRect(*first);
        EXPECT_EQ(rightToLeft ? place.maxX() : place.minX(), rightToLeft ? 390 - 10 : 10)
            << "10 points in from the leading edge";

        const UIKit::CGPoint farEnd =
            rightToLeft ? scroll.minimumContentOffset() : scroll.maximumContentOffset();
        ASSERT_TRUE(driver->scroll(scroll, farEnd));
        ASSERT_TRUE(driver->isVisible(*last)) << "the last item is reached";
        EXPECT_FALSE(driver->isVisible(*first));
        ASSERT_TRUE(driver->tap(*last));
        ASSERT_EQ(delegate->tapped.size(), 1u);
        EXPECT_EQ(delegate->tapped.back(), item(Type::text, "Fabio"));
        delegate->tapped.clear();
    }
}

TEST_F(KeyboardAccessoryTest, ReloadKeepsOneButtonPerItem) {
    makeBar({item(Type::text, "A"), item(Type::text, "B"), item(Type::text, "C")});
    bar->reload({item(Type::contacts)}, FormViewMode::compact, std::nullopt, false);
    driver->pump();
    EXPECT_TRUE(bar->contentView()->arrangedSubviews().size() == 1);
    EXPECT_EQ(barTexts(), (std::vector<std::string>{"Pick from Contacts"}));
    bar->reload({item(Type::text, "D")}, FormViewMode::compact, std::nullopt, false);
    driver->pump();
    EXPECT_EQ(barTexts(), (std::vector<std::string>{"D"}));
}

}  // namespace
