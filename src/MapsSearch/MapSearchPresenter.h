/*
 * Declares the middle piece of the search, which faces the panel through one protocol and the
 * interactor through another. Both neighbours are set after construction, since the panel needs
 * the presenter for its own constructor.
 */
#pragma once
// The place search's presenter: searches through its interactor and passes
// results and a chosen place to the panel.

#include "MapsSearch/MapSearchProtocols.h"

#include <memory>

namespace plexora {

class MapSearchPresenter final : public MapSearchPresenterProtocol, public MapSearchOutputInteractorProtocol {
public:
    MapSearchPresenter();
    ~MapSearchPresenter() override;

    const std::shared_ptr<MapSearchInputInteractorProtocol>& interactor() const { return m_interactor; }
    void setInteractor(std::shared_ptr<MapSearchInputInteractorProtocol> interactor) {
        m_interactor = std::move(interactor);
    }
    void setView(std::weak_ptr<MapSearchViewProtocol> view) { m_view = std::move(view); }

    void fetchSearchLocations(const std::string& searchText) override;
    void didSelectLocation(const CoreLocation::CLLocation& location) override;
    void didFetchSearchLocations(
        const std::vector<RIRavaRodidirov::Reports::LocationInfo>& searchInfo) override;
    void didFailSearchLocations(const Base::Error& error) override;

private:
    // Owned here; the interactor refers back only weakly, so the two do not keep each other alive.
    std::shared_ptr<MapSearchInputInteractorProtocol> m_interactor;
    // Weak because the panel owns the presenter; locked anew for each call.
    std::weak_ptr<MapSearchViewProtocol> m_view;
};

}  // namespace plexora
