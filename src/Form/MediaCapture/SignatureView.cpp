#include "Form/MediaCapture/SignatureView.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"

namespace plexora {

SignatureViewDelegate::~SignatureViewDelegate() = default;

namespace {

UIKit::CGPoint signatureMidPoint(UIKit::CGPoint a, UIKit::CGPoint b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

std::shared_ptr<UIKit::UILabel> signaturePlaceHolder(UIKit::CGFloat extraPoints, double alpha) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setText(KQLocalizedString("form.label.signhere"));
    label->setFont(
        FontManager::shared().customFont(preferredTextSize() + extraPoints, UIKit::UIFontWeight::regular));
    label->setTextColor(UIKit::UIColor::black().withAlphaComponent(alpha));
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

std::shared_ptr<UIKit::CAShapeLayer> SignatureViewHelper::shapeLayer() {
    auto layer = UIKit::CAShapeLayer::layer();
    layer->setStrokeColor(UIKit::UIColor::black());
    layer->setLineWidth(3);
    layer->setLineCap(UIKit::CAShapeLayerLineCap::round);
    layer->setLineJoin(UIKit::CAShapeLayerLineJoin::round);
    layer->setFillColor(UIKit::UIColor::clear());
    return layer;
}

std::shared_ptr<UIKit::UILabel> SignatureViewHelper::placeHolderLabel() {
    return signaturePlaceHolder(14, 0.5);
}

std::shared_ptr<UIKit::UILabel> SignatureViewHelper::miniPlaceHolderLabel() {
    return signaturePlaceHolder(11, 0.3);
}

std::shared_ptr<UIKit::UIView> SignatureViewHelper::placeHolderSeparator() {
    auto separator = UIKit::UIView::make();
    separator->setBackgroundColor(UIKit::UIColor::hex("#E0E0E0", UIKit::UIColor::lightGray()));
    separator->setUserInteractionEnabled(false);
    separator->heightAnchor().constraintEqualToConstant(0.5)->setActive(true);
    return separator;
}

SignatureView::SignatureView(FormViewMode viewMode) : m_viewMode(viewMode) {
    setAccessibilityIdentifier("signature_canvas");
    layOut();
}

SignatureView::~SignatureView() = default;

void SignatureView::layOut() {
    setBackgroundColor(UIKit::UIColor::white());
    m_signatureView = UIKit::UIView::make<UIKit::UIImageView>();
    m_signatureView->setUserInteractionEnabled(false);
    m_signatureView->setClipsToBounds(true);
    m_signatureView->setBackgroundColor(std::nullopt);
    m_signatureView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_signatureView);
    const auto& image = *m_signatureView;
    // The recognisers live in this view, so they find the pad through it.
    m_tap = std::make_shared<UIKit::UITapGestureRecognizer>([](UIKit::UIGestureRecognizer& recognizer) {
        if (auto* pad = dynamic_cast<SignatureView*>(recognizer.view())) pad->tap(recognizer);
    });
    m_pan = std::make_shared<UIKit::UIPanGestureRecognizer>([](UIKit::UIGestureRecognizer& recognizer) {
        if (auto* pad = dynamic_cast<SignatureView*>(recognizer.view())) pad->pan(recognizer);
    });
    addGestureRecognizer(m_tap);
    addGestureRecognizer(m_pan);

    if (m_viewMode == FormViewMode::compact) {
        m_placeHolderLabel = SignatureViewHelper::placeHolderLabel();
        m_placeHolderLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(m_placeHolderLabel);
        activateConstraints(
            {centersEqual(*m_placeHolderLabel, *this),
             {m_placeHolderLabel->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
              m_placeHolderLabel->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor())},
             edgesEqual(image, *this),
             {image.heightAnchor().constraintEqualTo(image.widthAnchor(), 1.0 / 3.0, 0)}});
        return;
    }
    m_placeHolderView = UIKit::UIView::make();
    m_placeHolderView->setBackgroundColor(UIKit::UIColor::white());
    m_placeHolderSeparator = SignatureViewHelper::placeHolderSeparator();
    m_miniPlaceHolderLabel = SignatureViewHelper::miniPlaceHolderLabel();
    for (const auto& part : {m_placeHolderView, m_placeHolderSeparator,
                             std::static_pointer_cast<UIKit::UIView>(m_miniPlaceHolderLabel)})
        part->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_placeHolderView);
    m_placeHolderView->addSubview(m_placeHolderSeparator);
    m_placeHolderView->addSubview(m_miniPlaceHolderLabel);
    const auto& strip = *m_placeHolderView;
    const auto& label = *m_miniPlaceHolderLabel;
    activateConstraints({{image.topAnchor().constraintEqualTo(topAnchor())},
                         horizontalEdgesEqual(image, *this),
                         {image.heightAnchor().constraintEqualTo(image.widthAnchor(), 1.0 / 3.0, 0),
                          strip.topAnchor().constraintEqualTo(image.bottomAnchor())},
                         horizontalEdgesEqual(strip, image),
                         {strip.bottomAnchor().constraintEqualTo(bottomAnchor()),
                          m_placeHolderSeparator->topAnchor().constraintEqualTo(strip.topAnchor())},
                         horizontalEdgesEqual(*m_placeHolderSeparator, strip),
                         {label.topAnchor().constraintEqualTo(strip.topAnchor(), 15)},
                         horizontalEdgesEqual(label, strip, 15),
                         {label.bottomAnchor().constraintLessThanOrEqualTo(strip.bottomAnchor(), -15)}});
}

