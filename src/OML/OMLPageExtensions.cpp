/*
 * Turns the text properties of a markup page into the values the platform kit works with: windows,
 * components, URLs, queries and open-URL tasks. The overloads on the markup model reduce their
 * argument to plain text or numbers and hand it to the plain overloads, so each mapping is kept in
 * one place. Both query functions share one substitution routine and differ in the brackets they
 * look for. Links are read by the kit's URL parser, whose typed result is then narrowed to a
 * component. Nothing is stored between calls; the platform URL and the top-most environment are
 * looked up when needed.
 */
#include "OML/OMLPageExtensions.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Plexora.h"

#include "SectionList/Utils/ApplicationUtil.h"

#include "Foundation/URL.h"
#include "OMLKit/NSXMLParser.h"
#include "OMLKit/Page.h"
#include "OMLKit/PageSearchKeys.h"
#include "UIKit/UIApplication.h"

#include <charconv>

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

// Replaces in place and resumes the search after the inserted value, so a value that itself
// contains the pattern is not expanded again and the loop ends.
void replaceAllInQuery(std::string& text, const std::string& pattern, const std::string& value) {
    // An empty pattern is found at every position, so the loop would keep inserting text.
    if (pattern.empty()) return;
    for (auto at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + value.size()))
        text.replace(at, pattern.size(), value);
}

// Keeps empty pieces: "a=1&&b=2" split at '&' gives "a=1", "" and "b=2". Empty text gives one
// empty piece, so the result has at least one entry.
std::vector<std::string> splitQueryText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        // When the separator is the last character, start equals the text's size, which substr
        // accepts, and a final empty piece is added.
        start = end + 1;
    }
    return parts;
}

// Fills the template from "key=value&..." parts: a part without "=" is
// skipped, one with more than one "=" takes the text between the first two.
std::string substituteQuery(std::string query, const std::string& child, const char* open,
                            const char* close) {
    // Without a query of its own the page leaves the template as it is, placeholders included.
    if (child.empty()) return query;
    // The parts are applied in order, each to the outcome of the one before, so a value that
    // brings in a placeholder can still be filled by a later part.
    for (const auto& part : splitQueryText(child, '&')) {
        const auto pieces = splitQueryText(part, '=');
        // "flag" splits into one piece and is skipped; "flag=" splits into two and replaces its
        // placeholder with nothing.
        if (pieces.size() < 2) continue;
        const auto& key = pieces[0];
        const auto& value = pieces[1];
        // The closed form has to go first. With the part "x=7", "id=$(x)" becomes "id=7"; were the
        // open form replaced first, the closing bracket would be left behind as "id=7)".
        replaceAllInQuery(query, open + key + close, value);
        replaceAllInQuery(query, "$(" + key, value);
    }
    return query;
}

// Works on its own copy, so the parsed task the info came from is unchanged. A missing name clears
// whatever name the parser had set.
RR::ComponentInfo namedComponentInfo(RR::ComponentInfo info, std::optional<std::string> name) {
    info.name = std::move(name);
    return info;
}

}  // namespace

RR::WindowType pageWindowType(std::uint8_t windowKind) {
    switch (windowKind) {
        case 1:
            return RR::WindowType::sameWindow();
        case 2:
            return RR::WindowType::popupWindow();
        case 3:
            return RR::WindowType(RR::WindowType::Kind::unspecifiedWindow);
        // Kind 0 has no case of its own and arrives here together with unknown numbers.
        default:
            return RR::WindowType::newWindow();
    }
}

std::optional<std::string> pageAbsoluteUrlString(const std::optional<std::string>& url) {
    if (!url) return std::nullopt;
    const auto parsed = Foundation::URL::make(*url);
    if (!parsed || parsed->host()) return url;
    const auto prefixed = Foundation::URL::make("https://" + *url);
    if (prefixed && UIKit::UIApplication::shared().canOpenURL(*prefixed)) return prefixed->absoluteString();
    return url;
}

// Needs both link names and a known action type; otherwise there is no component to open and the
// caller gets none.
std::optional<RR::Component> pageActionComponent(std::uint8_t actionType,
                                                 const std::optional<std::string>& appLinkName,
                                                 const std::optional<std::string>& componentLinkName,
                                                 const RR::ComponentProtocol& parentComponent,
                                                 const RR::OptionalEnvironmentInfo& environmentInfo) {
    if (!appLinkName || !componentLinkName) return std::nullopt;
    RR::ComponentType type{};
    switch (actionType) {
        case 2:
            type = RR::ComponentType::form;
            break;
        case 3:
            type = RR::ComponentType::report;
            break;
        case 4:
            type = RR::ComponentType::page;
            break;
        default:
            return std::nullopt;
    }
    // The workspace comes from the parent and the application from the action, so a page can open
    // a component in another application of the same workspace.
    auto application = RR::Application::minimal(parentComponent.workSpaceName(), *appLinkName);
    return RR::Component(std::move(application), *componentLinkName, *componentLinkName, type, false,
                         RR::ThemeColor{}, environmentInfo, std::nullopt, std::nullopt);
}

