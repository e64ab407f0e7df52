#pragma once
// Owns the section list of one application while a shell shows it: loads it
// from the server, the cache or the offline store, applies the application's
// language settings, and derives the visible list the shell draws.

#include "SectionList/SectionListInteractorProtocols.h"

#include "RIRavaRodidirov/SectionList.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class SectionListInteractor final : public SectionListInteractorInputProtocol,
                                    public std::enable_shared_from_this<SectionListInteractor> {
    struct Passkey {};

public:
    // With a ready list; starts a server fetch when asked and online. No
    // output call is made here.
    static std::shared_ptr<SectionListInteractor> create(
        RIRavaRodidirov::SectionList sectionList, bool fetchSectionList,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    // With an empty list for the application; nothing is fetched.
    static std::shared_ptr<SectionListInteractor> create(const RIRavaRodidirov::Application& application);

    SectionListInteractor(Passkey, RIRavaRodidirov::SectionList sectionList);
    ~SectionListInteractor() override;

    // Cache first when online (no server call on a hit), else the offline store.
    void fetchSectionListForLauncher(
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) override;
    void fetchSectionsListFromServer(
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) override;
    void fetchSectionListForOffline() override;
    // Applies the language settings, rebuilds the visible list and reports it.
    void updateSections() override;

    // The list for a search text; the visible list when there is none.
    RIRavaRodidirov::SectionList filteredSectionList(
        const std::optional<std::string>& searchText) const override;
    // The loaded list's sections that are not hidden, reduced to their
    // visible components.
    std::vector<RIRavaRodidirov::Section> filterSectionWithVisibleComponent() const;
    // Sections reduced to listed components, the settings group appended
    // when it applies; sections left empty drop out.
    std::vector<RIRavaRodidirov::Section> filterVisibleComponent(
        const std::vector<RIRavaRodidirov::Section>& sections) const;
    // Sections reduced to the components whose display name holds the text,
    // ignoring case.
    static std::vector<RIRavaRodidirov::Section> filterSections(
        const std::vector<RIRavaRodidirov::Section>& sections, const std::string& searchString);

    std::shared_ptr<SectionListInteractorOutputProtocol> interactorOutput() const {
        return m_interactorOutput.lock();
    }
    void setInteractorOutput(const std::shared_ptr<SectionListInteractorOutputProtocol>& output) override {
        m_interactorOutput = output;
    }
    const RIRavaRodidirov::SectionList& sectionList() const { return m_sectionList; }
    const RIRavaRodidirov::SectionList& visibleSectionList() const { return m_visibleSectionList; }
    const RIRavaRodidirov::Application& application() const { return m_application; }
    bool isFromFile() const { return m_isFromFile; }
    bool isToFetchFromServer() const { return m_isToFetchFromServer; }
    void setIsToFetchFromServer(bool value) { m_isToFetchFromServer = value; }

private:
    void storeServerList(const RIRavaRodidirov::SectionList& sectionList);
    void trackSectionListEvent() const;
    bool settingsConditionHolds() const;
    RIRavaRodidirov::Section settingsGroup() const;
    RIRavaRodidirov::SectionList emptyList() const;

    std::weak_ptr<SectionListInteractorOutputProtocol> m_interactorOutput;
    RIRavaRodidirov::SectionList m_sectionList;
    RIRavaRodidirov::SectionList m_visibleSectionList;
    RIRavaRodidirov::Application m_application;
    bool m_isFromFile = false;
    bool m_isToFetchFromServer = true;
};

}  // namespace plexora
