#pragma once
// A person's name: prefix and first name in one row, last name and suffix in the next.

#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class NameViewModel final : public ClonableViewModel<NameViewModel, CompositeFieldViewProtocol> {
public:
    explicit NameViewModel(const RIRavaRodidirov::NameField& field);

protected:
    const std::vector<std::vector<SubFieldViewType>>& rowKinds() const override;
    std::optional<std::string> currentElementsText() const override;
    std::optional<std::string> scannedElementsText(const KeyboardAccessoryContent& content) const override;
};

}  // namespace plexora
