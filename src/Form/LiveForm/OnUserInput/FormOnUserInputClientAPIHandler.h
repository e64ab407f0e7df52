#pragma once
// Decides, for each edit, which server work runs for the field (the
// assistant computation with its on-user-input workflow, the dynamic pick
// list, the formula, an address lookup) and starts it through the core, with
// the form engine as the delegate that hears back.

#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plexora {

class FormOnUserInputClientAPIDelegate;

class FormOnUserInputClientAPIHandler {
public:
    using DelegatePtr = std::shared_ptr<FormOnUserInputClientAPIDelegate>;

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

        // A change set that clears the edited address field's coordinates (kept
        // when the field retains them), and these properties carrying the
        // changed form; no change set without a form or an address field.
        std::pair<std::optional<RIRavaRodidirov::WorkFlowChangeSet>, Properties> removeLatLong() const;
    };
    using Built = std::pair<std::optional<RIRavaRodidirov::WorkFlowChangeSet>, Properties>;

    // The entry after each edit the presenter has stored in the form engine.
    static void checkForUserInputChanges(const Properties& properties, const DelegatePtr& delegate);
    // The address of a sub-form row changed: its coordinates go, bare, to the presenter.
    static void fetchLocation(const Properties& properties,
                              const std::optional<RIRavaRodidirov::AddressElements>& addressElements,
                              const DelegatePtr& delegate);
    // The runs of one change: assistant computation, pick list, formula.
    static void proccedForUserInputChanges(const Properties& properties,
                                           const RIRavaRodidirov::FieldProtocol& field,
                                           const DelegatePtr& delegate);
    static void executeFormula(const Properties& properties, const RIRavaRodidirov::FieldProtocol& field,
                               const DelegatePtr& delegate);
    // The assistant computation of a media field after its upload.
    static void executeLumo(const Properties& properties, const DelegatePtr& delegate);
    // Writes a lookup's coordinates into the edited address field.
    static Built applyAddress(const RIRavaRodidirov::AddressMapInfo& address, const Properties& properties);

    // The address typed into the edited address field (a row's stored parts
    // for a field in a sub-form row); none when there is nothing to look up.
    static std::optional<RIRavaRodidirov::AddressElements> addressElements(const Properties& properties);

    // The maps key every lookup sends: 32 lower-case hexadecimal characters.
    // The host configures it under "PlexoraMapsAPIKey" in its main bundle's
    // Info.plist, or sets it in code (which replaces the configured one).
    // Anything else is refused (false). Without a key no lookup runs and the
    // address keeps its coordinates.
    static constexpr const char* mapsAPIKeySetting = "PlexoraMapsAPIKey";
    static bool setMapsAPIKey(std::string key);
    // Back to the configured key.
    static void resetMapsAPIKey();
    static std::string mapsAPIKey();

    // A coordinate as a row stores it: the shortest text that reads back as
    // the same number ("12.0", "-0.5", "5e-05").
    static std::string coordinateText(double value);
};

// What the handler's delegate (the form engine) offers beyond the core's
// response protocol.
class FormOnUserInputClientAPIDelegate : public RIRavaRodidirov::FormOnUserInputResponseProtocol {
public:
    ~FormOnUserInputClientAPIDelegate() override;
    // Records one started server operation for the path.
    virtual void addPendingFieldAccessPath(const RIRavaRodidirov::FieldAccessPath& path) = 0;
    // How a formula run for the edited field at `path` ended, told before
    // its chain's end: its answer came (no error), or the core gave up on it
    // or it failed (the error), which leaves the fields it computes without
    // their values.
    virtual void formulaRunEnded(const RIRavaRodidirov::FieldAccessPath& /*path*/,
                                 const Base::Error& /*error*/) {}
    virtual void locationUpdation(const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
                                  FormOnUserInputClientAPIHandler::LocationState locationState,
                                  std::optional<double> latitude, std::optional<double> longitude,
                                  const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) = 0;
    // Bare coordinates of a sub-form row's address, for the presenter.
    virtual void rowLocationUpdated(std::optional<double> latitude, std::optional<double> longitude,
                                    FormOnUserInputClientAPIHandler::LocationState locationState,
                                    const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) = 0;
};

}  // namespace plexora
