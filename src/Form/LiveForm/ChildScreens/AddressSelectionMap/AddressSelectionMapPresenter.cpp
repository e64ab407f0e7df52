#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapPresenter.h"

#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressSelectionMapInteractor.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/Fatal.h"

#include "Base/WeakCallback.h"
#include "CoreLocation/CLGeocoder.h"
#include "CoreLocation/CLLocationManager.h"
#include "Foundation/Locale.h"
#include "Foundation/Timer.h"
#include "MapKit/MKMapView.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <cctype>

namespace plexora {

using RIRavaRodidirov::AddressMapInfo;

namespace {

// Shown for an empty answer and for a failed search alike.
constexpr const char* noAddressResults = "No results found";

CoreLocation::CLLocation locationOf(const AddressMapInfo& address) {
    return {address.latitude, address.longitude};
}

}  // namespace

AddressSelectionMapPresenter::AddressSelectionMapPresenter(
    std::weak_ptr<AddressSelectionMapViewProtocol> interface,
    std::shared_ptr<AddressSelectionMapInteractorInputProtocol> interactor,
    std::shared_ptr<AddressSelectionMapWireframeProtocol> router)
    : m_view(std::move(interface)),
      m_interactor(std::move(interactor)),
      m_router(std::move(router)),
      m_sectionViewModels{{std::nullopt, {AddressMapType::recentsLoading()}}} {}

AddressSelectionMapPresenter::~AddressSelectionMapPresenter() {
    if (m_searchAPITimer) m_searchAPITimer->invalidate();
}

bool AddressSelectionMapPresenter::hasPendingSearch() const {
    return m_searchAPITimer && m_searchAPITimer->isValid();
}

void AddressSelectionMapPresenter::reloadView() {
    if (auto view = m_view.lock()) view->reload();
}

// --- Opening ---------------------------------------------------------------------------------

void AddressSelectionMapPresenter::viewDidLoad() {
    if (m_interactor) m_interactor->fetchRecentlyAccessedAddresses();
}

void AddressSelectionMapPresenter::recentlyAccessedAddressesFetched(const std::vector<AddressMapInfo>&) {
    configurePredefinedLocation();
    reloadSectionViewModels();
    reloadView();
}

void AddressSelectionMapPresenter::configurePredefinedLocation() {
    if (!m_interactor || !m_addressElements) {
        configureUserLocation();
        return;
    }
    const auto& recents = m_interactor->recentAddresses();
    const auto known = std::find_if(recents.begin(), recents.end(), [&](const AddressMapInfo& recent) {
        return recent.addressElements == *m_addressElements;
    });
    if (known == recents.end()) {
        m_interactor->fetchLocationAddress(*m_addressElements);
        return;
    }
    const AddressMapInfo found = *known;
    m_interactor->setCurrentAddress(found);
    if (auto view = m_view.lock()) view->setLocation(locationOf(found));
    reloadSearchSectionViewModels();
    reloadView();
}

void AddressSelectionMapPresenter::locationAddress(const AddressMapInfo& address,
                                                   const RIRavaRodidirov::AddressElements&) {
    if (auto view = m_view.lock()) view->setLocation(locationOf(address));
    // The map rests on this address, so no region lookup follows: the first
    // row shows it now rather than loading until the map is moved.
    reloadSectionViewModels();
    reloadSearchSectionViewModels();
    reloadView();
}

void AddressSelectionMapPresenter::configureUserLocation() {
    using CoreLocation::CLAuthorizationStatus;
    const auto status = CoreLocation::CLLocationManager::authorizationStatus();
    const bool allowed = status == CLAuthorizationStatus::authorizedAlways ||
                         status == CLAuthorizationStatus::authorizedWhenInUse;
    if (!CoreLocation::CLLocationManager::locationServicesEnabled() || !allowed) {
        configureUserLocationBasedOnLocale();
        return;
    }
    if (auto view = m_view.lock()) view->setLocationManagerCurrentLocation();
}

void AddressSelectionMapPresenter::configureUserLocationBasedOnLocale() {
    auto region = Foundation::Locale::current().regionCode();
    if (!region) return;
    std::transform(region->begin(), region->end(), region->begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    CoreLocation::CLGeocoder().geocodeAddressString(
        *region, [self = shared_from_this()](std::vector<CoreLocation::CLPlacemark> placemarks, Base::Error) {
            if (placemarks.empty() || !placemarks.front().location) return;
            if (auto view = self->m_view.lock()) view->setLocation(*placemarks.front().location);
        });
}

// --- The map centre ------------------------------------------------------------------------

void AddressSelectionMapPresenter::regionDidChange(MapKit::MKMapView& mapView) {
    const auto centre = mapView.region().center;
    if (!m_interactor) return;
    if (const auto& current = m_interactor->currentAddress();
        current && current->latitude == centre.latitude && current->longitude == centre.longitude)
        return;
    m_interactor->fetchRegionAddress(centre.latitude, centre.longitude);
    ++m_regionAPIFetches;
    reloadSectionViewModels();
    reloadView();
}

void AddressSelectionMapPresenter::regionFetched(const AddressMapInfo&) {
    regionAnswered();
}

void AddressSelectionMapPresenter::regionFetchFailed(const Base::Error&) {
    regionAnswered();
}

void AddressSelectionMapPresenter::regionAnswered() {
    // Only the last of overlapping lookups rebuilds the table.
    --m_regionAPIFetches;
    if (m_regionAPIFetches != 0) return;
    reloadSectionViewModels();
    reloadView();
}

void AddressSelectionMapPresenter::reloadSectionViewModels() {
    AddressMapSectionViewModel first;
    const auto* current =
        m_interactor && m_interactor->currentAddress() ? &*m_interactor->currentAddress() : nullptr;
    if (current) {
        first.addressMapTypes.push_back(
            AddressMapType::recent(current->displayName, {.loading = false, .isSeparatorHidden = true}));
    } else if (m_interactor && m_interactor->currentAddressError()) {
        first.addressMapTypes.push_back(AddressMapType::locationNotFound());
    } else {
        first.addressMapTypes.push_back(AddressMapType::recentsLoading());
    }
    m_sectionViewModels = {std::move(first)};
    if (!m_interactor || m_interactor->recentAddresses().empty()) return;
    AddressMapSectionViewModel recents{KQLocalizedString("form.maps.recentlysearched"), {}};
    for (const auto& recent : m_interactor->recentAddresses())
        recents.addressMapTypes.push_back(
            AddressMapType::recent(recent.displayName, {.loading = false, .isSeparatorHidden = false}));
    m_sectionViewModels.push_back(std::move(recents));
}

// --- Searching -------------------------------------------------------------------------------

void AddressSelectionMapPresenter::searchTextDidChange(const std::optional<std::string>& text) {
    m_searchText = text.value_or("");
    if (m_searchAPITimer) m_searchAPITimer->invalidate();
    m_searchAPITimer.reset();
    if (m_searchText.empty()) {
        reloadSearchSectionViewModels();
        reloadView();
        return;
    }
    if (m_interactor) m_interactor->clearSearch();
    reloadSearchSectionViewModels();
    reloadView();
    std::weak_ptr<AddressSelectionMapPresenter> weak = shared_from_this();
    m_searchAPITimer = Foundation::Timer::scheduledTimer(
        searchDelay, false,
        Base::weakCallback(weak,
                           [](AddressSelectionMapPresenter& self, Foundation::Timer&) { self.search(); }));
}

void AddressSelectionMapPresenter::search() {
    if (m_interactor) m_interactor->fetchSearchResults(m_searchText);
}

void AddressSelectionMapPresenter::searchResultsFetched(const std::vector<AddressMapInfo>&) {
    reloadSearchSectionViewModels();
    reloadView();
}

void AddressSelectionMapPresenter::searchResultsFetchFailed(const Base::Error&) {
    reloadSearchSectionViewModels();
    reloadView();
}

void AddressSelectionMapPresenter::reloadSearchSectionViewModels() {
    AddressMapSectionViewModel section;
    const auto* found =
        m_interactor && m_interactor->searchedAddresses() ? &*m_interactor->searchedAddresses() : nullptr;
    if (found && !found->empty()) {
        for (const auto& address : *found)
            section.addressMapTypes.push_back(AddressMapType::search(address.displayName, false));
    } else if (found || (m_interactor && m_interactor->searchedAddressesError())) {
        section.addressMapTypes.push_back(AddressMapType::search(noAddressResults, false));
    } else {
        section.addressMapTypes.push_back(AddressMapType::search("", true));
    }
    m_searchSectionViewModels = {std::move(section)};
}

// --- The sheet's data ------------------------------------------------------------------------

const std::vector<AddressMapSectionViewModel>& AddressSelectionMapPresenter::visibleSections() const {
    return isSearchMode() ? m_searchSectionViewModels : m_sectionViewModels;
}

long AddressSelectionMapPresenter::numberOfSections() {
    return long(visibleSections().size());
}

long AddressSelectionMapPresenter::numberOfRows(long section) {
    const auto& sections = visibleSections();
    if (section < 0 || section >= long(sections.size())) return 0;
    return long(sections[std::size_t(section)].addressMapTypes.size());
}

AddressMapType AddressSelectionMapPresenter::viewModelForRow(const Foundation::IndexPath& indexPath) {
    const auto& sections = visibleSections();
    if (indexPath.section < 0 || indexPath.section >= long(sections.size()))
        Base::fatal("AddressSelectionMapPresenter: no section " + std::to_string(indexPath.section));
    const auto& rows = sections[std::size_t(indexPath.section)].addressMapTypes;
    if (indexPath.row < 0 || indexPath.row >= long(rows.size()))
        Base::fatal("AddressSelectionMapPresenter: no row " + std::to_string(indexPath.row));
    return rows[std::size_t(indexPath.row)];
}

std::optional<std::string> AddressSelectionMapPresenter::headerText(long section) {
    if (isSearchMode()) return std::nullopt;
    if (section < 0 || section >= long(m_sectionViewModels.size())) return std::nullopt;
    return m_sectionViewModels[std::size_t(section)].sectionHeaderText;
}

bool AddressSelectionMapPresenter::shouldShowTableSeaprator() const {
    if (isSearchMode() && !m_searchSectionViewModels.empty() &&
        !m_searchSectionViewModels.front().addressMapTypes.empty()) {
        const auto& first = m_searchSectionViewModels.front().addressMapTypes.front();
        if (first.kind == AddressMapType::Kind::search && first.loading) return false;
    }
    return !m_searchText.empty();
}

std::optional<AddressMapInfo> AddressSelectionMapPresenter::address(const Foundation::IndexPath& indexPath) {
    if (!m_interactor || indexPath.row < 0) return std::nullopt;
    const auto row = std::size_t(indexPath.row);
    if (isSearchMode()) {
        const auto& found = m_interactor->searchedAddresses();
        if (!found || row >= found->size()) return std::nullopt;
        return (*found)[row];
    }
    if (indexPath.section == 0) return m_interactor->currentAddress();
    const auto& recents = m_interactor->recentAddresses();
    if (row >= recents.size()) return std::nullopt;
    return recents[row];
}

// --- Choosing ----------------------------------------------------------------------------------

void AddressSelectionMapPresenter::didSelectViewModel(const Foundation::IndexPath& indexPath) {
    const auto chosen = address(indexPath);
    if (!chosen) return;
    if (m_interactor) m_interactor->storeAddress(*chosen);
    auto screen = m_router ? m_router->viewController() : nullptr;
    if (auto delegate = m_delegate.lock(); screen && delegate)
        delegate->addressSelectionController(screen.get(), *chosen, m_userInfo);
    if (auto view = m_view.lock()) view->dismiss();
}

}  // namespace plexora
