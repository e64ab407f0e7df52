// Touches on the dial: what lies under the finger, and the pop-up that says it.

#include "Gauge/GaugeView.h"

#include "Gauge/GaugeGeometry.h"
#include "Gauge/PopUpViewGauge.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/StrokedPath.h"
#include "UIKit/UIBezierPath.h"

namespace plexora {

namespace {

// A touch up to 5 points outside a drawn stroke still hits it.
constexpr UIKit::CGFloat kTouchAllowance = 10;

// Tests the stroke, not the area the path encloses. Widening a 20 point stroke by 10 makes it 30,
// so a touch counts up to 15 points from the centre line. The round cap carries the same reach
// past both ends of the path. A missing path is never hit.
bool bandContains(const UIKit::UIBezierPath* path, UIKit::CGFloat lineWidth, UIKit::CGPoint point) {
    if (!path) return false;
    return UIKit::StrokedPath(*path, lineWidth + kTouchAllowance, UIKit::CAShapeLayerLineCap::round).contains(point);
}

}  // namespace

// Besides its answer, this stores the touched range in m_indexOfTappedPath, which
// getPathDisplayString reads later, so it must run before the pop-up text is made. Before a
// drawing has left its filled layer, it reports no hit and stores nothing.
GaugeTouch GaugeView::checkIsGaugeTouchedAndFindIndexOfTouchedPath(UIKit::CGPoint point) {
    if (!m_gaugeInfo || !m_gaugeInfo->filledPathLayer) return {};
    const GaugeUIInfo& info = *m_gaugeInfo;

    // The track: one layer, or the third type's ranges taken together.
    const UIKit::UIBezierPath* unfilledPath = nullptr;
    UIKit::CGFloat unfilledWidth = 1.0;
    UIKit::UIBezierPath combined;
    if (const auto* track = std::get_if<std::shared_ptr<UIKit::CAShapeLayer>>(&info.completePathLayer)) {
        // A null track leaves unfilledPath null, which bandContains takes as no hit.
        if (*track) {
            unfilledPath = (*track)->path().get();
            unfilledWidth = (*track)->lineWidth();
        }
    } else if (const auto* layers = std::get_if<GaugeUIInfo::ShapeLayers>(&info.completePathLayer)) {
        for (size_t i = 0; i < layers->size(); ++i) {
            const auto& layer = (*layers)[i];
            const UIKit::UIBezierPath empty;
            // A range without a layer or path is treated as an empty path. The empty path is
            // declared in the loop body so that it lives as long as the reference that may bind to
            // it.
            const UIKit::UIBezierPath& path = layer && layer->path() ? *layer->path() : empty;
            combined.append(path);
            // Every range answers within the width a new layer would stroke.
            if (bandContains(&path, 1.0, point)) {
                // Stores the first position holding this same layer, so a layer listed twice
                // answers with its earlier place. Where neighbouring ranges overlap within the
                // allowance, the outer loop goes on and the later range wins.
                for (size_t first = 0; first < layers->size(); ++first) {
                    if ((*layers)[first] == layer) {
                        m_indexOfTappedPath = long(first);
                        break;
                    }
                }
            }
        }
        // The pointer refers to a local declared outside this branch, so it is still valid at the
        // final test.
        unfilledPath = &combined;
    }

    const auto& filled = info.filledPathLayer;
    // The filled part is tested first and wins where both bands contain the point, so the two
    // flags are never set together.
    if (bandContains(filled->path().get(), filled->lineWidth(), point)) return {.onFilledPath = true};
    return {.onUnfilledPath = bandContains(unfilledPath, unfilledWidth, point)};
}

// Shared by taps and pans. A touch off both bands hides the pop-up, so sliding off the dial
// dismisses it.
void GaugeView::answerTouch(UIKit::CGPoint point, GaugeTouch touch) {
    if (touch.onFilledPath) {
        showCurrentValuePopUpView(point, getFilledPathCurrentValueDisplayString());
    } else if (touch.onUnfilledPath) {
        showCurrentValuePopUpView(point, getPathDisplayString());
    } else {
        currentValuePopUpView()->setHidden(true);
    }
}

void GaugeView::tapped(UIKit::UITapGestureRecognizer& recognizer) {
    // The container is pinned to this view's edges, so a point in the view's coordinates can be
    // compared with paths drawn in the container.
    const UIKit::CGPoint point = recognizer.location(this);
    const GaugeTouch touch = checkIsGaugeTouchedAndFindIndexOfTouchedPath(point);
    answerTouch(point, touch);
    // A tap on a band reads its value; anywhere else opens the gauge in full
    // where a host can show it.
    if (!touch.onFilledPath && !touch.onUnfilledPath) showDetailView();
}

void GaugeView::panned(UIKit::UIPanGestureRecognizer& recognizer) {
    const UIKit::CGPoint point = recognizer.location(this);
    const GaugeTouch touch = checkIsGaugeTouchedAndFindIndexOfTouchedPath(point);
    // A lifted or cancelled finger leaves the pop-up as it is.
    const auto state = recognizer.state();
    if (state == UIKit::UIGestureRecognizerState::began || state == UIKit::UIGestureRecognizerState::changed) {
        answerTouch(point, touch);
    }
}

// Decides whether the pan must wait for another recogniser to fail. On a band it answers false and
// the pan may begin at once, following the finger along the dial. Elsewhere it hides the pop-up
// and lets the other gesture, such as a scroll, go first.
bool GaugeView::gestureRecognizerShouldRequireFailureOf(UIKit::UIGestureRecognizer& recognizer,
                                                        UIKit::UIGestureRecognizer&) {
    const GaugeTouch touch = checkIsGaugeTouchedAndFindIndexOfTouchedPath(recognizer.location(this));
    if (touch.onFilledPath || touch.onUnfilledPath) return false;
    currentValuePopUpView()->setHidden(true);
    return true;
}

// Joins title and value, so "Speed" and "42" read "Speed : 42". Both must be present, or the text
// is empty.
std::string GaugeView::getFilledPathCurrentValueDisplayString() {
    const auto& handler = gaugeUIHandler();
    if (!handler || !handler->gaugeUIModel.currentValueTitle || !handler->gaugeUIModel.currentValue) return {};
    return *handler->gaugeUIModel.currentValueTitle + " : " + *handler->gaugeUIModel.currentValue;
}

// Prefers the value of the touched range, when the gauge has a list of them, and otherwise falls
// back to the whole scale: a maxValue of "100" reads "Range : 100".
std::string GaugeView::getPathDisplayString() {
    if (m_gaugeInfo && m_gaugeInfo->pathValues && m_indexOfTappedPath) {
        const auto& values = *m_gaugeInfo->pathValues;
        // A range remembered from an earlier model may lie past this one's list.
        if (*m_indexOfTappedPath >= 0 && size_t(*m_indexOfTappedPath) < values.size()) {
            return "Range : " + gauge::shortestDecimalText(values[size_t(*m_indexOfTappedPath)]);
        }
    }
    const auto& handler = gaugeUIHandler();
    if (handler && handler->gaugeUIModel.maxValue) return "Range : " + *handler->gaugeUIModel.maxValue;
    return {};
}

// The first showing inserts the pop-up and builds its constraints. Later ones find a superview and
// only move the two centre constraints, so the set is not added twice.
void GaugeView::showCurrentValuePopUpView(UIKit::CGPoint point, const std::string& text) {
    const auto& popUp = currentValuePopUpView();
    popUp->setLabelText(text);
    if (popUp->superview()) {
        popUp->setHidden(false);
        const UIKit::CGFloat height = popUp->frame().size.height;
        // The pop-up's centre goes 40 points above the touch, but only if its top stays inside the
        // view. At a height of 50 the touch must be at y 65 or lower down; above that the old
        // vertical position stays while x still follows.
        if (point.y - height * 0.5 - 40 >= 0) m_currentValuePopUpViewCenterYConstraint->setConstant(point.y - 40);
        m_currentValuePopUpViewCenterXConstraint->setConstant(point.x);
        popUp->setNeedsUpdateConstraints();
        return;
    }
    popUp->setBackgroundColor(m_gaugeInfo && m_gaugeInfo->filledPathColor ? *m_gaugeInfo->filledPathColor
                                                                           : UIKit::UIColor::white());
    // Insertion has to come before activation, because the constraints tie the pop-up to this
    // view's own anchors.
    insertSubviewAbove(popUp, containerView().get());
    bringSubviewToFront(popUp.get());
    // Both centre constraints are kept in members as well as in the list, since later showings
    // change their constants.
    m_currentValuePopUpViewCenterXConstraint = popUp->centerXAnchor().constraintEqualTo(leadingAnchor(), point.x);
    m_currentValuePopUpViewCenterYConstraint = popUp->centerYAnchor().constraintEqualTo(topAnchor(), point.y);
    m_currentValuePopUpViewConstraints.push_back(popUp->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor(), 0));
    m_currentValuePopUpViewConstraints.push_back(popUp->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor(), 0));
    m_currentValuePopUpViewConstraints.push_back(m_currentValuePopUpViewCenterXConstraint);
    m_currentValuePopUpViewConstraints.push_back(m_currentValuePopUpViewCenterYConstraint);
    UIKit::NSLayoutConstraint::activate(m_currentValuePopUpViewConstraints);
    popUp->setHidden(false);
}

}  // namespace plexora
