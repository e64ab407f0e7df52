#include "Form/Cells/DisabledProtocol.h"

#include "Form/Cells/DisabledInlineBanner.h"
#include "Form/Cells/FormCellEditingDelegate.h"

namespace plexora {

DisabledProtocol::~DisabledProtocol() = default;

void DisabledProtocol::showDisabledFieldAlert(const FieldViewModel& viewModel,
                                              FormCellEditingDelegate* delegate, FormViewMode viewMode) {
    if (viewMode == FormViewMode::regular) {
        disabledBanner()->show(true, 3.0);
        if (delegate) delegate->hideDisabledBanner(viewModel);
    } else if (delegate) {
        delegate->showDisabledFieldAlert(viewModel);
    }
}

void DisabledProtocol::hideDisabledFieldAlert() {
    disabledBanner()->hide(true);
}

}  // namespace plexora
