#pragma once
// The address picker's presenter: the sections the sheet shows (the
// map-centre address and the recents, or the search results), where the map
// starts, the search one second after the last keystroke, and the chosen
// address handed to the opener.

#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapProtocols.h"

#include "Form/LiveForm/Router/FormChildScreenModules.h"

#include "Foundation/Forward.h"

namespace plexora {

class AddressSelectionMapPresenter final : public AddressSelectionMapPresenterProtocol,
                                           public AddressSelectionMapInteractorOutputProtocol,
                                           public std::enable_shared_from_this<AddressSelectionMapPresenter> {
public:
    // Seconds between the last keystroke and the search.
    static constexpr double searchDelay = 1.0;

    AddressSelectionMapPresenter(std::weak_ptr<AddressSelectionMapViewProtocol> interface,
                                 std::shared_ptr<AddressSelectionMapInteractorInputProtocol> interactor,
                                 std::shared_ptr<AddressSelectionMapWireframeProtocol> router);
    ~AddressSelectionMapPresenter() override;

    const std::optional<RIRavaRodidirov::AddressElements>& addressElements() const {
        return m_addressElements;
    }
    void setAddressElements(std::optional<RIRavaRodidirov::AddressElements> elements) {
        m_addressElements = std::move(elements);
    }
    void setDelegate(std::weak_ptr<AddressSelectionMapViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    const std::optional<ChildScreenUserInfo>& userInfo() const { return m_userInfo; }
    void setUserInfo(std::optional<ChildScreenUserInfo> userInfo) { m_userInfo = std::move(userInfo); }
    const std::shared_ptr<AddressSelectionMapWireframeProtocol>& router() const { return m_router; }
    const std::string& searchText() const { return m_searchText; }
    bool isSearchMode() const { return !m_searchText.empty(); }
    long regionAPIFetches() const { return m_regionAPIFetches; }
    bool hasPendingSearch() const;
    const std::vector<AddressMapSectionViewModel>& sectionViewModels() const { return m_sectionViewModels; }
    const std::vector<AddressMapSectionViewModel>& searchSectionViewModels() const {
        return m_searchSectionViewModels;
    }

    // --- AddressSelectionMapPresenterProtocol ------------------------------------------
    const std::shared_ptr<AddressSelectionMapInteractorInputProtocol>& interactor() const override {
        return m_interactor;
    }
    void setInteractor(std::shared_ptr<AddressSelectionMapInteractorInputProtocol> interactor) override {
        m_interactor = std::move(interactor);
    }
    void viewDidLoad() override;
    std::optional<RIRavaRodidirov::AddressMapInfo> address(const Foundation::IndexPath& indexPath) override;
    void didSelectViewModel(const Foundation::IndexPath& indexPath) override;
    void searchTextDidChange(const std::optional<std::string>& text) override;
    void regionDidChange(MapKit::MKMapView& mapView) override;
    long numberOfSections() override;
    long numberOfRows(long section) override;
    AddressMapType viewModelForRow(const Foundation::IndexPath& indexPath) override;
    std::optional<std::string> headerText(long section) override;
    bool shouldShowTableSeaprator() const override;

    // --- AddressSelectionMapInteractorOutputProtocol ------------------------------------
    void regionFetched(const RIRavaRodidirov::AddressMapInfo& address) override;
    void regionFetchFailed(const Base::Error& error) override;
    void recentlyAccessedAddressesFetched(
        const std::vector<RIRavaRodidirov::AddressMapInfo>& addresses) override;
    void searchResultsFetched(const std::vector<RIRavaRodidirov::AddressMapInfo>& addresses) override;
    void searchResultsFetchFailed(const Base::Error& error) override;
    void locationAddress(const RIRavaRodidirov::AddressMapInfo& address,
                         const RIRavaRodidirov::AddressElements& fetchedFor) override;

    // The timer's action.
    void search();

private:
    const std::vector<AddressMapSectionViewModel>& visibleSections() const;
    void configurePredefinedLocation();
    void configureUserLocation();
    void configureUserLocationBasedOnLocale();
    void reloadSectionViewModels();
    void reloadSearchSectionViewModels();
    void reloadView();
    void regionAnswered();

    std::weak_ptr<AddressSelectionMapViewProtocol> m_view;
    std::shared_ptr<AddressSelectionMapInteractorInputProtocol> m_interactor;
    std::shared_ptr<AddressSelectionMapWireframeProtocol> m_router;
    std::optional<RIRavaRodidirov::AddressElements> m_addressElements;
    std::weak_ptr<AddressSelectionMapViewControllerDelegate> m_delegate;
    std::optional<ChildScreenUserInfo> m_userInfo;
    std::vector<AddressMapSectionViewModel> m_sectionViewModels;
    std::vector<AddressMapSectionViewModel> m_searchSectionViewModels;
    std::string m_searchText;
    std::shared_ptr<Foundation::Timer> m_searchAPITimer;
    long m_regionAPIFetches = 0;
};

}  // namespace plexora
