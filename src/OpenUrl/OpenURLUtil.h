#pragma once
// The screens of application and component tasks, and where the top of the
// screen stands. None of the builders wraps or presents what it builds: the
// runner does. A built screen already carries its application's theme,
// language layout, application, localisation table and environment.

#include "OpenUrl/OpenUrlTaskBuilders.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/ThemeInfo.h"

#include "Promise/Promise.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <utility>

namespace plexora {

class OpenUrlManager;

struct OpenURLUtil {
    // --- Where the top of the screen stands ------------------------------------
    // The root of the top-most presented navigation stack; none when the top
    // is no navigation controller or its stack is empty.
    static std::shared_ptr<UIKit::UIViewController> topMostRootViewController();
    // The tab bar controller on top, or at the root of the stack on top.
    static std::shared_ptr<UIKit::UIViewController> topMostTabBarController();

    // --- Stand-ins for what the device does not know ------------------------------
    // The application named by its owner and link name alone.
    static RIRavaRodidirov::Application standByApplication(const std::string& appOwner,
                                                           const std::string& appLinkName);
    // The theme of a screen whose component is not resolved.
    static RIRavaRodidirov::ThemeInfo standByTheme();

    // --- Applications --------------------------------------------------------------
    // From the cached application list; the stand-by application otherwise.
    static Promises::Promise<RIRavaRodidirov::Application> rawApplication(
        const RIRavaRodidirov::ApplicationInfo& info);
    // Cache, else server (under the starting screen's loader), else, offline,
    // the offline store; the application's font is made ready first.
    static Promises::Promise<RIRavaRodidirov::SectionList> fetchSectionList(
        const RIRavaRodidirov::Application& application,
        const std::shared_ptr<OpenUrlManager>& openUrlManager,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    // The application's shell in its section list's layout; the no-component
    // screen when the list cannot be had.
    static OpenUrlScreenPromise appLicationController(
        const RIRavaRodidirov::ApplicationInfo& info, const RIRavaRodidirov::OpenUrlTask& openUrlTask,
        const std::shared_ptr<OpenUrlManager>& openUrlManager,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);

    // --- Components ------------------------------------------------------------------
    // Never rejected: a component the section list does not know opens by
    // its predicted type.
    static OpenUrlScreenPromise componentController(
        const RIRavaRodidirov::ComponentInfo& info, const std::shared_ptr<OpenUrlManager>& openUrlManager,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    static OpenUrlScreen componentController(
        const RIRavaRodidirov::ComponentInfo& componentInfo,
        const std::shared_ptr<OpenUrlManager>& openUrlManager,
        const std::optional<std::pair<RIRavaRodidirov::Component, RIRavaRodidirov::SectionList>>&
            rawComponentInfo,
        const std::optional<RIRavaRodidirov::ThemeInfo>& newThemeInfo,
        const std::optional<RIRavaRodidirov::Application>& newApplication,
        std::optional<RIRavaRodidirov::PrintOrPDFInfo::UrlAction> action,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    static OpenUrlScreen componentController(
        const std::pair<RIRavaRodidirov::Component, RIRavaRodidirov::SectionList>& rawComponentInfo,
        const std::shared_ptr<OpenUrlManager>& openUrlManager);
    static OpenUrlScreen predictedComponentController(
        const RIRavaRodidirov::ComponentInfo& componentInfo,
        const std::shared_ptr<OpenUrlManager>& openUrlManager,
        RIRavaRodidirov::PrintOrPDFInfo::UrlAction action,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);

    // The print or PDF screen of a resolved component; installed by the
    // print tasks, the "not available" screen until then.
    using PrintControllerBuilder = std::function<OpenUrlScreen(
        const std::pair<RIRavaRodidirov::Component, RIRavaRodidirov::SectionList>& rawComponentInfo,
        RIRavaRodidirov::PrintOrPDFInfo::UrlAction action)>;
    static void installPrintController(PrintControllerBuilder builder);
    static OpenUrlScreen printController(
        const std::pair<RIRavaRodidirov::Component, RIRavaRodidirov::SectionList>& rawComponentInfo,
        RIRavaRodidirov::PrintOrPDFInfo::UrlAction action);

    // Gives the screen the application context of a section list: theme,
    // language layout, application, localisation table, in this order.
    static void applyApplicationContext(UIKit::UIViewController& screen,
                                        const RIRavaRodidirov::SectionList& list);
};

}  // namespace plexora
