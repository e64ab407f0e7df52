/*
 * Fetches the section list, makes its font the current one and hands the list to the output once
 * the font step is over. The app handler is told of the start and then of the finish or failure,
 * each under the application's link name. The output is held weakly and looked up only when there
 * is something to hand on, so an answer for a closed screen goes nowhere.
 */
#include "UISDK/SectionListView/SectionListViewInteractor.h"

#include "Base/WeakCallback.h"
#include "SectionList/Utils/FontManager.h"
#include "SectionList/Utils/FontManagerUtil.h"
#include "Utilities/SDKApphandler.h"

#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/Services.h"

namespace plexora {

SectionListViewInteractor::SectionListViewInteractor(RIRavaRodidirov::Application application)
    : m_application(std::move(application)) {}

SectionListViewInteractor::~SectionListViewInteractor() = default;

std::optional<std::string> SectionListViewInteractor::appDisplayName() const {
    if (m_application.appName) return m_application.appName;
    auto& cache = RIRavaRodidirov::KQCacheService::shared();
    if (auto list = cache.fetchSectionListFromCache(m_application, std::nullopt)) {
        // A cached list without a name does not end the search; the cached application list is
        // tried next.
        if (auto name = list->application().appName) return name;
    }
    if (auto known = cache.fetchAppListFromCache(std::nullopt)) {
        for (const auto& application : *known) {
            // Owner and link name must both match, and a matching entry without a name is passed
            // over.
            if (application.appOwnerName == m_application.appOwnerName &&
                application.appLinkName == m_application.appLinkName && application.appName)
                return application.appName;
        }
    }
    return std::nullopt;
}

void SectionListViewInteractor::fetchSectionList() {
    AppHandler::shared().sectionListFetchWillStart(m_application.appLinkName);
    RIRavaRodidirov::KQAPIService::shared().fetchSectionList(
        m_application, std::nullopt,
        [self = shared_from_this()](RIRavaRodidirov::Result<RIRavaRodidirov::SectionList> result) {
            if (!result.hasValue()) {
                AppHandler::shared().sectionListFetchDidFail(self->m_application.appLinkName);
                if (auto output = self->interactorOutput()) output->didFailToFetchSectionList(result.error());
                return;
            }
            AppHandler::shared().sectionListFetchDidFinish(self->m_application.appLinkName);
            // Shared so that the list can outlive this callback while the font is being prepared.
            auto list = std::make_shared<const RIRavaRodidirov::SectionList>(std::move(result).value());
            const auto font = list->themeInfo().fontDetails;
            // Set before the list is handed on, so that screens built from it find its font
            // already current.
            FontManager::shared().setCurrentFont(font.fontName);
            FontManager::shared().setCurrentFontVersion(font.fontVersion);
            // Weak from here on: waiting for a font should not keep a closed module's interactor
            // alive.
            std::weak_ptr<SectionListViewInteractor> weak = self;
            auto prepared = FontManagerUtil::fetchFontDetails(
                font.fontName, font.fontVersion,
                Base::weakCallback(weak, [list](SectionListViewInteractor& interactor) {
                    if (auto output = interactor.interactorOutput()) output->didFetch(*list);
                }));
            // The font folder could not be made: show the list with the fonts there are.
            if (!prepared) {
                if (auto output = self->interactorOutput()) output->didFetch(*list);
            }
        },
        false);
}

}  // namespace plexora
