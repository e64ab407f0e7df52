// The editor's link screen on the fake page: it opens filled from the
// selection (in e-mail mode when the link has a subject), switches modes
// keeping what was typed, and Done inserts the current mode's link, or
// nothing for an empty address.

#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextFieldView.h"
#include "Form/RichTextEditor/RichTextURLViewController.h"
#include "Parent/ParentNavigationController.h"

#include "support/AppFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIViewController.h"
#include "WebKit/FakeWebEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace richtexturl {

using plexora::RichTextURLViewController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WebKit::JSValue;

class RichTextURLScreenTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        root = std::make_shared<UIKit::UIViewController>();
        driver = std::make_unique<UIKit::TestDriver>(root);
        editor = plexora::RichTextEditorView::make({0, 0, 320, 400});
        page = WebKit::FakeWebEngine::shared()->lastPage();
        page->setEvaluator([this](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
            scripts.push_back(script);
            const auto answer = answers.find(script);
            return answer == answers.end() ? JSValue() : answer->second;
        });
    }
    void TearDown() override {
        driver.reset();
        AppFixture::TearDown();
    }
    void open(const std::string& text, const std::string& subject, const std::string& href) {
        answers["RE.selectedText();"] = JSValue::string(text);
        answers["RE.selectedSubject();"] = JSValue::string(subject);
        answers["RE.selectedHref();"] = JSValue::string(href);
        screen = UIKit::UIViewController::make<RichTextURLViewController>();
        screen->editor = editor;
        root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(screen), false);
        driver->advance(1);
        scripts.clear();
    }
    std::string textOf(const std::shared_ptr<plexora::RichTextFieldView>& field) {
        return field->textField()->text();
    }
    std::vector<std::string> done() {
        screen->donePressed();
        driver->advance(1);
        pump();
        return scripts;
    }

    std::shared_ptr<UIKit::UIViewController> root;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<plexora::RichTextEditorView> editor;
    WebKit::FakeWebPage* page = nullptr;
    std::shared_ptr<RichTextURLViewController> screen;
    std::vector<std::string> scripts;
    std::map<std::string, JSValue> answers;
};

TEST_F(RichTextURLScreenTest, AWebLinkOpensInItsFieldsAndDoneInsertsItWithNoTitle) {
    open("Pump", "", "https://example.com/p");
    EXPECT_EQ(screen->type(), RichTextURLViewController::Type::url);
    EXPECT_EQ(textOf(screen->selectedTextFieldView()), "Pump");
    EXPECT_EQ(textOf(screen->urlFieldView()), "https://example.com/p");
    EXPECT_FALSE(screen->urlFieldView()->isHidden());
    EXPECT_TRUE(screen->emailFieldView()->isHidden());
    EXPECT_TRUE(screen->selectedTextFieldView()->textField()->isFirstResponder());
    EXPECT_THAT(done(),
                ElementsAre("RE.prepareInsert();", "RE.insertLink('https://example.com/p', '', 'Pump');"));
    EXPECT_FALSE(root->presentedViewController()) << "Done closes the screen";
}

TEST_F(RichTextURLScreenTest, ALinkWithASubjectOpensInEMailMode) {
    open("Write", "Pump 4", "ops@example.com");
    driver->advance(1);
    EXPECT_EQ(screen->type(), RichTextURLViewController::Type::email);
    EXPECT_TRUE(screen->emailButton()->isSelected());
    EXPECT_FALSE(screen->urlButton()->isSelected());
    EXPECT_EQ(textOf(screen->emailFieldView()), "ops@example.com");
    EXPECT_EQ(textOf(screen->subjectFieldView()), "Pump 4");
    EXPECT_TRUE(screen->urlFieldView()->isHidden()) << "after the switch the web address gives way";
    EXPECT_FALSE(screen->subjectFieldView()->isHidden());
    EXPECT_THAT(done(), ElementsAre("RE.insertEmail('ops@example.com', 'Pump 4', 'Write');"));
}

TEST_F(RichTextURLScreenTest, SwitchingKeepsWhatWasTypedAndDoneReadsOnlyTheShownMode) {
    open("", "", "");
    screen->urlFieldView()->textField()->setText("https://example.com/a");
    screen->emailPressed();
    driver->advance(1);
    screen->emailPressed();  // already shown: nothing changes
    EXPECT_EQ(screen->type(), RichTextURLViewController::Type::email);
    screen->emailFieldView()->textField()->setText("a@example.com");
    screen->urlPressed();
    driver->advance(1);
    EXPECT_EQ(textOf(screen->emailFieldView()), "a@example.com");
    EXPECT_EQ(textOf(screen->urlFieldView()), "https://example.com/a");
    EXPECT_TRUE(screen->emailFieldView()->isHidden());
    EXPECT_THAT(done(), ElementsAre("RE.prepareInsert();",
                                    "RE.insertLink('https://example.com/a', '', 'https://example.com/a');"))
        << "without link text the address is the text";
}

TEST_F(RichTextURLScreenTest, AnEmptyAddressInsertsNothingAndCancelNeither) {
    open("", "", "");
    screen->selectedTextFieldView()->textField()->setText("typed text");
    EXPECT_THAT(done(), IsEmpty());
    EXPECT_FALSE(root->presentedViewController());

    open("", "", "https://example.com");
    screen->cancelPressed();
    driver->advance(1);
    pump();
    EXPECT_THAT(scripts, IsEmpty());
    EXPECT_FALSE(root->presentedViewController());
}

// The mode buttons stand at the top with the fields right under them, so
// the keyboard leaves them in sight, and what it covers scrolls into view.
TEST_F(RichTextURLScreenTest, TheFieldsStandUnderTheModeButtonsAboveTheKeyboard) {
    for (const bool email : {false, true}) {
        SCOPED_TRACE(email ? "e-mail" : "web link");
        open("Pump", email ? "Pump 4" : "", email ? "ops@example.com" : "https://example.com");
        driver->advance(1);
        // Under the sheet's bar: the safe area's top.
        const auto top =
            screen->view()->convert(screen->view()->safeAreaLayoutGuide()->layoutFrame(), nullptr).minY();
        const auto buttons = driver->visibleRect(*screen->urlButton());
        EXPECT_EQ(buttons.minY(), top + 20);
        EXPECT_LT(buttons.height(), 60) << "the buttons keep their own height";
        const auto text = driver->visibleRect(*screen->selectedTextFieldView());
        EXPECT_EQ(text.minY(), buttons.maxY());
        const auto& last = email ? screen->subjectFieldView() : screen->urlFieldView();
        const auto address = driver->visibleRect(*last);
        EXPECT_GT(address.height(), 0);
        EXPECT_LE(address.maxY(), 844 - 300) << "above a 300-point keyboard";
        screen->cancelPressed();
        driver->advance(1);
    }
}

TEST_F(RichTextURLScreenTest, TheKeyboardMakesRoomBelowTheFields) {
    open("", "", "");
    screen->adjustLayoutByKeyboardState(true, {0, 500, 390, 300}, 0, nullptr);
    driver->advance(1);
    EXPECT_EQ(screen->urlScrollView()->contentInset().bottom, 300);
    screen->adjustLayoutByKeyboardState(false, {}, 0, nullptr);
    driver->advance(1);
    EXPECT_EQ(screen->urlScrollView()->contentInset().bottom, 0);
}

}  // namespace richtexturl
