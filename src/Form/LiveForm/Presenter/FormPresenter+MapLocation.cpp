// Coordinates set on the location adjuster: stored in the address field,
// its location line refreshed, written into the form as texts and handed to
// the field's on-user-input work, with no address lookup and no rules.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

void FormPresenter::storeLocation(const AddressViewModel& address, double latitude, double longitude) {
    const auto path = FieldAccessPath::field(address.linkName());
    // None for unchanged coordinates: nothing to refresh, write or send.
    const auto position = m_dataSource->updateLocation(latitude, longitude, path);
    if (!position) return;
    if (auto screen = m_view.lock()) screen->reloadLocationInfoForCells({*position});
    if (!m_interactor) return;
    m_interactor->saveChanges(
        FieldAccessPath::subField(address.linkName(), address.latitudeLinkName),
        RIRavaRodidirov::TextFieldValue{FormOnUserInputClientAPIHandler::coordinateText(latitude)});
    m_interactor->saveChanges(
        FieldAccessPath::subField(address.linkName(), address.longitudeLinkName),
        RIRavaRodidirov::TextFieldValue{FormOnUserInputClientAPIHandler::coordinateText(longitude)});
    m_interactor->checkForUserInputChanges(path, std::nullopt, false);
}

}  // namespace plexora
