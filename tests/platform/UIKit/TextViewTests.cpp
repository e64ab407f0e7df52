#include "TextTestFixture.h"

#include "UIKit/UIApplication.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

struct ViewDelegate : UITextViewDelegate {
    std::vector<std::pair<NSRange, std::string>> changes;
    std::vector<std::string> calls;
    bool allowNewline = true;
    bool allowLinks = true;
    bool textViewShouldChangeTextIn(UITextView&, NSRange range, const std::string& text) override {
        changes.emplace_back(range, text);
        return allowNewline || text != "\n";
    }
    void textViewDidChange(UITextView& view) override { calls.push_back("didChange:" + view.text()); }
    bool textViewShouldInteractWith(UITextView&, const std::string& url, NSRange,
                                    UITextItemInteraction) override {
        calls.push_back("interact:" + url);
        return allowLinks;
    }
};

class TextViewTest : public TextTestFixture {
protected:
    void SetUp() override {
        TextTestFixture::SetUp();
        window = makeWindow();
        view = UIView::make<UITextView>(CGRect(0, 0, 100, 40));
        window->addSubview(view);
        delegate = std::make_shared<ViewDelegate>();
        view->setDelegate(delegate);
    }
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITextView> view;
    std::shared_ptr<ViewDelegate> delegate;
};

}  // namespace

TEST_F(TextViewTest, TypingAndReturnGoThroughTheDelegate) {
    ASSERT_TRUE(view->type("h\xF0\x9F\x98\x80"));
    EXPECT_TRUE(view->pressReturn());
    EXPECT_EQ(view->text(), "h\xF0\x9F\x98\x80\n");
    EXPECT_EQ(delegate->changes, (std::vector<std::pair<NSRange, std::string>>{
                                     {{0, 0}, "h"}, {{1, 0}, "\xF0\x9F\x98\x80"}, {{3, 0}, "\n"}}));
    EXPECT_EQ(delegate->calls.back(), "didChange:h\xF0\x9F\x98\x80\n");
    delegate->allowNewline = false;
    EXPECT_TRUE(view->pressReturn());  // asked, refused, nothing changes
    EXPECT_EQ(view->text(), "h\xF0\x9F\x98\x80\n");

    // Typed text takes the view's font; read-only views take no typing.
    EXPECT_EQ(*fontAttribute(view->attributedText().attributes(0)), view->font());
    view->setEditable(false);
    EXPECT_FALSE(view->isEditing());
    EXPECT_FALSE(view->type("x"));
}

TEST_F(TextViewTest, GrowsWithItsTextWhenNotScrolling) {
    view->setFont(UIFont::systemFont(10));
    view->setTextContainerInset({0, 0, 0, 0});
    view->textContainer().lineFragmentPadding = 0;
    view->setScrollEnabled(false);
    EXPECT_EQ(view->sizeThatFits({100, 0}).height, 12);  // an empty view is one line tall
    view->setText("aaaa bbbb cccc dddd eeee");           // words of 20 points and 5-point spaces
    EXPECT_EQ(view->sizeThatFits({100, 0}).height, 24);
    EXPECT_EQ(view->sizeThatFits({50, 0}).height, 36);
    EXPECT_EQ(view->intrinsicContentSize().height, 24);
    view->setTextContainerInset({8, 0, 8, 0});
    view->textContainer().lineFragmentPadding = 5;
    EXPECT_EQ(view->sizeThatFits({60, 0}).height, 16 + 36);  // 50 points left for text
}

TEST_F(TextViewTest, LinksOpenOnlyWhenTheDelegateAllows) {
    NSMutableAttributedString text("see docs or www.example.com");
    text.addAttribute(NSAttributedStringKey::link, std::string("https://docs.example.com"), NSRange{4, 4});
    view->setAttributedText(text);
    view->setEditable(false);
    view->setDataDetectorTypes(UIDataDetectorTypes::link);
    auto links = view->links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], (std::pair<NSRange, std::string>{{4, 4}, "https://docs.example.com"}));
    EXPECT_EQ(links[1], (std::pair<NSRange, std::string>{{12, 15}, "http://www.example.com"}));

    delegate->allowLinks = false;
    EXPECT_FALSE(view->tapLink("https://docs.example.com"));
    EXPECT_TRUE(UIApplication::shared().openedURLs().empty());
    delegate->allowLinks = true;
    EXPECT_TRUE(view->tapLink("https://docs.example.com"));
    ASSERT_EQ(UIApplication::shared().openedURLs().size(), 1u);
    EXPECT_EQ(delegate->calls.back(), "interact:https://docs.example.com");
    EXPECT_FALSE(view->tapLink("https://elsewhere.example.com"));
}
