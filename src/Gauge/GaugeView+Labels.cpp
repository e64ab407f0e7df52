// The start, maximum, current value and target labels: their fonts,
// colours and texts, and the constraints that place them round the dial.

#include "Gauge/GaugeView.h"

#include "Extensions/UIColor+Utilities.h"
#include "Gauge/GaugeGeometry.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

// Presence decides, not content: a preferred value holding an empty string still wins, and the
// fallback counts only when the preferred one is absent.
std::optional<std::string> firstPresent(const std::optional<std::string>& preferred,
                                        const std::optional<std::string>& fallback) {
    return preferred ? preferred : fallback;
}

}  // namespace

// One routine styles the four labels. The caller passes the model getter to read as a member
// pointer, so nothing is read from the model until a handler is known to exist. The label comes
// back without a superview; adding it is the caller's job.
std::shared_ptr<UIKit::UILabel> GaugeView::makeValueLabel(GaugeTextProperties (GaugeUIModel::*properties)() const,
                                                          const UIKit::UIColor& defaultColor, bool clearBackground) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    if (clearBackground) label->setBackgroundColor(UIKit::UIColor::clear());
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto& handler = gaugeUIHandler();
    // Without a handler there is no model to take a style from, so colour and font are handed over
    // as absent and defaultColor goes unused.
    if (!handler) {
        label->setTextColor(std::nullopt);
        label->setFont(std::nullopt);
        return label;
    }
    // The parentheses round the member access are needed: a call binds tighter than the member
    // pointer operator.
    const GaugeTextProperties style = (handler->gaugeUIModel.*properties)();
    // Label colours take only "#RRGGBB"; other forms fall back to the default.
    const auto color = style.textColor ? hexString(*style.textColor, 1.0) : std::nullopt;
    label->setTextColor(color.value_or(defaultColor));
    label->setFont(handler->getFont(style.fontSize, style.isBold, style.isItalic));
    return label;
}

// Made on first use and then kept. The label is not added to a view here; placeValueLabel does
// that once the gauge type calls for it.
const std::shared_ptr<UIKit::UILabel>& GaugeView::minValueLabel() {
    if (!m_minValueLabel) {
        m_minValueLabel = makeValueLabel(&GaugeUIModel::getMinMaxTextProperties,
                                         GaugeUIConstants::defaultMinMaxLabelTxtColor(), true);
    }
    return m_minValueLabel;
}

// Reads the same text properties and default colour as the start label, so the two ends of the
// scale match.
const std::shared_ptr<UIKit::UILabel>& GaugeView::maxValueLabel() {
    if (!m_maxValueLabel) {
        m_maxValueLabel = makeValueLabel(&GaugeUIModel::getMinMaxTextProperties,
                                         GaugeUIConstants::defaultMinMaxLabelTxtColor(), true);
    }
    return m_maxValueLabel;
}

const std::shared_ptr<UIKit::UILabel>& GaugeView::currentValueLabel() {
    if (!m_currentValueLabel) {
        m_currentValueLabel = makeValueLabel(&GaugeUIModel::getCurrentValueTextProperties,
                                             GaugeUIConstants::defaultCurrentValueLabelTxtColor(), true);
    }
    return m_currentValueLabel;
}

const std::shared_ptr<UIKit::UILabel>& GaugeView::targetValueLabel() {
    if (!m_targetValueLabel) {
        // Unlike the other three, this label keeps the background it was created with, because
        // clearBackground is false.
        auto label = makeValueLabel(&GaugeUIModel::getTargetTextProperties,
                                    GaugeUIConstants::defaultTargetValueLabelTxtColor(), false);
        // The label becomes a sibling of the container, not its child, so hiding the container
        // does not hide it. Asking for containerView() here also builds the container if needed,
        // which gives the label a view to be inserted above.
        insertSubviewAbove(label, containerView().get());
        m_targetValueLabel = std::move(label);
    }
    return m_targetValueLabel;
}

// Creates the labels if they don't exist yet, then sets their texts. Construction and reload both
// pass through here, so the texts follow the current model; without a handler all but the start
// label get no text.
void GaugeView::configureValuesForAllLabels() {
    minValueLabel()->setText("0");
    const auto& handler = gaugeUIHandler();
    const GaugeUIModel* model = handler ? &handler->gaugeUIModel : nullptr;
    // The display form is preferred over the raw value: with no maxDisplayValue and a maxValue of
    // "250" the label reads "250".
    maxValueLabel()->setText(model ? firstPresent(model->maxDisplayValue, model->maxValue) : std::nullopt);
    currentValueLabel()->setText(model ? model->currentValue : std::nullopt);
    targetValueLabel()->setText(model ? firstPresent(model->targetDisplayValue, model->targetValue) : std::nullopt);
}

