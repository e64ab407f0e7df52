#pragma once
// One gauge, drawn from its JSON text in one of five types: a half-circle
// dial with a needle, a 1.1π dial with a needle, a 1.1π dial ringed with
// coloured ranges, a full ring, or a horizontal bar. Around it stand the
// start, maximum, current value and target labels; a tap or drag on the
// dial shows a pop-up with the value or range under the finger.
//
// The view builds its parts lazily and keeps them. Every drawing pass
// (first display, and every change of size, since it redraws) rebuilds the
// paths, replays the 0.5 s animations and places the labels.

#include "Gauge/GaugeUIHandler.h"

#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plexora {

class PopUpViewGauge;

// The host that can show a gauge on a screen of its own.
class GaugeViewDelegate {
public:
    virtual ~GaugeViewDelegate();
    virtual void showGaugeDetail(const std::string& dataString) = 0;
};

// What the last drawing pass produced, for the label layout and touches.
struct GaugeUIInfo {
    using ShapeLayers = std::vector<std::shared_ptr<UIKit::CAShapeLayer>>;
    // The track as one layer, or the third type's range layers.
    using CompletePath = std::variant<std::monostate, std::shared_ptr<UIKit::CAShapeLayer>, ShapeLayers>;

    UIKit::CGFloat outerMostLayerRadius = 0;
    UIKit::CGFloat lineThickness = 0;
    UIKit::CGPoint circleCenter;
    std::shared_ptr<UIKit::CAShapeLayer> filledPathLayer;
    CompletePath completePathLayer;
    std::optional<std::vector<double>> pathValues;
    std::optional<UIKit::UIColor> filledPathColor;
};

// Whether a touch lies on the filled part or on the rest of the dial.
struct GaugeTouch {
    bool onFilledPath = false;
    bool onUnfilledPath = false;
    bool operator==(const GaugeTouch&) const = default;
};

class GaugeView : public UIKit::UIView {
public:
    GaugeView(std::string dataString, bool showsDetailView, std::shared_ptr<GaugeViewDelegate> gaugeDelegate);
    ~GaugeView() override;

    // Replaces the gauge: new delegate, text, model and label texts at once;
    // the dial is redrawn at the next layout pass.
    virtual void reload(std::string dataString, bool showsDetailView, std::shared_ptr<GaugeViewDelegate> gaugeDelegate);
    virtual void showLoader();
    virtual void hideLoader();
    // Asks the delegate to show this gauge full screen; nothing without one.
    virtual void showDetailView();
    // One drawing pass for the rectangle (only its size counts).
    virtual void configureGaugePaths(UIKit::CGRect rect);
    // The view system's drawing pass: first display, every change of size
    // (the content mode redraws) and every reload.
    void draw(UIKit::CGRect rect) override;

    // --- Parts, built on first read ---------------------------------------------
    const std::optional<GaugeUIHandler>& gaugeUIHandler();
    const std::shared_ptr<UIKit::UIView>& containerView();
    const std::shared_ptr<UIKit::UILabel>& minValueLabel();
    const std::shared_ptr<UIKit::UILabel>& maxValueLabel();
    const std::shared_ptr<UIKit::UILabel>& currentValueLabel();
    const std::shared_ptr<UIKit::UILabel>& targetValueLabel();
    const std::shared_ptr<PopUpViewGauge>& currentValuePopUpView();
    const std::shared_ptr<UIKit::CAShapeLayer>& filledGaugeShapeLayer();
    const std::shared_ptr<UIKit::CAShapeLayer>& nonFilledGaugeShapeLayer();
    const std::shared_ptr<UIKit::CAShapeLayer>& targetGaugeShapeLayer();
    const std::shared_ptr<UIKit::CAShapeLayer>& pointerGaugeShapeLayer();
    const std::vector<std::shared_ptr<UIKit::CAShapeLayer>>& shapeLayerArrayForGaugeThree() const {
        return m_shapeLayerArrayForGaugeThree;
    }
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityIndicator() const { return m_activityIndicator; }
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& tapGesture();
    const std::shared_ptr<UIKit::UIPanGestureRecognizer>& panGesture();

    // --- State -----------------------------------------------------------------
    const std::string& dataString() const { return m_dataString; }
    bool showsDetailView() const { return m_showsDetailView; }
    const std::shared_ptr<GaugeViewDelegate>& gaugeDelegate() const { return m_gaugeDelegate; }
    const std::optional<GaugeUIInfo>& gaugeInfo() const { return m_gaugeInfo; }
    // Where the target label stands; none when the gauge shows no target mark.
    const std::optional<UIKit::CGPoint>& targetLabelPoint() const { return m_targetLabelPoint; }
    std::optional<long> indexOfTappedPath() const { return m_indexOfTappedPath; }
    using Constraints = std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>>;
    const Constraints& minLabelConstraints() const { return m_minLabelConstraints; }
    const Constraints& maxLabelConstraints() const { return m_maxLabelConstraints; }
    const Constraints& currentValueLabelConstraints() const { return m_currentValueLabelConstraints; }
    const Constraints& targetLabelConstraints() const { return m_targetLabelConstraints; }
    const Constraints& currentValuePopUpViewConstraints() const { return m_currentValuePopUpViewConstraints; }

