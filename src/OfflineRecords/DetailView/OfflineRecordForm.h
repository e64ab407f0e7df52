#pragma once
// The form the offline screens open: a stored entry to edit, or a new
// record of the form, wrapped in a navigation controller and set to present
// full screen.

#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>

namespace plexora {

class FormModuleDelegate;

struct OfflineRecordFormRequest {
    // None opens a new record of the form.
    std::optional<RIRavaRodidirov::OfflineRecord> record;
    bool forceDismissalOnSubmit = true;
    std::weak_ptr<FormModuleDelegate> delegate;
};

std::shared_ptr<UIKit::UIViewController> offlineRecordFormScreen(const RIRavaRodidirov::FormInfo& formInfo,
                                                                 const OfflineRecordFormRequest& request);

}  // namespace plexora