// --- Placing ---------------------------------------------------------------------------

// A label the gauge does not show leaves the container, so one placed for
// an earlier model does not linger unplaced.
void GaugeView::placeValueLabel(UIKit::UILabel& label, Constraints& constraints, bool shown,
                                const std::function<Constraints()>& make) {
    // Constraints from an earlier pass go first on either path. Otherwise each drawing would add a
    // second set, and offsets computed for an old size would compete with the new ones.
    UIKit::NSLayoutConstraint::deactivate(constraints);
    constraints.clear();
    if (!shown) {
        if (label.superview()) label.removeFromSuperview();
        return;
    }
    // The label must be in the container before its constraints are activated, since a constraint
    // needs both views in one hierarchy. The superview check keeps repeated passes from adding it
    // again.
    if (!label.superview()) containerView()->addSubview(label.sharedView());
    // The set is built only for a shown label and kept in the caller's member, so the next pass
    // can deactivate exactly these constraints.
    constraints = make();
    UIKit::NSLayoutConstraint::activate(constraints);
}

// Reads the radius and thickness in m_gaugeInfo, so it has to run after the dial's paths are
// configured. A gauge type without a bottom padding for the end labels has no start label.
void GaugeView::configureMinLabelWithConstraints() {
    const auto& handler = gaugeUIHandler();
    const auto type = handler ? handler->gaugeUIModel.gaugeType : std::nullopt;
    auto label = minValueLabel();
    // The lambda captures locals by reference. That holds because placeValueLabel calls it before
    // returning and does not store it.
    placeValueLabel(*label, m_minLabelConstraints, gauge::bottomPaddingForMinMaxLabel(type).has_value(), [&] {
        const auto& container = containerView();
        return Constraints{
            label->topAnchor().constraintEqualTo(container->bottomAnchor(), -getBottomPaddingForMinMaxLabel()),
            label->leadingAnchor().constraintGreaterThanOrEqualTo(container->leadingAnchor(), 0),
            label->centerXAnchor().constraintEqualTo(container->centerXAnchor(),
                                                     -getCenterXPaddingForMaxLabelFromGauge()),
        };
    });
}

// Mirrors the start label: the same height, but a positive offset from the centre and a bound on
// the trailing edge instead of the leading one.
void GaugeView::configureMaxLabelWithConstraints() {
    const auto& handler = gaugeUIHandler();
    const auto type = handler ? handler->gaugeUIModel.gaugeType : std::nullopt;
    auto label = maxValueLabel();
    placeValueLabel(*label, m_maxLabelConstraints, gauge::bottomPaddingForMinMaxLabel(type).has_value(), [&] {
        const auto& container = containerView();
        return Constraints{
            label->topAnchor().constraintEqualTo(container->bottomAnchor(), -getBottomPaddingForMinMaxLabel()),
            label->centerXAnchor().constraintEqualTo(container->centerXAnchor(),
                                                     getCenterXPaddingForMaxLabelFromGauge()),
            label->trailingAnchor().constraintLessThanOrEqualTo(container->trailingAnchor(), 0),
        };
    });
}

void GaugeView::configureCurrentValueLabelWithConstraints() {
    const auto& handler = gaugeUIHandler();
    const auto type = handler ? handler->gaugeUIModel.gaugeType : std::nullopt;
    auto label = currentValueLabel();
    // Any known gauge type shows the current value; only a missing type removes the label.
    placeValueLabel(*label, m_currentValueLabelConstraints, type.has_value(), [&] {
        const auto& container = containerView();
        Constraints constraints{label->centerXAnchor().constraintEqualTo(container->centerXAnchor(), 0)};
        // The fourth type carries the value in the middle of the container. The others hang the
        // label's top a set padding above the bottom edge, so a padding of 40 starts the text 40
        // points up.
        if (type == GaugeType::fourth) {
            constraints.push_back(label->centerYAnchor().constraintEqualTo(container->centerYAnchor(), 0));
        } else {
            constraints.push_back(
                label->topAnchor().constraintEqualTo(container->bottomAnchor(), -getBottomPaddingForCurrentValueLabel()));
        }
        constraints.push_back(label->leadingAnchor().constraintGreaterThanOrEqualTo(container->leadingAnchor()));
        constraints.push_back(label->trailingAnchor().constraintLessThanOrEqualTo(container->trailingAnchor()));
        return constraints;
    });
}

