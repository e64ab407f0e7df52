#include "CellProbe.h"
#include "FormUiFixture.h"

#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/LumoViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITextView.h"

using namespace plexora;
using namespace formuitest;

namespace {

const auto standardLayout = RIRavaRodidirov::FormLayoutType(2);
const auto leadingLayout = RIRavaRodidirov::FormLayoutType(1);

class CellBaseTest : public FormUiFixture {
protected:
    void SetUp() override {
        FormUiFixture::SetUp();
        cell = std::make_shared<ProbeCell>();
        cell->setFrame({{0, 0}, {390, 60}});
        delegate = std::make_shared<RecordingCellDelegate>();
    }
    void TearDown() override {
        UIKit::UIView::appearance().setSemanticContentAttribute(
            UIKit::UISemanticContentAttribute::unspecified);
        FormUiFixture::TearDown();
    }
    // The cell on screen in a plain screen, as a table would show it.
    void showCell() { showViews({cell}); }

    std::shared_ptr<ProbeCell> cell;
    std::shared_ptr<RecordingCellDelegate> delegate;
};

TEST_F(CellBaseTest, ConfigurationRunsItsStepsInOrder) {
    auto base = field("Name_1");
    base.error = "Enter a name";
    base.isLoading = true;
    base.isDisabled = true;
    base.isHighLighted = true;
    base.descriptionType = RIRavaRodidirov::DescriptionType::helpText;
    base.descriptionValue = "As on the card";
    cell->setDelegate(delegate);
    cell->reload(FieldViewModel(ProbeTextViewModel(base)), standardLayout, MaskType::none);
    EXPECT_EQ(cell->calls,
              (std::vector<std::string>{"updateAccessory", "updateAccessory", "showLoader", "disable",
                                        "reload", "updateKeyboardAccessory", "highLight(true)"}));
    EXPECT_EQ(cell->error(), "Enter a name");
    EXPECT_EQ(cell->infoDescription(), "As on the card");
    EXPECT_EQ(cell->viewModel()->linkName(), "Name_1");
}

TEST_F(CellBaseTest, CustomAssistantFieldStoresTheFieldItWrapsButIsDrawnFromItself) {
    RIRavaRodidirov::FieldBase base;
    base.linkName = "Assistant";
    base.displayName = "Summary";
    base.isDisabled = true;
    LumoViewModel lumo{RIRavaRodidirov::LumoField(base)};
    lumo.isCustomLumoField = true;
    lumo.customLumoFieldViewModel = FieldViewModel(ProbeViewModel(field("Wrapped", "Inner")));
    cell->reload(FieldViewModel(lumo), standardLayout, MaskType::none);
    EXPECT_EQ(cell->viewModel()->linkName(), "Wrapped");
    EXPECT_EQ(cell->titleLabel()->attributedText()->string(), "Summary");
    EXPECT_NE(std::find(cell->calls.begin(), cell->calls.end(), "disable"), cell->calls.end());

    lumo.isCustomLumoField = false;
    cell->reload(FieldViewModel(lumo), standardLayout, MaskType::none);
    EXPECT_EQ(cell->viewModel()->linkName(), "Assistant");
}

TEST_F(CellBaseTest, MissingViewModelConfiguresAnEmptyEnabledCell) {
    cell->reload(FieldViewModel(), standardLayout, MaskType::none);
    EXPECT_EQ(cell->calls, (std::vector<std::string>{"updateAccessory", "updateAccessory", "hideLoader",
                                                     "enable", "reload", "highLight(false)"}));
    EXPECT_FALSE(cell->titleLabel()->attributedText());
    EXPECT_EQ(cell->accessibilityIdentifierText(), std::nullopt);
}

TEST_F(CellBaseTest, OnlyHelpTextDescriptionsReachTheCellAndOnlyAccessoryFieldsGetTheKeyboardBar) {
    auto tip = field("Tip");
    tip.descriptionType = RIRavaRodidirov::DescriptionType::toolTip;
    tip.descriptionValue = "Shown behind the button";
    cell->reload(FieldViewModel(ProbeViewModel(tip)), standardLayout, MaskType::none);
    EXPECT_EQ(cell->infoDescription(), std::nullopt);
    EXPECT_EQ(std::count(cell->calls.begin(), cell->calls.end(), "updateKeyboardAccessory"), 0);
}

TEST_F(CellBaseTest, DelegateFallbacksAndAlignmentFollowTheAppearanceOnlyWithASourceView) {
    EXPECT_EQ(cell->viewMode(), FormViewMode::compact);
    EXPECT_EQ(cell->disableMode(), DisableMode::default_);
    EXPECT_FALSE(cell->shouldShowAccessoryView());
    EXPECT_TRUE(cell->accessoryContents().empty());

    UIKit::UIView::appearance().setSemanticContentAttribute(
        UIKit::UISemanticContentAttribute::forceRightToLeft);
    EXPECT_EQ(cell->leftAlignment(), UIKit::NSTextAlignment::left);  // no delegate
    cell->setDelegate(delegate);
    EXPECT_EQ(cell->leftAlignment(), UIKit::NSTextAlignment::left);  // no source view
    delegate->source = UIKit::UIView::make(UIKit::CGRect{});
    EXPECT_EQ(cell->leftAlignment(), UIKit::NSTextAlignment::right);
    EXPECT_EQ(cell->rightAlignment(), UIKit::NSTextAlignment::left);

    delegate->disable = DisableMode::special;
    delegate->contents = {KeyboardAccessoryContent{"Anna", "", KeyboardAccessoryContentType::text, {}}};
    EXPECT_EQ(cell->disableMode(), DisableMode::special);
    EXPECT_TRUE(cell->shouldShowAccessoryView());
    EXPECT_EQ(cell->accessoryContents().size(), 1u);

    delegate.reset();  // the presenter went away
    EXPECT_EQ(cell->viewMode(), FormViewMode::compact);
    EXPECT_EQ(cell->leftAlignment(), UIKit::NSTextAlignment::left);
}

TEST_F(CellBaseTest, AccessibilityIdentifierMarksRequiredFields) {
    auto required = field("A", "Amount");
    required.fieldRequired = true;
    cell->reload(FieldViewModel(ProbeViewModel(required)), standardLayout, MaskType::none);
    EXPECT_EQ(cell->accessibilityIdentifierText(), "Value: Amount *");
    cell->reload(FieldViewModel(ProbeViewModel(field("B", "Amount"))), standardLayout, MaskType::none);
    EXPECT_EQ(cell->accessibilityIdentifierText(), "Value: Amount");
}

TEST_F(CellBaseTest, TitleCarriesTheMandatoryMarkInItsColourAndMarkupIsRendered) {
    auto required = field("A", "Amount");
    required.fieldRequired = true;
    cell->reload(FieldViewModel(ProbeViewModel(required)), standardLayout, MaskType::none);
    auto title = *cell->titleLabel()->attributedText();
    EXPECT_EQ(title.string(), "Amount *");
    EXPECT_EQ(UIKit::colorAttribute(title.attributes(7), UIKit::NSAttributedStringKey::foregroundColor),
              FormColorConstants::mandatoryStarFontColor());
    EXPECT_TRUE(UIKit::fontAttribute(title.attributes(7)));

    auto marked = field("B", "<b>Total</b>");
    marked.fieldRequired = true;
    cell->reload(FieldViewModel(ProbeViewModel(marked)), standardLayout, MaskType::none);
    EXPECT_EQ(cell->titleLabel()->attributedText()->string(), "Total *");
    cell->reload(FieldViewModel(ProbeViewModel(field("C", "a < 5 > b"))), standardLayout, MaskType::none);
    EXPECT_EQ(cell->titleLabel()->attributedText()->string(), "a < 5 > b");
}

TEST_F(CellBaseTest, DisabledLookDependsOnTheModeAndReuseRestoresIt) {
    auto locked = field("L");
    locked.isReadOnly = true;
    cell->setDelegate(delegate);
    cell->reload(FieldViewModel(ProbeViewModel(locked)), standardLayout, MaskType::none);
    EXPECT_FLOAT_EQ(cell->titleLabel()->alpha(), 0.4);
    EXPECT_EQ(cell->backgroundColor(), FormColorConstants::inputContentBackgroundColor());
    EXPECT_TRUE(cell->disabledGesture()->isEnabled());

    delegate->disable = DisableMode::special;
    cell->reload(FieldViewModel(ProbeViewModel(locked)), standardLayout, MaskType::none);
    EXPECT_DOUBLE_EQ(cell->titleLabel()->alpha(), 1.0);
    EXPECT_EQ(cell->backgroundColor(), FormColorConstants::translucentBackgroundColor());

    cell->reload(FieldViewModel(ProbeViewModel(field("E"))), standardLayout, MaskType::none);
    EXPECT_EQ(cell->backgroundColor(), FormColorConstants::inputContentBackgroundColor());
    EXPECT_FALSE(cell->disabledGesture()->isEnabled());
}

TEST_F(CellBaseTest, ErrorLineAndDividerFollowTheViewMode) {
    struct Case {
        FormViewMode mode;
        std::optional<std::string> error;
        bool divider;
        bool errorLine;
    } cases[] = {
        {FormViewMode::compact, "Wrong", false, false},
        {FormViewMode::regular, std::nullopt, true, false},
        {FormViewMode::regular, "", true, true},  // an empty error still counts
        {FormViewMode::regular, "Wrong", true, true},
    };
    cell->setDelegate(delegate);
    for (const auto& c : cases) {
        auto base = field("F");
        base.error = c.error;
        delegate->mode = c.mode;
        cell->reload(FieldViewModel(ProbeViewModel(base)), standardLayout, MaskType::none);
        EXPECT_EQ(!cell->divider()->isHidden(), c.divider);
        EXPECT_EQ(!cell->errorLine()->isHidden(), c.errorLine);
    }
}

// The line hangs from the cell itself but follows the input, two levels down.
TEST_F(CellBaseTest, ErrorLineRunsUnderTheInputAtTheFootOfTheCell) {
    auto wrong = field("F", "Amount");
    wrong.error = "Wrong";
    delegate->mode = FormViewMode::regular;
    cell->setDelegate(delegate);
    cell->reload(FieldViewModel(ProbeViewModel(wrong)), standardLayout, MaskType::none);
    showCell();
    const auto line = driver->visibleRect(*cell->errorLine());
    const auto input = driver->visibleRect(*cell->inputContentView());
    ASSERT_GT(line.size.width, 0);
    EXPECT_NEAR(line.minX(), input.minX(), 0.5);
    EXPECT_NEAR(line.maxX(), input.maxX(), 0.5);
    EXPECT_NEAR(line.maxY(), driver->visibleRect(*cell).maxY(), 0.5);
}

TEST_F(CellBaseTest, TitleAlignsLeadingOnlyForTheLeadingLayoutType) {
    cell->setDelegate(delegate);
    delegate->source = UIKit::UIView::make(UIKit::CGRect{});
    struct Case {
        RIRavaRodidirov::FormLayoutType layout;
        bool rightToLeft;
        UIKit::NSTextAlignment expected;
    } cases[] = {
        {leadingLayout, false, UIKit::NSTextAlignment::left},
        {leadingLayout, true, UIKit::NSTextAlignment::right},
        {standardLayout, false, UIKit::NSTextAlignment::right},
        {standardLayout, true, UIKit::NSTextAlignment::left},
    };
    for (const auto& c : cases) {
        UIKit::UIView::appearance().setSemanticContentAttribute(
            c.rightToLeft ? UIKit::UISemanticContentAttribute::forceRightToLeft
                          : UIKit::UISemanticContentAttribute::unspecified);
        cell->reload(FieldViewModel(ProbeViewModel(field("F"))), c.layout, MaskType::none);
        EXPECT_EQ(cell->titleLabel()->textAlignment(), c.expected);
    }
}

TEST_F(CellBaseTest, BordersFollowTheCellsPlaceInItsGroup) {
    struct Case {
        MaskType mask;
        FormViewMode mode;
        bool masked;
        std::size_t pathElements;  // outline pieces of the stroked border
    } cases[] = {
        {MaskType::notNeeded, FormViewMode::regular, false, 2},
        {MaskType::none, FormViewMode::compact, false, 2},
        {MaskType::none, FormViewMode::regular, false, 4},
        {MaskType::bottom, FormViewMode::regular, true, 6},
    };
    cell->setDelegate(delegate);
    for (const auto& c : cases) {
        delegate->mode = c.mode;
        delegate->mask = c.mask;
        cell->reloadBorders(c.mask, c.mode);
        EXPECT_EQ(cell->layer().mask() != nullptr, c.masked);
        EXPECT_EQ(cell->maskBorder()->path()->elements().size(), c.pathElements);
        EXPECT_TRUE(cell->clipsToBounds());
    }
    cell->reloadBorders(MaskType::top, FormViewMode::regular);
    EXPECT_EQ(cell->layer().mask(), cell->maskLayer());
    EXPECT_EQ(cell->maskBorder()->path()->elements().size(), cell->maskLayer()->path()->elements().size());
    EXPECT_EQ(cell->maskBorder()->path()->bounds(), cell->maskLayer()->path()->bounds());
    cell->reloadBorders(MaskType::notNeeded, FormViewMode::regular);  // reuse loses the mask
    EXPECT_EQ(cell->layer().mask(), nullptr);
}

TEST_F(CellBaseTest, DescriptionShowsAsHelpTextOrToolTipOnlyInRegularMode) {
    struct Case {
        FormViewMode mode;
        RIRavaRodidirov::DescriptionType type;
        std::string text;
        bool help;
        bool tip;
    } cases[] = {
        {FormViewMode::compact, RIRavaRodidirov::DescriptionType::helpText, "Help", false, false},
        {FormViewMode::compact, RIRavaRodidirov::DescriptionType::toolTip, "Tip", false, false},
        {FormViewMode::regular, RIRavaRodidirov::DescriptionType::helpText, "Help", true, false},
        {FormViewMode::regular, RIRavaRodidirov::DescriptionType::helpText, "", false, false},
        {FormViewMode::regular, RIRavaRodidirov::DescriptionType::toolTip, "Tip", false, true},
        {FormViewMode::regular, RIRavaRodidirov::DescriptionType::none, "Nothing", false, false},
    };
    cell->setDelegate(delegate);
    EXPECT_FALSE(cell->helpTextShowConstraint()->isActive());
    EXPECT_FALSE(cell->helpTextHideConstraint()->isActive());
    EXPECT_TRUE(cell->toolTipHideConstraint()->isActive());
    for (const auto& c : cases) {
        auto base = field("D");
        base.descriptionType = c.type;
        base.descriptionValue = c.text;
        delegate->mode = c.mode;
        cell->reload(FieldViewModel(ProbeViewModel(base)), standardLayout, MaskType::none);
        EXPECT_EQ(!cell->helpTextLabel()->isHidden(), c.help);
        EXPECT_EQ(cell->helpTextShowConstraint()->isActive(), c.help);
        EXPECT_NE(cell->helpTextHideConstraint()->isActive(), c.help);
        EXPECT_EQ(!cell->toolTipButton()->isHidden(), c.tip);
        EXPECT_EQ(cell->toolTipShowConstraint()->isActive(), c.tip);
        EXPECT_NE(cell->toolTipHideConstraint()->isActive(), c.tip);
        EXPECT_DOUBLE_EQ(cell->toolTipButton()->imageEdgeInsets().top, c.tip ? 15 : 0);
    }
}

TEST_F(CellBaseTest, TitleBandTakesTheLeadingThirdAndTheInputRegionTheRest) {
    cell->setDelegate(delegate);
    cell->reload(FieldViewModel(ProbeViewModel(field("F", "Amount"))), standardLayout, MaskType::none);
    showCell();
    const auto band = driver->visibleRect(*cell->titleBackGroundView());
    const auto input = driver->visibleRect(*cell->inputContentFocusView());
    EXPECT_NEAR(band.size.width, 390 * 0.35, 0.5);
    EXPECT_NEAR(input.origin.x, band.origin.x + band.size.width, 0.5);
    EXPECT_NEAR(driver->visibleRect(*cell->titleLabel()).origin.y - band.origin.y, 15, 0.5);
    EXPECT_NEAR(driver->visibleRect(*cell->value).origin.y, input.origin.y, 0.5);  // top-aligned
    const auto divider = cell->divider()->frame();
    EXPECT_NEAR(divider.origin.x + divider.size.width / 2, cell->inputContentFocusView()->frame().origin.x,
                0.5);

    UIKit::UIView::appearance().setSemanticContentAttribute(
        UIKit::UISemanticContentAttribute::forceRightToLeft);
    auto rtl = std::make_shared<ProbeCell>();
    rtl->setSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
    rtl->contentView().setSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
    rtl->setFrame({{0, 0}, {390, 60}});
    showViews({rtl});
    EXPECT_LT(driver->visibleRect(*rtl->inputContentFocusView()).origin.x,
              driver->visibleRect(*rtl->titleBackGroundView()).origin.x);
}

TEST_F(CellBaseTest, CentredCellsCentreTheirValueInTheInputRegion) {
    auto centred = std::make_shared<CentredProbeCell>();
    centred->setFrame({{0, 0}, {390, 60}});
    centred->reload(
        FieldViewModel(ProbeViewModel(field("F", "A title long enough to wrap over several lines here"))),
        standardLayout, MaskType::none);
    showViews({centred});
    const auto input = driver->visibleRect(*centred->inputContentFocusView());
    const auto value = driver->visibleRect(*centred->value);
    EXPECT_GT(value.origin.y, input.origin.y);
    EXPECT_NEAR(value.origin.y + value.size.height / 2, input.origin.y + input.size.height / 2, 0.5);
}

TEST_F(CellBaseTest, DisabledTapInRegularModeSlidesTheBannerInAndOutAgain) {
    auto locked = field("Locked");
    locked.isDisabled = true;
    cell->setDelegate(delegate);
    cell->reload(FieldViewModel(ProbeViewModel(locked)), standardLayout, MaskType::none);
    showCell();
    auto& banner = *cell->disabledBanner();
    EXPECT_FALSE(driver->isVisible(banner));

    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*cell->titleBackGroundView()));
    EXPECT_TRUE(banner.isShown());
    EXPECT_EQ(delegate->hiddenExcept, (std::vector<std::string>{"Locked"}));
    advance(0.3);
    EXPECT_TRUE(banner.layer().animation("shake"));
    EXPECT_TRUE(driver->isVisible(banner));
    EXPECT_EQ(banner.textLabel()->text(), "This field cannot be edited.");
    // The banner takes its size from the message and its insets.
    const auto box = driver->visibleRect(banner);
    const auto text = driver->visibleRect(*banner.textLabel());
    ASSERT_GT(text.size.width, 0);
    EXPECT_NEAR(text.minX() - box.minX(), 10, 0.5);
    EXPECT_NEAR(box.maxX() - text.maxX(), 10, 0.5);
    EXPECT_NEAR(text.minY() - box.minY(), 5, 0.5);
    EXPECT_NEAR(box.maxY() - text.maxY(), 5, 0.5);

    advance(2.0);
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(
        *cell->inputContentFocusView()));  // restarts the timer
    advance(2.9);
    EXPECT_TRUE(banner.isShown());
    advance(0.5);
    EXPECT_FALSE(banner.isShown());
    EXPECT_EQ(cell->focusedEnabled, 0);
}

