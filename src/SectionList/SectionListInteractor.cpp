/*
 * Loads an application's section list and turns it into the visible list that is reported to the
 * output. Server, cache and offline results all replace m_sectionList and then go through
 * updateSections, which stores the language settings, rebuilds m_visibleSectionList and notifies
 * the output. Searches work on that visible list. Asynchronous callbacks hold the interactor
 * strongly, while the output is held weakly and may be gone when a result arrives.
 */
#include "SectionList/SectionListInteractor.h"

#include "SectionList/Utils/ApplicationUtil.h"
#include "SectionList/Utils/FontManager.h"
#include "SectionList/Utils/FontManagerUtil.h"
#include "Utilities/SDKApphandler.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Services.h"

#include "Foundation/StringUtils.h"
#include "Promise/Promise.h"

namespace plexora {

using RIRavaRodidirov::Section;
using RIRavaRodidirov::SectionList;

SectionListInteractorOutputProtocol::~SectionListInteractorOutputProtocol() = default;
SectionListInteractorInputProtocol::~SectionListInteractorInputProtocol() = default;

namespace {

// Each load path calls this before updateSections, so the font manager knows the list's font by
// the time the output hears of the list.
void setCurrentFont(const SectionList& list) {
    const auto details = list.themeInfo().fontDetails;
    FontManager::shared().setCurrentFont(details.fontName);
    FontManager::shared().setCurrentFontVersion(details.fontVersion);
}

Section withComponents(const Section& section, std::vector<RIRavaRodidirov::Component> components) {
    return Section(section.displayName, section.sectionLinkName, section.icon, section.isHidden,
                   std::move(components));
}

enum class HiddenSections : bool { kept, leftOut };

// Sections reduced to their listed components, read where they stand: a copy
// of the shown sections first held every component a third time at the
// peak of an application's launch.
std::vector<Section> listedSections(const std::vector<Section>& sections, HiddenSections hidden) {
    // A component without a view property counts as unlisted, just like a hidden one. A section
    // with one visible, one hidden and one property-less component keeps one; a section left with
    // none is dropped, even when hidden sections are kept.
    std::vector<Section> result;
    for (const auto& section : sections) {
        if (hidden == HiddenSections::leftOut && section.isHidden) continue;
        std::vector<RIRavaRodidirov::Component> listed;
        for (const auto& component : section.components) {
            if (component.viewProperty() && !component.viewProperty()->isHidden) listed.push_back(component);
        }
        if (!listed.empty()) result.push_back(withComponents(section, std::move(listed)));
    }
    return result;
}

// Whether every section and component loaded is listed, as most
// applications have it.
bool listsEverything(const std::vector<Section>& sections) {
    // Has to mirror listedSections with hidden sections left out: it may answer true only when
    // that filter would change nothing. An empty section therefore answers false, because the
    // filter would drop it. A new filtering rule belongs in both places.
    for (const auto& section : sections) {
        if (section.isHidden || section.components.empty()) return false;
        for (const auto& component : section.components)
            if (!component.viewProperty() || component.viewProperty()->isHidden) return false;
    }
    return true;
}

}  // namespace

// The visible list starts as an unfiltered copy of the given list and stays so until
// updateSections first runs.
SectionListInteractor::SectionListInteractor(Passkey, SectionList sectionList)
    : m_sectionList(sectionList),
      m_visibleSectionList(sectionList),
      m_application(sectionList.application()) {}

SectionListInteractor::~SectionListInteractor() = default;

std::shared_ptr<SectionListInteractor> SectionListInteractor::create(
    SectionList sectionList, bool fetchSectionList,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    // The fetch starts after construction because it calls shared_from_this, which needs a shared
    // pointer that already owns the object.
    auto interactor = std::make_shared<SectionListInteractor>(Passkey{}, std::move(sectionList));
    if (RIRavaRodidirov::isNetworkAvailable() && fetchSectionList) {
        interactor->fetchSectionsListFromServer(environmentInfo);
    }
    return interactor;
}

std::shared_ptr<SectionListInteractor> SectionListInteractor::create(
    const RIRavaRodidirov::Application& application) {
    return std::make_shared<SectionListInteractor>(
        Passkey{}, SectionList(application, {}, application.defaultEnvironmentInfo(), false));
}

SectionList SectionListInteractor::emptyList() const {
    return SectionList(m_application, {}, m_application.defaultEnvironmentInfo(), false);
}

void SectionListInteractor::fetchSectionsListFromServer(
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    // Each start notice is followed by either the failure or the finish notice once the service
    // answers. The finish notice means the list has arrived; its font may still be loading.
    AppHandler::shared().sectionListFetchWillStart(m_application.appLinkName);
    RIRavaRodidirov::KQAPIService::shared().fetchSectionList(
        m_application, environmentInfo,
        [self = shared_from_this()](RIRavaRodidirov::Result<SectionList> result) {
            if (!result.hasValue()) {
                AppHandler::shared().sectionListFetchDidFail(self->m_application.appLinkName);
                if (auto output = self->interactorOutput()) output->sectionListLoaded(result.error());
                return;
            }
            AppHandler::shared().sectionListFetchDidFinish(self->m_application.appLinkName);
            SectionList list = std::move(result).value();
            setCurrentFont(list);
            const auto details = list.themeInfo().fontDetails;
            // Showing the list waits for the font, so storeServerList runs from the callback when
            // the request was accepted. The list is captured by value because the local one is
            // gone by then.
            auto fetched = FontManagerUtil::fetchFontDetails(details.fontName, details.fontVersion,
                                                             [self, list] { self->storeServerList(list); });
            // The font could not even be asked for: show the list at once.
            if (!fetched.hasValue()) self->storeServerList(list);
        },
        true);
}

// The list and the flag are both set before updateSections, which reports them together; a flag
// set later would label a server list as read from file.
void SectionListInteractor::storeServerList(const SectionList& sectionList) {
    m_sectionList = sectionList;
    trackSectionListEvent();
    m_isFromFile = false;
    updateSections();
}

// Looks at the first component the list opens with; records nothing yet.
void SectionListInteractor::trackSectionListEvent() const {}

// Takes one of three routes: offline store without a network, cache on a hit, server otherwise.
// The first two report through updateSections without any server call.
void SectionListInteractor::fetchSectionListForLauncher(
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    if (!RIRavaRodidirov::isNetworkAvailable()) {
        fetchSectionListForOffline();
        return;
    }
    if (auto cached = RIRavaRodidirov::KQCacheService::shared().fetchSectionListFromCache(m_application,
                                                                                          environmentInfo)) {
        setCurrentFont(*cached);
        m_sectionList = *cached;
        m_isFromFile = true;
        updateSections();
        return;
    }
    // Within this method the flag is cleared only on the way to the server; after a cache hit it
    // keeps its earlier value, which is true unless someone changed it.
    m_isToFetchFromServer = false;
    fetchSectionsListFromServer(environmentInfo);
}

// Having nothing saved is not a failure: the output then gets an empty list through
// sectionListingLoaded. Only an error from the store reaches sectionListLoaded.
void SectionListInteractor::fetchSectionListForOffline() {
    RIRavaRodidirov::OfflineServices::shared()
        .sectionListAvailableInOffline(m_application)
        .done([self = shared_from_this()](const std::optional<SectionList>& saved) {
            if (saved) {
                self->m_sectionList = *saved;
                self->m_isFromFile = true;
                setCurrentFont(*saved);
            } else {
                self->m_sectionList = self->emptyList();
            }
            self->updateSections();
        })
        .catch_([self = shared_from_this()](const Base::Error& error) {
            // An unreadable saved list ends the launcher's cover in the error.
            if (auto output = self->interactorOutput()) output->sectionListLoaded(error);
        });
}

void SectionListInteractor::updateSections() {
    // Goes first so that the language choice is stored before the settings group asks the
    // translator for its name and before the output draws the list.
    ApplicationUtil::updateLanguageSettings(m_sectionList.language(), m_sectionList.application());
    // A list that shows all it loaded shares the loaded sections, so an
    // application of tens of thousands of components holds them once.
    const bool settingsGroupShown = settingsConditionHolds() && RIRavaRodidirov::isNetworkAvailable();
    // Sharing needs both conditions: the settings group has to be appended to a separate list, and
    // a single hidden or empty entry has to be filtered out.
    m_visibleSectionList =
        !settingsGroupShown && listsEverything(m_sectionList.sections())
            ? m_sectionList
            : SectionList(m_sectionList.application(), filterSectionWithVisibleComponent(),
                          m_sectionList.environmentInfo(), m_sectionList.isConnectionReferenced());
    if (auto output = interactorOutput()) output->sectionListingLoaded(m_visibleSectionList, m_isFromFile);
}

// The group is wanted when the user can choose a language or when the list refers to a connection.
// Callers also require a network, so it disappears offline.
bool SectionListInteractor::settingsConditionHolds() const {
    return m_sectionList.language().type == RIRavaRodidirov::Language::LanguageType::userChoice ||
           m_sectionList.isConnectionReferenced();
}

// The group has no components, so the filters would drop it as an empty section. That is why
// callers append it after filtering.
Section SectionListInteractor::settingsGroup() const {
    const auto name =
        Translator::shared().languageLocalizedString("ui.label.other", m_sectionList.application());
    return Section(name, name, RIRavaRodidirov::ComponentIcon::none(), false, {});
}

std::vector<Section> SectionListInteractor::filterSectionWithVisibleComponent() const {
    auto result = listedSections(m_sectionList.sections(), HiddenSections::leftOut);
    if (settingsConditionHolds() && RIRavaRodidirov::isNetworkAvailable()) result.push_back(settingsGroup());
    return result;
}

// Unlike filterSectionWithVisibleComponent, this keeps hidden sections that still have a listed
// component, and it works on the sections passed in rather than on the loaded list.
std::vector<Section> SectionListInteractor::filterVisibleComponent(
    const std::vector<Section>& sections) const {
    auto result = listedSections(sections, HiddenSections::kept);
    if (settingsConditionHolds() && RIRavaRodidirov::isNetworkAvailable()) result.push_back(settingsGroup());
    return result;
}

SectionList SectionListInteractor::filteredSectionList(const std::optional<std::string>& searchText) const {
    if (!searchText || searchText->empty()) return m_visibleSectionList;
    // This step loses the settings group, which has no components to match, so the block below
    // decides separately whether to add it back.
    auto sections = filterSections(m_visibleSectionList.sections(), *searchText);
    if (settingsConditionHolds() && RIRavaRodidirov::isNetworkAvailable()) {
        const auto label =
            Translator::shared().languageLocalizedString("ui.label.settings", m_sectionList.application());
        // The text is compared with the settings label, not with the group's own name: with the
        // label "Settings", a search for "SET" brings the group back.
        if (Foundation::Strings::lowercased(label).find(Foundation::Strings::lowercased(*searchText)) !=
            std::string::npos) {
            sections.push_back(settingsGroup());
        }
    }
    return SectionList(m_sectionList.application(), std::move(sections), m_sectionList.environmentInfo(),
                       m_sectionList.isConnectionReferenced());
}

// Only component names are compared, never section names: "in" finds both "Invoices" and
// "Pricing". Sections without a match drop out and the original order is kept. An empty text
// matches every component, though filteredSectionList answers that case before coming here.
std::vector<Section> SectionListInteractor::filterSections(const std::vector<Section>& sections,
                                                           const std::string& searchString) {
    const auto needle = Foundation::Strings::lowercased(searchString);
    std::vector<Section> result;
    for (const auto& section : sections) {
        std::vector<RIRavaRodidirov::Component> matching;
        for (const auto& component : section.components) {
            if (Foundation::Strings::lowercased(component.componentName()).find(needle) !=
                std::string::npos) {
                matching.push_back(component);
            }
        }
        if (!matching.empty()) result.push_back(withComponents(section, std::move(matching)));
    }
    return result;
}

}  // namespace plexora
