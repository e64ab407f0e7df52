#pragma once
// Where a section list and its components meet their screens: the shell a
// list's layout picks, the screen of each component type, the open-URL info
// a component is opened with, the search placeholder, and the resolution of
// a component named only by link names.

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Base/Error.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class ComponentUIDelegate;
class OpenUrlManagerProtocol;
class SectionListInteractor;
class SectionListNotificationProtocol;
class URLRouterProtocol;

using RecentComponentInfo = std::pair<std::shared_ptr<UIKit::UIViewController>, RIRavaRodidirov::Component>;
using RawComponentResult = std::optional<std::pair<RIRavaRodidirov::Component, RIRavaRodidirov::SectionList>>;

class SectionListUtil {
public:
    SectionListUtil() = delete;

    // --- Shells ---------------------------------------------------------------
    // The shell the list's layout names; it fetches the list again when the
    // interactor still must. A recent component opens in it at once.
    static std::shared_ptr<UIKit::UIViewController> sectionControllerWithInteractor(
        const std::shared_ptr<SectionListInteractor>& interactor, const RIRavaRodidirov::SectionList& sectionList,
        const std::optional<RecentComponentInfo>& recentComponentInfo,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    // Puts the new shell in place of the current one in its navigation stack.
    static void changeInSectionController(const std::shared_ptr<UIKit::UIViewController>& viewController,
                                          const std::shared_ptr<UIKit::UIViewController>& currentController);
    static void changeSectionToNoComponentController(const RIRavaRodidirov::SectionList& sectionList,
                                                     const Base::Error& error,
                                                     const std::shared_ptr<SectionListInteractor>& interactor,
                                                     const std::shared_ptr<UIKit::UIViewController>& viewController,
                                                     const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    // The top-most presented screen of the key window; a new empty screen off
    // the main thread or without a window.
    static std::shared_ptr<UIKit::UIViewController> topMostNavigationController();

    // --- Component dispatcher ---------------------------------------------------
    static std::shared_ptr<UIKit::UIViewController> componentController(
        const RIRavaRodidirov::Component& component, const std::optional<RIRavaRodidirov::ComponentData>& componentData,
        const Foundation::AnyObject& moduleDelegate, const std::shared_ptr<ComponentUIDelegate>& componentUIDelegate,
        const std::shared_ptr<URLRouterProtocol>& parentURLRouterProtocol,
        const std::shared_ptr<SectionListNotificationProtocol>& notificationProtocol);
    // For a component embedded in a page: its embed parameters reach every
    // module that takes them.
    static std::shared_ptr<UIKit::UIViewController> pageComponentController(
        const RIRavaRodidirov::Component& component, const std::optional<RIRavaRodidirov::ComponentData>& componentData,
        const std::optional<OMLKit::EmbedProperties>& embedProperties, const Foundation::AnyObject& moduleDelegate,
        const std::shared_ptr<ComponentUIDelegate>& componentUIDelegate,
        const std::shared_ptr<URLRouterProtocol>& parentURLRouter);

    // --- Open-URL info and search -----------------------------------------------
    static RIRavaRodidirov::ComponentOpenUrlInfo getOpenURLInfo(const RIRavaRodidirov::ComponentInfo& componentInfo,
                                                                const RIRavaRodidirov::Application& application);
    // The localised placeholder of the shell's component search bar.
    static std::string searchString(const RIRavaRodidirov::SectionList& sectionList);
    // The localisation key searchString picks, before localisation.
    static std::string searchStringKey(const RIRavaRodidirov::SectionList& sectionList);

    // --- Raw component resolution -------------------------------------------------
    // From the cached list when there is one, else from the server.
    static Promises::Promise<RawComponentResult> rawComponent(
        const RIRavaRodidirov::ComponentInfo& componentInfo,
        const std::shared_ptr<OpenUrlManagerProtocol>& openURLMangerProtocol,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    // Cache only: none when the application's list is not cached.
    static std::optional<std::pair<std::optional<RIRavaRodidirov::Component>, RIRavaRodidirov::SectionList>>
    fullComponentInfo(const RIRavaRodidirov::ComponentInfo& componentInfo,
                      const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    static std::optional<RIRavaRodidirov::Component> getRawComponent(const RIRavaRodidirov::SectionList& sectionList,
                                                                     const RIRavaRodidirov::ComponentInfo& componentInfo,
                                                                     bool isFromCache);
};

}  // namespace plexora
