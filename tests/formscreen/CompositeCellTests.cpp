// The name, address, URL, phone and decision box rows of the every-field
// form as a person uses them: boxes typed into, the 255-character limit, the
// return key, the calling code, the switch; and what the form then holds.

#include "FormScreenFixture.h"

#include "Form/Cells/CompositeCells/CompositeChoiceView.h"
#include "Form/Cells/CompositeCells/CompositeModernCell.h"
#include "Form/Cells/CompositeCells/CompositeSubFieldProtocol.h"
#include "Form/Cells/CompositeCells/CompositeTextView.h"
#include "Form/Cells/CompositeCells/SubFieldView.h"
#include "Form/Cells/DecisionBoxCell/DecisionBoxCell.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/HighLightView.h"
#include "Form/Cells/PhoneCell/PhoneCell.h"
#include "Form/Cells/UrlCell/CompositeTextFieldView.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"
#include "Form/Pickers/KeyboardAccessoryButton.h"
#include "Form/Pickers/KeyboardAccessoryInputView.h"
#include "ToolTip/PopView.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace compositecells {

using namespace formscreen;
using ::testing::Contains;
using ::testing::Not;
namespace rr = RIRavaRodidirov;

std::string repeated(const std::string& grapheme, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += grapheme;
    return out;
}

