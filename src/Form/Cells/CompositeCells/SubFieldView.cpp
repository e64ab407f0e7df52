/*
 * Lays out and refreshes what a composite field's boxes share around the input that a derived view
 * hands in. A reload stores the sub-field and its parent, then sets the message, the tool tip, the
 * lock and last the derived view's input. View mode, disable mode and button presses go through
 * the weakly held delegate, so it has to be set before the reload whose look depends on it.
 * Without one the box falls back to the compact view mode and the default disabled look.
 */
#include "Form/Cells/CompositeCells/SubFieldView.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/HighLightView.h"
#include "UIKit/TextMeasurement.h"

#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/RegularDescriptionProtocol.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <cmath>
#include <limits>

namespace plexora {

namespace {
std::shared_ptr<UIKit::UIView> separatorLine() {
    auto line = UIKit::UIView::make(UIKit::CGRect{});
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    line->setBackgroundColor(FormColorConstants::separatorColor());
    line->setUserInteractionEnabled(false);
    return line;
}

// The link name of the box that carries the field's tool tip, if any.
std::optional<std::string> primaryLinkName(const FieldViewModel& field) {
    if (!field) return std::nullopt;
    // A composite field answers with its primary sub-field and a link field with its URL
    // sub-field; another kind of field has none, so its boxes never show the button.
    if (const auto* composite = field.as<CompositeFieldViewProtocol>()) {
        if (auto primary = composite->primaryViewModel()) return common(*primary).linkName;
        return std::nullopt;
    }
    if (const auto* link = dynamic_cast<const LinkFieldViewProtocol*>(field.get()))
        return link->urlSubField().linkName;
    return std::nullopt;
}
}  // namespace

SubFieldView::SubFieldView(std::shared_ptr<UIKit::UIView> input, bool focusesOnTap)
    : UIKit::UIView(UIKit::CGRect{}), m_input(std::move(input)) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    m_input->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_messageLabel = DefaultLayoutHelper::errorLabel();
    m_messageLabel->setHidden(true);
    m_horizontalSeparator = separatorLine();
    m_verticalSeparator = separatorLine();
    m_verticalSeparator->setHidden(true);
    m_loader = DefaultLayoutHelper::loaderImageView();
    m_loader->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_errorLine = separatorLine();
    m_errorLine->setBackgroundColor(FormColorConstants::errorFontColor());
    m_errorLine->setHidden(true);
    // The handler holds the view by a raw pointer, as a shared one would make a cycle through the
    // button the view owns. The local shared pointer keeps the view alive while the delegate runs.
    m_toolTipButton = RegularDescriptionHelper::toolTipButton([this](UIKit::UIButton& button) {
        auto keep = sharedView();
        if (auto owner = delegate()) owner->showSubFieldToolTip(&subField(), button);
    });
    m_toolTipButton->setHidden(true);
    // Later subviews draw on top, so the error line, added last, covers the horizontal separator
    // that lies on the same bottom half point.
    for (const auto& view :
         {m_input, std::static_pointer_cast<UIKit::UIView>(m_messageLabel), m_horizontalSeparator,
          m_verticalSeparator, std::static_pointer_cast<UIKit::UIView>(m_loader),
          std::static_pointer_cast<UIKit::UIView>(m_toolTipButton), m_errorLine})
        addSubview(view);
    m_toolTipShowConstraint = m_toolTipButton->widthAnchor().constraintEqualToConstant(47);
    m_toolTipHideConstraint = m_toolTipButton->widthAnchor().constraintEqualToConstant(0);
    m_toolTipHideConstraint->setActive(true);
    // A button collapsed to 0 leaves the loader 10 points from the right edge, a shown one 57. The
    // message closes the vertical chain and so gives the view its height: with an input of 22 and
    // a message of no height that is 12 + 22 + 4 + 10 = 48 points.
    activateConstraints({
        {m_input->topAnchor().constraintEqualTo(topAnchor(), 12),
         m_input->leadingAnchor().constraintEqualTo(leadingAnchor(), 10),
         m_input->heightAnchor().constraintGreaterThanOrEqualToConstant(22),
         m_loader->leadingAnchor().constraintEqualTo(m_input->trailingAnchor(), 4),
         m_loader->centerYAnchor().constraintEqualTo(m_input->centerYAnchor()),
         m_loader->trailingAnchor().constraintEqualTo(m_toolTipButton->leadingAnchor(), -10),
         m_toolTipButton->topAnchor().constraintEqualTo(topAnchor()),
         m_toolTipButton->trailingAnchor().constraintEqualTo(trailingAnchor()),
         m_messageLabel->topAnchor().constraintEqualTo(m_input->bottomAnchor(), 4),
         m_messageLabel->leadingAnchor().constraintEqualTo(m_input->leadingAnchor()),
         m_messageLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), -10),
         m_messageLabel->bottomAnchor().constraintEqualTo(bottomAnchor(), -10)},
        horizontalEdgesEqual(*m_horizontalSeparator, *this),
        {m_horizontalSeparator->bottomAnchor().constraintEqualTo(bottomAnchor()),
         m_horizontalSeparator->heightAnchor().constraintEqualToConstant(0.5)},
        verticalEdgesEqual(*m_verticalSeparator, *this),
        {m_verticalSeparator->trailingAnchor().constraintEqualTo(trailingAnchor()),
         m_verticalSeparator->widthAnchor().constraintEqualToConstant(0.5)},
        horizontalEdgesEqual(*m_errorLine, *this),
        {m_errorLine->bottomAnchor().constraintEqualTo(bottomAnchor()),
         m_errorLine->heightAnchor().constraintEqualToConstant(0.5)},
    });
    if (focusesOnTap) {
        // Made before the view is shared: the recogniser finds it through its view.
        addGestureRecognizer(
            std::make_shared<UIKit::UITapGestureRecognizer>([](UIKit::UIGestureRecognizer& r) {
                if (auto* view = dynamic_cast<SubFieldView*>(r.view())) view->tapped();
            }));
    }
}