    // --- Drawing routines, one per gauge type ---------------------------------
    void configurePathForFirstType(UIKit::CGRect rect);
    void configurePathForSecondType(UIKit::CGRect rect);
    void configurePathForThirdType(UIKit::CGRect rect);
    void configurePathForFourthType(UIKit::CGRect rect);
    void configurePathForFifthType(UIKit::CGRect rect);
    // A hub circle of the radius at the rectangle's centre with a line to the
    // middle of its left edge, in a layer framed by the rectangle.
    static std::shared_ptr<UIKit::CAShapeLayer> getNeedleFor(UIKit::CGRect rect, UIKit::CGFloat needleCircleRadius);

    // --- Labels ------------------------------------------------------------------
    virtual void configureValuesForAllLabels();
    virtual void configureConstraintsForAllLabels();
    void configureMinLabelWithConstraints();
    void configureMaxLabelWithConstraints();
    void configureCurrentValueLabelWithConstraints();
    void alignTargetLabel();
    UIKit::CGFloat getBottomPaddingForMinMaxLabel();
    UIKit::CGFloat getCenterXPaddingForMaxLabelFromGauge() const;
    UIKit::CGFloat getBottomPaddingForCurrentValueLabel();

    // --- Touches -------------------------------------------------------------------
    GaugeTouch checkIsGaugeTouchedAndFindIndexOfTouchedPath(UIKit::CGPoint point);
    void tapped(UIKit::UITapGestureRecognizer& recognizer);
    void panned(UIKit::UIPanGestureRecognizer& recognizer);
    // The pan waits for other recognisers when the touch misses the dial.
    bool gestureRecognizerShouldRequireFailureOf(UIKit::UIGestureRecognizer& recognizer,
                                                 UIKit::UIGestureRecognizer& other);
    std::string getFilledPathCurrentValueDisplayString();
    std::string getPathDisplayString();
    void showCurrentValuePopUpView(UIKit::CGPoint atTouchPoint, const std::string& withDisplayTxt);

    // --- UIView ----------------------------------------------------------------------
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override;

protected:
    virtual void configureLoader();
    virtual void configure();

private:
    class PanDelegate;

    std::shared_ptr<UIKit::CAShapeLayer> makeShapeLayer(double zPosition);
    // The unfilled part of a dial or bar along the path, in the model's
    // colour for it (the default without one, or without a model).
    const std::shared_ptr<UIKit::CAShapeLayer>& strokeTrack(const UIKit::UIBezierPath& path,
                                                            UIKit::CGFloat thickness);
    // The filled part along the path in the model's fill colour, kept in
    // the drawing's info.
    const std::shared_ptr<UIKit::CAShapeLayer>& strokeFill(const UIKit::UIBezierPath& path,
                                                           UIKit::CGFloat thickness,
                                                           const GaugeUIModel& model);
    std::shared_ptr<UIKit::UILabel> makeValueLabel(GaugeTextProperties (GaugeUIModel::*properties)() const,
                                                   const UIKit::UIColor& defaultColor, bool clearBackground);
    // What a ranged dial or a bar draws: the model, its maximum on the
    // scale and the value within the limits. None without a model, or where
    // the maximum is missing or no number.
    struct ScaleReading {
        const GaugeUIModel& model;
        double maximum;
        double value;
    };
    std::optional<ScaleReading> scaleReading();
    // Sizes the range layers to the drawn entries of this pass.
    std::shared_ptr<UIKit::CAShapeLayer> rangeLayer(size_t index, bool& made);
    void placeValueLabel(UIKit::UILabel& label, Constraints& constraints, bool shown,
                         const std::function<Constraints()>& make);
    // Shows the value or range under the finger, or hides the pop-up off the dial.
    void answerTouch(UIKit::CGPoint point, GaugeTouch touch);

    std::shared_ptr<GaugeViewDelegate> m_gaugeDelegate;
    bool m_showsDetailView = false;
    std::optional<long> m_indexOfTappedPath;
    std::string m_dataString;
    std::optional<UIKit::CGPoint> m_targetLabelPoint;
    bool m_handlerBuilt = false;
    std::optional<GaugeUIHandler> m_gaugeUIHandler;
    std::shared_ptr<UIKit::CAShapeLayer> m_filledGaugeShapeLayer;
    std::shared_ptr<UIKit::CAShapeLayer> m_nonFilledGaugeShapeLayer;
    std::shared_ptr<UIKit::CAShapeLayer> m_targetGaugeShapeLayer;
    std::shared_ptr<UIKit::CAShapeLayer> m_pointerGaugeShapeLayer;
    std::vector<std::shared_ptr<UIKit::CAShapeLayer>> m_shapeLayerArrayForGaugeThree;
    std::shared_ptr<UIKit::UIView> m_containerView;
    std::shared_ptr<UIKit::UILabel> m_minValueLabel;
    std::shared_ptr<UIKit::UILabel> m_maxValueLabel;
    std::shared_ptr<UIKit::UILabel> m_currentValueLabel;
    Constraints m_targetLabelConstraints;
    Constraints m_minLabelConstraints;
    Constraints m_maxLabelConstraints;
    Constraints m_currentValueLabelConstraints;
    Constraints m_currentValuePopUpViewConstraints;
    // Null until the pop-up's first showing places it.
    std::shared_ptr<UIKit::NSLayoutConstraint> m_currentValuePopUpViewCenterXConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_currentValuePopUpViewCenterYConstraint;
    std::optional<GaugeUIInfo> m_gaugeInfo;
    std::shared_ptr<UIKit::UILabel> m_targetValueLabel;
    std::shared_ptr<PopUpViewGauge> m_currentValuePopUpView;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_activityIndicatorHeightConstraint;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_panGesture;
    std::shared_ptr<PanDelegate> m_panDelegate;
};

}  // namespace plexora
