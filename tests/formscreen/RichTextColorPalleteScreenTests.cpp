// The colour palette on the fake page: it marks the selection's colour in
// whichever form the page writes it, lists the document's colours in upper
// case on its second page, sends a tapped colour to the one style it was
// opened for and stays open, and fits its grid to narrow screens.

#include "RichTextInputScreenFixture.h"

#include "Form/RichTextEditor/RichTextColorPalleteViewController.h"

#include "UIKit/UIButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace richtextpallete {

using plexora::RichTextColorPalleteViewController;
using RIRavaRodidirov::RichTextTool;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WebKit::JSValue;

// Plays the page's side of the conversation: answer() replies to the panel's scripts, open() puts
// a fresh panel on screen, and marked() and shownCount() read the grid back. A test sets current
// and used first and calls open() after, since the panel asks the page as it opens.
class RichTextColorPalleteScreenTest : public formscreen::RichTextInputScreenFixture {
protected:
    // Both colour queries get the same value, so one setting of current serves the panel whichever
    // style it was opened for. Other scripts get an empty answer.
    JSValue answer(const std::string& script) override {
        if (script == "RE.getCommandValue('foreColor');" || script == "RE.getCommandValue('hiliteColor');")
            return current;
        if (script == "RE.getAllColors();") return JSValue::fromJSON(used);
        return JSValue();
    }
    void open(RichTextTool tool = RichTextTool::fontcolor) {
        // Closes the previous panel first, so a loop can open one per case. The tool and the
        // editor are set before show(), because the panel needs both when it asks for the
        // selection's colour.
        closeScreen();
        screen = UIKit::UIViewController::make<RichTextColorPalleteViewController>();
        screen->tool = tool;
        screen->setEditor(editor);
        screen->setModalPresentationStyle(UIKit::UIModalPresentationStyle::overCurrentContext);
        show(screen);
    }
    // The colours of the shown page's marked cells.
    std::vector<std::string> marked() {
        // Only cells on screen are seen: a marked cell scrolled out of view would be missing from
        // the answer.
        std::vector<std::string> colors;
        for (const auto& cell : screen->collectionView()->visibleCells()) {
            auto* swatch = dynamic_cast<plexora::RichTextColorPalleteCollectionViewCell*>(cell.get());
            if (swatch && swatch->isSelected()) colors.push_back(swatch->color());
        }
        return colors;
    }
    long shownCount() { return screen->collectionView()->numberOfItems(0); }

    std::shared_ptr<RichTextColorPalleteViewController> screen;
    JSValue current = JSValue::string("#000000");
    std::string used = "[]";
};