TEST(SubFieldLimitTest, ABoxTakesAtMost255UserPerceivedCharacters) {
    const std::string family =
        "\U0001F469\u200D\U0001F469\u200D\U0001F467";  // one grapheme, eight code points
    const std::string flag = "\U0001F1EE\U0001F1F3";   // one grapheme of two
    struct Case {
        const char* name;
        std::string current;
        Foundation::NSRange range;
        std::string replacement;
        bool allowed;
    };
    const auto end = [](const std::string& text) {
        return Foundation::NSRange{Foundation::Strings::utf16Count(text), 0};
    };
    const std::string full = repeated("a", 255);
    const std::string over = repeated("a", 300);
    const std::string families = repeated(family, 254);
    const Case cases[] = {
        {"the 255th letter", repeated("a", 254), end(repeated("a", 254)), "b", true},
        {"the 256th letter", full, end(full), "b", false},
        {"the 255th grapheme is a family emoji", families, end(families), family, true},
        {"a flag after 255 graphemes", families + "a", end(families + "a"), flag, false},
        {"a joiner that extends the last grapheme", families + "a", end(families + "a"), "\u0301", true},
        {"a paste that would make 300", "", {0, 0}, over, false},
        {"a paste that shortens a long text", over, {0, 20}, "bcd", true},
        {"deleting from 300", over, {299, 1}, "", true},
        {"a range outside the text", "abc", {10, 2}, "x", true},
        {"no text yet", std::string(), {0, 0}, "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plexora::subFieldEditAllowed(c.current, c.range, c.replacement), c.allowed);
    }
    EXPECT_TRUE(plexora::subFieldEditAllowed(std::nullopt, {0, 0}, over));
}

TEST(PhoneRawValueTest, OnlyALeadingCallingCodeIsRemoved) {
    struct Case {
        const char* name;
        std::string typed;
        std::optional<rr::Choice> code;
        std::string raw;
    };
    const Case cases[] = {
        {"an Indian mobile", "98765 43210", rr::Choice{"IN", "+91"}, "9876543210"},
        {"a US number with punctuation", "(201) 555-0123", rr::Choice{"US", "+1"}, "2015550123"},
        {"the code's digits again inside the number", "9191919191", rr::Choice{"IN", "+91"}, "9191919191"},
        // A code text the normalised number does not start with stays out of
        // it: cutting it from the middle would corrupt the number.
        {"a code text without its plus", "9876543210", rr::Choice{"IN", "91"}, "+919876543210"},
        {"no code picked", "12+91", std::nullopt, "12+91"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plexora::phoneRawValue(c.typed, c.code), c.raw);
    }
}

TEST(CompositeChoiceViewTest, AnEmptyChoiceShowsTheBoxsNameLikeNoChoice) {
    struct Case {
        const char* name;
        std::optional<rr::Choice> selected;
        std::string title;
    };
    const Case cases[] = {
        {"nothing picked", std::nullopt, "Country"},
        {"a choice with an empty text", rr::Choice{"XX", ""}, "Country"},
        {"a country", rr::Choice{"IN", "India"}, "India"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plexora::ChoiceSubFieldViewModel country;
        country.type = plexora::SubFieldViewType::country;
        country.displayName = "Country";
        country.fieldValue.selectedChoice = c.selected;
        auto view = UIKit::UIView::make<plexora::CompositeChoiceView>();
        view->reload(country, plexora::FieldViewModel());
        const bool picked = c.title != "Country";
        EXPECT_EQ(view->choiceLabel()->text(), picked ? c.title : "");
        EXPECT_EQ(view->choicePlaceHolderLabel()->text(), "Country");
        EXPECT_EQ(view->choicePlaceHolderLabel()->isHidden(), picked);
        EXPECT_FALSE(view->arrowImageView()->isHidden());
        EXPECT_EQ(view->accessibilityIdentifier(), "country");
        EXPECT_EQ(view->choiceLabel()->accessibilityIdentifier(), "country");
    }
}

// The cell the box reports to, as far as its look asks: how disabled boxes look.
class ChoiceBoxOwner final : public plexora::CompositeSubFieldDelegate {
public:
    explicit ChoiceBoxOwner(plexora::DisableMode mode,
                            plexora::FormViewMode viewMode = plexora::FormViewMode::compact)
        : m_mode(mode), m_viewMode(viewMode) {}
    bool shouldChangeText(UIKit::UIView&, const std::optional<std::string>&, Foundation::NSRange,
                          const std::string&) override {
        return true;
    }
    bool shouldBeginEditing(const plexora::SubFieldViewModelProtocol*, UIKit::UIView&) override {
        return true;
    }
    void didBeginEditing(const plexora::SubFieldViewModelProtocol*, UIKit::UIView&) override {}
    void didChange(const std::optional<std::string>&, const plexora::SubFieldViewModelProtocol*,
                   UIKit::UIView&, bool) override {}
    void didEndEditing(const std::optional<std::string>&, const plexora::SubFieldViewModelProtocol*,
                       UIKit::UIView&) override {}
    void didPress(const plexora::SubFieldViewModelProtocol*, UIKit::UIView&) override {
        calls.push_back("press");
    }
    bool shouldFocus(const plexora::SubFieldViewModelProtocol*) override { return true; }
    void focusSubField(const plexora::SubFieldViewModelProtocol*, UIKit::UIView&, UIKit::UIView&) override {
        calls.push_back("focus");
    }
    plexora::FormViewMode subFieldViewMode() const override { return m_viewMode; }
    plexora::DisableMode subFieldDisableMode() const override { return m_mode; }

    std::vector<std::string> calls;

private:
    plexora::DisableMode m_mode;
    plexora::FormViewMode m_viewMode;
};

// The arrow gives way to the loader and comes back after it; a disabled box
// fades its text and arrow, or in the special mode keeps them on a tinted
// background; enabled again, it looks as before.
TEST(CompositeChoiceViewTest, TheArrowGivesWayToTheLoaderAndADisabledBoxLooksItsMode) {
    using plexora::FormColorConstants;
    plexora::ChoiceSubFieldViewModel prefix;
    prefix.type = plexora::SubFieldViewType::prefix;
    prefix.displayName = "Prefix";
    prefix.fieldValue.selectedChoice = rr::Choice{"Dr.", "Dr."};
    for (const auto mode : {plexora::DisableMode::default_, plexora::DisableMode::special}) {
        SCOPED_TRACE(mode == plexora::DisableMode::special ? "special" : "default");
        auto owner = std::make_shared<ChoiceBoxOwner>(mode);
        auto view = UIKit::UIView::make<plexora::CompositeChoiceView>();
        view->setDelegate(owner);
        view->reload(prefix, plexora::FieldViewModel());

        view->showLoader();
        EXPECT_TRUE(view->arrowImageView()->isHidden());
        view->hideLoader();
        EXPECT_FALSE(view->arrowImageView()->isHidden());

        view->disable();
        const bool special = mode == plexora::DisableMode::special;
        EXPECT_EQ(view->backgroundColor(),
                  special ? FormColorConstants::translucentBackgroundColor() : UIKit::UIColor::clear());
        EXPECT_EQ(view->choiceLabel()->textColor(),
                  special ? FormColorConstants::textColor() : FormColorConstants::normalDisabledTextColor());
        EXPECT_EQ(view->arrowImageView()->tintColor(), special
                                                           ? FormColorConstants::arrowTintColor()
                                                           : FormColorConstants::normalDisabledTextColor());

        view->enable();
        EXPECT_EQ(view->backgroundColor(), UIKit::UIColor::clear());
        EXPECT_EQ(view->choiceLabel()->textColor(), FormColorConstants::textColor());
        EXPECT_EQ(view->arrowImageView()->tintColor(), FormColorConstants::arrowTintColor());
    }
}

// A typed box disabled in the default mode fades its text on a clear
// background; the special mode keeps the text's colour on the translucent
// background; enabled again it looks as before. The one-line box of a link
// shows its name in the placeholder colour, and a field holding personal
// data gets the secured input traits in both kinds.
TEST(CompositeTextBoxTest, ADisabledBoxLooksItsModeAndTheBoxesKeepPersonalDataSecured) {
    using plexora::FormColorConstants;
    plexora::TextSubFieldViewModel url;
    url.type = plexora::SubFieldViewType::url;
    url.displayName = "URL";
    url.linkName = "website_url";
    url.fieldValue = "https://example.com";
    rr::FieldBase base;
    base.linkName = "website";
    base.displayName = "Website";
    base.isPii = true;
    const rr::UrlField core(base);
    const plexora::FieldViewModel parent{plexora::URLViewModel(core)};
    struct Box {
        const char* name;
        std::shared_ptr<plexora::SubFieldView> view;
        std::function<UIKit::UIColor()> textColour;
        std::function<UIKit::UITextAutocorrectionType()> correction;
    };
    for (const auto mode : {plexora::DisableMode::default_, plexora::DisableMode::special}) {
        const bool special = mode == plexora::DisableMode::special;
        SCOPED_TRACE(special ? "special" : "default");
        auto owner = std::make_shared<ChoiceBoxOwner>(mode);
        auto field = UIKit::UIView::make<plexora::CompositeTextFieldView>();
        auto text = UIKit::UIView::make<plexora::CompositeTextView>();
        const Box boxes[] = {
            {"one line", field, [&] { return field->textField()->textColor(); },
             [&] { return field->textField()->autocorrectionType(); }},
            {"many lines", text, [&] { return text->textView()->textColor(); },
             [&] { return text->textView()->autocorrectionType(); }},
        };
        for (const auto& box : boxes) {
            SCOPED_TRACE(box.name);
            box.view->setDelegate(owner);
            box.view->reload(url, parent);
            EXPECT_EQ(box.correction(), UIKit::UITextAutocorrectionType::no) << "personal data is secured";
            box.view->disable();
            EXPECT_EQ(box.view->backgroundColor(),
                      special ? FormColorConstants::translucentBackgroundColor() : UIKit::UIColor::clear());
            EXPECT_EQ(box.textColour(), special ? *FormColorConstants::textColor()
                                                : *FormColorConstants::normalDisabledTextColor());
            box.view->enable();
            EXPECT_EQ(box.view->backgroundColor(), UIKit::UIColor::clear());
            EXPECT_EQ(box.textColour(), *FormColorConstants::textColor());
        }
        const auto placeholder = field->textField()->attributedPlaceholder();
        ASSERT_TRUE(placeholder);
        EXPECT_EQ(placeholder->string(), "URL");
        EXPECT_EQ(
            UIKit::colorAttribute(placeholder->attributes(0), UIKit::NSAttributedStringKey::foregroundColor),
            FormColorConstants::placeholderTextColor());
    }
}

// A typed box of one line or of many, and its input.
std::pair<std::shared_ptr<plexora::SubFieldView>, std::shared_ptr<UIKit::UIView>> makeTextBox(bool oneLine) {
    if (oneLine) {
        auto field = UIKit::UIView::make<plexora::CompositeTextFieldView>();
        return {field, field->textField()};
    }
    auto text = UIKit::UIView::make<plexora::CompositeTextView>();
    return {text, text->textView()};
}

// A highlighted typed box marks its text with the rounded band, as wide as
// the text and never wider than the input plus 7.5 each side; an empty box
// shows none, and the box's own background stays clear.
TEST(CompositeTextBoxTest, TheHighlightBandFitsTheTypedTextWithinItsBox) {
    struct Case {
        const char* name;
        std::string value;
        bool shown;
    };
    const Case cases[] = {
        {"an empty box", "", false},
        {"a short value", "Asha", true},
        {"a value longer than the box", "Dhanalakshmi Venkataraghavan Subramaniam Iyer", true},
    };
    for (const bool oneLine : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(oneLine ? "one line, " : "many lines, ") + c.name);
            plexora::TextSubFieldViewModel first;
            first.type = plexora::SubFieldViewType::firstName;
            first.displayName = "First name";
            first.fieldValue = c.value;
            first.isHighLighted = true;
            const auto [view, input] = makeTextBox(oneLine);
            view->setFrame({0, 0, 160, 60});
            view->reload(first, plexora::FieldViewModel());
            view->layoutIfNeeded();
            const auto& band = view->highLightBand();
            ASSERT_TRUE(band);
            EXPECT_EQ(band->isHidden(), !c.shown);
            EXPECT_NE(view->backgroundColor(), plexora::FormColorConstants::inputContentBackgroundColor())
                << "the band marks the text, not the whole box";
            if (!c.shown) continue;
            const double box = input->bounds().size.width;
            ASSERT_GT(box, 0);
            EXPECT_LE(band->frame().size.width, box + 15 + 0.5);
            if (c.value.size() < 5) {
                EXPECT_LT(band->frame().size.width, box) << "a short value is marked at its own width";
            }
            view->highLight(false);
            EXPECT_TRUE(band->isHidden());
        }
    }
}

