#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapProtocols.h"

namespace plexora {

AddressSelectionMapWireframeProtocol::~AddressSelectionMapWireframeProtocol() = default;
AddressSelectionMapViewProtocol::~AddressSelectionMapViewProtocol() = default;
AddressSelectionSearchViewDataSource::~AddressSelectionSearchViewDataSource() = default;
AddressSelectionMapPresenterProtocol::~AddressSelectionMapPresenterProtocol() = default;
AddressSelectionMapInteractorInputProtocol::~AddressSelectionMapInteractorInputProtocol() = default;
AddressSelectionMapInteractorOutputProtocol::~AddressSelectionMapInteractorOutputProtocol() = default;

}  // namespace plexora
