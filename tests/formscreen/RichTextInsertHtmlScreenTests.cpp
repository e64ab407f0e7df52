// The insert-HTML screen's own steps on the fake engine: blank text closes
// without sanitising, Cancel inserts nothing, Cancel shows only when the
// screen was presented, and the text's bottom follows the keyboard.

#include "Form/RichTextEditor/RichTextEditorInsertHtmlViewController.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Parent/ParentNavigationController.h"

#include "support/AppFixture.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIViewController.h"
#include "WebKit/FakeWebEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace richtextinserthtml {

using plexora::RichTextEditorInsertHtmlViewController;

// Drives the insert-HTML screen over a bare root, calling its button actions directly instead of
// tapping them. SetUp makes the editor and one screen, and each test decides whether to present
// that screen in its own navigation controller or push it onto another stack. Whether sanitising
// began is judged by the number of pages in the shared fake engine.
class RichTextInsertHtmlScreenTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        root = std::make_shared<UIKit::UIViewController>();
        driver = std::make_unique<UIKit::TestDriver>(root);
        editor = plexora::RichTextEditorView::make({0, 0, 320, 400});
        screen = UIKit::UIViewController::make<RichTextEditorInsertHtmlViewController>();
        screen->editor = editor;
    }
    void TearDown() override {
        driver.reset();
        AppFixture::TearDown();
    }
    // The screen becomes the root of a new navigation controller, the arrangement in which Cancel
    // is expected. Time is advanced so that the presentation is done before a test reads anything.
    void present() {
        root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(screen), false);
        driver->advance(1);
    }
    std::shared_ptr<UIKit::UIViewController> root;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<plexora::RichTextEditorView> editor;
    std::shared_ptr<RichTextEditorInsertHtmlViewController> screen;
};

TEST_F(RichTextInsertHtmlScreenTest, BlankTextClosesWithoutSanitisingAndCancelInsertsNothing) {
    present();
    EXPECT_TRUE(screen->textView()->isFirstResponder()) << "the keyboard comes up at once";
    ASSERT_TRUE(screen->navigationItem().leftBarButtonItem()) << "Cancel on a presented screen";
    // Counted once the editor and screen exist, so any later rise means a page made by the
    // button's action.
    const auto pagesBefore = WebKit::FakeWebEngine::shared()->pages().size();
    screen->textView()->setText(" \n\t ");
    EXPECT_EQ(screen->text(), "");
    screen->rightBarButtonAction();
    driver->advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(WebKit::FakeWebEngine::shared()->pages().size(), pagesBefore) << "no sanitiser for blank text";

    // Only SetUp assigns an editor, so this second screen has none, and cancelling has to work
    // without it.
    screen = UIKit::UIViewController::make<RichTextEditorInsertHtmlViewController>();
    present();
    screen->textView()->setText("  <b>x</b>\n");
    EXPECT_EQ(screen->text(), "<b>x</b>") << "trimmed at its ends only";
    screen->leftBarButtonAction();
    driver->advance(1);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(WebKit::FakeWebEngine::shared()->pages().size(), pagesBefore);
}

TEST_F(RichTextInsertHtmlScreenTest, OnAnotherStackOnlyDoneShows) {
    // The screen is pushed above a plain first controller, so it is not the root of the presented
    // stack.
    auto navigation = UIKit::UIViewController::make<plexora::ParentNavigationController>(
        std::make_shared<UIKit::UIViewController>());
    root->present(navigation, false);
    navigation->pushViewController(screen, false);
    driver->advance(1);
    EXPECT_TRUE(screen->navigationItem().rightBarButtonItem());
    EXPECT_FALSE(screen->navigationItem().leftBarButtonItem());
}

TEST_F(RichTextInsertHtmlScreenTest, TheTextsBottomFollowsTheKeyboard) {
    present();
    const double inset = screen->view()->safeAreaInsets().bottom;
    screen->adjustLayoutByKeyboardState(true, {0, 500, 390, 300}, 0, nullptr);
    // The constant is negative because it lifts the text's bottom. The inset comes off so that
    // strip is not counted twice: with an inset of 34 it would be -(300 + 15 - 34) = -281.
    EXPECT_EQ(screen->textViewBottomConstraint()->constant(), -(300 + 15 - inset));
    // Hiding returns to the plain margin of 15, with no trace of the earlier keyboard height or
    // the inset.
    screen->adjustLayoutByKeyboardState(false, {}, 0, nullptr);
    EXPECT_EQ(screen->textViewBottomConstraint()->constant(), -15);
}

}  // namespace richtextinserthtml