TEST_F(CellBaseTest, DisabledTapInCompactModeAsksTheScreenInstead) {
    auto locked = field("Locked");
    locked.isDisabled = true;
    delegate->mode = FormViewMode::compact;
    cell->setDelegate(delegate);
    cell->reload(FieldViewModel(ProbeViewModel(locked)), standardLayout, MaskType::none);
    showCell();
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*cell->inputContentFocusView()));
    EXPECT_EQ(delegate->alerts, (std::vector<std::string>{"Locked"}));
    EXPECT_FALSE(cell->disabledBanner()->isShown());

    cell->reload(FieldViewModel(ProbeViewModel(field("Open"))), standardLayout, MaskType::none);
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*cell->inputContentFocusView()));
    EXPECT_EQ(cell->focusedEnabled, 1);
    EXPECT_FALSE(driver->fireGesture<UIKit::UITapGestureRecognizer>(*cell->titleBackGroundView()));
}

TEST_F(CellBaseTest, BannerHidesOnceAndReconfigurationHidesAStaleOne) {
    auto banner = cell->disabledBanner();
    banner->show(false, std::nullopt);
    EXPECT_TRUE(banner->isShown());
    EXPECT_FALSE(banner->layer().animation("shake"));  // not animated: no shake
    banner->hide(true);
    banner->hide(true);
    EXPECT_TRUE(banner->isHiding());
    advance(0.3);
    EXPECT_FALSE(banner->isShown());
    EXPECT_FALSE(banner->isHiding());

    banner->show(false, 3.0);
    cell->reload(FieldViewModel(ProbeViewModel(field("Other"))), standardLayout, MaskType::none);
    EXPECT_FALSE(banner->isShown());
    advance(5);
    EXPECT_FALSE(banner->isShown());
}

TEST_F(CellBaseTest, SupportExtensions) {
    auto text = UIKit::UIView::make<UIKit::UITextView>();
    setSecured(*text, true);
    EXPECT_EQ(text->autocorrectionType(), UIKit::UITextAutocorrectionType::no);
    setSecured(*text, false);
    EXPECT_EQ(text->autocapitalizationType(), UIKit::UITextAutocapitalizationType::sentences);
    EXPECT_EQ(text->autocorrectionType(), UIKit::UITextAutocorrectionType::default_);
    EXPECT_EQ(text->smartDashesType(), UIKit::UITextSmartDashesType::default_);

    auto loader = cell->loaderImageView();
    addRotationAnimation(loader->layer());
    addRotationAnimation(loader->layer());
    EXPECT_EQ(loader->layer().animationKeys(), (std::vector<std::string>{"rotationAnimation"}));

    UIKit::NSMutableAttributedString empty;
    mandatoryAttributed(empty);
    EXPECT_EQ(empty.string(), " *");
}

}  // namespace
