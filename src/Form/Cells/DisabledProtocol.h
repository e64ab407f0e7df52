#pragma once
// What a tap on a disabled field does: in regular view mode the cell's own
// banner slides in for 3 seconds and the other cells' banners go; in compact
// mode the owner shows its screen-wide banner instead.

#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include <memory>

namespace plexora {

class DisabledInlineBanner;
class FieldViewModel;
class FormCellEditingDelegate;

class DisabledProtocol {
public:
    virtual ~DisabledProtocol();
    virtual const std::shared_ptr<DisabledInlineBanner>& disabledBanner() = 0;
    virtual void showDisabledFieldAlert(const FieldViewModel& viewModel, FormCellEditingDelegate* delegate,
                                        FormViewMode viewMode);
    virtual void hideDisabledFieldAlert();
};

}  // namespace plexora