std::shared_ptr<UIKit::UIImage> SignatureView::signature() const {
    return m_signatureView->image();
}

void SignatureView::clear() {
    m_signatureView->setImage(nullptr);
    reload();
}

void SignatureView::reloadFont() {
    if (m_viewMode == FormViewMode::compact)
        m_placeHolderLabel->setFont(
            FontManager::shared().customFont(preferredTextSize() + 14, UIKit::UIFontWeight::regular));
    else
        m_miniPlaceHolderLabel->setFont(
            FontManager::shared().customFont(preferredTextSize() + 11, UIKit::UIFontWeight::regular));
}

void SignatureView::beginStroke(UIKit::CGPoint point) {
    m_path = std::make_unique<UIKit::UIBezierPath>();
    m_path->move(point);
    m_shapeLayer = SignatureViewHelper::shapeLayer();
    m_signatureView->layer().addSublayer(m_shapeLayer);
    if (m_placeHolderLabel) m_placeHolderLabel->setHidden(true);
}

void SignatureView::endStroke() {
    setImage();
    if (m_shapeLayer) m_shapeLayer->removeFromSuperlayer();
    setNeedsDisplay();
    m_path.reset();
    m_shapeLayer.reset();
    m_previousPoint = {};
    m_previousMidPoint = {};
    reload();
}

void SignatureView::pan(UIKit::UIGestureRecognizer& recognizer) {
    using State = UIKit::UIGestureRecognizerState;
    const auto point = recognizer.location(m_signatureView.get());
    switch (recognizer.state()) {
        case State::began:
            beginStroke(point);
            m_previousPoint = point;
            return;
        case State::changed: {
            // A stroke that began outside a gesture the pad saw has nothing to extend.
            if (!m_path) return;
            const auto mid = signatureMidPoint(point, m_previousPoint);
            UIKit::CGPoint control = m_previousPoint;
            if (m_previousMidPoint == UIKit::CGPoint::zero()) {
                m_previousMidPoint = signatureMidPoint(m_previousPoint, mid);
                control = m_previousMidPoint;
            }
            m_path->addQuadCurve(mid, control);
            setNeedsDisplay();
            m_shapeLayer->setPath(*m_path);
            m_previousPoint = point;
            m_previousMidPoint = mid;
            return;
        }
        default:
            if (m_path) endStroke();
            return;
    }
}

void SignatureView::tap(UIKit::UIGestureRecognizer& recognizer) {
    const auto point = recognizer.location(m_signatureView.get());
    beginStroke(point);
    m_path->addLine(point);
    m_shapeLayer->setPath(*m_path);
    endStroke();
}

void SignatureView::setImage() {
    const auto size = m_signatureView->bounds().size;
    UIKit::UIGraphicsImageRendererFormat format;
    format.opaque = false;
    format.scale = UIKit::UIScreen::main().scale();
    // The previous image with the live stroke over it: strokes pile up in one picture.
    auto baked = UIKit::UIGraphicsImageRenderer(size, format).image([&](UIKit::CGContext& context) {
        m_signatureView->layer().renderIn(context);
    });
    if (baked) m_signatureView->setImage(std::move(baked));
}

void SignatureView::reload() {
    if (m_signatureView->image()) {
        if (m_placeHolderLabel) m_placeHolderLabel->setHidden(true);
        if (auto owner = delegate.lock()) owner->didUpdateSignature();
        return;
    }
    if (m_placeHolderLabel) m_placeHolderLabel->setHidden(false);
}

void SignatureView::draw(UIKit::CGRect) {
    if (!m_path) return;
    if (auto* context = UIKit::UIGraphicsGetCurrentContext()) context->strokePath(*m_path);
}

}  // namespace plexora
