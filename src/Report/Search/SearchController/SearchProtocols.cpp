/*
 * Defines the three interfaces' virtual destructors out of line, which anchors their vtables here.
 */
#include "Report/Search/SearchController/SearchProtocols.h"

namespace plexora {

SearchViewProtocol::~SearchViewProtocol() = default;
SearchPresenterProtocol::~SearchPresenterProtocol() = default;
SearchRouterProtocol::~SearchRouterProtocol() = default;

}  // namespace plexora