// A band hidden while the value changes marks the value it shows with, not
// the one it last marked.
TEST(CompositeTextViewTest, AHiddenBandFitsTheValueItShowsWith) {
    for (const bool oneLine : {true, false}) {
        SCOPED_TRACE(oneLine ? "one line" : "many lines");
        const auto made = makeTextBox(oneLine);
        const auto& view = made.first;
        const auto& input = made.second;
        view->setFrame({0, 0, 160, 60});
        const auto show = [&](const std::string& value, bool highLighted) {
            plexora::TextSubFieldViewModel first;
            first.type = plexora::SubFieldViewType::firstName;
            first.displayName = "First name";
            first.fieldValue = value;
            first.isHighLighted = highLighted;
            view->reload(first, plexora::FieldViewModel());
            view->layoutIfNeeded();
        };
        show("Dhanalakshmi Venkataraghavan Subramaniam Iyer", true);
        const double box = input->bounds().size.width;
        ASSERT_GT(box, 0);
        EXPECT_GT(view->highLightBand()->frame().size.width, box) << "a long value is marked across the box";
        show("Asha", false);
        EXPECT_TRUE(view->highLightBand()->isHidden());
        view->highLight(true);
        view->layoutIfNeeded();
        EXPECT_FALSE(view->highLightBand()->isHidden());
        EXPECT_LT(view->highLightBand()->frame().size.width, box)
            << "the short value is marked at its own width";
    }
}

// The highlight marks the value's own text, never wider than the label plus
// 7.5 each side, and only when there is a value to mark.
TEST(CompositeChoiceViewTest, TheHighlightFitsTheValueWithinItsLabel) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
        bool shown;
    };
    const Case cases[] = {
        {"nothing picked", std::nullopt, false},
        {"a short value", "Dr.", true},
        {"a value longer than the box", "Lord Lieutenant of the Most Ancient and Most Noble Order", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plexora::ChoiceSubFieldViewModel prefix;
        prefix.type = plexora::SubFieldViewType::prefix;
        prefix.displayName = "Prefix";
        prefix.isHighLighted = true;
        if (c.value) prefix.fieldValue.selectedChoice = rr::Choice{*c.value, *c.value};
        auto view = UIKit::UIView::make<plexora::CompositeChoiceView>();
        view->setFrame({0, 0, 160, 60});
        view->reload(prefix, plexora::FieldViewModel());
        view->layoutIfNeeded();
        EXPECT_EQ(view->highLightView()->isHidden(), !c.shown);
        if (!c.shown) continue;
        const double label = view->choiceLabel()->bounds().size.width;
        const double width = view->highLightViewWidthConstraint()->constant();
        ASSERT_GT(label, 0);
        EXPECT_LE(width, label + 15);
        EXPECT_GT(width, 15);
        if (c.value->size() < 5) {
            EXPECT_LT(width, label + 15) << "a short value is marked at its own width";
        }
    }
}

// A highlight hidden while the choice changes marks the choice it shows
// with, not the one it last marked.
TEST(CompositeChoiceViewTest, AHiddenHighlightFitsTheChoiceItShowsWith) {
    auto view = UIKit::UIView::make<plexora::CompositeChoiceView>();
    view->setFrame({0, 0, 160, 60});
    const auto show = [&](const std::string& value, bool highLighted) {
        plexora::ChoiceSubFieldViewModel prefix;
        prefix.type = plexora::SubFieldViewType::prefix;
        prefix.displayName = "Prefix";
        prefix.isHighLighted = highLighted;
        prefix.fieldValue.selectedChoice = rr::Choice{value, value};
        view->reload(prefix, plexora::FieldViewModel());
        view->layoutIfNeeded();
    };
    const auto& highlight = *view->highLightView();
    show("Lord Lieutenant of the Most Ancient and Most Noble Order", true);
    const double label = view->choiceLabel()->bounds().size.width;
    ASSERT_GT(label, 0);
    EXPECT_DOUBLE_EQ(highlight.frame().size.width, label + 15) << "a long value is marked across the label";
    show("Dr.", false);
    EXPECT_TRUE(highlight.isHidden());
    view->highLight(true);
    view->layoutIfNeeded();
    EXPECT_FALSE(highlight.isHidden());
    EXPECT_LT(highlight.frame().size.width, label / 2) << "the short value is marked at its own width";
    view->highLight(false);
    show("Lord Lieutenant of the Most Ancient and Most Noble Order", false);
    view->highLight(true);
    view->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(highlight.frame().size.width, label + 15) << "the long value is marked again";
}

