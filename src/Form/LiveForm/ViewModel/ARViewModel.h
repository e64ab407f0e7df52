#pragma once
// An augmented-reality field: a model chosen from a library, tags on it.

#include <optional>
#include <vector>

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class ARViewModel final : public ClonableViewModel<ARViewModel> {
public:
    explicit ARViewModel(const RIRavaRodidirov::ARField& field);

    bool shouldAnnotate = false;
    std::vector<RIRavaRodidirov::ARSet> arLibrary;
    RIRavaRodidirov::UserInputProperties userInput;
    std::optional<RIRavaRodidirov::ARModel> model;
    std::vector<RIRavaRodidirov::ARTag> annotation;
    RIRavaRodidirov::ARSaturation saturation;

    double estimatedHeight(FormViewMode) const override { return 44; }
    // The name of the row's model; none without one.
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;
};

}  // namespace plexora
