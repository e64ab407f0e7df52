#pragma once
// How the parts of the map place search talk: the panel, its presenter and
// interactor, the map screen that hosts it, and the recents table.

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Base/Error.h"
#include "CoreLocation/CLLocation.h"

#include <string>
#include <vector>

namespace plexora {

// The map screen's side: cancel, my location, or a chosen place.
class MapSearchProtocol {
public:
    virtual ~MapSearchProtocol();
    virtual void searchCancelTapped() = 0;
    virtual void myLocationTapped() = 0;
    virtual void didSelectLocation(const CoreLocation::CLLocation& location) = 0;
};

class MapSearchViewProtocol {
public:
    virtual ~MapSearchViewProtocol();
    virtual void showSearchItems(const std::vector<RIRavaRodidirov::Reports::LocationInfo>& searchInfo) = 0;
    // The search failed: its message in place of the places, spinner gone.
    virtual void showSearchError(const std::string& message) = 0;
    virtual void didSelectLocation(const CoreLocation::CLLocation& location) = 0;
};

class MapSearchPresenterProtocol {
public:
    virtual ~MapSearchPresenterProtocol();
    virtual void fetchSearchLocations(const std::string& searchText) = 0;
    virtual void didSelectLocation(const CoreLocation::CLLocation& location) = 0;
};

class MapSearchInputInteractorProtocol {
public:
    virtual ~MapSearchInputInteractorProtocol();
    virtual void fetchSearchLocations(const std::string& searchText) = 0;
};

class MapSearchOutputInteractorProtocol {
public:
    virtual ~MapSearchOutputInteractorProtocol();
    virtual void didFetchSearchLocations(
        const std::vector<RIRavaRodidirov::Reports::LocationInfo>& searchInfo) = 0;
    virtual void didFailSearchLocations(const Base::Error& error) = 0;
};

// The recents table tells the panel after each read.
class MapRecentSearchProtocol {
public:
    virtual ~MapRecentSearchProtocol();
    virtual void dbDidFetch() = 0;
};

}  // namespace plexora
