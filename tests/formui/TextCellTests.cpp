// The text cells as a person sees them: the sign after a percentage or an
// amount, the highlight behind a scanned value and the reader's text size.

#include "CellProbe.h"
#include "FormUiFixture.h"

#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/HighLightView.h"
#include "Form/Cells/TextCells/TextInputCell.h"
#include "Form/Cells/WebViewCells/RichTextCell.h"
#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "Utilities/Translator.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace textcells {

using namespace plexora;
using namespace formuitest;
using ::testing::Contains;
using ::testing::Not;

// Passed to every reload in these tests, so differences between cases never come from the layout.
const auto kTextCellLayout = RIRavaRodidirov::FormLayoutType(2);

// The link name doubles as the display name, so a test names its field just once.
RIRavaRodidirov::FieldBase textCellField(const std::string& linkName) {
    RIRavaRodidirov::FieldBase base;
    base.linkName = linkName;
    base.displayName = linkName;
    return base;
}

// The value goes in as text, which lets a test pass an empty or blank string as well as a number.
FieldViewModel percentage(const std::string& value) {
    PercentageDecimalViewModel model{RIRavaRodidirov::PercentField(textCellField("Discount"))};
    model.setFieldValue(value);
    return FieldViewModel(model);
}

// The symbol and the display text are separate so that the fallback can be tested: with no symbol,
// or an empty one, the cell is expected to show the display text. The default symbol is the rupee
// sign, and the format groups with commas and allows two decimals.
FieldViewModel amount(const std::string& value, std::optional<std::string> symbol = "\u20B9",
                      std::string displayText = "INR") {
    RIRavaRodidirov::CurrencyField field(textCellField("Quote"));
    field.numberFormat = RIRavaRodidirov::NumberFormatType::commaGroupingDecimalPoint;
    field.decimalLength = 2;
    field.currencySymbol = std::move(symbol);
    field.currencyDisplayText = std::move(displayText);
    CurrencyViewModel model{field};
    model.setFieldValue(value);
    return FieldViewModel(model);
}

// Holds one recording delegate that every cell of a test shares, so a mode or disable setting
// changed on it applies to the cells configured afterwards.
class TextCellTest : public FormUiFixture {
protected:
    // Compact is the starting mode; the tool tip test switches it for each case.
    void SetUp() override {
        FormUiFixture::SetUp();
        delegate = std::make_shared<RecordingCellDelegate>();
        delegate->mode = FormViewMode::compact;
    }
    // The delegate is set before reload, because the cell's configuration depends on the
    // delegate's mode and disable setting. A test that changes either one does so before calling
    // this.
    std::shared_ptr<TextInputCell> makeCell(const TextCellKind& kind, FieldViewModel model) {
        auto cell = std::make_shared<TextInputCell>(kind, UIKit::UITableViewCellStyle::default_, "text");
        cell->setFrame({{0, 0}, {390, 0}});
        cell->setDelegate(delegate);
        cell->reload(std::move(model), kTextCellLayout, MaskType::none);
        showViews({cell});
        return cell;
    }
    // Collects the texts again on each call, so a check made after a tap or a reload sees the
    // present state of the screen.
    std::vector<std::string> seen() { return driver->visibleTexts(); }

    std::shared_ptr<RecordingCellDelegate> delegate;
};

