// The font family list on the fake page: the selection's family is ticked
// when it differs from a listed one only in blanks around the commas, each
// name is drawn in its own family at the reader's text size in the
// appearance's colour, and a row sends its family escaped and closes.

#include "BuildPaths.h"
#include "RichTextInputScreenFixture.h"

#include "Form/RichTextEditor/RichTextFontFamilyViewController.h"
#include "Parent/ParentNavigationController.h"

#include "UIKit/FontRegistry.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace richtextfontfamily {

using plexora::RichTextFontFamilyViewController;
using RIRavaRodidirov::RichTextFontFamily;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WebKit::JSValue;

// Checks the family list at two levels: a table of strings run straight through familyFormatted,
// and the whole screen driven on a fake page. Each screen test goes through open(), which presents
// a new controller over the same root, while the page answers from the field current. Results are
// read back from the table's cells and from the scripts the page recorded. Both current and the
// system traits therefore have to be set before open() when a test wants the new screen to start
// with them.
TEST(RichTextFontFamilyText, FamilyListsLoseOnlyTheBlanksAndTabsAroundEachName) {
    // Only spaces and tabs next to a comma or at the ends go. The newline in "a,\nb" stays, quotes
    // and inner blanks are untouched, and empty names keep their commas, so ",," comes back whole.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Arial, Helvetica, sans-serif", "Arial,Helvetica,sans-serif"},
        {" \tGeorgia ,serif\t", "Georgia,serif"},
        {"'Courier New', \"Lucida Console\"", "'Courier New',\"Lucida Console\""},
        {"Times New Roman", "Times New Roman"},
        {"a,\nb", "a,\nb"},
        {",,", ",,"},
        {"", ""},
    };
    for (const auto& [text, formatted] : cases) EXPECT_EQ(plexora::familyFormatted(text), formatted) << text;
}

class RichTextFontFamilyScreenTest : public formscreen::RichTextInputScreenFixture {
protected:
    // The match is on the exact script text. Every other script gets an undefined value, and
    // current is read when the script runs, not when the screen is made.
    JSValue answer(const std::string& script) override {
        return script == "RE.getCommandValue('fontName');" ? current : JSValue();
    }
    // Closes what is shown first, so one test can open several times. show() clears the recorded
    // scripts, so a test sees only those sent after opening.
    void open(std::vector<RichTextFontFamily> families = {
                  {"Arial", "Arial, Helvetica, sans-serif"},
                  {"Georgia", "Georgia,serif"},
                  {"Courier", "'Courier New', monospace"},
              }) {
        closeScreen();
        screen = UIKit::UIViewController::make<RichTextFontFamilyViewController>();
        screen->fontFamilies = std::move(families);
        screen->setEditor(editor);
        show(UIKit::UIViewController::make<plexora::ParentNavigationController>(screen));
    }
    UIKit::UITableViewCell& row(long index) {
        auto cell = screen->tableView().cellForRow(UIKit::IndexPath(index, 0));
        EXPECT_TRUE(cell);
        return *cell;
    }
    // Names come in row order, so an empty result means no tick and a second tick would show up as
    // an extra name.
    std::vector<std::string> ticked() {
        std::vector<std::string> names;
        for (long i = 0; i < screen->tableView().numberOfRows(0); ++i)
            if (row(i).accessoryType() == UIKit::UITableViewCellAccessoryType::checkmark)
                names.push_back(row(i).textLabel()->text());
        return names;
    }
    // Reads the attributes at the first character. A missing or empty text gives an empty set
    // instead of a lookup at position 0.
    UIKit::Attributes previewAttributes(long index) {
        const auto text = row(index).textLabel()->attributedText();
        return text && !text->empty() ? text->attributes(0) : UIKit::Attributes{};
    }

    std::shared_ptr<RichTextFontFamilyViewController> screen;
    // Spelled just as the first default family, so a test that leaves it alone opens with Arial's
    // list selected.
    JSValue current = JSValue::string("Arial, Helvetica, sans-serif");
};

TEST_F(RichTextFontFamilyScreenTest, TheSelectionsFamilyIsTickedWhenOnlyBlanksDiffer) {
    struct Case {
        JSValue value;
        std::vector<std::string> ticked;
    };
    // The third value and the listed Courier text both reduce to "'Courier New',monospace", so
    // they match. Other quote marks, another letter case, an unlisted name or a number tick
    // nothing.
    const std::vector<Case> cases = {
        {JSValue::string("Arial,Helvetica,sans-serif"), {"Arial"}},
        {JSValue::string("Georgia, serif"), {"Georgia"}},
        {JSValue::string("  'Courier New' ,\tmonospace"), {"Courier"}},
        {JSValue::string("\"Courier New\", monospace"), {}},
        {JSValue::string("georgia,serif"), {}},
        {JSValue::string("Verdana"), {}},
        {JSValue::number(2), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.json());
        current = c.value;
        open();
        EXPECT_EQ(screen->title(), "Font Styles");
        EXPECT_EQ(screen->tableView().numberOfRows(0), 3);
        EXPECT_EQ(ticked(), c.ticked);
    }
}

