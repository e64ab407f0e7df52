#pragma once
// A signature field.

#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class SignatureViewModel final : public ClonableViewModel<SignatureViewModel, MediaFieldViewModelProtocol> {
public:
    explicit SignatureViewModel(const RIRavaRodidirov::SignatureField& field);

    // A signature is always drawn at a third of its width.
    std::optional<double> heightMultiplier() const override { return 1.0 / 3.0; }

protected:
    double nativeEstimatedHeight() const override;
};

}  // namespace plexora