// In regular view mode an error draws the rule along the box's bottom; a tap
// on an enabled box clears the error and asks for the picker, a tap on a
// disabled one asks for the disabled feedback instead.
TEST(CompositeChoiceViewTest, AnErrorDrawsTheRuleOnWideFormsAndATapClearsIt) {
    plexora::ChoiceSubFieldViewModel country;
    country.type = plexora::SubFieldViewType::country;
    country.displayName = "Country";
    country.error = "Pick a country";
    for (const auto mode : {plexora::FormViewMode::compact, plexora::FormViewMode::regular}) {
        const bool regular = mode == plexora::FormViewMode::regular;
        SCOPED_TRACE(regular ? "regular" : "compact");
        auto owner = std::make_shared<ChoiceBoxOwner>(plexora::DisableMode::default_, mode);
        auto view = UIKit::UIView::make<plexora::CompositeChoiceView>();
        view->setDelegate(owner);
        view->reload(country, plexora::FieldViewModel());
        EXPECT_EQ(view->messageLabel()->text(), "Pick a country");
        EXPECT_EQ(view->errorLine()->isHidden(), !regular);
        // Without a tool tip on the field the button takes no room.
        EXPECT_TRUE(view->toolTipButton()->isHidden());

        view->pressed();
        EXPECT_EQ(owner->calls, std::vector<std::string>{"press"});
        EXPECT_TRUE(view->messageLabel()->isHidden());
        EXPECT_TRUE(view->errorLine()->isHidden());

        auto disabled = country;
        disabled.isDisabled = true;
        view->reload(disabled, plexora::FieldViewModel());
        view->pressed();
        EXPECT_EQ(owner->calls, (std::vector<std::string>{"press", "focus"}));
        EXPECT_EQ(view->messageLabel()->text(), "Pick a country") << "a disabled box keeps its error";
    }
}

class CompositeCellTest : public FormScreenFixture {
protected:
    virtual bool onTablet() const { return false; }
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (onTablet()) useTablet();
        screen = openForm("field_catalog", "every_field", "Every Field");
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    UIKit::UIView& input(const std::string& name) {
        auto* view = driver->findTextInput(name);
        EXPECT_TRUE(view) << "no text input " << name;
        return *view;
    }
    std::string textOf(const std::string& name) {
        auto& view = input(name);
        if (auto* field = dynamic_cast<UIKit::UITextField*>(&view)) return field->text();
        return dynamic_cast<UIKit::UITextView&>(view).text();
    }
    void retype(const std::string& name, const std::string& text) {
        auto cleared = driver->clearText(input(name));
        ASSERT_TRUE(cleared) << cleared.message();
        auto typed = driver->typeInto(input(name), text);
        ASSERT_TRUE(typed) << typed.message();
    }
    // Gives the field a tool tip in the screen's copy and on its shown cell.
    void giveToolTip(const std::string& linkName, const std::string& tip) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        const auto path = rr::FieldAccessPath::field(linkName);
        auto viewModel = presenter->dataSource()->getViewModel(path);
        viewModel.mutate().fieldBase.descriptionType = rr::DescriptionType::toolTip;
        viewModel.mutate().fieldBase.descriptionValue = tip;
        presenter->dataSource()->setViewModel(path, viewModel);
        auto* view = driver->findView([&](const UIKit::UIView& candidate) {
            const auto* cell = dynamic_cast<const plexora::SubFieldStackCell*>(&candidate);
            return cell && cell->viewModel() && cell->viewModel()->linkName() == linkName;
        });
        auto* cell = dynamic_cast<plexora::SubFieldStackCell*>(view);
        ASSERT_TRUE(cell);
        cell->reload(viewModel, rr::FormLayoutType::labelTrailing, plexora::MaskType::none);
    }
    std::optional<rr::Form> form() {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        return presenter->interactor()->form();
    }
    rr::InputValues stored(const std::string& linkName) {
        const auto current = form();
        const auto field = current ? current->getField(linkName) : nullptr;
        return field ? field->getValue() : rr::InputValues::none();
    }
    std::string storedSubField(const std::string& field, const std::string& subField) {
        const auto current = form();
        const auto found = current ? current->getField(field) : nullptr;
        const auto* composite = dynamic_cast<const rr::CompositeFieldProtocol*>(found.get());
        const auto value = composite ? composite->getValue(subField) : std::nullopt;
        const auto* text = value ? std::get_if<rr::TextFieldValue>(&*value) : nullptr;
        return text ? text->value : "?";
    }

    plexora::PhoneCell* phoneCell() {
        auto* view = driver->findView([](const UIKit::UIView& candidate) {
            const auto* cell = dynamic_cast<const plexora::PhoneCell*>(&candidate);
            return cell && cell->viewModel() && cell->viewModel()->linkName() == "phone";
        });
        return dynamic_cast<plexora::PhoneCell*>(view);
    }
    // Pixels of the view's area that are not white: something drawn there.
    int inkIn(UIKit::UIView& view) {
        driver->pump();
        const auto shot = driver->snapshot();
        if (!shot) return 0;
        const auto area = driver->visibleRect(view);
        int count = 0;
        for (double y = area.minY(); y < area.maxY(); y += 0.5)
            for (double x = area.minX(); x < area.maxX(); x += 0.5) {
                const auto colour = shot->bitmap().pixel(int(x * shot->scale()), int(y * shot->scale()));
                count += colour.redComponent() + colour.greenComponent() + colour.blueComponent() < 2.4;
            }
        return count;
    }

    std::shared_ptr<plexora::FormViewController> screen;
};

TEST_F(CompositeCellTest, NameAndAddressBoxesAreHeldByTheFormAsTheyAreTyped) {
    retype("first_name", "Ravi");
    EXPECT_EQ(storedSubField("customer_name", "first_name"), "Ravi");
    EXPECT_EQ(storedSubField("customer_name", "last_name"), "Verma");
    // Return ends this box's edit; no line break, and focus does not move on.
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_FALSE(input("first_name").isFirstResponder());
    EXPECT_FALSE(input("last_name").isFirstResponder());
    EXPECT_EQ(textOf("first_name"), "Ravi");

    ASSERT_TRUE(driver->typeInto(input("address_line2"), "Block C"));
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_EQ(storedSubField("site_address", "address_line_2"), "Block C");
    EXPECT_THAT(texts(), Contains("Ravi"));
    EXPECT_THAT(texts(), Contains("Block C"));
    // The address keeps its location line under its boxes; with no maps key
    // the edited address is not looked up, and the old coordinates are gone.
    EXPECT_THAT(texts(), Contains("Unable to find this address on the map"));
    EXPECT_THAT(texts(), Not(Contains("12.971600, 77.594600")));
}

