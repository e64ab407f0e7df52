/*
 * Relays searches down to the interactor, and results, errors and chosen places up to the view.
 * Without an interactor or a living view the call is simply dropped.
 */
#include "MapsSearch/MapSearchPresenter.h"

#include "Utilities/Translator.h"

namespace plexora {

MapSearchPresenter::MapSearchPresenter() = default;
MapSearchPresenter::~MapSearchPresenter() = default;

void MapSearchPresenter::fetchSearchLocations(const std::string& searchText) {
    if (m_interactor) m_interactor->fetchSearchLocations(searchText);
}

void MapSearchPresenter::didSelectLocation(const CoreLocation::CLLocation& location) {
    if (auto view = m_view.lock()) view->didSelectLocation(location);
}

void MapSearchPresenter::didFetchSearchLocations(
    const std::vector<RIRavaRodidirov::Reports::LocationInfo>& searchInfo) {
    if (auto view = m_view.lock()) view->showSearchItems(searchInfo);
}

void MapSearchPresenter::didFailSearchLocations(const Base::Error& error) {
    auto view = m_view.lock();
    if (!view) return;
    // The error may be null or have no description; both lead to the general localised message, so
    // the view gets a readable text.
    const auto message = error ? error->localizedDescription() : std::string();
    view->showSearchError(message.empty() ? KQLocalizedString("commonerror.erroroccured") : message);
}

}  // namespace plexora
