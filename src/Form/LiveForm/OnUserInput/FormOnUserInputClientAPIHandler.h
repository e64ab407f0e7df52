#pragma once
// Decides, for each edit, which server work runs for the field (its formula,
// on-user-input workflow, dynamic pick list, address lookup) and starts it
// through the core, with the form engine as the delegate that hears back.

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace RIRavaRodidirov {
class WorkFlowChangeSet;
}

namespace plexora {

class FormOnUserInputClientAPIDelegate;

class FormOnUserInputClientAPIHandler {
public:
    enum class LocationState : std::uint8_t { reset = 0, found = 1, notFound = 2 };

    // One field change and the context the server needs for it.
    struct Properties {
        std::optional<RIRavaRodidirov::Form> form;
        RIRavaRodidirov::FieldAccessPath fieldAccessPath = RIRavaRodidirov::FieldAccessPath::field("");
        std::optional<std::string> tagId;
        std::optional<std::string> recordLinkID;
        std::optional<std::string> viewLinkName;
        std::optional<RIRavaRodidirov::LookUpAPIConfiguration> lookupAssistant;
        bool updateLocation = false;
    };

    // Asks the core to evaluate the field's formula, choosing the call by the
    // form's own access type; nothing for a bulk edit or a field without one.
    static void executeFormula(const Properties& properties, const RIRavaRodidirov::FieldProtocol& field,
                               const std::shared_ptr<FormOnUserInputClientAPIDelegate>& delegate);
};

// What the handler's delegate (the form engine) offers beyond the core's
// response protocol.
class FormOnUserInputClientAPIDelegate : public RIRavaRodidirov::FormOnUserInputResponseProtocol {
public:
    ~FormOnUserInputClientAPIDelegate() override;
    // Records one started server operation for the path.
    virtual void addPendingFieldAccessPath(const RIRavaRodidirov::FieldAccessPath& path) = 0;
    virtual void locationUpdation(const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
                                  FormOnUserInputClientAPIHandler::LocationState locationState,
                                  std::optional<double> latitude, std::optional<double> longitude,
                                  const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) = 0;
};

}  // namespace plexora
