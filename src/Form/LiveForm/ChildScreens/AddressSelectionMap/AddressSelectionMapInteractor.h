#pragma once
// The address picker's lookups: the address at the map centre, addresses a
// typed text names, the coordinates of the field's own address, and the
// recent addresses kept in the local database.

#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapProtocols.h"

namespace plexora {

class AddressSelectionMapInteractor final
    : public AddressSelectionMapInteractorInputProtocol,
      public std::enable_shared_from_this<AddressSelectionMapInteractor> {
public:
    // The key the keyed lookups send; empty when none is configured.
    explicit AddressSelectionMapInteractor(std::string mapsApiKey);
    ~AddressSelectionMapInteractor() override;

    static constexpr const char* searchLimit = "15";

    const std::string& mapsApiKey() const { return m_mapsApiKey; }

    std::shared_ptr<AddressSelectionMapInteractorOutputProtocol> presenter() const override {
        return m_presenter.lock();
    }
    void setPresenter(std::weak_ptr<AddressSelectionMapInteractorOutputProtocol> presenter) override {
        m_presenter = std::move(presenter);
    }
    const std::optional<RIRavaRodidirov::AddressMapInfo>& currentAddress() const override {
        return m_currentAddress;
    }
    void setCurrentAddress(std::optional<RIRavaRodidirov::AddressMapInfo> address) override {
        m_currentAddress = std::move(address);
    }
    const std::optional<Base::Error>& currentAddressError() const override { return m_currentAddressError; }
    void setCurrentAddressError(std::optional<Base::Error> error) override {
        m_currentAddressError = std::move(error);
    }
    const std::vector<RIRavaRodidirov::AddressMapInfo>& recentAddresses() const override {
        return m_recentAddresses;
    }
    void setRecentAddresses(std::vector<RIRavaRodidirov::AddressMapInfo> addresses) override {
        m_recentAddresses = std::move(addresses);
    }
    const std::optional<std::vector<RIRavaRodidirov::AddressMapInfo>>& searchedAddresses() const override {
        return m_searchedAddresses;
    }
    void setSearchedAddresses(
        std::optional<std::vector<RIRavaRodidirov::AddressMapInfo>> addresses) override {
        m_searchedAddresses = std::move(addresses);
    }
    const std::optional<Base::Error>& searchedAddressesError() const override {
        return m_searchedAddressesError;
    }
    void setSearchedAddressesError(std::optional<Base::Error> error) override {
        m_searchedAddressesError = std::move(error);
    }

    void clearSearch() override;
    void clearCurrentAddress();
    void fetchRegionAddress(double latitude, double longitude) override;
    void fetchRecentlyAccessedAddresses() override;
    void fetchSearchResults(const std::string& searchText) override;
    void fetchLocationAddress(const RIRavaRodidirov::AddressElements& addressElements) override;
    // Adds the address to the database unless one loaded at opening equals it.
    void storeAddress(const RIRavaRodidirov::AddressMapInfo& address) override;

private:
    std::string m_mapsApiKey;
    std::weak_ptr<AddressSelectionMapInteractorOutputProtocol> m_presenter;
    std::optional<RIRavaRodidirov::AddressMapInfo> m_currentAddress;
    std::optional<Base::Error> m_currentAddressError;
    std::vector<RIRavaRodidirov::AddressMapInfo> m_recentAddresses;
    std::optional<std::vector<RIRavaRodidirov::AddressMapInfo>> m_searchedAddresses;
    std::optional<Base::Error> m_searchedAddressesError;
};

}  // namespace plexora
