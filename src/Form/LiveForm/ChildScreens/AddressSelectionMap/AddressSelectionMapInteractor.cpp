#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapInteractor.h"

#include "Database/DBManager.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Locale.h"
#include "Promise/Promise.h"

#include <algorithm>
#include <cctype>

namespace plexora {

using RIRavaRodidirov::AddressMapInfo;
using RIRavaRodidirov::KQFormAPIService;
using RIRavaRodidirov::Result;

namespace {

Base::Error noPlaceNamed() {
    namespace error = RIRavaRodidirov::PlexoraError;
    return Base::makeError<error::CommonError>(error::CommonError::Case::data,
                                               error::CommonError::invalidInputDetail,
                                               std::string("No place was found at the map's centre."));
}

std::optional<std::string> lowerCaseRegionCode() {
    auto code = Foundation::Locale::current().regionCode();
    if (!code) return std::nullopt;
    std::transform(code->begin(), code->end(), code->begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return code;
}

// The keyed lookups need a key: without one the lookup fails at once, on
// the main queue as the service would answer.
template <class Value>
bool failWithoutMapsKey(const std::string& key, RIRavaRodidirov::CompletionHandler<Value>& completion) {
    if (!key.empty()) return false;
    Dispatch::DispatchQueue::main().async([completion = std::move(completion)]() mutable {
        completion(Base::makeUnexpected(Base::makeError<RIRavaRodidirov::PlexoraError::CommonError>(
            RIRavaRodidirov::PlexoraError::CommonError::Case::data,
            RIRavaRodidirov::PlexoraError::CommonError::invalidInputDetail,
            std::string("No maps key is configured."))));
    });
    return true;
}

}  // namespace

AddressSelectionMapInteractor::AddressSelectionMapInteractor(std::string mapsApiKey)
    : m_mapsApiKey(std::move(mapsApiKey)) {}

AddressSelectionMapInteractor::~AddressSelectionMapInteractor() = default;

void AddressSelectionMapInteractor::clearSearch() {
    m_searchedAddresses.reset();
    m_searchedAddressesError.reset();
}

void AddressSelectionMapInteractor::clearCurrentAddress() {
    m_currentAddress.reset();
    m_currentAddressError.reset();
}

void AddressSelectionMapInteractor::fetchRegionAddress(double latitude, double longitude) {
    clearCurrentAddress();
    // The answer keeps the interactor alive until it has been stored.
    RIRavaRodidirov::CompletionHandler<AddressMapInfo> completion =
        [self = shared_from_this(), latitude, longitude](Result<AddressMapInfo> result) {
            // An answer that names no place is not one to offer.
            if (result && !result->displayName.empty()) {
                // The point asked about, not the one answered: the map stays where it is.
                self->m_currentAddress =
                    AddressMapInfo{result->displayName, latitude, longitude, result->addressElements};
                if (auto presenter = self->presenter()) presenter->regionFetched(*self->m_currentAddress);
            } else {
                self->m_currentAddressError = result ? noPlaceNamed() : result.error();
                if (auto presenter = self->presenter())
                    presenter->regionFetchFailed(*self->m_currentAddressError);
            }
        };
    if (failWithoutMapsKey(m_mapsApiKey, completion)) return;
    KQFormAPIService::shared().fetchAddressForLatitude(latitude, longitude, m_mapsApiKey,
                                                       std::move(completion));
}

void AddressSelectionMapInteractor::fetchRecentlyAccessedAddresses() {
    DBManager::shared().retrieveAddressInfos().tap(
        Dispatch::DispatchQueue::main(),
        Base::weakCallback(
            weak_from_this(), [](AddressSelectionMapInteractor& self,
                                 const Base::Expected<std::vector<AddressMapInfo>, Base::Error>& result) {
                if (!result) {
                    self.m_recentAddresses.clear();
                    RIRavaRodidirov::printOnDebug("Recent addresses could not be read: " +
                                                  (result.error() ? result.error()->localizedDescription()
                                                                  : std::string("unknown error")));
                    return;
                }
                self.m_recentAddresses = *result;
                if (auto presenter = self.presenter()) presenter->recentlyAccessedAddressesFetched(*result);
            }));
}

void AddressSelectionMapInteractor::fetchSearchResults(const std::string& searchText) {
    clearSearch();
    KQFormAPIService::shared().fetchAddresses(
        searchText, searchLimit, lowerCaseRegionCode(),
        [self = shared_from_this()](Result<std::vector<AddressMapInfo>> result) {
            if (result) {
                self->m_searchedAddresses = *result;
                if (auto presenter = self->presenter()) presenter->searchResultsFetched(*result);
            } else {
                self->m_searchedAddresses.reset();
                self->m_searchedAddressesError = result.error();
                if (auto presenter = self->presenter()) presenter->searchResultsFetchFailed(result.error());
            }
        });
}

void AddressSelectionMapInteractor::fetchLocationAddress(
    const RIRavaRodidirov::AddressElements& addressElements) {
    RIRavaRodidirov::CompletionHandler<AddressMapInfo> completion =
        [self = shared_from_this(), addressElements](Result<AddressMapInfo> result) {
            // A failure changes nothing: the map-centre lookup takes over.
            if (!result || result->displayName.empty()) return;
            self->m_currentAddress = *result;
            if (auto presenter = self->presenter()) presenter->locationAddress(*result, addressElements);
        };
    if (failWithoutMapsKey(m_mapsApiKey, completion)) return;
    KQFormAPIService::shared().fetchAddress(addressElements, m_mapsApiKey, std::move(completion));
}

void AddressSelectionMapInteractor::storeAddress(const AddressMapInfo& address) {
    if (std::find(m_recentAddresses.begin(), m_recentAddresses.end(), address) != m_recentAddresses.end())
        return;
    DBManager::shared().storeAddressInfo(address);
}

}  // namespace plexora
