#pragma once
// What a markup page turns its properties into: an action's URL, window and
// target component, its query template filled from the page's own query, a
// component's open-URL text, the page's on-load tasks and the component a
// URL describes. Pure functions; the platform URL comes from the shared SDK
// manager.

#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OMLKit {
struct Page;
struct PageActionProperties;
struct PageDSP;
struct PageSearchBar;
}  // namespace OMLKit

namespace plexora {

// An action's window kind (0 new window, 1 same window, 2 pop-up, 3
// unspecified); anything else opens a new window.
RIRavaRodidirov::WindowType pageWindowType(std::uint8_t windowKind);

// An action's URL as it opens: unchanged when it has a host or does not
// parse, else with "https://" in front when the system can open that.
std::optional<std::string> pageAbsoluteUrlString(const std::optional<std::string>& url);

// The component an action opens (action types 2 form, 3 report, 4 page), in
// the application of that link name owned by the page's owner.
std::optional<RIRavaRodidirov::Component> pageActionComponent(
    std::uint8_t actionType, const std::optional<std::string>& appLinkName,
    const std::optional<std::string>& componentLinkName,
    const RIRavaRodidirov::ComponentProtocol& parentComponent,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);

// The template with "$(key)" (then any "$(key" left) replaced by the values
// of the component's own query ("key=value&...").
std::string pageQueryString(const std::optional<std::string>& queryTemplate,
                            const RIRavaRodidirov::ComponentProtocol& component);
// The same with "${key}" first, then "$(key".
std::string queryStringFrom(const std::string& queryString, const std::string& childQueryString);

// "<platform>/<owner>/<app>/#Form:<link>" ("Report" for reports, "Page" for
// every other type).
std::string openUrlString(const RIRavaRodidirov::ComponentProtocol& component);

// One of a page's tasks: only "openUrl" tasks with a URL and a window open.
struct PageTaskText {
    std::string taskType;
    std::string url;
    std::string window;
};
std::vector<RIRavaRodidirov::OpenUrlTask> pageOpenUrlTasks(const std::vector<PageTaskText>& tasks,
                                                           const RIRavaRodidirov::Application& application);

// The component a URL describes, named compName; none when the URL opens
// anything but a component or a record of one.
std::optional<RIRavaRodidirov::ComponentInfo> componentInfoFrom(
    const std::string& urlString, const RIRavaRodidirov::Application& application,
    std::optional<std::string> compName);

// --- The same on the markup kit's model ----------------------------------------------------

// The window text of an action: "new" (or "0", or none), "same" ("1"),
// "popup" ("2"), "unspecified" ("3"); any other text names a target.
RIRavaRodidirov::WindowType pageWindowType(const std::optional<std::string>& window);
std::optional<RIRavaRodidirov::Component> pageActionComponent(
    const OMLKit::PageActionProperties& action, const RIRavaRodidirov::ComponentProtocol& parentComponent,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
std::vector<RIRavaRodidirov::OpenUrlTask> pageOpenUrlTasks(const OMLKit::Page& page,
                                                           const RIRavaRodidirov::Application& application);
// The name of the page function an action runs: its "function" setting,
// else its URL.
std::string pageFunctionName(const OMLKit::PageActionProperties& action);
// A page whose one element is an HTML snippet shows as that snippet.
const OMLKit::PageDSP* singleHtmlSnippet(const OMLKit::Page& page);
// A search bar's target: odd searches the page, even a report, 255 none.
int pageSearchTarget(const OMLKit::PageSearchBar& searchBar);
std::optional<std::string> pageReportSearchQueryString(const OMLKit::PageSearchBar& searchBar);

// The environment of the application on top, if any.
RIRavaRodidirov::OptionalEnvironmentInfo topMostEnvironmentInfo();
// A copy in the top-most application's environment, when there is one.
RIRavaRodidirov::ComponentInfo updatedComponentInfoForTopEnvironmentInfo(RIRavaRodidirov::ComponentInfo info);

}  // namespace plexora
