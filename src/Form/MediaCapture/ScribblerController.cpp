#include "Form/MediaCapture/ScribblerController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIBarButtonItem+Items.h"
#include "Extensions/UIView+Layout.h"
#include "Form/MediaCapture/CaptureToolTip.h"
#include "PluginController/LifeCycleProtocol.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIWindow.h"

namespace plexora {

ScribblerControllerDelegate::~ScribblerControllerDelegate() = default;

ScribblerController::ScribblerController() = default;
ScribblerController::~ScribblerController() = default;

const std::shared_ptr<PencilKit::PKCanvasView>& ScribblerController::canvas() {
    if (!m_canvas) {
        m_canvas = UIKit::UIView::make<PencilKit::PKCanvasView>();
        m_canvas->delegate = std::static_pointer_cast<ScribblerController>(sharedController());
        m_canvas->becomeFirstResponder();
        m_canvas->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_canvas->setAccessibilityIdentifier("scribble_canvas");
        // Data the drawing cannot be read from leaves the canvas empty.
        if (scribbledData)
            if (auto drawing = PencilKit::PKDrawing::fromData(*scribbledData)) m_canvas->setDrawing(*drawing);
    }
    return m_canvas;
}

void ScribblerController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureBarButtons();
    configureView();
}

void ScribblerController::configureBarButtons() {
    auto self = std::static_pointer_cast<ScribblerController>(sharedController());
    m_doneItem = doneItem();
    m_doneItem->setTarget(self, &ScribblerController::rightBarButtonAction);
    m_doneItem->setEnabled(false);
    auto cancel = cancelItem(self, &ScribblerController::leftBarButtonAction);
    navigationItem().setRightBarButtonItem(m_doneItem);
    navigationItem().setLeftBarButtonItem(cancel);
}

void ScribblerController::configureView() {
    const auto& root = view();
    root->setBackgroundColor(ColorConstants::background());
    const auto& pad = canvas();
    root->addSubview(pad);
    activateConstraints({edgesEqual(*pad, *root)});
}

void ScribblerController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    auto* window = getParentWindow(*this);
    if (!window) return;
    m_toolPicker = PencilKit::PKToolPicker::shared(*window);
    m_toolPicker->addObserver(canvas());
    m_toolPicker->setVisible(true, *canvas());
    canvas()->becomeFirstResponder();
}

void ScribblerController::viewDidAppear(bool animated) {
    CaptureToolTipController::viewDidAppear(animated);
    if (m_toolPicker && !m_toolPicker->isVisible()) {
        m_toolPicker->setVisible(false, *canvas());
        m_toolPicker->setVisible(true, *canvas());
    }
}

void ScribblerController::viewWillDisappear(bool animated) {
    CaptureToolTipController::viewWillDisappear(animated);
    canvas()->resignFirstResponder();
    if (auto* window = getParentWindow(*this)) {
        auto picker = PencilKit::PKToolPicker::shared(*window);
        picker->setVisible(false, *canvas());
        picker->removeObserver(canvas().get());
    }
}

void ScribblerController::canvasViewDrawingDidChange(PencilKit::PKCanvasView&) {
    if (m_doneItem) m_doneItem->setEnabled(true);
}

void ScribblerController::close() {
    std::weak_ptr<ScribblerControllerDelegate> owner = delegate;
    dismiss(true, Base::weakCallback(owner, [](ScribblerControllerDelegate& alive) {
                alive.scribblerControllerDidDismiss();
            }));
}

void ScribblerController::rightBarButtonAction() {
    const auto& pad = canvas();
    // Twice the canvas's size on every device.
    auto image = pad->drawing().image(pad->frame(), 2);
    if (auto owner = delegate.lock(); owner && image)
        owner->scribbled(image, pad->drawing().dataRepresentation());
    close();
}

void ScribblerController::leftBarButtonAction() {
    close();
}

}  // namespace plexora
