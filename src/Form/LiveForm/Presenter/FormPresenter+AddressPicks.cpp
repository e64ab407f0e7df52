// A place picked on the address picker map: its parts fill the address
// field on screen, then its coordinates and its parts are written into the
// form one value at a time, then the field's on-user-input work (which
// looks the new address up) and its rules run. The picker hands back the
// field as it was when it opened; its boxes and choices are what is written.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/Helpers/CompositeElementValues.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"

#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

void FormPresenter::storePlace(const AddressViewModel& opened, const RIRavaRodidirov::AddressMapInfo& place) {
    const std::string& linkName = opened.linkName();
    const auto path = FieldAccessPath::field(linkName);
    // The coordinates shown stay until the lookup below reports.
    const auto& elements = place.addressElements;
    const auto position = m_dataSource->updateCompositeChanges(path, elements);
    if (auto screen = m_view.lock(); screen && position) screen->reload({*position}, true);

    std::vector<FormEditValue> values{
        {FieldAccessPath::subField(linkName, opened.latitudeLinkName),
         RIRavaRodidirov::TextFieldValue{FormOnUserInputClientAPIHandler::coordinateText(place.latitude)}},
        {FieldAccessPath::subField(linkName, opened.longitudeLinkName),
         RIRavaRodidirov::TextFieldValue{FormOnUserInputClientAPIHandler::coordinateText(place.longitude)}}};
    const FieldViewModel snapshot(opened);
    for (auto& value : compositeElementValues(snapshot, elements)) values.push_back(std::move(value));
    // Each write asks for the engine anew: a step may have let it go.
    for (const FormEditValue& value : values)
        if (m_interactor) m_interactor->saveChanges(value.path, value.value);
    if (m_interactor) m_interactor->checkForUserInputChanges(path, std::nullopt, true);
    if (m_interactor) m_interactor->checkAndExecuteRule(linkName);
}

}  // namespace plexora