// An empty box shows its name in the placeholder colour where its text would
// be; the first character hides it and emptying the box shows it again.
TEST_F(CompositeCellTest, AnEmptyBoxShowsItsNameUntilItIsTypedInto) {
    auto& box = input("address_line2");
    auto* holder = dynamic_cast<plexora::CompositeTextView*>(box.superview());
    ASSERT_TRUE(holder) << "the box sits in its sub-field view";
    auto& name = *holder->placeHolderLabel();
    const auto shown = [&] { return driver->visibleRect(name); };
    const auto visibleNames = [&] {
        int count = 0;
        for (const auto& item : driver->visibleTextItems()) count += item.text == "Address line 2";
        return count;
    };
    EXPECT_EQ(visibleNames(), 1) << "the empty second line says what goes there";
    EXPECT_EQ(name.textColor().hexString(), plexora::FormColorConstants::placeholderTextColor()->hexString());
    EXPECT_FALSE(shown().isEmpty());
    EXPECT_NEAR(shown().minY(), driver->visibleRect(box).minY(), 0.5) << "where the text goes";
    EXPECT_NEAR(shown().minX(), driver->visibleRect(box).minX(), 0.5);
    EXPECT_THAT(texts(), Not(Contains("Address line 1"))) << "a filled box shows its value only";

    ASSERT_TRUE(driver->typeInto(box, "B"));
    EXPECT_EQ(visibleNames(), 0) << "typing hides the name";
    ASSERT_TRUE(driver->clearText(box));
    EXPECT_EQ(visibleNames(), 1) << "an emptied box shows it again";
}

// A name whose description is a tool tip: on a phone the tip shows beside
// the box being typed into and goes with the first keystroke; a wide form
// keeps it behind its own button.
TEST_F(CompositeCellTest, OnAPhoneANamesToolTipShowsWhileABoxIsEditedUntilTyping) {
    giveToolTip("customer_name", "As printed on the ID card");
    ASSERT_TRUE(driver->tap(input("first_name")));
    driver->advance(0.5);  // the tip fades in
    EXPECT_TRUE(plexora::PopView::isPopShowing());
    EXPECT_THAT(texts(), Contains("As printed on the ID card"));
    ASSERT_TRUE(driver->typeInto(input("first_name"), "a"));
    driver->advance(1);
    EXPECT_FALSE(plexora::PopView::isPopShowing());
}

TEST_F(CompositeCellTest, AScannedNameOnTheKeyboardBarFillsTheNameAndTheForm) {
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    auto& dataSource = *presenter->dataSource();
    const auto path = rr::FieldAccessPath::field("customer_name");
    auto name = dataSource.getViewModel(path);
    plexora::KeyboardAccessoryContent scanned{"Dr Asha Rao", "", plexora::KeyboardAccessoryContentType::text,
                                              plexora::NameElements{"", "Asha", "Rao", ""}};
    name.mutateAs<plexora::NameViewModel>()->setCardScannerAccessoryContents({scanned});
    dataSource.setViewModel(path, name);

    ASSERT_TRUE(driver->tap(input("first_name")));
    auto* bar = dynamic_cast<plexora::KeyboardAccessoryInputView*>(
        dynamic_cast<UIKit::UITextView&>(input("first_name")).inputAccessoryView().get());
    ASSERT_TRUE(bar) << "no keyboard bar over the box";
    std::shared_ptr<plexora::KeyboardAccessoryButton> card;
    for (const auto& button : bar->accessoryButtons())
        if (button->accessibilityIdentifier() == "Dr Asha Rao") card = button;
    ASSERT_TRUE(card);
    bar->buttonPressed(*card);
    EXPECT_EQ(textOf("first_name"), "Asha");
    EXPECT_EQ(storedSubField("customer_name", "first_name"), "Asha");
    EXPECT_EQ(storedSubField("customer_name", "last_name"), "Rao");
}

TEST_F(CompositeCellTest, TheTwoHundredFiftySixthCharacterIsRefusedWhileTyping) {
    retype("first_name", repeated("x", 255));
    ASSERT_TRUE(driver->typeInto(input("first_name"), "yz"));
    EXPECT_EQ(textOf("first_name"), repeated("x", 255));
    EXPECT_EQ(storedSubField("customer_name", "first_name"), repeated("x", 255));
}

TEST_F(CompositeCellTest, ALinksBoxesAreWrittenAsOneValue) {
    retype("website_urlTitle", "Manuals");
    auto value = stored("website");
    const auto* link = value.as<rr::LinkInputValue>();
    ASSERT_TRUE(link);
    EXPECT_EQ(*link, (rr::LinkInputValue{"https://example.com", "Manuals", ""}));

    ASSERT_TRUE(driver->typeInto(input("Link name"), "docs"));
    ASSERT_TRUE(driver->pressReturn());
    value = stored("website");
    ASSERT_TRUE(value.as<rr::LinkInputValue>());
    EXPECT_EQ(value.as<rr::LinkInputValue>()->linkName, "docs");
    EXPECT_EQ(textOf("website_urlTitle"), "Manuals");
}

TEST_F(CompositeCellTest, APhoneNumberEndsNormalisedBehindItsCallingCode) {
    EXPECT_THAT(texts(), Contains("+91"));
    retype("Value: Phone", "98765 43210");
    EXPECT_EQ(textOf("Value: Phone"), "98765 43210") << "the number stays as typed until editing ends";
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_EQ(textOf("Value: Phone"), "9876543210");
    const auto value = stored("phone");
    const auto* phone = value.as<rr::PhoneInputValue>();
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->number, "9876543210");
    EXPECT_EQ(phone->callingCode, "+91");
}

// A number with an extension has no stored form: the extension is never
// cut off unseen, the text stays as typed and the field says it is not valid.
TEST_F(CompositeCellTest, APhoneExtensionIsKeptInSightAndRefusedWithTheFieldsError) {
    for (const std::string typed : {"98765 43210 ext 77", "98765 43210 x 9"}) {
        SCOPED_TRACE(typed);
        retype("Value: Phone", typed);
        ASSERT_TRUE(driver->pressReturn());
        EXPECT_EQ(textOf("Value: Phone"), typed);
        EXPECT_THAT(texts(), Contains("Enter a valid phone number."));
        const auto value = stored("phone");
        const auto* phone = value.as<rr::PhoneInputValue>();
        ASSERT_TRUE(phone);
        EXPECT_EQ(phone->number, typed);
    }
    retype("Value: Phone", "98765 43210");
    ASSERT_TRUE(driver->pressReturn());
    EXPECT_THAT(texts(), Not(Contains("Enter a valid phone number.")));
}

