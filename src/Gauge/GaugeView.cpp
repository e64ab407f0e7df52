/*
 * Builds the gauge view from a JSON string, keeps its parts and redraws its dial. The string is
 * parsed on first need into a handler that the labels, the container and the drawing read, and
 * most parts are made by their accessors on first use. Construction and reload both end in
 * configure, which sets texts and gestures but draws nothing. Drawing comes through draw, which
 * picks a path routine by gauge type and then places the labels, in that order. A reload swaps the
 * stored data before configuring and then asks for a new drawing.
 */
#include "Gauge/GaugeView.h"

#include "Extensions/UIView+Layout.h"
#include "Gauge/PopUpViewGauge.h"
#include "Gauge/UIColor+GetColorFrom.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UILabel.h"

namespace plexora {

GaugeViewDelegate::~GaugeViewDelegate() = default;

// The pan recogniser's delegate: the view's own answer, reached without the
// recogniser holding the view.
class GaugeView::PanDelegate final : public UIKit::UIGestureRecognizerDelegate {
public:
    // Holds a plain reference, so it must not be used after the view is gone. The view keeps this
    // object in m_panDelegate.
    explicit PanDelegate(GaugeView& view) : m_view(view) {}
    bool shouldRequireFailure(UIKit::UIGestureRecognizer& recognizer, UIKit::UIGestureRecognizer& other) override {
        return m_view.gestureRecognizerShouldRequireFailureOf(recognizer, other);
    }

private:
    GaugeView& m_view;
};

// The pan delegate receives the view while it is still being constructed, which works because its
// constructor only stores the reference. The loader is added before configure runs, since
// configure ends the loading state and builds the container in front of the indicator.
GaugeView::GaugeView(std::string dataString, bool showsDetailView, std::shared_ptr<GaugeViewDelegate> gaugeDelegate)
    : UIKit::UIView(UIKit::CGRect()),
      m_gaugeDelegate(std::move(gaugeDelegate)),
      m_showsDetailView(showsDetailView),
      m_dataString(std::move(dataString)),
      m_activityIndicator(UIKit::UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::gray)),
      m_panDelegate(std::make_shared<PanDelegate>(*this)) {
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_activityIndicator->setHidesWhenStopped(true);
    configureLoader();
    configure();
}

GaugeView::~GaugeView() = default;

std::string GaugeView::className() const { return "GaugeView"; }

void GaugeView::configureLoader() {
    addSubview(m_activityIndicator);
    m_activityIndicatorHeightConstraint = m_activityIndicator->heightAnchor().constraintGreaterThanOrEqualToConstant(0);
    m_activityIndicatorHeightConstraint->setActive(true);
    // Centres the indicator and bounds it on all four sides, so it can be smaller than the view
    // but not reach outside it.
    activateConstraints({
        centersEqual(*m_activityIndicator, *this),
        {m_activityIndicator->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
         m_activityIndicator->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor()),
         m_activityIndicator->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor()),
         m_activityIndicator->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor())},
    });
}

void GaugeView::configure() {
    // Reaches the target label and the container through their accessors, so this first step also
    // creates both and parses the JSON if that has not happened yet.
    hideLoader();
    addGestureRecognizer(tapGesture());
    addGestureRecognizer(panGesture());
    panGesture()->setDelegate(m_panDelegate);
    configureValuesForAllLabels();
    // The dial's paths depend on the view's size, so a change of bounds must trigger a new drawing
    // instead of stretching the old one.
    setContentMode(UIKit::UIViewContentMode::redraw);
}

void GaugeView::reload(std::string dataString, bool showsDetailView, std::shared_ptr<GaugeViewDelegate> gaugeDelegate) {
    m_gaugeDelegate = std::move(gaugeDelegate);
    m_dataString = std::move(dataString);
    // Parsed here directly because the accessor builds the handler once and would go on returning
    // the old one. The flag then keeps it from parsing again, even when the result is empty.
    m_gaugeUIHandler = GaugeUIHandler::withGaugeJson(m_dataString);
    m_handlerBuilt = true;
    m_showsDetailView = showsDetailView;
    // The recognisers are reused, and configure adds them again, so they are taken off first.
    removeGestureRecognizer(tapGesture().get());
    removeGestureRecognizer(panGesture().get());
    configure();
    // The dial must follow the new model too, not wait for a change of size.
    setNeedsDisplay();
}

void GaugeView::showLoader() {
    // The target label sits beside the container, not inside it, so it has to be hidden on its
    // own.
    targetValueLabel()->setHidden(true);
    containerView()->setHidden(true);
    m_activityIndicator->startAnimating();
}

void GaugeView::hideLoader() {
    // Shown for now only: alignTargetLabel decides at the next drawing whether the label stays
    // visible.
    targetValueLabel()->setHidden(false);
    containerView()->setHidden(false);
    m_activityIndicator->stopAnimating();
}

void GaugeView::showDetailView() {
    // Hands over the JSON string itself, not the parsed model. Without a delegate the call does
    // nothing.
    if (m_gaugeDelegate) m_gaugeDelegate->showGaugeDetail(m_dataString);
}

void GaugeView::draw(UIKit::CGRect rect) { configureGaugePaths(rect); }

