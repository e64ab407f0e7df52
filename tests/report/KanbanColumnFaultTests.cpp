// A kanban column's next page under a core that goes wrong: it fails with
// each kind of error, stalls, or answers garbage. The cards shown stay, a
// message says why in words a person reads, the column's footer stops
// loading, and the next arrival at the column's end pages on. A board whose
// count goes wrong says so in its footer.

#include "KanbanBoardFixture.h"
#include "Utilities/Translator.h"

#include "PluginController/SlowNetworkHandler.h"
#include "PluginController/Views/ActionLoadingView.h"
#include "support/FaultyCore.h"

#include "UIKit/UIActivityIndicatorView.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <regex>

namespace kanban_column_faults {

using namespace plexora;
using faults::Fault;

// Checks the board by reading what is on screen before and after a named core call is made to
// fail. The fixture adds two readers: one gathers the texts inside the error view, the other
// gathers signs of loading. A fault stays set on the core until it is set again, so each test sets
// the fault, triggers the request, advances the clock and reads the screen, then sets Fault::none
// to check recovery.
class KanbanColumnFaultTest : public kanban_board_tests::KanbanBoardTest {
protected:
    // The texts of the error card over the board.
    std::vector<std::string> cardTexts() {
        std::vector<std::string> out;
        for (const auto& item : driver->visibleTextItems()) {
            // Climbs from the text's own view to the root, because the text may sit several levels
            // below the error view. The break adds each text item at most once.
            for (const UIKit::UIView* view = item.view; view; view = view->superview()) {
                if (dynamic_cast<const ActionLoadingView*>(view)) {
                    out.push_back(item.text);
                    break;
                }
            }
        }
        return out;
    }
    // What still says the column's page is on its way.
    std::vector<std::string> loadingSigns(UIKit::UIView& column) {
        std::vector<std::string> signs;
        // Texts are compared whole, so a hint embedded in a longer text is not counted.
        const auto& hints = SlowNetworkHandler::slowNetworkStrings();
        for (const auto& text : driver->visibleTexts())
            if (std::find(hints.begin(), hints.end(), text) != hints.end()) signs.push_back(text);
        // A wheel counts only if it is animating, visible and under the given view, so a stopped
        // or hidden one is no sign of loading.
        const auto* wheel = driver->findView([&](const UIKit::UIView& view) {
            const auto* spinner = dynamic_cast<const UIKit::UIActivityIndicatorView*>(&view);
            return spinner && spinner->isAnimating() && view.isDescendant(&column) && driver->isVisible(view);
        });
        if (wheel) signs.push_back("a spinning wheel");
        return signs;
    }
};

TEST_F(KanbanColumnFaultTest, AFailedNextPageKeepsTheCardsSaysWhyAndPagingGoesOn) {
    // Opened before any fault is set, so there is a loaded page of cards to lose.
    open();
    auto core = std::make_unique<faults::FaultyCore>();
    auto& table = *list("Open").tableView();
    struct Case {
        std::string name;
        Fault fault;
        std::optional<Base::Error> error;
    };
    std::vector<Case> cases;
    for (const auto& kind : faults::coreErrorKinds()) cases.push_back({kind.name, Fault::fail, kind.error});
    // Only Fault::fail carries an error; a stall or garbage has none to pass.
    cases.push_back({"stalls", Fault::stall, std::nullopt});
    cases.push_back({"answers garbage", Fault::garbage, std::nullopt});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core->set("kanbanReport", c.fault, c.error);
        const auto before = shownIDs("Open").size();
        ASSERT_TRUE(driver->scrollToBottom(table));
        // Must outlast the request's time limit, as the stalled case expects the time-out text by
        // now.
        driver->advance(61);
        EXPECT_EQ(shownIDs("Open").size(), before) << "cards shown were lost";
        const auto said = cardTexts();
        // A space stands for wording: a bare code such as "E42" would not pass.
        EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                                [](const std::string& text) { return text.find(' ') != std::string::npos; }))
            << "no message: " << ::testing::PrintToString(driver->visibleTexts());
        for (const auto& text : said)
            EXPECT_FALSE(std::regex_match(text, std::regex(".*error [0-9]+$")))
                << "an error's kind and number";
        if (c.fault == Fault::stall) {
            EXPECT_THAT(said, ::testing::Contains(::testing::HasSubstr("timed out")));
        }
        // The whole screen is passed instead of one column, so a wheel left anywhere on it fails
        // the check.
        EXPECT_THAT(loadingSigns(*screen->view()), ::testing::IsEmpty())
            << "the page ended, but not its loading";
        // Without this the old card's texts could satisfy the next case.
        ASSERT_TRUE(driver->tapButton(KQLocalizedString("ui.label.dismiss")));
        driver->advance(2);
        EXPECT_THAT(loadingSigns(*screen->view()), ::testing::IsEmpty());
        // Leaving the end makes the next scroll to the bottom a new arrival there.
        ASSERT_TRUE(driver->scrollToTop(table));
        driver->pump();
    }
    core->set("kanbanReport", Fault::none);
    const auto before = shownIDs("Open").size();
    ASSERT_TRUE(driver->scrollToBottom(table));
    driver->advance(1);
    // Exactly one page of 20 is added, so a page loaded twice would fail too.
    EXPECT_EQ(shownIDs("Open").size(), before + 20) << "paging goes on once the core answers";
}

TEST_F(KanbanColumnFaultTest, ABoardWhoseCountFailsSaysSoInItsFooterOnPhoneAndTablet) {
    auto core = std::make_unique<faults::FaultyCore>();
    for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        for (const auto fault : {Fault::fail, Fault::stall, Fault::garbage}) {
            SCOPED_TRACE(std::string(idiom == UIKit::UIUserInterfaceIdiom::pad ? "tablet" : "phone") +
                         (fault == Fault::fail    ? ", fails"
                          : fault == Fault::stall ? ", stalls"
                                                  : ", garbage"));
            // Set before opening, so the board's first count already meets the fault.
            core->set("count", fault);
            open(idiom);
            driver->advance(61);
            // Only the count is faulted, so the cards must load as usual.
            EXPECT_FALSE(shownIDs("Open").empty()) << "the cards themselves are fine";
            auto& button = *screen->footerView()->totalButton();
            EXPECT_EQ(button.currentTitle().value_or(""), "Total: count failed");
            // Compares the width the title needs with the width the button has, since currentTitle
            // is the full string even when it is drawn cut.
            EXPECT_LE(button.titleLabel()->intrinsicContentSize().width, button.bounds().width())
                << "the footer's total is cut";
            EXPECT_THAT(driver->visibleTexts(),
                        ::testing::Not(::testing::Contains(::testing::HasSubstr("####"))));

            // Cleared before the refresh, so the new count is answered.
            core->set("count", Fault::none);
            screen->refreshView();
            driver->advance(2);
            EXPECT_EQ(screen->footerView()->totalButton()->currentTitle().value_or(""), "Total: 300")
                << "a count that comes replaces the failure";
        }
    }
}

}  // namespace kanban_column_faults