SubFieldView::~SubFieldView() = default;

// Takes the new models before anything else, because the helpers called here read them from the
// members. The message comes before the lock, since updateMessage sets an unfaded colour that a
// disabled look may then fade.
void SubFieldView::reload(const SubFieldViewModel& subField, const FieldViewModel& parent) {
    m_subField = subField;
    m_parent = parent;
    updateMessage();
    // Only the box that carries the field's tool tip shows the button.
    const auto primary = primaryLinkName(m_parent);
    // The parent is tested before it is read, so a null parent hides the button. If the field's
    // primary link name is First, the box First shows the button and the box Last does not.
    setToolTip(!(m_parent &&
                 m_parent->fieldBase.descriptionType == RIRavaRodidirov::DescriptionType::toolTip &&
                 primary && *primary == common(m_subField).linkName));
    // Every box takes its own lock, whatever the cell did before the box existed.
    if (isShownDisabled())
        disable();
    else
        enable();
    reloadInput();
}

// A missing delegate or compact mode hides the button even when hidden is false. The old width is
// switched off before the new one goes on, so 47 and 0 are never both required. With an inset of
// 15 on each side, 47 leaves 17 points for the image.
void SubFieldView::setToolTip(bool hidden) {
    auto owner = delegate();
    const bool shows = !hidden && owner && owner->subFieldViewMode() == FormViewMode::regular;
    m_toolTipButton->setImageEdgeInsets(shows ? UIKit::UIEdgeInsets{15, 15, 15, 15} : UIKit::UIEdgeInsets{});
    (shows ? m_toolTipHideConstraint : m_toolTipShowConstraint)->setActive(false);
    (shows ? m_toolTipShowConstraint : m_toolTipHideConstraint)->setActive(true);
    m_toolTipButton->setHidden(!shows);
}

// An error keeps its colour whatever the look, so only help text fades. With neither an error nor
// a description the colour stays as it was.
void SubFieldView::colourMessage(MessageLook look) {
    const auto& sub = subField();
    if (sub.error) {
        m_messageLabel->setTextColor(FormColorConstants::errorFontColor());
    } else if (sub.isDescription()) {
        m_messageLabel->setTextColor(look == MessageLook::faded
                                         ? FormColorConstants::normalDisabledTextColor()
                                         : FormColorConstants::infoDescriptionFontColor());
    }
}

// The band goes in below the text so that it cannot cover it. Its width starts at 15, the padding
// alone, until fitHighLightBand adds the width of the text.
void SubFieldView::addHighLightBand(const std::shared_ptr<UIKit::UIView>& text) {
    m_highLightBand = std::make_shared<HighLightView>(UIKit::CGRect{});
    m_highLightBand->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_highLightBand->layer().setCornerRadius(5);
    m_highLightBand->setHidden(true);
    insertSubviewBelow(m_highLightBand, text.get());
    m_highLightBandWidth = m_highLightBand->widthAnchor().constraintEqualToConstant(15);
    activateConstraints({
        {m_highLightBandWidth,
         m_highLightBand->leadingAnchor().constraintEqualTo(text->leadingAnchor(), -7.5)},
        verticalEdgesEqual(*m_highLightBand, *text, -5),
    });
}

