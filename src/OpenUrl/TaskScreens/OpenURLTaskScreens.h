#pragma once
// The screens and actions of the task kinds that open a record, print, run
// a script, reach an address outside the platform or fetch a file, and the
// iframes that take tasks first. The runner calls them through its table of
// task builders (registerOpenUrlTaskScreens installs them); none wraps or
// presents a screen: the runner does, except the file preview, which is the
// whole of its task.

#include "OpenUrl/OpenUrlTaskBuilders.h"

#include "Alert/URLRouterProtocol.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Foundation/URL.h"
#include "Promise/Promise.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

class OpenUrlManager;

struct OpenURLTaskScreens {
    using RawComponentInfo = std::pair<RIRavaRodidirov::Component, RIRavaRodidirov::SectionList>;

    // --- Records and printouts -------------------------------------------------------
    // The form in edit access for the record; the cached component and its
    // application's context when the device knows them (the manager then
    // names that component), the stand-by theme and application otherwise.
    static OpenUrlScreenPromise recordEditController(
        const RIRavaRodidirov::RecordEditInfo& info, OpenUrlManager* openUrlManager,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    // The record's summary, paging, with the custom layout; it loads the
    // record itself.
    static OpenUrlScreenPromise recordSummaryController(
        const RIRavaRodidirov::RecordSummaryInfo& info,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    // The same summary, printing or saving a PDF once the record has loaded.
    static OpenUrlScreenPromise recordPrintSummaryController(
        const RIRavaRodidirov::RecordPrintOrPDFInfo& info,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    // The component's screen told to print; a component the device cannot
    // resolve opens without printing. Never rejected.
    static OpenUrlScreenPromise componentPrintController(
        const RIRavaRodidirov::ComponentPrintOrPDFInfo& info,
        const std::shared_ptr<OpenUrlManager>& openUrlManager,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    // Pages and reports print; any other kind opens as it is.
    static OpenUrlScreen printController(const RawComponentInfo& rawComponentInfo,
                                         RIRavaRodidirov::PrintOrPDFInfo::UrlAction action);

    // --- Scripts and addresses -------------------------------------------------------
    // Back, close, refresh, close pop-ups or hand to the parent: always a
    // rejection saying how it went (processed or loadData).
    static OpenUrlScreenPromise scriptUrl(const RIRavaRodidirov::ScriptInfo& info,
                                          const RIRavaRodidirov::OpenUrlTask& openURLTask,
                                          OpenUrlManager* openUrlManager);
    // The in-app web view for a same-window web address while online; the
    // system for everything else. Without a person's action (a page's own
    // load) even a web address asks before it goes to the system.
    static OpenUrlScreenBuild unknownViewController(const RIRavaRodidirov::OpenUrlTask& openUrlTask,
                                                    bool byPerson = true);
    // Web addresses go to the system (after the person confirms when asked
    // for); the valid prefixes' own schemes after the person confirms; any
    // other address is refused (unableToOpen).
    static OpenUrlScreenPromise handleSystemOpenURL(const std::string& text, bool confirmWebAddress = false);
    // The text as a URL: as it stands, else percent-encoded for a query.
    static std::optional<Foundation::URL> url(const std::string& text);
    // A path with an extension, or a query item whose name has "filepath".
    static bool isDownloadURL(const std::string& text);
    // Dismisses the pop-up and every pop-up below it, top first.
    static Promises::Promise<OpenUrlManagerStatus> closeAllDialog(
        const std::shared_ptr<UIKit::UIViewController>& controller);

    // --- Files ------------------------------------------------------------------------
    // The file from the cache or downloaded, shown full screen in the file
    // preview: rejected with processed once it shows, unableToOpen when the
    // file cannot be had.
    static OpenUrlScreenPromise fileDownload(const RIRavaRodidirov::FileUrlInfo& info,
                                             const RIRavaRodidirov::OpenUrlTask& openurlTask,
                                             OpenUrlManager& manager);

    // --- Iframes ----------------------------------------------------------------------
    // Loads the tasks into the iframes and embedded components of the markup
    // page around the batch's screen; answers the tasks none took. After a
    // submission in a pop-up, the pop-ups close first.
    static Promises::Promise<std::vector<RIRavaRodidirov::OpenUrlTask>> executeIframeWindowTask(
        OpenUrlManager& manager, const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks);

private:
    static bool asksBeforeSystemOpen(const std::string& absolute);
    static OpenUrlScreenBuild webViewController(const RIRavaRodidirov::OpenUrlTask& openUrlTask);
    static Promises::Promise<Foundation::URL> fetchFile(
        const std::string& text, OpenUrlManager& manager,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
};

// Installs the builders above in the runner's table.
void registerOpenUrlTaskScreens();

}  // namespace plexora