void GaugeView::configureGaugePaths(UIKit::CGRect rect) {
    const auto& handler = gaugeUIHandler();
    // A mark and a label only where this drawing places them.
    m_targetLabelPoint.reset();
    // Clears a mark left by an earlier drawing. The member is tested directly because the accessor
    // would create the layer just to empty it.
    if (m_targetGaugeShapeLayer) m_targetGaugeShapeLayer->setPath(UIKit::UIBezierPath());
    if (handler && handler->gaugeUIModel.gaugeType) {
        switch (*handler->gaugeUIModel.gaugeType) {
            case GaugeType::first: configurePathForFirstType(rect); break;
            case GaugeType::second: configurePathForSecondType(rect); break;
            case GaugeType::third: configurePathForThirdType(rect); break;
            case GaugeType::fourth: configurePathForFourthType(rect); break;
            case GaugeType::fifth: configurePathForFifthType(rect); break;
        }
    }
    // Runs after the paths, since the end labels read m_gaugeInfo and the target label reads
    // m_targetLabelPoint. It also runs when no type is known, which takes labels placed for an
    // earlier model out of the container.
    configureConstraintsForAllLabels();
}

void GaugeView::configureConstraintsForAllLabels() {
    configureMinLabelWithConstraints();
    configureMaxLabelWithConstraints();
    configureCurrentValueLabelWithConstraints();
    alignTargetLabel();
}

void GaugeView::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIKit::UIView::traitCollectionDidChange(previous);
    // The pop-up stands at a touched point that may no longer match the dial after such a change,
    // so it is hidden.
    currentValuePopUpView()->setHidden(true);
}

// --- Parts -------------------------------------------------------------------------------

const std::optional<GaugeUIHandler>& GaugeView::gaugeUIHandler() {
    // A separate flag is needed because an empty handler is a valid outcome: testing the optional
    // alone would parse a failing string again at each call.
    if (!m_handlerBuilt) {
        m_handlerBuilt = true;
        m_gaugeUIHandler = GaugeUIHandler::withGaugeJson(m_dataString);
    }
    return m_gaugeUIHandler;
}

const std::shared_ptr<UIKit::UIView>& GaugeView::containerView() {
    if (m_containerView) return m_containerView;
    auto container = UIKit::UIView::make();
    if (const auto& handler = gaugeUIHandler()) {
        container->setBackgroundColor(getColorFrom(handler->gaugeUIModel.backgroundColor));
    }
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(container);
    m_containerView = container;
    // Pinning all edges and fixing the height at 180 also makes the gauge itself 180 points tall.
    // The container is added to the view first, as the edge constraints need a common hierarchy.
    activateConstraints({
        edgesEqual(*container, *this),
        {container->heightAnchor().constraintEqualToConstant(180)},
    });
    return m_containerView;
}

// Layers at 1 lie above those at 0, so the target mark and the pointer cover the bands whatever
// order they are made in. Layers of equal depth stack in the order they were added.
std::shared_ptr<UIKit::CAShapeLayer> GaugeView::makeShapeLayer(double zPosition) {
    auto layer = UIKit::CAShapeLayer::layer();
    layer->setZPosition(zPosition);
    containerView()->layer().addSublayer(layer);
    return layer;
}

const std::shared_ptr<UIKit::CAShapeLayer>& GaugeView::filledGaugeShapeLayer() {
    if (!m_filledGaugeShapeLayer) m_filledGaugeShapeLayer = makeShapeLayer(0);
    return m_filledGaugeShapeLayer;
}

const std::shared_ptr<UIKit::CAShapeLayer>& GaugeView::nonFilledGaugeShapeLayer() {
    if (!m_nonFilledGaugeShapeLayer) m_nonFilledGaugeShapeLayer = makeShapeLayer(0);
    return m_nonFilledGaugeShapeLayer;
}

const std::shared_ptr<UIKit::CAShapeLayer>& GaugeView::targetGaugeShapeLayer() {
    if (!m_targetGaugeShapeLayer) m_targetGaugeShapeLayer = makeShapeLayer(1);
    return m_targetGaugeShapeLayer;
}

const std::shared_ptr<UIKit::CAShapeLayer>& GaugeView::pointerGaugeShapeLayer() {
    if (!m_pointerGaugeShapeLayer) m_pointerGaugeShapeLayer = makeShapeLayer(1);
    return m_pointerGaugeShapeLayer;
}

// The pop-up is made without a superview, and showCurrentValuePopUpView relies on that to
// recognise the first showing.
const std::shared_ptr<PopUpViewGauge>& GaugeView::currentValuePopUpView() {
    if (!m_currentValuePopUpView) {
        m_currentValuePopUpView = UIKit::UIView::make<PopUpViewGauge>(UIKit::CGRect());
        m_currentValuePopUpView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_currentValuePopUpView;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& GaugeView::tapGesture() {
    if (!m_tapGesture) {
        // The recogniser belongs to this view, so its action may reach it directly.
        m_tapGesture = std::make_shared<UIKit::UITapGestureRecognizer>(
            [this](UIKit::UIGestureRecognizer& r) { tapped(static_cast<UIKit::UITapGestureRecognizer&>(r)); });
    }
    return m_tapGesture;
}

const std::shared_ptr<UIKit::UIPanGestureRecognizer>& GaugeView::panGesture() {
    if (!m_panGesture) {
        // The action receives the base type. The downcast holds because this closure is given to
        // no recogniser but the pan recogniser made here.
        m_panGesture = std::make_shared<UIKit::UIPanGestureRecognizer>(
            [this](UIKit::UIGestureRecognizer& r) { panned(static_cast<UIKit::UIPanGestureRecognizer&>(r)); });
    }
    return m_panGesture;
}

}  // namespace plexora