// A missing template counts as empty text, so the result is then empty too. A component without
// open-URL info, or without a query in it, leaves the template unfilled.
std::string pageQueryString(const std::optional<std::string>& queryTemplate,
                            const RR::ComponentProtocol& component) {
    const auto info = component.openUrlInfo();
    const std::string child = info && info->queryString ? *info->queryString : std::string();
    return substituteQuery(queryTemplate.value_or(""), child, "$(", ")");
}

// For example, "id=${x}" with the child query "x=7" gives "id=7".
std::string queryStringFrom(const std::string& queryString, const std::string& childQueryString) {
    return substituteQuery(queryString, childQueryString, "${", "}");
}

// A report "Orders" in application "shop" of workspace "acme" gives the platform URL followed by
// "/acme/shop/#Report:Orders".
std::string openUrlString(const RR::ComponentProtocol& component) {
    const char* word = "Page";
    if (component.type() == RR::ComponentType::form) word = "Form";
    if (component.type() == RR::ComponentType::report) word = "Report";
    return RR::SDKManager::shared().platformBaseURL() + "/" + component.workSpaceName() + "/" +
           component.appLinkName() + "/#" + word + ":" + component.linkName();
}

// Keeps the order of the page's tasks but leaves out those that do not qualify, so positions in
// the result need not match positions in the input.
std::vector<RR::OpenUrlTask> pageOpenUrlTasks(const std::vector<PageTaskText>& tasks,
                                              const RR::Application& application) {
    std::vector<RR::OpenUrlTask> openUrlTasks;
    for (const auto& task : tasks) {
        if (task.taskType != "openUrl" || task.url.empty() || task.window.empty()) continue;
        const RR::WindowType window(task.window, "", "");
        openUrlTasks.push_back(RR::OpenUrlParser(task.url, window, application,
                                                 RR::SDKManager::shared().platformBaseURL(), std::nullopt,
                                                 RR::WindowType::newWindow(), false, std::nullopt)
                                   .parse());
    }
    return openUrlTasks;
}

// Parses the URL as if it were being opened, then looks only at the type of the task that comes
// out. The checks for a plain component come first, then the three kinds of record.
std::optional<RR::ComponentInfo> componentInfoFrom(const std::string& urlString,
                                                   const RR::Application& application,
                                                   std::optional<std::string> compName) {
    const auto task = RR::OpenUrlParser(urlString, RR::WindowType::newWindow(), application,
                                        RR::SDKManager::shared().platformBaseURL(), std::nullopt,
                                        RR::WindowType::newWindow(), false, std::nullopt)
                          .parse();
    if (const auto* info = task.type.as<RR::ComponentInfo>())
        return namedComponentInfo(*info, std::move(compName));
    // A print link for a whole component is reduced to the component itself; its print settings
    // are not carried over.
    if (const auto* print = task.type.as<RR::ComponentPrintOrPDFInfo>())
        return namedComponentInfo(print->component, std::move(compName));
    // A record of a component: the component is the record's report.
    // The kind decides what the component view shows: the record's summary,
    // its print summary or its edit form.
    const auto recordComponent = [&](const RR::ComponentInfo& of, const std::string& recordID,
                                     RR::ComponentType type, RR::ComponentInfo::Kind kind) {
        RR::ComponentInfo info;
        info.kind = kind;
        info.applinkName = of.applinkName;
        info.appOwner = of.appOwner;
        info.componentLinkName = of.componentLinkName;
        info.queryString = of.queryString;
        // The record is tied to the link name of the component it was opened from, which is also
        // the info's own component.
        info.recordEditInfo = RR::RecordInfo{recordID, of.componentLinkName};
        info.type = type;
        info.predictedComponentType = RR::PredictedComponentType::unknown;
        // This moves the name out of the enclosing function's argument, so the lambda may run only
        // once per call. Each use below returns at once, which keeps to that.
        info.name = std::move(compName);
        return info;
    };
    if (const auto* summary = task.type.as<RR::RecordSummaryInfo>())
        return recordComponent(summary->component, summary->recordID, RR::ComponentType::recordSummary,
                               RR::ComponentInfo::Kind::recordSummary);
    if (const auto* edit = task.type.as<RR::RecordEditInfo>())
        return recordComponent(edit->component, edit->recordID, RR::ComponentType::form,
                               RR::ComponentInfo::Kind::recordEdit);
    // A printed record has the same component type as a summary; only the kind tells the two
    // apart.
    if (const auto* print = task.type.as<RR::RecordPrintOrPDFInfo>())
        return recordComponent(print->component, print->recordID, RR::ComponentType::recordSummary,
                               RR::ComponentInfo::Kind::recordPrint);
    return std::nullopt;
}

