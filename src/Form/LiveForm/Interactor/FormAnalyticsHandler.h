#pragma once
// The analytics attributes of a form by the way it was opened, and the
// event of an image's chosen aspect ratio.

#include "Form/LiveForm/Interactor/FormInteractorProtocols.h"

#include "RIRavaRodidirov/Enumerations.h"

#include <optional>
#include <string>

namespace plexora {

struct FormAnalyticsHandler {
    // None for no access type; else {"FORM_TYPE": "FORM_ALONE" … "FORM_UNKNOWN_FORM"}.
    static std::optional<FormAnalyticsInfo> analyticsInfo(
        std::optional<RIRavaRodidirov::FormAccessType> accessType);

    // Where a picked image came from; it takes no part in the event.
    enum class ImageSourceType { photoLibrary = 0, camera = 1 };
    // The form's attributes (or none) with "aspect_ration" set to the ratio
    // ("Original", "Square", "16x9"). No analytics service is attached, so
    // the event is only built; it is returned for whoever attaches one.
    static FormAnalyticsInfo tractAspectRatioEvent(const std::string& aspectRatio, ImageSourceType souceType,
                                                   const std::optional<FormAnalyticsInfo>& attributes);
};

}  // namespace plexora
