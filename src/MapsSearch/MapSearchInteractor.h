#pragma once
// Asks the core's report service for at most five places by name; a failure
// is dropped.

#include "MapsSearch/MapSearchProtocols.h"

#include <memory>

namespace plexora {

class MapSearchInteractor final : public MapSearchInputInteractorProtocol {
public:
    static constexpr int limit = 5;
    MapSearchInteractor();
    ~MapSearchInteractor() override;
    void setPresenter(std::weak_ptr<MapSearchOutputInteractorProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    void fetchSearchLocations(const std::string& searchText) override;

private:
    std::weak_ptr<MapSearchOutputInteractorProtocol> m_presenter;
};

}  // namespace plexora