// The phone row as a person reads it: the calling code set in from the
// title, its arrow, the thin line that parts it from the number, and the
// loader that turns beside the number.
TEST_F(CompositeCellTest, ThePhonesCodeSitsInItsOwnButtonWithAnArrowAndALineBeforeTheNumber) {
    auto* cell = phoneCell();
    ASSERT_TRUE(cell);
    driver->pump();
    EXPECT_EQ(cell->extensionLabel()->text(), "+91");
    const auto area = driver->visibleRect(*cell->inputContentFocusView());
    const auto code = driver->visibleRect(*cell->extensionLabel());
    const auto button = driver->visibleRect(*cell->extensionButton());
    const auto number = driver->visibleRect(*cell->textView());
    const auto line = driver->visibleRect(*cell->extensionSeparator());
    EXPECT_NEAR(code.minX() - area.minX(), 15, 0.5) << "the code keeps clear of the title";
    EXPECT_GT(inkIn(*cell->extensionArrowImageView()), 10) << "the arrow is drawn";
    EXPECT_NEAR(line.minX(), button.maxX(), 0.5);
    EXPECT_NEAR(line.size.height, driver->visibleRect(*cell).size.height, 0.5)
        << "the line runs the row's height";
    EXPECT_NEAR(number.minX() - button.maxX(), 15, 0.5);
    EXPECT_FALSE(cell->extensionButtonWidthAnchor()->isActive()) << "a phone sizes the button by its code";

    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    const auto path = rr::FieldAccessPath::field("phone");
    presenter->changeLoader(path, std::nullopt, true);
    settle();
    cell = phoneCell();
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->loaderImageView()->isHidden());
    EXPECT_TRUE(cell->loaderShowConstraint()->isActive());
    presenter->changeLoader(path, std::nullopt, false);
    settle();
    cell = phoneCell();
    EXPECT_TRUE(cell->loaderImageView()->isHidden());
    EXPECT_FALSE(cell->loaderShowConstraint()->isActive());
}

TEST_F(CompositeCellTest, AScannedNumberOnThePhonesKeyboardBarFillsTheNumberAndTheForm) {
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    auto& dataSource = *presenter->dataSource();
    const auto path = rr::FieldAccessPath::field("phone");
    auto phone = dataSource.getViewModel(path);
    plexora::KeyboardAccessoryContent scanned{"+1 201 555 0123", "",
                                              plexora::KeyboardAccessoryContentType::text,
                                              plexora::ScannedPhone{rr::Choice{"US", "+1"}, "2015550123"}};
    phone.mutateAs<plexora::PhoneNumberViewModel>()->setCardScannerAccessoryContents({scanned});
    dataSource.setViewModel(path, phone);

    ASSERT_TRUE(driver->tap(input("Value: Phone")));
    auto* bar = dynamic_cast<plexora::KeyboardAccessoryInputView*>(
        dynamic_cast<UIKit::UITextView&>(input("Value: Phone")).inputAccessoryView().get());
    ASSERT_TRUE(bar) << "no keyboard bar over the number";
    std::shared_ptr<plexora::KeyboardAccessoryButton> card;
    for (const auto& button : bar->accessoryButtons())
        if (button->accessibilityIdentifier() == "+1 201 555 0123") card = button;
    ASSERT_TRUE(card);
    bar->buttonPressed(*card);
    settle();
    EXPECT_EQ(textOf("Value: Phone"), "2015550123");
    const auto value = stored("phone");
    const auto* held = value.as<rr::PhoneInputValue>();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->number, "2015550123");
}

// A phone number whose description is a tool tip: on a phone the tip shows
// beside the number while it is edited and goes with the first keystroke.
TEST_F(CompositeCellTest, OnAPhoneAPhoneNumbersToolTipShowsWhileItIsEditedUntilTyping) {
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    const auto path = rr::FieldAccessPath::field("phone");
    auto viewModel = presenter->dataSource()->getViewModel(path);
    viewModel.mutate().fieldBase.descriptionType = rr::DescriptionType::toolTip;
    viewModel.mutate().fieldBase.descriptionValue = "Mobile preferred";
    presenter->dataSource()->setViewModel(path, viewModel);
    auto* cell = phoneCell();
    ASSERT_TRUE(cell);
    cell->reload(viewModel, rr::FormLayoutType::labelTrailing, plexora::MaskType::none);

    ASSERT_TRUE(driver->tap(input("Value: Phone")));
    driver->advance(0.5);  // the tip fades in
    EXPECT_TRUE(plexora::PopView::isPopShowing());
    EXPECT_THAT(texts(), Contains("Mobile preferred"));
    ASSERT_TRUE(driver->typeInto(input("Value: Phone"), "1"));
    driver->advance(1);
    EXPECT_FALSE(plexora::PopView::isPopShowing());
}

// The number's marker, hidden while the number is retyped, marks the number
// it shows with.
TEST_F(CompositeCellTest, APhonesHiddenMarkerFitsTheNumberItShowsWith) {
    const auto markedWidth = [&](const std::string& number) {
        auto* cell = phoneCell();
        EXPECT_TRUE(cell);
        if (!cell) return 0.0;
        cell->highLight(false);
        retype("Value: Phone", number);
        EXPECT_TRUE(driver->pressReturn());
        driver->pump();
        cell = phoneCell();
        EXPECT_TRUE(cell->highLightView()->isHidden());
        cell->highLight(true);
        driver->pump();
        EXPECT_FALSE(cell->highLightView()->isHidden());
        return cell->highLightView()->frame().size.width / cell->textView()->frame().size.width;
    };
    const double longNumber = markedWidth("98765 43210 98765 43210 98765 43210 98765 43210");
    const double shortNumber = markedWidth("987");
    EXPECT_GT(longNumber, 0.9) << "a long number is marked across its area";
    EXPECT_LT(shortNumber, 0.5) << "the short number is marked at its own width";
    EXPECT_GT(markedWidth("98765 43210 98765 43210 98765 43210 98765 43210"), 0.9)
        << "and the long one again";
}

TEST_F(CompositeCellTest, TheDecisionBoxTogglesAndTheFormHoldsIt) {
    UIKit::UISwitch* box = nullptr;
    for (double offset = 0; offset < 3000 && !box; offset += 200) {
        ASSERT_TRUE(driver->scroll(*screen->tableView(), {0, offset}));
        box = dynamic_cast<UIKit::UISwitch*>(driver->findViewByAccessibilityId("Value: Customer agrees"));
        if (box && !driver->isVisible(*box)) box = nullptr;
    }
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isOn());
    ASSERT_TRUE(driver->tap(*box));
    EXPECT_TRUE(box->isOn());
    ASSERT_TRUE(stored("agree").as<rr::DecisionFieldValue>());
    EXPECT_TRUE(stored("agree").as<rr::DecisionFieldValue>()->value);
    ASSERT_TRUE(driver->tap(*box));
    EXPECT_FALSE(box->isOn());
    EXPECT_FALSE(stored("agree").as<rr::DecisionFieldValue>()->value);
}

