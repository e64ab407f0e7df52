#pragma once
// The library's public surface: one start-up call with the host's UI
// delegate, and the entry points that return a ready screen for an
// application, a section list, a notification or one named component.

// Whole: a host passes std::nullopt for a report's properties with this header alone.
#include "UISDK/ReportViewProperties.h"

#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ComponentDetail;
class FormSDKDelegate;
class KQUIServiceDelegate;

// The core library's Plexora with the library's own start-up call.
class Plexora : public RIRavaRodidirov::Plexora {
public:
    // Names the folder of the library's run-time resources (the installed
    // package's share/PlexoraUI, or a copy of it elsewhere); call it before
    // configure. Without it the library uses the folder it was installed with.
    static void setResourcesFolder(const std::string& folder);
    // The folder in use: the one named, else the one the library was installed
    // with; empty when neither is known.
    static std::string resourcesFolder();

    // Keeps the delegate for the library (a second call replaces it) and
    // configures the core library with it. Builds no screen. Answers what
    // stops the library: the resources folder missing or damaged, naming it;
    // nothing when it can start. An English table missing or unreadable does
    // not stop it (the screens show the library's built-in English): that is
    // said once on the debug log and told by languageTableProblem.
    static std::optional<std::string> configure(const std::shared_ptr<KQUIServiceDelegate>& uiDelegate);
    // What was wrong with the resources folder's English table when the
    // start read it, naming the file; nothing when it was whole.
    static std::optional<std::string> languageTableProblem();
};

class KQUIService {
public:
    KQUIService() = delete;

    using ScreenPtr = std::shared_ptr<UIKit::UIViewController>;
    using NavigationPtr = std::shared_ptr<UIKit::UINavigationController>;

    // The section-list module in a navigation controller whose bar shows.
    static NavigationPtr getViewController(const RIRavaRodidirov::Application& application);
    // The shell of a ready list in a navigation controller whose bar is hidden.
    static NavigationPtr getViewController(const RIRavaRodidirov::SectionList& sectionList);

    static ScreenPtr getNotificaticationsViewController();
    static ScreenPtr getNotificationController(const RIRavaRodidirov::KQNotification& notification);

    static ScreenPtr getViewControllerForForm(const ComponentDetail& detail,
                                              const std::shared_ptr<FormSDKDelegate>& delegate);
    // Tablet or phone listing by the device; no properties, no embed parameters.
    static ScreenPtr getViewControllerForReport(const ComponentDetail& detail,
                                                const std::optional<ReportViewProperties>& reportViewProperties);

    static ScreenPtr getViewControllerForCalendar(const ComponentDetail& detail);
    static ScreenPtr getViewControllerForPage(const ComponentDetail& detail);
    static ScreenPtr getViewControllerForHTMLPage(const ComponentDetail& detail);
    static ScreenPtr getViewControllerForPivotChart(const ComponentDetail& detail);
    static ScreenPtr getViewControllerForPivotTable(const ComponentDetail& detail);
    static ScreenPtr getViewControllerForMap(const ComponentDetail& detail);
    static ScreenPtr getViewControllerForKanban(const ComponentDetail& detail);

    static ScreenPtr getViewControllerForApprovalPendings(const RIRavaRodidirov::Application& application);
    static ScreenPtr getViewControllerForApprovalCompleted(const RIRavaRodidirov::Application& application);

    // The host's delegate as the start-up call left it; none before it.
    static std::shared_ptr<KQUIServiceDelegate> delegate();
    // Whether an entry point has registered the icon fonts in this process.
    static bool hasRegisteredIconFonts();

private:
    friend class Plexora;
    static void setDelegate(std::shared_ptr<KQUIServiceDelegate> delegate);
    static void registerIconFontsOnce();
};

}  // namespace plexora
