#pragma once
// The analytics attributes of a form by the way it was opened.

#include "Form/LiveForm/Interactor/FormInteractorProtocols.h"

#include "RIRavaRodidirov/Enumerations.h"

#include <optional>

namespace plexora {

struct FormAnalyticsHandler {
    // None for no access type; else {"FORM_TYPE": "FORM_ALONE" … "FORM_UNKNOWN_FORM"}.
    static std::optional<FormAnalyticsInfo> analyticsInfo(
        std::optional<RIRavaRodidirov::FormAccessType> accessType);
};

}  // namespace plexora