// --- The wide-form cell of names and addresses ------------------------------------------

class CompositeModernCellTest : public CompositeCellTest {
protected:
    bool onTablet() const override { return true; }
    plexora::CompositeModernCell* modernCell(const std::string& linkName) {
        auto* view = driver->findView([&](const UIKit::UIView& candidate) {
            const auto* cell = dynamic_cast<const plexora::CompositeModernCell*>(&candidate);
            return cell && cell->viewModel() && cell->viewModel()->linkName() == linkName;
        });
        return dynamic_cast<plexora::CompositeModernCell*>(view);
    }
    plexora::FieldViewModel field(const std::string& linkName) {
        auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
        return presenter->dataSource()->getViewModel(rr::FieldAccessPath::field(linkName));
    }
    static std::vector<double> widths(const std::vector<std::shared_ptr<plexora::SubFieldView>>& row) {
        std::vector<double> out;
        for (const auto& box : row) out.push_back(box->frame().size.width);
        return out;
    }
};

TEST_F(CompositeModernCellTest, TheModernDecisionBoxTogglesAndShowsItsOwnTitleOfPlainTextOrMarkup) {
    ASSERT_TRUE(driver->scroll(*screen->tableView(), {0, 1100}));
    auto* view = driver->findView([](const UIKit::UIView& candidate) {
        const auto* cell = dynamic_cast<const plexora::DecisionBoxModernCell*>(&candidate);
        return cell && cell->viewModel() && cell->viewModel()->linkName() == "agree";
    });
    auto* cell = dynamic_cast<plexora::DecisionBoxModernCell*>(view);
    ASSERT_TRUE(cell) << "the regular width shows the modern cell";
    EXPECT_EQ(cell->titleLabel()->text(), "Customer agrees");
    ASSERT_TRUE(driver->tap(*cell->switchView()));
    EXPECT_TRUE(cell->switchView()->isOn());
    EXPECT_TRUE(stored("agree").as<rr::DecisionFieldValue>()->value);

    // A server name with markup is read as markup, never shown as tags; a
    // required field ends with the mark either way.
    auto marked = field("agree");
    marked.mutate().fieldBase.displayName = "<b>Customer</b> agrees<script>x()</script>";
    marked.mutate().fieldBase.fieldRequired = true;
    cell->reload(marked, rr::FormLayoutType::labelTrailing, plexora::MaskType::none);
    const auto title = cell->titleLabel()->attributedText();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->string().rfind("Customer agrees", 0), 0u) << title->string();
    EXPECT_EQ(title->string().find('<'), std::string::npos);
    EXPECT_GT(title->length(), UIKit::NSAttributedString("Customer agrees").length());  // the mark
    const auto bold = UIKit::fontAttribute(title->attributes(0));
    ASSERT_TRUE(bold);
    EXPECT_TRUE(contains(bold->symbolicTraits(), UIKit::UIFontDescriptorSymbolicTraits::traitBold));
}

TEST_F(CompositeModernCellTest, AWideFormKeepsANamesToolTipBehindItsButton) {
    giveToolTip("customer_name", "As printed on the ID card");
    ASSERT_TRUE(driver->tap(input("first_name")));
    driver->advance(0.5);
    EXPECT_FALSE(plexora::PopView::isPopShowing());

    // Only the name's leading box carries the button, 47 wide; its tap shows the tip.
    auto* name = modernCell("customer_name");
    ASSERT_TRUE(name);
    std::vector<std::shared_ptr<plexora::SubFieldView>> withButton;
    for (const auto& row : name->subFieldViewRows()) {
        for (const auto& box : row) {
            if (!box->toolTipButton()->isHidden()) withButton.push_back(box);
        }
    }
    ASSERT_EQ(withButton.size(), 1u);
    EXPECT_EQ(withButton[0], name->subFieldViewRows()[0][0]);
    EXPECT_EQ(withButton[0]->toolTipButton()->frame().size.width, 47);
    ASSERT_TRUE(driver->tap(*withButton[0]->toolTipButton()));
    // The tip comes in once any tip before it has faded out.
    driver->advance(0.5);
    EXPECT_TRUE(plexora::PopView::isPopShowing());
}

TEST_F(CompositeModernCellTest, ANamesPrefixTakes35PercentOfItsRowAndTheOthersSplitTheRest) {
    auto* name = modernCell("customer_name");
    ASSERT_TRUE(name);
    const auto rows = name->subFieldViewRows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 2u);  // prefix and first name
    const auto first = widths(rows[0]);
    EXPECT_NEAR(first[0] / (first[0] + first[1]), 0.35, 0.01);
    // Only a box with a right-hand neighbour draws the line between them.
    EXPECT_TRUE(rows[0][0]->showsVerticalSeparator());
    EXPECT_FALSE(rows[0][1]->showsVerticalSeparator());
    // Without an error or a location line the last row leaves its bottom line to the frame.
    EXPECT_TRUE(rows[0][1]->showsHorizontalSeparator());
    for (const auto& box : rows.back()) EXPECT_FALSE(box->showsHorizontalSeparator());

    // An address with a location line under it: every row draws its line;
    // two boxes without a share split their row equally.
    auto* address = modernCell("site_address");
    ASSERT_TRUE(address);
    bool sawPair = false;
    for (const auto& row : address->subFieldViewRows()) {
        for (const auto& box : row) EXPECT_TRUE(box->showsHorizontalSeparator());
        if (row.size() != 2) continue;
        sawPair = true;
        const auto pair = widths(row);
        EXPECT_NEAR(pair[0], pair[1], 1.0);
    }
    EXPECT_TRUE(sawPair);
    EXPECT_THAT(texts(), Contains("12.971600, 77.594600"));

    retype("first_name", "Ravi");
    EXPECT_EQ(storedSubField("customer_name", "first_name"), "Ravi");
}

TEST_F(CompositeModernCellTest, AReusedCellKeepsItsBoxesForTheSameShapeAndRebuildsForAnother) {
    auto* cell = modernCell("customer_name");
    ASSERT_TRUE(cell);
    const auto before = cell->subFieldViewRows();
    cell->reload(field("customer_name"), rr::FormLayoutType::labelTop, plexora::MaskType::none);
    EXPECT_EQ(cell->subFieldViewRows()[0][0], before[0][0]);
    EXPECT_EQ(cell->subFieldViewRows().back().back(), before.back().back());

    cell->reload(field("site_address"), rr::FormLayoutType::labelTop, plexora::MaskType::none);
    const auto after = cell->subFieldViewRows();
    ASSERT_EQ(
        after.size(),
        field("site_address").as<plexora::CompositeFieldViewProtocol>()->subFieldViewModelsStack().size());
    EXPECT_NE(after[0][0], before[0][0]);
    EXPECT_EQ(after[0].size(), 1u);
}

}  // namespace compositecells

