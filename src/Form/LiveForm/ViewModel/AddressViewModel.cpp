/*
 * Holds an address field's coordinates beside its sub-fields and keeps a location indicator in
 * step with them. The constructor and both coordinate setters end in modifyLocationIndicatorInfo,
 * which derives the indicator's state and text. The file also formats coordinates and gives the
 * address text of the current or scanned elements.
 */
#include "Form/LiveForm/ViewModel/AddressViewModel.h"

#include <charconv>
#include <cmath>

#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

std::string coordinateText(double value) {
    // Fixed notation of the largest double takes 309 digits, plus sign, point and six decimals, so
    // 400 characters suffice.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

// Writes the shortest digits that read back as the same double, unlike the six fixed decimals of
// coordinateText: 12 gives 12.0, and 0.00005 gives 5e-05. Zero is not tiny and gives 0.0.
std::string storedCoordinateText(double value) {
    char buffer[400];
    const bool tiny = value != 0 && std::fabs(value) < 1e-4;
    const auto format = tiny ? std::chars_format::scientific : std::chars_format::fixed;
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format).ptr;
    std::string text(buffer, end);
    if (!tiny && text.find('.') == std::string::npos) text += ".0";
    return text;
}

AddressViewModel::AddressViewModel(const RIRavaRodidirov::AddressField& field)
    : ClonableViewModel(field, field.subFieldList),
      latitudeLinkName(field.latitudeLinkName),
      longitudeLinkName(field.longitudeLinkName),
      m_latitude(field.latitude),
      m_longitude(field.longitude) {
    // Without both settings there is no indicator, and later updates to it do nothing; the
    // coordinates are still stored.
    if (field.captureLocation && field.captureCoordinates) m_locationIndicatorInfo = LocationIndicatorInfo{};
    restack();
    makeFirstShownPrimary();
    modifyLocationIndicatorInfo();
}

void AddressViewModel::setLatitude(std::optional<double> latitude) {
    m_latitude = latitude;
    modifyLocationIndicatorInfo();
}

void AddressViewModel::setLongitude(std::optional<double> longitude) {
    m_longitude = longitude;
    modifyLocationIndicatorInfo();
}

void AddressViewModel::setLocationLoading(bool loading) {
    if (m_locationIndicatorInfo) m_locationIndicatorInfo->loading = loading;
}

void AddressViewModel::modifyLocationIndicatorInfo() {
    if (!m_locationIndicatorInfo) return;
    using Type = LocationIndicatorInfo::ContentType;
    LocationIndicatorInfo& info = *m_locationIndicatorInfo;
    // One coordinate is enough for found: latitude 12.5 alone reads "12.500000, -".
    if (m_latitude || m_longitude) {
        info.type = Type::found;
        info.location = (m_latitude ? coordinateText(*m_latitude) : "-") + ", " +
                        (m_longitude ? coordinateText(*m_longitude) : "-");
        info.isModifyable = true;
    } else {
        // With no coordinates, notFound means the sub-fields hold an address, and empty that they
        // do not.
        info.type = addressElements(subFieldViewModels()) ? Type::notFound : Type::empty;
        info.location.clear();
        info.isModifyable = false;
    }
}

const std::vector<std::vector<SubFieldViewType>>& AddressViewModel::rowKinds() const {
    // Each inner list is one row, so city and state share the third.
    static const auto& kRows = *new const std::vector<std::vector<SubFieldViewType>>{
        {SubFieldViewType::addressLine1},
        {SubFieldViewType::addressLine2},
        {SubFieldViewType::districtCity, SubFieldViewType::state},
        {SubFieldViewType::postal_code, SubFieldViewType::country}};
    return kRows;
}

std::optional<std::string> AddressViewModel::currentElementsText() const {
    auto address = addressElements(subFieldViewModels());
    if (!address) return std::nullopt;
    return address->stringValue();
}

std::optional<std::string> AddressViewModel::scannedElementsText(const KeyboardAccessoryContent& content) const {
    if (auto address = std::get_if<RIRavaRodidirov::AddressElements>(&content.rawValue)) return address->stringValue();
    return std::nullopt;
}

}  // namespace plexora
