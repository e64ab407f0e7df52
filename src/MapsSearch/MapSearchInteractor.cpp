/*
 * Sends a search text to the report service and passes either the places or the error on to the
 * presenter.
 */
#include "MapsSearch/MapSearchInteractor.h"

#include "Report/ReportLoading/ReportServicePromises.h"

#include "Base/Error.h"
#include "Base/WeakCallback.h"
#include "Promise/Promise.h"

namespace plexora {

MapSearchInteractor::MapSearchInteractor() = default;
MapSearchInteractor::~MapSearchInteractor() = default;

void MapSearchInteractor::fetchSearchLocations(const std::string& searchText) {
    // The callbacks take their own weak copy, so an answer goes to the presenter set when the
    // search began and needs nothing from the interactor.
    auto presenter = m_presenter;
    ReportServicePromises::fetchLocation(searchText, limit)
        .done(Base::weakCallback(
            presenter,
            [](auto& output, const std::vector<RIRavaRodidirov::Reports::LocationInfo>& places) {
                output.didFetchSearchLocations(places);
            }))
        .catch_(Base::weakCallback(
            presenter, [](auto& output, const Base::Error& error) { output.didFailSearchLocations(error); }));
}

}  // namespace plexora
