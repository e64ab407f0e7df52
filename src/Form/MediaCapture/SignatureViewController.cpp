#include "Form/MediaCapture/SignatureViewController.h"

#include "PluginController/NavigationBarPopProtocol.h"
#include "Utilities/Translator.h"

#include "UIKit/CGContext.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

SignatureDelegate::~SignatureDelegate() = default;

// --- The pad ---------------------------------------------------------------------------

SignatureCanvasView::SignatureCanvasView() {
    setBackgroundColor(UIKit::UIColor::white());
    setUserInteractionEnabled(true);
    setAccessibilityIdentifier("signature_canvas");
    // The recogniser lives in this view, so it finds the pad through its view.
    addGestureRecognizer(std::make_shared<UIKit::UIPanGestureRecognizer>([](UIKit::UIGestureRecognizer& pan) {
        if (auto* pad = dynamic_cast<SignatureCanvasView*>(pan.view())) pad->panned(pan);
    }));
}

SignatureCanvasView::~SignatureCanvasView() = default;

void SignatureCanvasView::panned(UIKit::UIGestureRecognizer& recognizer) {
    using State = UIKit::UIGestureRecognizerState;
    const auto point = recognizer.location(this);
    switch (recognizer.state()) {
        case State::began:
            m_strokes.push_back({point});
            break;
        case State::changed:
        case State::ended:
            if (m_strokes.empty()) m_strokes.push_back({});
            m_strokes.back().push_back(point);
            break;
        default:
            return;
    }
    setNeedsDisplay();
}

void SignatureCanvasView::clear() {
    m_strokes.clear();
    setNeedsDisplay();
}

void SignatureCanvasView::strokeAll(UIKit::CGContext& context) const {
    context.setStrokeColor(UIKit::UIColor::black());
    context.setLineWidth(lineWidth);
    context.setLineCap(UIKit::CGLineCap::round);
    context.setLineJoin(UIKit::CGLineJoin::round);
    for (const auto& stroke : m_strokes) {
        if (stroke.empty()) continue;
        UIKit::UIBezierPath path;
        path.move(stroke.front());
        // A touch that never moved still leaves a dot.
        if (stroke.size() == 1) path.addLine(stroke.front());
        for (std::size_t i = 1; i < stroke.size(); ++i) path.addLine(stroke[i]);
        context.strokePath(path);
    }
}

void SignatureCanvasView::draw(UIKit::CGRect) {
    if (auto* context = UIKit::UIGraphicsGetCurrentContext()) strokeAll(*context);
}

std::shared_ptr<UIKit::UIImage> SignatureCanvasView::image() const {
    if (m_strokes.empty()) return nullptr;
    const auto size = bounds().size;
    if (size.width <= 0 || size.height <= 0) return nullptr;
    UIKit::UIGraphicsImageRendererFormat format;
    format.opaque = true;
    return UIKit::UIGraphicsImageRenderer(size, format).image([&](UIKit::CGContext& context) {
        context.setFillColor(UIKit::UIColor::white());
        context.fill({0, 0, size.width, size.height});
        strokeAll(context);
    });
}

std::vector<std::string> SignatureCanvasView::debugAttributes() const {
    auto attributes = UIView::debugAttributes();
    attributes.push_back("strokes=" + std::to_string(m_strokes.size()));
    return attributes;
}

// --- The screen ---------------------------------------------------------------------------

SignatureViewController::SignatureViewController() : m_canvas(std::make_shared<SignatureCanvasView>()) {}
SignatureViewController::~SignatureViewController() = default;

void SignatureViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    const auto& root = view();
    m_canvas->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(m_canvas);
    const auto guide = root->safeAreaLayoutGuide();
    // The pad has the shape a signature is shown in: a third as high as wide.
    UIKit::NSLayoutConstraint::activate({
        m_canvas->centerYAnchor().constraintEqualTo(guide->centerYAnchor()),
        m_canvas->leadingAnchor().constraintEqualTo(guide->leadingAnchor()),
        m_canvas->trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
        m_canvas->heightAnchor().constraintEqualTo(m_canvas->widthAnchor(), 1.0 / 3.0, 0),
    });
    root->setBackgroundColor(UIKit::UIColor::systemGroupedBackground());

    auto self = std::static_pointer_cast<SignatureViewController>(sharedController());
    auto doneItem = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.done"),
                                                      UIKit::UIBarButtonItemStyle::done);
    doneItem->setTarget(self, &SignatureViewController::done);
    auto cancelItem = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                                        UIKit::UIBarButtonItemStyle::plain);
    cancelItem->setTarget(self, &SignatureViewController::cancel);
    navigationItem().setRightBarButtonItem(doneItem);
    navigationItem().setLeftBarButtonItem(cancelItem);
}

void SignatureViewController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    if (!toolTip) return;
    auto owner = delegate.lock();
    // No delegate reads as the compact mode.
    if (owner && owner->viewMode() == FormViewMode::regular) return;
    showPop(*this, toolTip, toolTipDuration);
}

void SignatureViewController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    if (toolTip) hidePop();
}

void SignatureViewController::done() {
    if (auto owner = delegate.lock()) owner->signatureControllerDidDismiss(m_canvas->image(), userInfo);
    dismiss(true);
}

void SignatureViewController::cancel() {
    dismiss(true);
}

}  // namespace plexora
