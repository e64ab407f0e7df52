#pragma once
// Builds the map place search: panel, presenter and interactor, wired with
// the back references weak.

#include <memory>

namespace plexora {

class MapSearchView;

struct MapSearchRouter {
    static std::shared_ptr<MapSearchView> createMapSearchModules();
};

}  // namespace plexora
