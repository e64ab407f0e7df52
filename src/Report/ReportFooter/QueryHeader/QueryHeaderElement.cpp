/*
 * A chip is three buttons in a line: the order arrow, the text and the close button.
 * configureUsingElement fills them from a model, and tintColorDidChange works out the colours from
 * the delegate's theme and calls it again with the stored model. Colours passed in from outside
 * therefore last only until the next tint change, and entering a window counts as one. Taps are
 * passed on to the weakly held delegate, and the chip changes nothing by itself.
 */
#include "Report/ReportFooter/QueryHeader/QueryHeaderElement.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Report/ReportFooter/QueryHeader/QueryElementDescription.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

QueryHeaderElementDelegate::~QueryHeaderElementDelegate() = default;

std::shared_ptr<UIButton> QueryHeaderElement::ViewFactory::valueButton() {
    auto button = UIButton::button(UIButtonType::custom);
    button->setAccessibilityIdentifier("query_chip_value");
    // The 5 on the right and the 5 on the left of the close button make a gap of 10 between text
    // and icon, the same as at the chip's outer edges.
    button->setContentEdgeInsets(UIEdgeInsets{8, 10, 8, 5});
    button->titleLabel()->setFont(FontManager::shared().customFont(15, UIFontWeight::regular));
    return button;
}

std::shared_ptr<UIButton> QueryHeaderElement::ViewFactory::closeButton() {
    auto button = UIButton::button(UIButtonType::custom);
    button->setAccessibilityIdentifier("query_chip_close");
    button->setAccessibilityLabel(KQLocalizedString("ui.label.remove"));
    button->setImage(templateImage(SharedAssets::icCircleClose));
    if (auto* image = button->imageView()) image->setContentMode(UIViewContentMode::scaleAspectFit);
    button->setContentEdgeInsets(UIEdgeInsets{8, 5, 8, 10});
    // A first colour only; tintColorDidChange replaces it with one that suits the theme.
    button->setTintColor(UIColor::gray().withAlphaComponent(0.4));
    return button;
}

QueryHeaderElement::QueryHeaderElement(CGRect frame)
    : UIView(frame),
      m_toggleOrderButton(UIView::make<TintButton>()),
      m_valueButton(ViewFactory::valueButton()),
      m_closeButton(ViewFactory::closeButton()) {
    m_toggleOrderButton->setAccessibilityIdentifier("query_chip_order");
    if (auto* image = m_toggleOrderButton->imageView())
        image->setContentMode(UIViewContentMode::scaleAspectFit);
    // The buttons must be subviews before setupConstraints runs, as a constraint needs both of its
    // views in one hierarchy.
    addSubview(m_toggleOrderButton);
    addSubview(m_valueButton);
    addSubview(m_closeButton);
    setupConstraints();
}

QueryHeaderElement::~QueryHeaderElement() = default;

void QueryHeaderElement::setupConstraints() {
    // Otherwise the constraints made from the autoresizing masks would conflict with the ones
    // below.
    for (UIView* view :
         {static_cast<UIView*>(m_toggleOrderButton.get()), static_cast<UIView*>(m_valueButton.get()),
          static_cast<UIView*>(m_closeButton.get())})
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The buttons form an unbroken chain from the leading to the trailing edge, so their widths
    // give the chip's width. The arrow and close buttons fill the whole height for a larger touch
    // area, while the text is only centred.
    activateConstraints(
        {verticalEdgesEqual(*m_toggleOrderButton, *this),
         verticalEdgesEqual(*m_closeButton, *this),
         {heightAnchor().constraintEqualToConstant(40),
          m_toggleOrderButton->leadingAnchor().constraintEqualTo(leadingAnchor()),
          m_valueButton->leadingAnchor().constraintEqualTo(m_toggleOrderButton->trailingAnchor()),
          m_valueButton->centerYAnchor().constraintEqualTo(centerYAnchor()),
          m_closeButton->trailingAnchor().constraintEqualTo(trailingAnchor()),
          m_closeButton->leadingAnchor().constraintEqualTo(m_valueButton->trailingAnchor())}});
}

// The targets take a shared pointer to this view, and no shared_ptr owns it yet while the
// constructor runs, so the wiring waits for the first configureUsingElement. The flag keeps later
// calls from adding the targets again; a chip that was never configured reacts to no tap.
void QueryHeaderElement::wireActions() {
    if (m_wired) return;
    auto me = std::static_pointer_cast<QueryHeaderElement>(sharedView());
    m_toggleOrderButton->addTarget(me, &QueryHeaderElement::orderToggleTapped,
                                   UIControlEvents::touchUpInside);
    m_valueButton->addTarget(me, &QueryHeaderElement::valueTapped, UIControlEvents::touchUpInside);
    m_closeButton->addTarget(me, &QueryHeaderElement::closeButtonTapped, UIControlEvents::touchUpInside);
    m_wired = true;
}

