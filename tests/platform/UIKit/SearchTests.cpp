/*
 * Drives a search bar and a search controller through typing, searching, cancelling and scope
 * taps, and checks what their listeners hear and in which order. One recording class serves as
 * both the bar's delegate and the controller's results updater, and the first two tests compare
 * its whole list of calls. The last test reads visible texts and frames through a test driver, so
 * it lays the window out before it looks.
 */
#include "TextTestFixture.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UISearchBar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace UIKit;

namespace {

// Both protocols write into one list, so the order between different callbacks is kept. An entry
// starts with a word for the callback, followed by the text or index where there is one.
struct SearchDelegate : UISearchBarDelegate, UISearchResultsUpdating {
    std::vector<std::string> calls;
    void searchBarTextDidChange(UISearchBar&, const std::string& text) override {
        calls.push_back("text:" + text);
    }
    void searchBarSearchButtonClicked(UISearchBar& bar) override { calls.push_back("search:" + bar.text()); }
    void searchBarCancelButtonClicked(UISearchBar&) override { calls.push_back("cancel"); }
    void searchBarSelectedScopeButtonIndexDidChange(UISearchBar&, int scope) override {
        calls.push_back("scope:" + std::to_string(scope));
    }
    void updateSearchResults(UISearchController& controller) override {
        // The text is read from the bar when the callback runs, so an entry tells what the bar
        // held at that moment, which may be nothing.
        calls.push_back("update:" + controller.searchBar()->text());
    }
};

class SearchTest : public TextTestFixture {};

}  // namespace

TEST_F(SearchTest, TypingSearchingAndCancelling) {
    auto window = makeWindow();
    auto bar = UIView::make<UISearchBar>(CGRect(0, 0, 320, 56));
    window->addSubview(bar);
    auto delegate = std::make_shared<SearchDelegate>();
    bar->setDelegate(delegate);
    bar->setPlaceholder("Search");

    // Typing goes character by character: "ab" gives the two entries "text:a" and "text:ab".
    EXPECT_TRUE(bar->type("ab"));
    EXPECT_TRUE(bar->searchTextField().isEditing());
    EXPECT_TRUE(bar->tapSearchButton());
    EXPECT_FALSE(bar->tapCancelButton());  // not shown
    bar->setShowsCancelButton(true);
    EXPECT_TRUE(bar->tapCancelButton());
    bar->setScopeButtonTitles({"All", "Mine"});
    bar->setShowsScopeBar(true);
    EXPECT_TRUE(bar->tapScopeButton(1));
    // The refused tap on the hidden Cancel left no entry, so "cancel" stands here once.
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"text:a", "text:ab", "search:ab", "cancel", "scope:1"}));
    bar->setText("zzz");  // in code: the delegate hears nothing
    EXPECT_EQ(delegate->calls.size(), 5u);
    EXPECT_EQ(bar->searchTextField().returnKeyType(), UIReturnKeyType::search);
}

TEST_F(SearchTest, ControllerUpdatesResultsAndDeactivatesOnCancel) {
    auto window = makeWindow();
    auto controller = UIViewController::make<UISearchController>();
    auto updater = std::make_shared<SearchDelegate>();
    controller->setSearchResultsUpdater(updater);
    window->addSubview(controller->searchBar());

    controller->searchBar()->type("x");
    EXPECT_TRUE(controller->isActive());
    EXPECT_TRUE(controller->searchBar()->showsCancelButton());
    controller->searchBar()->tapCancelButton();
    EXPECT_FALSE(controller->isActive());
    EXPECT_EQ(controller->searchBar()->text(), "");
    EXPECT_FALSE(controller->searchBar()->searchTextField().isEditing());
    // The first entry has no text: becoming active reports once before the "x" arrives. Cancelling
    // clears the text and reports again, which gives the empty third entry.
    EXPECT_EQ(updater->calls, (std::vector<std::string>{"update:", "update:x", "update:"}));
}

// The Cancel the bar keeps room for is there to read and tap, on the
// field's trailing side whichever way the language runs, and gone with it.
TEST_F(SearchTest, TheCancelIsAButtonAPersonReadsAndTapsBesideTheField) {
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        auto window = makeWindow();
        auto controller = UIViewController::make<UISearchController>();
        auto bar = controller->searchBar();
        if (rightToLeft) bar->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
        bar->setFrame(CGRect(0, 0, 320, 56));
        window->addSubview(bar);
        TestDriver driver(window);
        EXPECT_THAT(driver.visibleTexts(), testing::Not(testing::Contains("Cancel")));

        bar->type("x");
        // Typing makes the bar show Cancel, but the frames compared below are settled by this
        // layout pass.
        window->layoutIfNeeded();
        ASSERT_TRUE(bar->showsCancelButton());
        EXPECT_THAT(driver.visibleTexts(), testing::Contains("Cancel"));
        const CGRect field = bar->searchTextField().frame();
        const UIView* cancel = nullptr;
        // Keeps the last visible subview that is not the text field, so this relies on Cancel
        // being the one other view the bar shows.
        for (const auto& view : bar->subviews())
            if (view.get() != &bar->searchTextField() && !view->isHidden()) cancel = view.get();
        ASSERT_TRUE(cancel);
        // The two frames may touch but not overlap, and the edges compared swap with the
        // direction.
        if (rightToLeft) {
            EXPECT_LE(cancel->frame().maxX(), field.minX());
        } else {
            EXPECT_GE(cancel->frame().minX(), field.maxX());
        }
        EXPECT_LE(cancel->frame().maxX(), 320);
        EXPECT_GE(cancel->frame().minX(), 0);

        // The result converts to a bool and carries a message, which is printed if the tap fails.
        auto tapped = driver.tapButton("Cancel");
        EXPECT_TRUE(tapped) << tapped.message();
        EXPECT_FALSE(controller->isActive());
        EXPECT_EQ(bar->text(), "");
        window->layoutIfNeeded();
        EXPECT_THAT(driver.visibleTexts(), testing::Not(testing::Contains("Cancel")));
    }
}
