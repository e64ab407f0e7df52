/*
 * Defines the virtual destructors of the search protocols out of line; they let an implementation
 * be destroyed through a pointer to its interface.
 */
#include "MapsSearch/MapSearchProtocols.h"

namespace plexora {

MapSearchProtocol::~MapSearchProtocol() = default;
MapSearchViewProtocol::~MapSearchViewProtocol() = default;
MapSearchPresenterProtocol::~MapSearchPresenterProtocol() = default;
MapSearchInputInteractorProtocol::~MapSearchInputInteractorProtocol() = default;
MapSearchOutputInteractorProtocol::~MapSearchOutputInteractorProtocol() = default;
MapRecentSearchProtocol::~MapRecentSearchProtocol() = default;

}  // namespace plexora