void QueryHeaderElement::configureUsingElement(const std::shared_ptr<Model>& model, const UIColor& tintColor,
                                               const std::optional<UIColor>& defaultColor,
                                               const std::optional<UIColor>& seperatorColor) {
    wireActions();
    // Stored before the null check, so a null model clears the old one. The buttons then keep what
    // they last showed, but valueTapped and the refill in tintColorDidChange do nothing.
    m_value = model;
    if (!model) return;
    const auto& element = model->value;
    // Only a search or filter chip's text opens its condition; a sort or
    // group chip's name takes no touch.
    m_valueButton->setUserInteractionEnabled(element.get<QueryElement::Search>() ||
                                             element.get<QueryElement::Filter>());
    // Empties the arrow button, insets included, so that the text moves to the leading edge. A
    // chip can be configured again with another kind of element, so the image and spoken label of
    // an earlier sort must go too.
    auto noToggle = [&] {
        m_toggleOrderButton->setContentEdgeInsets(UIEdgeInsets{0, 0, 0, 0});
        m_toggleOrderButton->setImage(nullptr);
        m_toggleOrderButton->setAccessibilityLabel(std::string());
    };
    if (const auto* search = element.get<QueryElement::Search>()) {
        noToggle();
        m_valueButton->setAttributedTitle(
            attributedDescription(search->column, tintColor, defaultColor, seperatorColor, search->parent));
    } else if (const auto* filter = element.get<QueryElement::Filter>()) {
        noToggle();
        m_valueButton->setAttributedTitle(
            attributedDescription(filter->filter, tintColor, defaultColor, seperatorColor));
    } else {
        // What gets here has to be a sort or a group, for group is read without a test when sort
        // is null. A new kind of element needs its own branch above.
        const auto* sort = element.get<QueryElement::Sort>();
        const auto* group = element.get<QueryElement::Group>();
        const auto& column = sort ? sort->column : group->column;
        using Order = RR::Reports::SortOrderType;
        if (column.sortType == Order::ascending || column.sortType == Order::descending) {
            // No inset on the right, since the text button already brings 10 on its left.
            m_toggleOrderButton->setContentEdgeInsets(UIEdgeInsets{10, 10, 10, 0});
            m_toggleOrderButton->setImage(templateImage(column.sortType == Order::ascending
                                                            ? SharedAssets::icAscending
                                                            : SharedAssets::icDescending));
            // The arrow alone says nothing to a screen reader: the order it shows does.
            m_toggleOrderButton->setAccessibilityLabel(KQLocalizedString(
                column.sortType == Order::ascending ? "report.column.action.sort.ascending"
                                                    : "report.column.action.sort.descending"));
        } else {
            noToggle();
        }
        // An attributed title wins over a plain one, so the text of an earlier search or filter
        // would otherwise stay on show.
        m_valueButton->setAttributedTitle(std::nullopt);
        m_valueButton->setTitle(column.displayName);
        m_valueButton->setTitleColor(defaultColor);
    }
    // The new title and arrow change the width, and the surrounding layout has to ask for it
    // again.
    invalidateIntrinsicContentSize();
}

void QueryHeaderElement::tintColorDidChange() {
    UIView::tintColorDidChange();
    std::optional<RR::ThemeInfo> theme;
    if (auto owner = delegate.lock()) theme = owner->theme();
    // The default theme serves when the delegate is gone or names no theme.
    const auto shown = theme.value_or(RR::ThemeInfo::default_());
    UIColor tint = tintColor();
    std::optional<UIColor> defaultColor;
    std::optional<UIColor> seperatorColor;
    std::optional<UIColor> closeTint;
    if (shown.isSolidTheme()) {
        // In a solid theme every colour comes from this one tint: the background at 0.12 of its
        // opacity, the separator and the close button at 0.5, the names at full strength.
        tint = getSolidThemeTintColor(shown);
        setBackgroundColor(tint.withAlphaComponent(0.12));
        layer().setBorderColor(UIColor::clear());
        // Both branches set the border, because the theme may change while the chip lives and the
        // other branch's border would remain.
        layer().setBorderWidth(0);
        defaultColor = tint;
        seperatorColor = tint.withAlphaComponent(0.5);
        closeTint = seperatorColor;
    } else {
        namespace Q = ReportColor::QuickView::QueryHeader;
        setBackgroundColor(Q::elementBg());
        layer().setBorderColor(Q::elementBorder());
        layer().setBorderWidth(1);
        defaultColor = ColorConstants::label();
        seperatorColor = ColorConstants::secondaryLabel();
        closeTint = Q::closeButtonTint();
    }
    m_toggleOrderButton->setTintColor(tint);
    m_closeButton->setTintColor(closeTint);
    // Attributed texts carry their colours inside them, so a new tint means building the title
    // again. The argument is m_value itself, and assigning it to itself in there leaves it
    // unchanged.
    if (m_value) configureUsingElement(m_value, tint, defaultColor, seperatorColor);
}

CGSize QueryHeaderElement::intrinsicContentSize() const {
    // Adds the three widths: 30, 120 and 35 give a chip of 185 by 40. The 40 must match the height
    // constraint in setupConstraints, and because it is constant MultilineStackView, which wants
    // equal heights within a row, can set chips side by side.
    return {m_toggleOrderButton->intrinsicContentSize().width + m_valueButton->intrinsicContentSize().width +
                m_closeButton->intrinsicContentSize().width,
            40};
}

void QueryHeaderElement::orderToggleTapped(UIControl&) {
    if (auto owner = delegate.lock()) owner->didToggleOrderOfElement(*this);
}

void QueryHeaderElement::valueTapped(UIControl&) {
    if (!m_value) return;
    const auto& element = m_value->value;
    // The same rule that switches off touches in configureUsingElement, checked again for a call
    // that comes by another way than a touch.
    if (!element.get<QueryElement::Search>() && !element.get<QueryElement::Filter>()) return;
    if (auto owner = delegate.lock()) owner->didTapValueOfElement(*this);
}

void QueryHeaderElement::closeButtonTapped(UIControl&) {
    // The chip does not take itself away; that is left to the delegate, and without one the tap
    // has no effect.
    if (auto owner = delegate.lock()) owner->element(*this, *m_closeButton);
}

void QueryHeaderElement::didMoveToWindow() {
    UIView::didMoveToWindow();
    // Also called with no window when the chip leaves one, and then there is nothing to colour. On
    // entry this picks up the theme of a delegate that was set after construction.
    if (window()) tintColorDidChange();
}

}  // namespace plexora