TEST_F(RichTextFontFamilyScreenTest, ARowSendsItsFamilyEscapedAndCloses) {
    open();
    // Row 2 is Courier, chosen for its single quotes: unescaped, they would end the script's
    // string literal early.
    ASSERT_TRUE(driver->tapCell(screen->tableView(), 0, 2));
    driver->advance(1);
    EXPECT_THAT(scripts,
                ElementsAre("RE.prepareInsert();", R"(RE.setTextFontFamily('\'Courier New\', monospace');)"));
    EXPECT_FALSE(root->presentedViewController());

    open();
    // Dropped after opening, so the screen is already up when the fixture lets go of its editor.
    editor.reset();
    ASSERT_TRUE(driver->tapCell(screen->tableView(), 0, 0));
    driver->advance(1);
    EXPECT_THAT(scripts, IsEmpty()) << "a gone editor: the row only closes the list";
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(RichTextFontFamilyScreenTest, PreviewsFollowTheFamilyTheTextSizeAndTheAppearance) {
    const auto awesome =
        UIKit::FontRegistry::ensureRegistered(plx::build::resourcesDir() + "/bundle/fontawesome-webfont.ttf");
    ASSERT_TRUE(awesome);
    // The first row needs an unknown name skipped and quotes removed to reach the registered font.
    // The second has no usable name and falls back to the system family.
    open({{"Icons", "NoSuchFamily, 'FontAwesome', serif"}, {"Plain", "NoSuchFamily"}});
    auto font = UIKit::fontAttribute(previewAttributes(0));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->familyName(), "FontAwesome") << "the first registered family of the list";
    EXPECT_EQ(font->pointSize(), 3 + 9 + 5) << "the default text size";
    EXPECT_EQ(UIKit::colorAttribute(previewAttributes(0), UIKit::NSAttributedStringKey::foregroundColor),
              UIKit::UIColor::fromHex("#000000"));
    // Only family names are compared, so the 12 has no bearing on the result.
    EXPECT_EQ(UIKit::fontAttribute(previewAttributes(1))->familyName(),
              UIKit::UIFont::systemFont(12).familyName());

    // The fixture leaves the reader's settings as a test set them: put them back.
    struct Restore {
        // A reference is enough: the driver is reset in TearDown, after the test body and this
        // destructor have finished.
        UIKit::TestDriver& driver;
        ~Restore() {
            driver.setTraits({.interfaceStyle = UIKit::UIUserInterfaceStyle::light,
                              .contentSizeCategory = UIKit::UIContentSizeCategory::large});
        }
    } restore{*driver};
    // The screen stays open here, so this checks that rows already shown take the new colour.
    driver->setTraits({.interfaceStyle = UIKit::UIUserInterfaceStyle::dark});
    driver->pump();
    EXPECT_EQ(UIKit::colorAttribute(previewAttributes(0), UIKit::NSAttributedStringKey::foregroundColor),
              UIKit::UIColor::fromHex("#ffffff"))
        << "dark previews are white";
    driver->setTraits(
        {.interfaceStyle = UIKit::UIUserInterfaceStyle::light,
         .contentSizeCategory = UIKit::UIContentSizeCategory::accessibilityExtraExtraExtraLarge});
    // Opened again under the largest text size; the preview must exceed the 17 points (3 + 9 + 5)
    // seen before.
    open({{"Icons", "FontAwesome"}});
    EXPECT_GT(UIKit::fontAttribute(previewAttributes(0))->pointSize(), 3 + 9 + 5);
    EXPECT_EQ(UIKit::colorAttribute(previewAttributes(0), UIKit::NSAttributedStringKey::foregroundColor),
              UIKit::UIColor::fromHex("#000000"));
}

TEST_F(RichTextFontFamilyScreenTest, AnEmptyListShowsNoRowsAndCloseStillCloses) {
    // The braces pass an empty list; they do not bring back the three default families.
    open({});
    EXPECT_EQ(screen->tableView().numberOfRows(0), 0);
    ASSERT_TRUE(driver->tapBarButton("Close"));
    driver->advance(1);
    EXPECT_FALSE(root->presentedViewController());
}

}  // namespace richtextfontfamily
