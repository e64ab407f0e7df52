#include "MapsSearch/MapSearchInteractor.h"

#include "Report/ReportLoading/ReportServicePromises.h"

#include "Base/Error.h"
#include "Promise/Promise.h"

namespace plexora {

MapSearchInteractor::MapSearchInteractor() = default;
MapSearchInteractor::~MapSearchInteractor() = default;

void MapSearchInteractor::fetchSearchLocations(const std::string& searchText) {
    auto presenter = m_presenter;
    ReportServicePromises::fetchLocation(searchText, limit)
        .done([presenter](const std::vector<RIRavaRodidirov::Reports::LocationInfo>& places) {
            if (auto output = presenter.lock()) output->didFetchSearchLocations(places);
        })
        .catch_([presenter](const Base::Error& error) {
            if (auto output = presenter.lock()) output->didFailSearchLocations(error);
        });
}

}  // namespace plexora