// The sign depends on the value and not on the kind of field alone. Spaces and line breaks count
// as no value, so " \n " hides the percent sign just as an empty string does.
TEST_F(TextCellTest, TheSignStandsOnlyBesideAValue) {
    struct Case {
        const char* name;
        const TextCellKind& kind;
        FieldViewModel model;
        const char* sign;
        bool shown;
    };
    // The last two cases differ only in how the symbol is missing, std::nullopt or an empty
    // string, and both have to fall back to "INR".
    const Case cases[] = {
        {"empty percentage", TextCellKind::percentage, percentage(""), "%", false},
        {"blank percentage", TextCellKind::percentage, percentage(" \n "), "%", false},
        {"percentage", TextCellKind::percentage, percentage("1234.5"), "%", true},
        {"empty amount", TextCellKind::currency, amount(""), "\u20B9", false},
        {"amount", TextCellKind::currency, amount("1234.5"), "\u20B9", true},
        {"amount without a symbol", TextCellKind::currency, amount("12", std::nullopt), "INR", true},
        {"amount with an empty symbol", TextCellKind::currency, amount("12", ""), "INR", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own cell, so a sign left over from the case before can't satisfy the
        // check.
        auto cell = makeCell(c.kind, c.model);
        if (c.shown)
            EXPECT_THAT(seen(), Contains(c.sign));
        else
            EXPECT_THAT(seen(), Not(Contains(c.sign)));
    }
    // A percentage is shown as stored, never grouped.
    makeCell(TextCellKind::percentage, percentage("1234.5"));
    EXPECT_THAT(seen(), Contains("1234.5"));
}

// The percent sign has two conditions: the text is not empty and the loader is not showing. The
// test changes one at a time and checks after each change.
TEST_F(TextCellTest, ThePercentSignFollowsTypingAndGivesWayToTheLoader) {
    auto cell = makeCell(TextCellKind::percentage, percentage(""));
    ASSERT_TRUE(driver->typeInto(*cell->editor(), "12"));
    EXPECT_THAT(seen(), Contains("%"));
    ASSERT_TRUE(driver->clearText(*cell->editor()));
    EXPECT_THAT(seen(), Not(Contains("%")));

    ASSERT_TRUE(driver->typeInto(*cell->editor(), "7"));
    cell->showLoader();
    // Changing the loader does not go through a driver action, so the test pumps before it reads
    // the screen.
    driver->pump();
    EXPECT_THAT(seen(), Not(Contains("%")));
    EXPECT_TRUE(driver->isVisible(*cell->loaderImageView()));
    EXPECT_DOUBLE_EQ(cell->loaderImageView()->frame().size.width, 17);
    ASSERT_TRUE(driver->typeInto(*cell->editor(), "5"));  // typing does not bring it back beside the loader
    EXPECT_THAT(seen(), Not(Contains("%")));
    // The text is still filled in when the loader goes, so the sign has to return without any
    // further typing.
    cell->hideLoader();
    driver->pump();
    EXPECT_THAT(seen(), Contains("%"));
    EXPECT_DOUBLE_EQ(cell->loaderImageView()->frame().size.width, 0) << "a hidden loader takes no room";
}

// The currency sign differs from the percent sign in one way: it also shows while a blank field is
// being edited. Ending the edit with Return leaves it only if there is an amount.
TEST_F(TextCellTest, TheCurrencyShowsWhileAnAmountIsTypedAndStaysOnlyBesideOne) {
    auto cell = makeCell(TextCellKind::currency, amount(""));
    ASSERT_TRUE(driver->tap(*cell->editor()));
    EXPECT_THAT(seen(), Contains("\u20B9"));  // typing an amount, blank so far
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_THAT(seen(), Not(Contains("\u20B9")));

    // The amount is typed without grouping and read after Return, when 1234.5 has to appear as
    // 1,234.5.
    ASSERT_TRUE(driver->typeInto(*cell->editor(), "1234.5"));
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_THAT(seen(), Contains("\u20B9"));
    EXPECT_THAT(seen(), Contains("1,234.5"));
    // The loader takes the symbol's place until it goes.
    cell->showLoader();
    driver->pump();
    EXPECT_THAT(seen(), Not(Contains("\u20B9")));
    cell->hideLoader();
    driver->pump();
    EXPECT_THAT(seen(), Contains("\u20B9"));
}

// On a device whose digits are not ASCII the whole amount is drawn in the
// device's digits, its fraction as well as its grouped whole part, isolated
// left to right.
TEST_F(TextCellTest, AnAmountIsDrawnInOneDigitScriptOnAnArabicDevice) {
    // The locale is set before any cell is made, so each amount is formatted under it from the
    // start.
    UIKit::PlatformSettings::setLocaleIdentifier("ar");
    // U+2066 and U+2069 open and close a left-to-right isolate, and U+0660 to U+0669 are the
    // Arabic-Indic digits 0 to 9. So 1234.5 becomes those digits with an ASCII comma and point
    // between them, and the minus of -0.5 stays inside the isolate. The zero in 2.09 has to
    // survive, and no zeros are added: 1234.5 does not become 1234.50.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"1234.5", "\u2066\u0661,\u0662\u0663\u0664.\u0665\u2069"},
        {"2.09", "\u2066\u0662.\u0660\u0669\u2069"},
        {"-0.5", "\u2066-\u0660.\u0665\u2069"},
        {"1234", "\u2066\u0661,\u0662\u0663\u0664\u2069"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        makeCell(TextCellKind::currency, amount(c.stored));
        EXPECT_THAT(seen(), Contains(c.shown)) << ::testing::PrintToString(seen());
    }
}

// The colour of a disabled field comes from the delegate's disable mode, and the sign has to match
// the text beside it.
TEST_F(TextCellTest, TheSignTakesTheDisabledColourOfTheMode) {
    struct Case {
        DisableMode mode;
        std::optional<UIKit::UIColor> colour;
    };
    const Case cases[] = {{DisableMode::special, FormColorConstants::specialDisabledTextColor()},
                          {DisableMode::default_, FormColorConstants::normalDisabledTextColor()}};
    for (const auto& c : cases) {
        // Set before makeCell, because the cell takes its colours when it is configured.
        delegate->disable = c.mode;
        auto model = amount("12");
        model.mutate().fieldBase.isDisabled = true;
        auto cell = makeCell(TextCellKind::currency, model);
        EXPECT_EQ(cell->signLabel()->textColor(), c.colour);
        EXPECT_EQ(cell->editor()->textColor(), c.colour);
        // The same cell is loaded with an enabled field while the delegate's mode stays as it was.
        // The sign must return to the normal colour, or a reused cell would show an enabled amount
        // as disabled.
        cell->reload(amount("12"), kTextCellLayout, MaskType::none);
        EXPECT_EQ(cell->signLabel()->textColor(), FormColorConstants::textColor());
    }
}

// Loads three values into one cell: a short one that the highlight should hug, a long one that
// should stop its growth, and an empty one that should hide it.
TEST_F(TextCellTest, TheHighlightWrapsTheTextAndNeverOutgrowsTheEditor) {
    RIRavaRodidirov::SingleLineField field(textCellField("Card"));
    SingleLineViewModel model{field};
    model.setFieldValue("Ann");
    // The flag is set again after every setFieldValue, so the result does not depend on whether
    // that call touches it.
    model.fieldBase.isHighLighted = true;
    auto cell = makeCell(TextCellKind::singleLine, FieldViewModel(model));
    // These refer to the cell's own views, so the checks after each reload read the same highlight
    // and editor with their new frames.
    const auto& highlight = *cell->highLightView();
    const auto& editor = *cell->editor();
    ASSERT_TRUE(driver->isVisible(highlight));
    const double shortWidth = highlight.frame().size.width;
    // The widest highlight checked below is the editor's width plus 15. A width above 15 therefore
    // shows that the text itself adds to it.
    EXPECT_GT(shortWidth, 15);
    EXPECT_LT(shortWidth, editor.frame().size.width / 2) << "a short name gets a short highlight";

    model.setFieldValue("Ann Mariam Thomas Kalarickal Puthenveettil Varghese");
    model.fieldBase.isHighLighted = true;
    cell->reload(FieldViewModel(model), kTextCellLayout, MaskType::none);
    driver->pump();
    EXPECT_DOUBLE_EQ(highlight.frame().size.width, editor.frame().size.width + 15);

    // The flag stays on here, so it is the missing text alone that hides the highlight.
    model.setFieldValue("");
    model.fieldBase.isHighLighted = true;
    cell->reload(FieldViewModel(model), kTextCellLayout, MaskType::none);
    driver->pump();
    EXPECT_FALSE(driver->isVisible(highlight));
}

// With manual input disabled the value can come only from a scan, so the cell needs its own way to
// clear it and a prompt that tells the user to scan.
TEST_F(TextCellTest, AScannedOnlyFieldPromptsWhenEmptyAndOffersARoundClearButtonWhenFilled) {
    RIRavaRodidirov::SingleLineField field(textCellField("Serial"));
    field.inputProperties.scannerType = 1;
    field.inputProperties.isManualInputDisabled = true;
    SingleLineViewModel model{field};
    model.setFieldValue("SN-4411");
    auto cell = makeCell(TextCellKind::singleLine, FieldViewModel(model));
    auto& clear = *cell->clearButton();
    ASSERT_TRUE(driver->isVisible(clear));
    EXPECT_TRUE(clear.image(UIKit::UIControlState::normal)) << "the clear button draws its icon";
    EXPECT_DOUBLE_EQ(clear.frame().size.width, 30);
    // Measured before the tap, while the button still takes its 30 points. Once the value is
    // cleared the editor should be exactly that much wider, which shows that the button's room is
    // given back and not just left blank.
    const double filledWidth = cell->editor()->frame().size.width;

    ASSERT_TRUE(driver->tap(clear));
    EXPECT_EQ(cell->editor()->text(), "");
    // Compared through the localized string, so the check does not depend on the wording or the
    // language.
    EXPECT_THAT(seen(), Contains(plexora::KQLocalizedString("form.label.taptoscancode")));
    EXPECT_FALSE(driver->isVisible(clear));
    EXPECT_DOUBLE_EQ(cell->editor()->frame().size.width, filledWidth + 30) << "a hidden button takes no room";
}

// The protection has to hold at three moments: when the cell is first configured, after the
// keyboard has been taken away and brought back, and, in reverse, when the cell is reused for an
// ordinary field.
TEST_F(TextCellTest, PersonalDataGetsNoSuggestionsSpellCheckOrSmartPunctuationAfterTheKeyboardReturns) {
    auto personal = [](bool isPii) {
        RIRavaRodidirov::SingleLineField field(textCellField("Passport"));
        SingleLineViewModel model{field};
        model.fieldBase.isPii = isPii;
        return FieldViewModel(model);
    };
    // All six input traits must be off together; a single one left at its default makes this
    // false.
    auto secured = [](const UIKit::UITextView& view) {
        return view.autocapitalizationType() == UIKit::UITextAutocapitalizationType::none &&
               view.autocorrectionType() == UIKit::UITextAutocorrectionType::no &&
               view.spellCheckingType() == UIKit::UITextSpellCheckingType::no &&
               view.smartQuotesType() == UIKit::UITextSmartQuotesType::no &&
               view.smartDashesType() == UIKit::UITextSmartDashesType::no &&
               view.smartInsertDeleteType() == UIKit::UITextSmartInsertDeleteType::no;
    };
    auto cell = makeCell(TextCellKind::singleLine, personal(true));
    auto& editor = *cell->editor();
    EXPECT_TRUE(secured(editor));
    // The caret without a keyboard, then a tap that brings the keyboard back.
    cell->makeKeyboardLessFirstResponder();
    ASSERT_TRUE(driver->tap(editor));
    EXPECT_FALSE(editor.inputView());
    EXPECT_TRUE(secured(editor));

    // The same cell now serves a field that is not personal, and it has to get its ordinary traits
    // back instead of keeping the strict ones.
    cell->reload(personal(false), kTextCellLayout, MaskType::none);
    EXPECT_EQ(editor.autocapitalizationType(), UIKit::UITextAutocapitalizationType::sentences);
    EXPECT_EQ(editor.spellCheckingType(), UIKit::UITextSpellCheckingType::default_);
    EXPECT_EQ(editor.smartDashesType(), UIKit::UITextSmartDashesType::default_);
}

// Runs three kinds of field in two modes, six passes in all. Only the regular mode shows the
// button, so the compact passes check that it is hidden and stop there.
TEST_F(TextCellTest, AToolTipShowsAsAButtonAtTheEndOfTheRowInTheWideLayoutAndOpensOnATap) {
    const std::string tip = "Use the number printed on the card";
    // Works on its own copy of the model, so the same helper can wrap any field kind.
    auto withTip = [&](FieldViewModel model) {
        model.mutate().fieldBase.descriptionType = RIRavaRodidirov::DescriptionType::toolTip;
        model.mutate().fieldBase.descriptionValue = tip;
        return model;
    };
    auto singleLine = [] {
        SingleLineViewModel model{RIRavaRodidirov::SingleLineField(textCellField("Card"))};
        model.setFieldValue("4111");
        return FieldViewModel(model);
    };
    auto richText = [] {
        RichTextViewModel model{RIRavaRodidirov::RichTextField(textCellField("Report"))};
        model.setFieldValue("<b>Initial survey</b>");
        return FieldViewModel(model);
    };
    struct Case {
        const char* name;
        // A factory and not a finished cell, so each mode gets a new one and nothing carries over
        // from compact to regular. The common FieldCell type lets a single loop test text and rich
        // text cells alike.
        std::function<std::shared_ptr<FieldCell>()> make;
        FieldViewModel model;
    };
    const Case cases[] = {
        {"single line",
         [] {
             return std::make_shared<TextInputCell>(TextCellKind::singleLine,
                                                    UIKit::UITableViewCellStyle::default_, "t");
         },
         withTip(singleLine())},
        {"currency",
         [] {
             return std::make_shared<TextInputCell>(TextCellKind::currency,
                                                    UIKit::UITableViewCellStyle::default_, "t");
         },
         withTip(amount("12"))},
        {"rich text",
         [] { return std::make_shared<RichTextCell>(UIKit::UITableViewCellStyle::default_, "t"); },
         withTip(richText())},
    };
    for (const auto& c : cases) {
        for (const auto mode : {FormViewMode::compact, FormViewMode::regular}) {
            SCOPED_TRACE(std::string(c.name) + (mode == FormViewMode::regular ? ", regular" : ", compact"));
            // Set before reload, which is when the cell decides whether to show the button.
            delegate->mode = mode;
            auto cell = c.make();
            cell->setFrame({{0, 0}, {390, 0}});
            cell->setDelegate(delegate);
            // Room below the row for the tip to hang in.
            showViews({cell, UIKit::UIView::make(UIKit::CGRect{0, 0, 390, 300})});
            // Read after showViews, so it is the view of the root controller that is in the window
            // at that point.
            delegate->source = window->rootViewController()->view();
            cell->reload(c.model, kTextCellLayout, MaskType::none);
            driver->pump();
            auto& button = *cell->toolTipButton();
            if (mode == FormViewMode::compact) {
                EXPECT_FALSE(driver->isVisible(button));
                continue;
            }
            ASSERT_TRUE(driver->isVisible(button));
            EXPECT_DOUBLE_EQ(button.frame().size.width, 47);
            // The button may sit inside another view of the cell, so its bounds are converted to
            // the cell's coordinates before the edges are compared. In a cell 390 wide, a button
            // 47 wide has to start at 343 to end the row.
            const auto inCell = button.convert(button.bounds(), cell.get());
            EXPECT_DOUBLE_EQ(inCell.origin.x + inCell.size.width, cell->bounds().size.width)
                << "the button ends the row";
            ASSERT_TRUE(driver->tap(button));
            driver->advance(0.6);  // it fades in
            EXPECT_THAT(seen(), Contains(tip));
            // The wait also keeps this tip from being the text that the next pass finds.
            driver->advance(4);  // the tip goes by itself
        }
    }
}

// A new text size is taken up when the cell is configured, so the test changes the trait first and
// then reloads the cell before it looks at the fonts.
TEST_F(TextCellTest, TextFollowsTheReadersTextSizeAtTheNextConfiguration) {
    auto cell = makeCell(TextCellKind::currency, amount("12"));
    EXPECT_EQ(cell->editor()->font().pointSize(), 17);
    EXPECT_EQ(cell->signLabel()->font().pointSize(), 16);
    driver->setTraits(
        {.contentSizeCategory = UIKit::UIContentSizeCategory::accessibilityExtraExtraExtraLarge});
    // The error text gives the error label something to show, so its font can be checked along
    // with the others.
    auto model = amount("12");
    model.mutate().fieldBase.error = "Too much";
    cell->reload(model, kTextCellLayout, MaskType::none);
    // The editor grows from 17 to 33 and the sign from 16 to 32, so both gain 16 points and stay
    // one point apart.
    EXPECT_EQ(cell->editor()->font().pointSize(), 33);
    EXPECT_EQ(cell->signLabel()->font().pointSize(), 32);
    EXPECT_EQ(cell->errorTextLabel()->font().pointSize(), 29);
}

}  // namespace textcells
