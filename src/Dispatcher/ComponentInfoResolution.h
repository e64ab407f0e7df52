#pragma once
// Between a component named by link names (what tasks and embedded
// components carry) and a full component inside its application.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Enumerations.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include <optional>

namespace plexora {

// The descriptor of a live component, with its open-URL details.
RIRavaRodidirov::ComponentInfo componentInfo(const RIRavaRodidirov::ComponentProtocol& component);

// The component type a prediction stands for; a report when it predicts none.
RIRavaRodidirov::ComponentType predictedType(RIRavaRodidirov::PredictedComponentType predicted);

// The component the descriptor names: of the given type (else the one it
// carries or predicts), replaced by the cached section list's component of
// that link name when the device has the list (whose theme font then
// becomes the current one). Never fails.
RIRavaRodidirov::Component component(const RIRavaRodidirov::ComponentInfo& info,
                                     std::optional<RIRavaRodidirov::ComponentType> type,
                                     const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);

}  // namespace plexora
