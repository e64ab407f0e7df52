#include "Form/MediaCapture/SignatureViewController.h"

#include "PluginController/NavigationBarPopProtocol.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

SignatureDelegate::~SignatureDelegate() = default;

// --- The pad ---------------------------------------------------------------------------

SignatureCanvasView::SignatureCanvasView() {
    setAccessibilityIdentifier("signature_canvas");
}

SignatureCanvasView::~SignatureCanvasView() = default;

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
