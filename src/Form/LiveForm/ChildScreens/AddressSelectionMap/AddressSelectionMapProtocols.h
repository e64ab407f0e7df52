#pragma once
// How the parts of the address picker talk: the screen, its presenter (also
// the sheet's data source), the interactor and the router.

#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressMapType.h"

#include "RIRavaRodidirov/AddressMapInfo.h"

#include "Base/Error.h"
#include "CoreLocation/CLLocation.h"
#include "Foundation/IndexPath.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace MapKit {
class MKMapView;
}  // namespace MapKit

namespace plexora {

class AddressSelectionMapInteractorOutputProtocol;

class AddressSelectionMapWireframeProtocol {
public:
    virtual ~AddressSelectionMapWireframeProtocol();
    virtual std::shared_ptr<UIKit::UIViewController> viewController() const = 0;
};

class AddressSelectionMapPresenterProtocol;

class AddressSelectionMapViewProtocol {
public:
    virtual ~AddressSelectionMapViewProtocol();
    virtual const std::shared_ptr<AddressSelectionMapPresenterProtocol>& presenter() const = 0;
    virtual void setPresenter(std::shared_ptr<AddressSelectionMapPresenterProtocol> presenter) = 0;
    // Separators as the data source says, then the table again.
    virtual void reload() = 0;
    // Closes the picker, animated.
    virtual void dismiss() = 0;
    // Centres the map on the place, 0.05 degrees each way, not animated.
    virtual void setLocation(const CoreLocation::CLLocation& location) = 0;
    // Moves the map to the device's dot, when the map shows one.
    virtual void setMapViewUserLocation() = 0;
    // Asks for location permission; the answer centres the map on the device.
    virtual void setLocationManagerCurrentLocation() = 0;
};

// What the search sheet reads: sections and rows of the visible list.
class AddressSelectionSearchViewDataSource {
public:
    virtual ~AddressSelectionSearchViewDataSource();
    virtual long numberOfSections() = 0;
    virtual long numberOfRows(long section) = 0;
    virtual AddressMapType viewModelForRow(const Foundation::IndexPath& indexPath) = 0;
    virtual std::optional<std::string> headerText(long section) = 0;
    virtual bool shouldShowTableSeaprator() const = 0;
};

class AddressSelectionMapInteractorInputProtocol;

class AddressSelectionMapPresenterProtocol : public AddressSelectionSearchViewDataSource {
public:
    ~AddressSelectionMapPresenterProtocol() override;
    virtual const std::shared_ptr<AddressSelectionMapInteractorInputProtocol>& interactor() const = 0;
    virtual void setInteractor(std::shared_ptr<AddressSelectionMapInteractorInputProtocol> interactor) = 0;
    virtual void viewDidLoad() = 0;
    // The address behind a row; none for loading, not-found and no-result rows.
    virtual std::optional<RIRavaRodidirov::AddressMapInfo> address(
        const Foundation::IndexPath& indexPath) = 0;
    // A row's use button: remember the address, hand it to the opener, close.
    virtual void didSelectViewModel(const Foundation::IndexPath& indexPath) = 0;
    virtual void searchTextDidChange(const std::optional<std::string>& text) = 0;
    virtual void regionDidChange(MapKit::MKMapView& mapView) = 0;
};

class AddressSelectionMapInteractorInputProtocol {
public:
    virtual ~AddressSelectionMapInteractorInputProtocol();
    virtual std::shared_ptr<AddressSelectionMapInteractorOutputProtocol> presenter() const = 0;
    virtual void setPresenter(std::weak_ptr<AddressSelectionMapInteractorOutputProtocol> presenter) = 0;
    virtual const std::optional<RIRavaRodidirov::AddressMapInfo>& currentAddress() const = 0;
    virtual void setCurrentAddress(std::optional<RIRavaRodidirov::AddressMapInfo> address) = 0;
    virtual const std::optional<Base::Error>& currentAddressError() const = 0;
    virtual void setCurrentAddressError(std::optional<Base::Error> error) = 0;
    virtual const std::vector<RIRavaRodidirov::AddressMapInfo>& recentAddresses() const = 0;
    virtual void setRecentAddresses(std::vector<RIRavaRodidirov::AddressMapInfo> addresses) = 0;
    virtual const std::optional<std::vector<RIRavaRodidirov::AddressMapInfo>>& searchedAddresses() const = 0;
    virtual void setSearchedAddresses(
        std::optional<std::vector<RIRavaRodidirov::AddressMapInfo>> addresses) = 0;
    virtual const std::optional<Base::Error>& searchedAddressesError() const = 0;
    virtual void setSearchedAddressesError(std::optional<Base::Error> error) = 0;

    virtual void clearSearch() = 0;
    virtual void fetchRegionAddress(double latitude, double longitude) = 0;
    virtual void fetchRecentlyAccessedAddresses() = 0;
    virtual void fetchSearchResults(const std::string& searchText) = 0;
    virtual void fetchLocationAddress(const RIRavaRodidirov::AddressElements& addressElements) = 0;
    virtual void storeAddress(const RIRavaRodidirov::AddressMapInfo& address) = 0;
};

class AddressSelectionMapInteractorOutputProtocol {
public:
    virtual ~AddressSelectionMapInteractorOutputProtocol();
    virtual void regionFetched(const RIRavaRodidirov::AddressMapInfo& address) = 0;
    virtual void regionFetchFailed(const Base::Error& error) = 0;
    virtual void recentlyAccessedAddressesFetched(
        const std::vector<RIRavaRodidirov::AddressMapInfo>& addresses) = 0;
    virtual void searchResultsFetched(const std::vector<RIRavaRodidirov::AddressMapInfo>& addresses) = 0;
    virtual void searchResultsFetchFailed(const Base::Error& error) = 0;
    virtual void locationAddress(const RIRavaRodidirov::AddressMapInfo& address,
                                 const RIRavaRodidirov::AddressElements& fetchedFor) = 0;
};

}  // namespace plexora