namespace compositecells {

TEST_F(CompositeModernCellTest, OnAWideFormThePhonesCodeButtonTakesAThirdOfTheNumbersArea) {
    auto* cell = phoneCell();
    ASSERT_TRUE(cell);
    driver->pump();
    EXPECT_TRUE(cell->extensionButtonWidthAnchor()->isActive());
    EXPECT_FALSE(cell->extensionLabelWidthAnchor()->isActive());
    const double area = cell->inputContentView()->frame().size.width;
    EXPECT_NEAR(cell->extensionButton()->frame().size.width, 0.35 * area, 0.5);
}

}  // namespace compositecells

namespace compositecells {

// --- Locked names, addresses and links --------------------------------------------------

// The every-field form with its name, address and link marked disabled.
class LockedCompositeCellTest : public CompositeCellTest {
protected:
    void SetUp() override {
        FormScreenFixture::SetUp();
        if (onTablet()) useTablet();
        screen = openPatchedForm("field_catalog", "every_field", "Every Field", [](std::string& text) {
            for (const char* field : {"customer_name", "site_address", "website"})
                insertAfter(text, std::string("\"linkName\": \"") + field + "\",", " \"disabled\": true,");
        });
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    std::string storedLink() {
        const auto value = stored("website");
        const auto* link = value.as<rr::LinkInputValue>();
        return link ? link->url : "?";
    }
    // Each box of a locked field refuses the keyboard: typing changes neither
    // what the box shows nor what the form holds, and the person is told why.
    void expectBoxesTakeNoTyping() {
        struct Case {
            const char* box;
            std::string shown;
        };
        const Case cases[] = {
            {"first_name", "Asha"}, {"address_line2", ""}, {"website_url", "https://example.com"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.box);
            // The box in sight, clear of the form's buttons.
            auto& table = *screen->tableView();
            const auto place = input(c.box).convert(input(c.box).bounds(), &table);
            table.setContentOffset({0, std::max(0.0, place.minY() - 150)}, false);
            settle();
            driver->pump();
            auto& box = input(c.box);
            EXPECT_FALSE(driver->typeInto(box, "Zed")) << "a locked box began editing";
            EXPECT_FALSE(box.isFirstResponder());
            EXPECT_EQ(textOf(c.box), c.shown);
            auto* text = dynamic_cast<UIKit::UITextView*>(&box);
            auto* field = dynamic_cast<UIKit::UITextField*>(&box);
            EXPECT_TRUE(text ? !text->isEditable() : field && !field->isEnabled())
                << "the box looks editable";
            // A tap on the box says why.
            ASSERT_TRUE(box.superview());
            const auto tapped = driver->tap(*box.superview());
            ASSERT_TRUE(tapped) << tapped.message();
            driver->advance(0.5);
            EXPECT_THAT(texts(), Contains("This field cannot be edited."));
            EXPECT_THAT(texts(), Not(Contains("This form cannot be edited.")));
            driver->advance(5);
        }
        EXPECT_EQ(storedSubField("customer_name", "first_name"), "Asha");
        EXPECT_EQ(storedSubField("customer_name", "last_name"), "Verma");
        EXPECT_EQ(storedSubField("site_address", "address_line_2"), "");
        EXPECT_EQ(storedLink(), "https://example.com");
    }
};

class LockedCompositeModernCellTest : public LockedCompositeCellTest {
protected:
    bool onTablet() const override { return true; }
};

TEST_F(LockedCompositeCellTest, OnAPhoneALockedNameAddressOrLinkTakesNoTypingAndSaysWhy) {
    expectBoxesTakeNoTyping();
}

TEST_F(LockedCompositeModernCellTest, OnATabletALockedNameAddressOrLinkTakesNoTypingAndSaysWhy) {
    expectBoxesTakeNoTyping();
}

}  // namespace compositecells

namespace compositecells {

// --- A link read by the scanner ---------------------------------------------------------

class ScannedLinkCellTest : public CompositeCellTest {
protected:
    void open(bool manualInputDisabled) {
        screen = openPatchedForm("field_catalog", "every_field", "Every Field", [&](std::string& text) {
            insertAfter(
                text, R"("linkName": "website",)",
                manualInputDisabled ? R"( "scanner": 2, "manualInputDisabled": true,)" : R"( "scanner": 2,)");
        });
        ASSERT_TRUE(screen);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    void SetUp() override { FormScreenFixture::SetUp(); }
    plexora::KeyboardAccessoryInputView* bar(const std::string& box) {
        auto& field = dynamic_cast<UIKit::UITextField&>(input(box));
        return dynamic_cast<plexora::KeyboardAccessoryInputView*>(field.inputAccessoryView().get());
    }
};

// The address box of a link takes the scanner's bar like any text field; its
// title and link name do not.
TEST_F(ScannedLinkCellTest, TheLinksAddressBoxCarriesTheKeyboardBar) {
    open(false);
    ASSERT_TRUE(driver->tap(input("website_url")));
    ASSERT_TRUE(input("website_url").isFirstResponder());
    ASSERT_TRUE(bar("website_url")) << "no keyboard bar over the address";
    EXPECT_FALSE(bar("website_url")->accessoryButtons().empty());
    ASSERT_TRUE(driver->tap(input("website_urlTitle")));
    ASSERT_TRUE(input("website_urlTitle").isFirstResponder());
    EXPECT_FALSE(bar("website_urlTitle"));
}

// A link that only the scanner may fill opens no keyboard: the tap is the
// scanner's, and the address stays as it is.
TEST_F(ScannedLinkCellTest, AScannerOnlyLinkOpensNoKeyboard) {
    open(true);
    EXPECT_FALSE(driver->typeInto(input("website_url"), "x"));
    EXPECT_FALSE(input("website_url").isFirstResponder());
    EXPECT_EQ(textOf("website_url"), "https://example.com");
    const auto value = stored("website");
    ASSERT_TRUE(value.as<rr::LinkInputValue>());
    EXPECT_EQ(value.as<rr::LinkInputValue>()->url, "https://example.com");
    // Its title is typed as ever.
    ASSERT_TRUE(driver->tap(input("website_urlTitle")));
    EXPECT_TRUE(input("website_urlTitle").isFirstResponder());
}

}  // namespace compositecells
