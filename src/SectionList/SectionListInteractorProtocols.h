#pragma once
// How a shell talks to the section-list interactor that owns its list.

#include "RIRavaRodidirov/Environment.h"

#include "Base/Error.h"
#include "RIRavaRodidirov/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// The shells' presenters and holders: they receive every loaded list.
class SectionListInteractorOutputProtocol {
public:
    virtual ~SectionListInteractorOutputProtocol();
    // The visible list, and whether it came from the cache or offline store.
    virtual void sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool isFromFile) = 0;
    // A list filtered for a search text (the shells call it themselves).
    virtual void sectionListLoadedForSearchString(const RIRavaRodidirov::SectionList& sectionList) = 0;
    // A server fetch failed.
    virtual void sectionListLoaded(const Base::Error& error) = 0;
};

class SectionListInteractorInputProtocol {
public:
    virtual ~SectionListInteractorInputProtocol();
    virtual void fetchSectionListForLauncher(
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) = 0;
    virtual void fetchSectionsListFromServer(
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) = 0;
    virtual void fetchSectionListForOffline() = 0;
    virtual void updateSections() = 0;
    virtual RIRavaRodidirov::SectionList filteredSectionList(
        const std::optional<std::string>& searchText) const = 0;
    // Who hears of the loads; held weakly.
    virtual void setInteractorOutput(const std::shared_ptr<SectionListInteractorOutputProtocol>& output) = 0;
};

}  // namespace plexora