UIKit::CGFloat GaugeView::getBottomPaddingForMinMaxLabel() {
    const auto& handler = gaugeUIHandler();
    // The 0 stands in only when the type has no padding, and in that case the end labels are not
    // placed at all.
    return gauge::bottomPaddingForMinMaxLabel(handler ? handler->gaugeUIModel.gaugeType : std::nullopt).value_or(0);
}

// Distance from the dial's centre to the middle of its stroke, which centres the end labels under
// the band. An outer radius of 100 with a thickness of 20 gives 100 - 10 = 90 points to each side.
UIKit::CGFloat GaugeView::getCenterXPaddingForMaxLabelFromGauge() const {
    if (!m_gaugeInfo) return 0;
    return m_gaugeInfo->outerMostLayerRadius - m_gaugeInfo->lineThickness * 0.5;
}

UIKit::CGFloat GaugeView::getBottomPaddingForCurrentValueLabel() {
    const auto& handler = gaugeUIHandler();
    return gauge::bottomPaddingForCurrentValueLabel(handler ? handler->gaugeUIModel.gaugeType : std::nullopt)
        .value_or(0);
}

// Old constraints are dropped before any early return, so a pass that places nothing leaves none
// active.
void GaugeView::alignTargetLabel() {
    UIKit::NSLayoutConstraint::deactivate(m_targetLabelConstraints);
    m_targetLabelConstraints.clear();
    const auto& handler = gaugeUIHandler();
    // The ring draws no target mark, so its target number would stand alone
    // at the container's corner, half above it.
    const bool ring = handler && handler->gaugeUIModel.gaugeType == GaugeType::fourth;
    // Nor does a gauge whose scale has no length: its label would stand at the corner.
    targetValueLabel()->setHidden(ring || !m_targetLabelPoint);
    if (!handler || ring || !m_targetLabelPoint) return;
    const GaugeUIModel& model = handler->gaugeUIModel;
    // The side is worked out from the target, the maximum and the type, so all three must be
    // present before they are dereferenced below.
    if (!model.targetValue || !model.maxValue || !model.gaugeType) return;

    const auto& label = targetValueLabel();
    const auto& container = containerView();
    const UIKit::CGPoint p = *m_targetLabelPoint;
    // The dial is drawn the same way in either reading direction, so the
    // label is placed by the physical edges its mark's point is measured from.
    std::shared_ptr<UIKit::NSLayoutConstraint> beside;
    // The chosen side decides which edge of the label meets the point: its bottom centre above the
    // mark, its right edge on the left side, its left edge on the right side.
    switch (gauge::targetLabelSide(model.gaugeType, *model.targetValue, *model.maxValue)) {
        case gauge::TargetLabelSide::centredAbove:
            beside = label->centerXAnchor().constraintEqualTo(container->leftAnchor(), p.x);
            m_targetLabelConstraints = {beside,
                                        label->bottomAnchor().constraintEqualTo(container->topAnchor(), p.y)};
            break;
        case gauge::TargetLabelSide::left:
            beside = label->rightAnchor().constraintEqualTo(container->leftAnchor(), p.x);
            m_targetLabelConstraints = {
                beside, label->centerYAnchor().constraintEqualTo(container->topAnchor(), p.y)};
            break;
        case gauge::TargetLabelSide::right:
            beside = label->leftAnchor().constraintEqualTo(container->leftAnchor(), p.x);
            m_targetLabelConstraints = {
                beside, label->centerYAnchor().constraintEqualTo(container->topAnchor(), p.y)};
            break;
    }
    // A label too wide to stand beside a mark near an end slides inwards
    // rather than past the gauge's edge; one wider than the gauge keeps its
    // right edge in.
    beside->setPriority(UIKit::LayoutPriority::defaultHigh);
    // For example, a label 60 wide starting at x 280 in a container 300 wide would end at 340.
    // This required bound outranks the side constraint and moves it to 240 to 300.
    m_targetLabelConstraints.push_back(
        label->rightAnchor().constraintLessThanOrEqualTo(container->rightAnchor(), 0));
    auto leftBound = label->leftAnchor().constraintGreaterThanOrEqualTo(container->leftAnchor(), 0);
    // One step below required, so it yields to the right bound alone: a label 340 wide in a
    // container of 300 runs from -40 to 300, with no conflict between required constraints.
    leftBound->setPriority(UIKit::LayoutPriority::required - 1);
    m_targetLabelConstraints.push_back(std::move(leftBound));
    // Activation comes last because UIKit does not let an active constraint change between
    // required and optional priority.
    UIKit::NSLayoutConstraint::activate(m_targetLabelConstraints);
}

}  // namespace plexora