// Matching is exact, so "Popup" or "4" is not recognised and becomes the name of an iframe target.
// This differs from the numeric overload, where an unknown kind opens a new window.
RR::WindowType pageWindowType(const std::optional<std::string>& window) {
    if (!window || window->empty() || *window == "0" || *window == "new")
        return pageWindowType(std::uint8_t{0});
    if (*window == "1" || *window == "same") return pageWindowType(std::uint8_t{1});
    if (*window == "2" || *window == "popup") return pageWindowType(std::uint8_t{2});
    if (*window == "3" || *window == "unspecified") return pageWindowType(std::uint8_t{3});
    return RR::WindowType::iframe(*window);
}

// Relies on the numeric values of the action's type enumeration matching the cases of the plain
// overload; renumbering the enumeration would change what opens.
std::optional<RR::Component> pageActionComponent(const OMLKit::PageActionProperties& action,
                                                 const RR::ComponentProtocol& parentComponent,
                                                 const RR::OptionalEnvironmentInfo& environmentInfo) {
    return pageActionComponent(static_cast<std::uint8_t>(action.type), action.appLinkName,
                               action.componentLinkName, parentComponent, environmentInfo);
}

// Copies just the three texts the plain overload needs, which then does all the filtering.
std::vector<RR::OpenUrlTask> pageOpenUrlTasks(const OMLKit::Page& page, const RR::Application& application) {
    std::vector<PageTaskText> tasks;
    for (const auto& task : page.tasks) tasks.push_back({task.taskType, task.url, task.window});
    return pageOpenUrlTasks(tasks, application);
}

// A "function" setting that is present but empty still wins over the URL. With neither, the name
// is empty.
std::string pageFunctionName(const OMLKit::PageActionProperties& action) {
    if (const auto found = action.attributes.find("function"); found != action.attributes.end())
        return found->second;
    return action.url.value_or("");
}

// Returns null unless the page has exactly one row with one column, and that column holds a
// component rather than nested rows. The pointer refers to data inside the page, so the page must
// outlive it.
const OMLKit::PageDSP* singleHtmlSnippet(const OMLKit::Page& page) {
    if (page.rows.size() != 1 || page.rows.front().columns.size() != 1) return nullptr;
    const auto& column = page.rows.front().columns.front();
    if (column.rows || !column.component) return nullptr;
    if (!page.isOneComponentPage) return nullptr;
    return column.component->as<OMLKit::PageDSP>();
}

int pageSearchTarget(const OMLKit::PageSearchBar& searchBar) {
    const auto found = searchBar.markup.attributes.find("searchTarget");
    if (found == searchBar.markup.attributes.end()) return OMLKit::PageSearchKeys::noSearchTarget;
    int value = 0;
    const auto& text = found->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number from 0 to 255. "12px" stops before the end, "256" is out of
    // range and empty text is a parse error, and all three count as no target.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 255)
        return OMLKit::PageSearchKeys::noSearchTarget;
    return value;
}

// An attribute that is present but empty comes back as empty text, which is different from none.
std::optional<std::string> pageReportSearchQueryString(const OMLKit::PageSearchBar& searchBar) {
    const auto found = searchBar.markup.attributes.find("reportSearchQueryString");
    if (found == searchBar.markup.attributes.end()) return std::nullopt;
    return found->second;
}

RR::OptionalEnvironmentInfo topMostEnvironmentInfo() {
    return ApplicationUtil::environmentInfoForTopMostApplication();
}

RR::ComponentInfo updatedComponentInfoForTopEnvironmentInfo(RR::ComponentInfo info) {
    // With no application on top the info keeps the environment it came with.
    if (auto environment = topMostEnvironmentInfo()) info.environmentInfo = std::move(environment);
    return info;
}

}  // namespace plexora
