#pragma once
// An address: two lines, city and state, postal code and country, with its
// coordinates and the location indicator under it.

#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class AddressViewModel final : public ClonableViewModel<AddressViewModel, CompositeFieldViewProtocol> {
public:
    explicit AddressViewModel(const RIRavaRodidirov::AddressField& field);

    std::string latitudeLinkName;
    std::string longitudeLinkName;

    const std::optional<double>& latitude() const { return m_latitude; }
    const std::optional<double>& longitude() const { return m_longitude; }
    // Each write refreshes the location indicator.
    void setLatitude(std::optional<double> latitude);
    void setLongitude(std::optional<double> longitude);
    void setLocationLoading(bool loading);
    // Brings the indicator in line with the coordinates and the address.
    void modifyLocationIndicatorInfo();

protected:
    const std::vector<std::vector<SubFieldViewType>>& rowKinds() const override;
    std::optional<std::string> currentElementsText() const override;
    std::optional<std::string> scannedElementsText(const KeyboardAccessoryContent& content) const override;

private:
    std::optional<double> m_latitude;
    std::optional<double> m_longitude;
};

// A coordinate with six decimals and a point, whatever the locale.
std::string coordinateText(double value);
// A coordinate as a row stores it: the shortest text that reads back as the
// same number ("12.0", "-0.5", "5e-05").
std::string storedCoordinateText(double value);

}  // namespace plexora
