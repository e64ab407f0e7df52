#include "Form/MediaCapture/CaptureToolTip.h"

#include "Form/Cells/FormCellBaseDelegate.h"
#include "PluginController/NavigationBarPopProtocol.h"

namespace plexora {

void showCaptureToolTip(UIKit::UIViewController& screen, const std::weak_ptr<FormViewDelegate>& form,
                        const std::optional<std::string>& tip, double duration) {
    if (!tip) return;
    auto owner = form.lock();
    if (!owner || owner->viewMode() != FormViewMode::compact) return;
    showPop(screen, tip, duration);
}

}  // namespace plexora
