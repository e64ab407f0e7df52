#pragma once
// An assistant field. A plain one shows the computed text; a custom one
// stands for a field of its base kind and wraps that kind's view model.

#include <vector>

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class LumoViewModel final : public ClonableViewModel<LumoViewModel> {
public:
    explicit LumoViewModel(const RIRavaRodidirov::LumoField& field);

    std::string fieldValue;
    bool isComputed = false;
    RIRavaRodidirov::FieldType baseFieldType = RIRavaRodidirov::FieldType::singleLine;
    std::vector<std::string> dependentFields;
    bool isCustomLumoField = false;
    FieldViewModel customLumoFieldViewModel;

    double estimatedHeight(FormViewMode) const override { return 30; }
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;

    // The wrapped view model's value as text; none for a plain field.
    std::optional<std::string> getCustomLumoFieldValue() const;
    // Writes the text into the wrapped view model and disables it.
    void setCustomLumoFieldValue(const std::string& textValue);
};

}  // namespace plexora
