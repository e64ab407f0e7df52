/*
 * Gives the five protocol classes their defaulted destructors out of line, the only member
 * functions they declare that aren't pure.
 */
#include "Maps/MapsProtocols.h"

namespace plexora {

MapsViewProtocol::~MapsViewProtocol() = default;
MapsPresenterProtocol::~MapsPresenterProtocol() = default;
MapsInputInteractorProtocol::~MapsInputInteractorProtocol() = default;
MapsOutputInteractorProtocol::~MapsOutputInteractorProtocol() = default;
MapsRouterProtocol::~MapsRouterProtocol() = default;

}  // namespace plexora
