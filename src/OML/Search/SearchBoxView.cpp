/*
 * Builds a page's search box in one of four looks and hands the typed text to a delegate on
 * submit. The factory makes the view and then configures it, which creates the subviews on demand
 * and runs the routine for the look named in the model. Each look places the button, styles the
 * parts and ends in finishStyle, which settles priorities, corners and shadow. The order counts:
 * styling the field sets the container's fill, and the end of finishStyle may replace it. The
 * Return key and the button both lead to submit.
 */
#include "OML/Search/SearchBoxView.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Gauge/UIColor+GetColorFrom.h"
#include "OML/OMLPageViews/UIFont+PageFonts.h"
#include "OML/Search/SearchViewUIConstant.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITraitCollection.h"

namespace plexora {

namespace {

bool searchLayoutIsRightToLeft() {
    // The direction comes from the appearance settings shared by views, not from this box, so a
    // direction set on the box alone changes neither the text alignment nor the rounded corners.
    return UIKit::UIView::userInterfaceLayoutDirection(
               UIKit::UIView::appearance().semanticContentAttribute()) ==
           UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
}

// The corners on the button's trailing side.
UIKit::UIRectCorner searchTrailingCorners() {
    using Corner = UIKit::UIRectCorner;
    // Corners are named by physical side and, unlike leading and trailing anchors, do not flip
    // with the direction, so they are swapped by hand.
    return searchLayoutIsRightToLeft() ? Corner::topLeft | Corner::bottomLeft
                                       : Corner::topRight | Corner::bottomRight;
}

}  // namespace

SearchViewDelegate::~SearchViewDelegate() = default;

std::shared_ptr<SearchBoxView> SearchBoxView::withPageSearchBar(OMLKit::PageSearchBar pageSearchBar) {
    // Configuring waits until make has returned, because the lazy getters pass the view's own
    // shared pointer on as target and delegate, and a constructor has none to give yet.
    auto box = UIView::make<SearchBoxView>(std::move(pageSearchBar));
    box->configuewSearchView();
    return box;
}

SearchBoxView::SearchBoxView(OMLKit::PageSearchBar pageSearchBar)
    : m_pageSearchBarProperties(std::move(pageSearchBar)) {}

SearchBoxView::~SearchBoxView() = default;

const std::shared_ptr<UIKit::UITextField>& SearchBoxView::textfield() {
    if (!m_textfield) {
        m_textfield = UIView::make<UIKit::UITextField>();
        m_textfield->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textfield->setKeyboardType(UIKit::UIKeyboardType::webSearch);
        m_textfield->setDelegate(sharedAs<SearchBoxView>());
        containerShadowView()->addSubview(m_textfield);
        m_textfield->setTextAlignment(searchLayoutIsRightToLeft() ? UIKit::NSTextAlignment::right
                                                                  : UIKit::NSTextAlignment::left);
    }
    return m_textfield;
}

const std::shared_ptr<ViewWithShadowAndCornerRadius>& SearchBoxView::containerShadowView() {
    if (!m_containerShadowView) {
        m_containerShadowView = UIView::make<ViewWithShadowAndCornerRadius>(
            4, ShadowProperties{UIKit::UIColor::black(), {0, 1}, 0.1F, 4});
        // The fill is drawn by the container's shape layer, which follows the rounded corners. The
        // view's own background stays clear, as it would paint a square rectangle behind them.
        m_containerShadowView->setViewBGColor(UIKit::UIColor::white());
        m_containerShadowView->setRounded(false);
        m_containerShadowView->setBackgroundColor(UIKit::UIColor::clear());
        m_containerShadowView->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(m_containerShadowView);
    }
    return m_containerShadowView;
}

const std::shared_ptr<SearchButton>& SearchBoxView::searchButton() {
    if (!m_searchButton) {
        // Unlike the field, the button joins no parent here: the third look puts it in the box
        // itself, the others in the container.
        m_searchButton = UIView::make<SearchButton>();
        m_searchButton->addTarget(std::static_pointer_cast<SearchBoxView>(sharedView()),
                                  &SearchBoxView::searchButtonClicked, UIKit::UIControlEvents::touchUpInside);
        m_searchButton->titleLabel()->setTextColor(UIKit::UIColor::white());
        m_searchButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_searchButton;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& SearchBoxView::txtFieldTriggeringTapGesture() {
    if (!m_txtFieldTriggeringTapGesture) {
        m_txtFieldTriggeringTapGesture = std::make_shared<UIKit::UITapGestureRecognizer>();
        m_txtFieldTriggeringTapGesture->addTarget(std::static_pointer_cast<SearchBoxView>(sharedView()),
                                                  &SearchBoxView::triggerTxtField);
    }
    return m_txtFieldTriggeringTapGesture;
}

// Serves taps on the box around the field, such as on its insets, and starts editing as if the
// field itself were tapped.
void SearchBoxView::triggerTxtField(UIKit::UIGestureRecognizer&) {
    textfield()->becomeFirstResponder();
}

// Meant to run once per box, as each look activates new constraints without removing earlier ones.
void SearchBoxView::configuewSearchView() {
    addGestureRecognizer(txtFieldTriggeringTapGesture());
    textfield();
    containerShadowView();
    searchButton();
    using Type = OMLKit::PageSearchBar::SearchBarType;
    // A new look needs its own case here and a check of finishStyle, which treats all but the
    // first as having a titled button.
    switch (m_pageSearchBarProperties.searchBarType) {
        case Type::first:
            configureFirstTypeSearchBar();
            break;
        case Type::second:
            configureSecondTypeSearchBar();
            break;
        case Type::third:
            configureThirdTypeSearchBar();
            break;
        case Type::fourth:
            configureFourthTypeSearchBar();
            break;
    }
}

// Chains field and button from the container's leading to its trailing edge, so the field's width
// is what remains. In a box 300 points wide, the first look leaves 300 - 15 - 0 - 50 = 235 for the
// field; the fourth, with a button 80 wide, leaves 300 - 15 - 15 - 80 - 5 = 185. The layout's
// fieldTrailing is not read here.
void SearchBoxView::placeButtonInsideBox(const SearchViewUIConstant::SearchBoxLayout& inset,
                                         std::optional<UIKit::CGFloat> buttonWidth) {
    auto& container = *containerShadowView();
    auto& field = *textfield();
    auto& button = *searchButton();
    // The button must share an ancestor with the field and the container before the constraints
    // are activated, or UIKit raises an exception.
    container.addSubview(searchButton());
    auto constraints = joinedConstraints({
        edgesEqual(container, *this),
        {field.leadingAnchor().constraintEqualTo(container.leadingAnchor(), inset.fieldLeading)},
        verticalEdgesEqual(field, container, inset.fieldTop, inset.fieldBottom),
        {button.leadingAnchor().constraintEqualTo(field.trailingAnchor(), inset.buttonGap),
         button.trailingAnchor().constraintEqualTo(container.trailingAnchor(), -inset.buttonTrailing)},
        verticalEdgesEqual(button, container, inset.buttonTop, inset.buttonBottom),
    });
    if (buttonWidth) constraints.push_back(button.widthAnchor().constraintEqualToConstant(*buttonWidth));
    UIKit::NSLayoutConstraint::activate(constraints);
}

void SearchBoxView::styleTitledButton() {
    // These insets add 30 points to the title's width and 10 to its height through SearchButton's
    // intrinsicContentSize.
    searchButton()->setTitleEdgeInsets(SearchViewUIConstant::titledButtonInsets);
    configureSearchButtonUI();
    configureSearchTextFieldUI();
}

void SearchBoxView::configureFirstTypeSearchBar() {
    placeButtonInsideBox(SearchViewUIConstant::firstType, SearchViewUIConstant::iconButtonWidth);
    auto& button = *searchButton();
    button.setImage(templateImage(SharedAssets::icFooterSearch));
    button.setTintColor(SearchViewUIConstant::searchIconColor());
    button.setContentHorizontalAlignment(UIKit::UIControlContentHorizontalAlignment::center);
    button.setContentVerticalAlignment(UIKit::UIControlContentVerticalAlignment::center);
    configureSearchTextFieldUI();
    finishStyle(searchTrailingCorners());
}

void SearchBoxView::configureSecondTypeSearchBar() {
    placeButtonInsideBox(SearchViewUIConstant::secondType);
    styleTitledButton();
    finishStyle(searchTrailingCorners());
}

void SearchBoxView::configureThirdTypeSearchBar() {
    const auto& inset = SearchViewUIConstant::thirdType;
    auto& container = *containerShadowView();
    auto& field = *textfield();
    auto& button = *searchButton();
    addSubview(searchButton());
    // The container's trailing edge is only capped at the box's; its real place follows from the
    // button. With a box 300 wide and a button 80 wide, the container gets 300 - 80 - 10 = 210 and
    // the field 210 - 15 - 15 = 180.
    activateConstraints({
        {container.leadingAnchor().constraintEqualTo(leadingAnchor())},
        verticalEdgesEqual(container, *this),
        {container.trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor())},
        edgesEqual(field, container,
                   {inset.fieldTop, inset.fieldLeading, inset.fieldBottom, inset.fieldTrailing}),
        {button.leadingAnchor().constraintEqualTo(container.trailingAnchor(), inset.buttonGap),
         button.trailingAnchor().constraintEqualTo(trailingAnchor(), -inset.buttonTrailing)},
        verticalEdgesEqual(button, *this, inset.buttonTop, inset.buttonBottom),
    });
    styleTitledButton();
    finishStyle(UIKit::UIRectCorner::allCorners);
}

void SearchBoxView::configureFourthTypeSearchBar() {
    placeButtonInsideBox(SearchViewUIConstant::fourthType);
    styleTitledButton();
    finishStyle(UIKit::UIRectCorner::allCorners);
}

void SearchBoxView::finishStyle(UIKit::UIRectCorner buttonCorners) {
    using Axis = UIKit::NSLayoutConstraintAxis;
    auto& field = *textfield();
    auto& button = *searchButton();
    auto& container = *containerShadowView();
    // The first look is left out because its button has a constant width of 50, which settles the
    // split already.
    if (m_pageSearchBarProperties.searchBarType != OMLKit::PageSearchBar::SearchBarType::first) {
        // The field takes the width the button's title leaves.
        field.setContentHuggingPriority(UIKit::LayoutPriority::defaultLow, Axis::horizontal);
        field.setContentCompressionResistancePriority(UIKit::LayoutPriority::defaultLow, Axis::horizontal);
        button.setContentHuggingPriority(UIKit::LayoutPriority::defaultHigh, Axis::horizontal);
        button.setContentCompressionResistancePriority(UIKit::LayoutPriority::defaultHigh, Axis::horizontal);
    }
    // Works on a copy, so that colour, offset and opacity stay as created and only the blur
    // shrinks from 4 to 2.
    auto shadow = container.shadowProperties();
    shadow.radius = 2;
    container.setShadowProperties(shadow);
    button.setRoundingCorners(buttonCorners);
    if (m_pageSearchBarProperties.rounded) {
        container.setRounded(true);
        button.setRoundedStyle(true);
        button.setCornerRadius(0);
    } else {
        container.setCornerRadius(8);
        button.setCornerRadius(8);
    }
    // Comes after the shadow is set above: run earlier, its zero radius would be overwritten by 2.
    configureViewForNoFill();
    container.setNeedsLayout();
    button.setNeedsLayout();
}

void SearchBoxView::configureSearchButtonUI() {
    const auto& style = m_pageSearchBarProperties.buttonStyle;
    auto& button = *searchButton();
    button.titleLabel()->setFont(getFont(m_pageSearchBarProperties.getSearchButtonTitleFontSize(),
                                         style && style->bold, style && style->italic));
    button.setBackgroundColor(getColorFrom(style ? style->bgColor : std::nullopt));
    button.setTitleColor(getColorFrom(style ? style->titleColor : std::nullopt));
    const auto title = KQLocalizedString("page.searchelement.searchbuttontitle");
    if (style && style->underline) {
        button.setAttributedTitle(
            UIKit::NSAttributedString(title, {{std::string(UIKit::NSAttributedStringKey::underlineStyle),
                                               static_cast<double>(UIKit::NSUnderlineStyle::single)}}));
    } else {
        button.setTitle(title);
    }
}

void SearchBoxView::configureSearchTextFieldUI() {
    const auto& style = m_pageSearchBarProperties.textStyle;
    auto& field = *textfield();
    field.setFont(getFont(m_pageSearchBarProperties.getSearchTextFontSize(), style && style->bold,
                          style && style->italic));
    // Without a colour of its own the typed text keeps the field's colour:
    // a clear one would hide what is typed.
    if (style && style->textColor) field.setTextColor(getColorFrom(style->textColor));
    // The fill goes to the container rather than the field, so it also covers the insets around
    // the text.
    containerShadowView()->setViewBGColor(getColorFrom(style ? style->fillColor : std::nullopt));
    if (const auto& placeholder = m_pageSearchBarProperties.placeholder) {
        field.setAttributedPlaceholder(UIKit::NSAttributedString(
            *placeholder, {{std::string(UIKit::NSAttributedStringKey::foregroundColor),
                            SearchViewUIConstant::colorOfPlaceHolderInTxtField()}}));
    }
    // If the person types nothing, this is the text a submit sends.
    field.setText(m_pageSearchBarProperties.initialText);
}

void SearchBoxView::configureViewForNoFill() {
    const auto& style = m_pageSearchBarProperties.textStyle;
    // Compares the resolved colour rather than testing for a missing value, so a fill given as
    // clear takes the same path.
    if (getColorFrom(style ? style->fillColor : std::nullopt) != UIKit::UIColor::clear()) return;
    auto& container = *containerShadowView();
    // Over a plain bar the box takes the bar's colour and keeps its shadow. Over a picture it
    // stays clear and loses the shadow, so the picture shows through.
    if (!m_pageSearchBarProperties.backgroundImage) {
        container.setViewBGColor(getColorFrom(m_pageSearchBarProperties.bgColor));
        return;
    }
    container.setShadowProperties(ShadowProperties{UIKit::UIColor::clear(), {0, 0}, 0, 0});
}

UIKit::UIFont SearchBoxView::getFont(UIKit::CGFloat fontSize, bool isBold, bool isItalic) {
    return withBoldAndItalic(FontManager::shared().customFont(fontSize, UIKit::UIFontWeight::regular), isBold,
                             isItalic);
}

void SearchBoxView::submit() {
    // The delegate is held weakly; once it is gone, a submit does nothing.
    if (auto target = delegate()) target->searchBoxDidSubmit(textfield()->text());
}

void SearchBoxView::searchButtonClicked() {
    submit();
}

bool SearchBoxView::textFieldShouldReturn(UIKit::UITextField&) {
    submit();
    return true;
}

}  // namespace plexora