void SubFieldView::fitHighLightBand(const std::string& text, const UIKit::UIFont& font, double inputWidth) {
    if (!m_highLightBand || m_highLightBand->isHidden() || text.empty()) return;
    const auto& measurer = UIKit::TextMeasurer::current();
    constexpr double unlimited = std::numeric_limits<double>::max() / 4;
    // The first pass finds the height of the text wrapped to the input, the second its width with
    // no limit on the line. A text 80.3 points wide gives 81 and, in an input of 200, a band of
    // 96; in an input of 60 the band stops at 75.
    const double height = std::ceil(measurer.boundingRect(text, {inputWidth, unlimited}, font).size.height);
    const double width = std::ceil(measurer.boundingRect(text, {unlimited, height}, font).size.width);
    m_highLightBandWidth->setConstant(std::min(width, inputWidth) + 15);
}

void SubFieldView::showHighLightBand(bool highLighted, bool hasText) {
    if (!m_highLightBand) return;
    const bool shown = highLighted && hasText;
    const bool wasHidden = m_highLightBand->isHidden();
    // The band is unhidden before its width is worked out, as fitHighLightBand passes over a
    // hidden one. Only the change from hidden to shown triggers the fit here.
    m_highLightBand->setHidden(!shown);
    if (shown && wasHidden) configureHighLightViewWidth();
}

bool SubFieldView::specialDisableMode() const {
    const auto owner = delegate();
    return owner && owner->subFieldDisableMode() == DisableMode::special;
}

void SubFieldView::showEnabledLook() {
    setBackgroundColor(UIKit::UIColor::clear());
    colourMessage(MessageLook::plain);
}

// The result tells the caller whether to leave the input's own colours alone; without a delegate
// it is false.
bool SubFieldView::showDisabledLook() {
    const bool special = specialDisableMode();
    setBackgroundColor(special ? FormColorConstants::translucentBackgroundColor() : UIKit::UIColor::clear());
    colourMessage(special ? MessageLook::plain : MessageLook::faded);
    return special;
}

// Either lock is enough, the sub-field's own or the one on the whole parent field. A null parent
// adds no lock.
bool SubFieldView::isShownDisabled() const {
    return subField().isDisabled || (m_parent && m_parent->shouldDisableDisplay());
}

void SubFieldView::updateMessage() {
    const auto& sub = subField();
    auto owner = delegate();
    const bool compact = !owner || owner->subFieldViewMode() == FormViewMode::compact;
    // The field's help text shows under the leading box in compact mode only;
    // in regular mode the cell's tool-tip button carries it.
    std::optional<std::string> text = sub.error;
    // An error wins over the help text. A description with an empty value counts as no message, so
    // the label hides instead of showing a blank line.
    if (!text && compact && sub.isDescription() && !sub.descriptionValue.empty()) text = sub.descriptionValue;
    // Hiding alone would leave the label in the layout, so its text is emptied as well to give up
    // its height.
    m_messageLabel->setText(text.value_or(""));
    m_messageLabel->setHidden(!text);
    m_messageLabel->setTextColor(sub.error ? FormColorConstants::errorFontColor()
                                           : FormColorConstants::infoDescriptionFontColor());
    m_errorLine->setHidden(!(sub.error && !compact));
}

void SubFieldView::clearError() {
    common(m_subField).error.reset();
    updateMessage();
}

void SubFieldView::tapped() {
    auto keep = sharedView();
    auto owner = delegate();
    if (!owner) {
        m_input->becomeFirstResponder();
        return;
    }
    // A disabled box gets the cell's disabled feedback instead of the keyboard.
    owner->shouldFocus(&subField());
    owner->focusSubField(&subField(), *m_input, *this);
}

void SubFieldView::showLoader() {
    m_loader->setHidden(false);
    addRotationAnimation(m_loader->layer());
}

void SubFieldView::hideLoader() {
    // A loader already hidden is left alone. Otherwise the rotation goes too, since hiding a view
    // does not take the animations off its layer.
    if (m_loader->isHidden()) return;
    m_loader->setHidden(true);
    m_loader->layer().removeAllAnimations();
}

void SubFieldView::showVerticalSeparator(bool show) {
    m_verticalSeparator->setHidden(!show);
}

void SubFieldView::showHorizontalSeparator(bool show) {
    m_horizontalSeparator->setHidden(!show);
}

bool SubFieldView::showsHorizontalSeparator() const {
    return !m_horizontalSeparator->isHidden();
}

bool SubFieldView::showsVerticalSeparator() const {
    return !m_verticalSeparator->isHidden();
}

const std::shared_ptr<DisabledInlineBanner>& SubFieldView::disabledBanner() {
    // Made on first use and not in the constructor, because sharedView() needs a shared pointer to
    // own the view first. Later calls return the same banner.
    if (!m_disabledBanner) m_disabledBanner = DisabledInlineBanner::make(sharedView());
    return m_disabledBanner;
}

}  // namespace plexora