TEST_F(RichTextColorPalleteScreenTest, TheSelectionsColourIsMarkedInEitherOfThePagesForms) {
    struct Case {
        JSValue value;
        std::vector<std::string> marked;
    };
    // In rgb(255, 1, 0) 255 is FF, 1 is 01 and 0 is 00, so #FF0100; rgba(0, 51, 103, 1) gives 00,
    // 33, 67 and drops the alpha. #123456 can be read but is no palette cell, so nothing is
    // marked, and a number or an empty answer marks nothing either.
    const std::vector<Case> cases = {
        {JSValue::string("#ff0100"), {"#FF0100"}},
        {JSValue::string("rgb(255, 1, 0)"), {"#FF0100"}},
        {JSValue::string("rgba(0, 51, 103, 1)"), {"#003367"}},
        {JSValue::string("rgb(255)"), {}},
        {JSValue::string("#123456"), {}},
        {JSValue::number(3), {}},
        {JSValue(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.json());
        current = c.value;
        open();
        EXPECT_EQ(shownCount(), 32) << "four rows of eight";
        EXPECT_EQ(marked(), c.marked);
    }
    // An empty marked() can also mean a colour outside the palette, so this case asks for the
    // chosen colour itself.
    current = JSValue::string("rgb(7)");
    open();
    EXPECT_EQ(screen->selectedColor(), std::nullopt) << "too few numbers change nothing";
}

TEST_F(RichTextColorPalleteScreenTest, TheUsedPageListsTheDocumentsColoursInUpperCase) {
    used = R"(["#ff0100", "#00ff00"])";
    current = JSValue::string("#00FF00");
    open();
    EXPECT_THAT(screen->usedColors(), ElementsAre("#FF0100", "#00FF00"));
    EXPECT_TRUE(screen->palleteButton()->isSelected());
    screen->palleteButton()->simulateTap();
    EXPECT_EQ(shownCount(), 32) << "the page already shown stays";

    ASSERT_TRUE(driver->tapButton("Used"));
    EXPECT_EQ(screen->mode(), RichTextColorPalleteViewController::Mode::used);
    EXPECT_FALSE(screen->palleteButton()->isSelected());
    EXPECT_TRUE(screen->usedButton()->isSelected());
    driver->pump();
    EXPECT_EQ(shownCount(), 2);
    EXPECT_THAT(marked(), ElementsAre("#00FF00"));
    screen->usedButton()->simulateTap();
    EXPECT_EQ(screen->mode(), RichTextColorPalleteViewController::Mode::used);
    ASSERT_TRUE(driver->tapButton("Palette"));
    EXPECT_EQ(shownCount(), 32);

    used = "[]";
    open();
    ASSERT_TRUE(driver->tapButton("Used"));
    EXPECT_EQ(shownCount(), 0) << "no used colours: an empty grid";
    EXPECT_THAT(screen->collectionView()->visibleCells(), IsEmpty());
}

TEST_F(RichTextColorPalleteScreenTest, ATappedColourGoesToTheOneStyleThePanelWasOpenedFor) {
    struct Case {
        RichTextTool tool;
        std::vector<std::string> scripts;
    };
    // The cell holds #FF0100 while the script carries it in lower case. Bold has no colour to set,
    // so a tap sends nothing, yet the cell is still marked.
    const std::vector<Case> cases = {
        {RichTextTool::fontcolor, {"RE.prepareInsert();", "RE.setTextColor('#ff0100');"}},
        {RichTextTool::bgcolor, {"RE.prepareInsert();", "RE.setTextBackgroundColor('#ff0100');"}},
        {RichTextTool::bold, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RIRavaRodidirov::rawValue(c.tool));
        open(c.tool);
        // Item 21 counts from zero in rows of eight: 21 = 2 * 8 + 5, the sixth cell of the third
        // row, which holds #FF0100.
        ASSERT_TRUE(screen->collectionView()->simulateTapItem(UIKit::IndexPath(21, 0)));
        driver->pump();
        EXPECT_EQ(scripts, c.scripts);
        EXPECT_THAT(marked(), ElementsAre("#FF0100"));
        EXPECT_EQ(root->presentedViewController(), screen) << "the panel stays open";
    }
    ASSERT_TRUE(driver->tap(*screen->toggleButton()));
    driver->advance(1);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(RichTextColorPalleteScreenTest, AnUnreadableUsedColourIsMarkedWhenTappedButSendsNothing) {
    used = R"(["transparent"])";
    open();
    ASSERT_TRUE(driver->tapButton("Used"));
    ASSERT_TRUE(screen->collectionView()->simulateTapItem(UIKit::IndexPath(0, 0)));
    driver->pump();
    EXPECT_EQ(screen->selectedColor(), "TRANSPARENT");
    EXPECT_THAT(scripts, IsEmpty());

    // Drops the fixture's hold on the editor while the panel is still open; the panel must go on
    // working without it.
    editor.reset();
    ASSERT_TRUE(driver->tapButton("Palette"));
    ASSERT_TRUE(screen->collectionView()->simulateTapItem(UIKit::IndexPath(0, 0)));
    EXPECT_EQ(screen->selectedColor(), "#FFFFFF") << "a gone editor: only the mark moves";
}

TEST_F(RichTextColorPalleteScreenTest, TheGridIs380WideOrTheNarrowScreenLess70) {
    driver->resizeWindow({768, 1024});
    open();
    EXPECT_EQ(screen->collectionView()->frame().width(), 380);
    // The first panel is dismissed and let go before the second opens, as the width is checked on
    // a panel opened at the new size: 320 - 70 = 250.
    driver->resizeWindow({320, 568});
    driver->pump();
    root->dismiss(false);
    driver->advance(1);
    screen.reset();
    open();
    EXPECT_EQ(screen->collectionView()->frame().width(), 320 - 70);
    EXPECT_EQ(screen->backgroundView()->frame().height(), 280);
    // The panel is 280 high and ends at the bottom edge, so it starts at 568 - 280 = 288 and
    // leaves the part above free for the closing tap.
    EXPECT_EQ(screen->backgroundView()->frame().maxY(), 568);
    ASSERT_TRUE(driver->tap(*screen->view()));
    driver->advance(1);
    EXPECT_FALSE(root->presentedViewController()) << "a tap above the panel closes it";
}

}  // namespace richtextpallete
