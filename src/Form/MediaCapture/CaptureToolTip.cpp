#include "Form/MediaCapture/CaptureToolTip.h"

#include "Form/Cells/FormCellBaseDelegate.h"

#include "Base/WeakCallback.h"

namespace plexora {

CaptureToolTipController::~CaptureToolTipController() = default;

void CaptureToolTipController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    showToolTip();
    m_barTap.install(*this,
                     Base::weakCallback<CaptureToolTipController>(
                         weakController(), [](CaptureToolTipController& self) { self.showToolTip(); }));
}

void CaptureToolTipController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    if (toolTip) plexora::hidePop();
}

void CaptureToolTipController::showPop(const std::optional<std::string>& text,
                                       std::optional<double> duration) {
    plexora::showPop(*this, text, duration);
}

void CaptureToolTipController::showToolTip() {
    if (!toolTip) return;
    auto owner = toolTipForm().lock();
    if (!owner || owner->viewMode() != FormViewMode::compact) return;
    plexora::showPop(*this, toolTip, toolTipDuration);
}

}  // namespace plexora
