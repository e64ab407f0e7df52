/*
 * Classifies a URL as an application, a component, a record, a script action or a file, without
 * opening anything. OpenUrlParser::parse() starts from an unclassified task, strips the platform's
 * address, reads an optional "/owner/app" path and then the "#Kind:value" part. Text that does not
 * fit leaves the task unclassified with its whole URL, so parsing has no error result. WindowType
 * reads the window names, and OpenUrlType::applicationInfo() gets the application back out of
 * whichever kind was chosen.
 */
#include "RIRavaRodidirov/OpenUrl.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Internal/Text.h"

#include <array>
#include <vector>

namespace RIRavaRodidirov {
namespace {

using internal::lowercasedASCII;

// Also drops underscores and hyphens and lowers the case, so "New Window", "new_window" and
// "NewWindow" all compare as "newwindow", and "_blank" as "blank".
std::string withoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '_' && c != '-') out.push_back(c);
    }
    return lowercasedASCII(out);
}

// Keeps empty parts: "a//b" gives "a", "" and "b". An empty text gives one empty part, so the
// result always has a first and a last element, which parse() relies on.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

std::optional<ScriptType> scriptType(std::string_view value) {
    // The position in this list is cast to ScriptType, so the order must follow the enumeration's
    // values.
    static constexpr std::array<std::string_view, 8> names = {"parent", "back", "close", "reload",
                                                              "backtoroot", "closeall", "closepopup",
                                                              "closeallpopups"};
    const std::string key = withoutSpaces(value);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Accepts the name or its position as a number: "Close All" and "5" both give the value 5.
        if (key == names[i] || key == std::to_string(i)) return static_cast<ScriptType>(i);
    }
    return std::nullopt;
}

}  // namespace

WindowType::WindowType(Kind kind, std::string iframeName) : m_kind(kind), m_iframeName(std::move(iframeName)) {}

WindowType::WindowType(std::string_view windowString, std::string_view iframeName, std::string_view)
    : m_kind(Kind::unspecifiedWindow) {
    // A name that matches nothing leaves the window unspecified, which lets parse() apply the
    // caller's default. The frame name is kept only for an iframe.
    const std::string key = withoutSpaces(windowString);
    if (key == "samewindow" || key == "self") {
        m_kind = Kind::sameWindow;
    } else if (key == "newwindow" || key == "blank") {
        m_kind = Kind::newWindow;
    } else if (key == "currentwindow") {
        m_kind = Kind::currentWindow;
    } else if (key == "popupwindow" || key == "popup" || key == "parentwindow" || key == "parent") {
        m_kind = Kind::popupWindow;
    } else if (key == "iframe") {
        m_kind = Kind::iframe;
        m_iframeName = std::string(iframeName);
    }
}

// Each text reads back to the same kind through the string constructor: "popup window" loses its
// space and matches "popupwindow". An iframe's name is not part of it.
std::string WindowType::rawValue() const {
    switch (m_kind) {
    case Kind::unspecifiedWindow: return "unspecified";
    case Kind::sameWindow: return "same window";
    case Kind::newWindow: return "new window";
    case Kind::currentWindow: return "current window";
    case Kind::popupWindow: return "popup window";
    case Kind::iframe: return "iframe";
    }
    return "unspecified";
}

ApplicationInfo OpenUrlType::applicationInfo() const {
    // std::visit compiles only if every kind the payload can hold has an overload here, so a new
    // kind needs one too. Record and print kinds pass on to the ComponentInfo overload, and an
    // unclassified URL gives an empty application.
    struct Visitor {
        ApplicationInfo operator()(const UnclassifiedUrlInfo&) const { return {}; }
        ApplicationInfo operator()(const ApplicationInfo& info) const { return info; }
        ApplicationInfo operator()(const ComponentInfo& info) const { return {info.applinkName, info.appOwner}; }
        ApplicationInfo operator()(const RecordSummaryInfo& info) const { return (*this)(info.component); }
        ApplicationInfo operator()(const RecordEditInfo& info) const { return (*this)(info.component); }
        ApplicationInfo operator()(const ComponentPrintOrPDFInfo& info) const { return (*this)(info.component); }
        ApplicationInfo operator()(const RecordPrintOrPDFInfo& info) const { return (*this)(info.component); }
        ApplicationInfo operator()(const FileDownload& info) const { return info.info.application; }
        ApplicationInfo operator()(const ImageDownload& info) const { return info.info.application; }
        ApplicationInfo operator()(const ScriptInfo& info) const { return info.application; }
    };
    return std::visit(Visitor{}, m_payload);
}

OpenUrlParser::OpenUrlParser(std::string urlString, WindowType windowType, const Application& application,
                             std::string plexoraURL, std::optional<std::string> target,
                             std::optional<WindowType> defaultWindowtype, bool isToRetainQuery,
                             OptionalEnvironmentInfo environmentInfo)
    : m_urlString(std::move(urlString)),
      m_windowType(std::move(windowType)),
      m_application{application.appLinkName, application.appOwnerName},
      m_plexoraURL(std::move(plexoraURL)),
      m_target(std::move(target)),
      m_defaultWindowType(std::move(defaultWindowtype)),
      m_isToRetainQuery(isToRetainQuery),
      m_environmentInfo(std::move(environmentInfo)) {}

// No frame name can be given this way, so a window string of "iframe" yields an iframe with an
// empty name.
OpenUrlParser::OpenUrlParser(std::string urlString, std::string_view windowString, const Application& application,
                             std::string plexoraURL, std::optional<std::string> target,
                             std::optional<WindowType> defaultWindowtype, bool isToRetainQuery,
                             OptionalEnvironmentInfo environmentInfo)
    : OpenUrlParser(std::move(urlString), WindowType(windowString, "", ""), application, std::move(plexoraURL),
                    std::move(target), std::move(defaultWindowtype), isToRetainQuery, std::move(environmentInfo)) {}

OpenUrlTask OpenUrlParser::parse() const {
    OpenUrlTask task;
    task.urlString = m_urlString;
    task.windowType = m_windowType;
    // The default replaces only an unspecified window; an explicit one wins.
    if (m_windowType.kind() == WindowType::Kind::unspecifiedWindow && m_defaultWindowType) {
        task.windowType = *m_defaultWindowType;
    }
    task.defaultWindowType = m_defaultWindowType;
    task.environmentInfo = m_environmentInfo;
    task.target = m_target.value_or("");
    task.isToRetainQuery = m_isToRetainQuery;
    // Set after the target, which it copies. Each early return below leaves this type in place
    // unless a more exact one was assigned first.
    task.type = OpenUrlType(UnclassifiedUrlInfo{m_urlString, task.target});

    std::string_view rest = m_urlString;
    // A URL with another address keeps its full text, which starts with neither "/" nor "#", and
    // so stays unclassified.
    if (!m_plexoraURL.empty() && startsWith(rest, m_plexoraURL)) rest.remove_prefix(m_plexoraURL.size());

    // A link that is only a "#" part belongs to the application the parser was made with; a path
    // replaces it.
    ApplicationInfo app = m_application;
    if (startsWith(rest, "/")) {
        // "/<owner>/<app>" names an application; a "#…" part may follow.
        const auto hash = rest.find('#');
        // The count is hash - 1 because the leading slash is skipped: in "/ann/shop#Form:Order"
        // the hash is at 9, and 8 characters from position 1 give "ann/shop".
        auto path = split(rest.substr(1, hash == std::string_view::npos ? std::string_view::npos : hash - 1), '/');
        while (!path.empty() && path.back().empty()) path.pop_back();
        // Trailing slashes were dropped above, so "/ann/shop/" still passes, but a third path part
        // does not.
        if (path.size() != 2 || path[0].empty() || path[1].empty()) return task;
        // The path names the owner first, while ApplicationInfo takes the link name first.
        app = ApplicationInfo{path[1], path[0]};
        if (hash == std::string_view::npos) {
            task.type = OpenUrlType(app);
            return task;
        }
        rest = rest.substr(hash);
    }
    if (!startsWith(rest, "#")) return task;
    rest.remove_prefix(1);

    // The query is cut off before the value is split, so a "/" or ":" inside it cannot disturb the
    // segments. A bare "?" gives an empty query, not a missing one.
    std::optional<std::string> query;
    if (auto q = rest.find('?'); q != std::string_view::npos) {
        query = std::string(rest.substr(q + 1));
        rest = rest.substr(0, q);
    }
    // Only the first colon separates, so the value may contain more. The kind ignores case, but
    // link names keep theirs.
    const auto colon = rest.find(':');
    if (colon == std::string_view::npos) return task;
    const std::string kind = lowercasedASCII(rest.substr(0, colon));
    const std::string_view value = rest.substr(colon + 1);
    if (value.empty()) return task;

    // Uses the application settled above, from the path or the parser. The query travels only in
    // this structure, so script and file kinds do not carry it.
    auto componentInfo = [&](const std::string& linkName, PredictedComponentType predicted) {
        ComponentInfo info;
        info.applinkName = app.appLinkName;
        info.appOwner = app.appOwner;
        info.componentLinkName = linkName;
        info.queryString = query;
        info.predictedComponentType = predicted;
        info.isToRetainQuery = m_isToRetainQuery;
        info.environmentInfo = m_environmentInfo;
        return info;
    };
    const auto segments = split(value, '/');
    const std::string& link = segments[0];
    // Applies to every kind below, so a value that starts with "/" stays unclassified.
    if (link.empty()) return task;

    if (kind == "form") {
        // "#Form:Order/edit/12" edits record 12 of Order. "edit" is matched in lower case only,
        // and "Order/edit" without a record fits neither branch.
        if (segments.size() == 3 && segments[1] == "edit" && !segments[2].empty()) {
            task.type = OpenUrlType(RecordEditInfo{componentInfo(link, PredictedComponentType::form), segments[2]});
        } else if (segments.size() == 1) {
            task.type = OpenUrlType(componentInfo(link, PredictedComponentType::form));
        }
    } else if (kind == "report") {
        // "#Report:Orders/15" leads to record 15 and "#Report:Orders" to the report itself, while
        // "#Report:Orders/" has an empty second segment and stays unclassified.
        if (segments.size() == 2 && !segments[1].empty()) {
            task.type =
                OpenUrlType(RecordSummaryInfo{componentInfo(link, PredictedComponentType::report), segments[1]});
        } else if (segments.size() == 1) {
            task.type = OpenUrlType(componentInfo(link, PredictedComponentType::report));
        }
    } else if (kind == "page" && segments.size() == 1) {
        task.type = OpenUrlType(componentInfo(link, PredictedComponentType::page));
    } else if (kind == "section" && segments.size() == 1) {
        task.type = OpenUrlType(componentInfo(link, PredictedComponentType::section));
    } else if (kind == "approval" && segments.size() == 1) {
        task.type = OpenUrlType(componentInfo(link, PredictedComponentType::approval));
    } else if (kind == "component" && segments.size() == 1) {
        // This kind does not tell what the component is, so the prediction is left unknown.
        task.type = OpenUrlType(componentInfo(link, PredictedComponentType::unknown));
    } else if (kind == "print") {
        // With a record the component is taken to be a report; without one its type stays unknown.
        if (segments.size() == 2 && !segments[1].empty()) {
            task.type = OpenUrlType(
                RecordPrintOrPDFInfo{componentInfo(link, PredictedComponentType::report), segments[1]});
        } else if (segments.size() == 1) {
            task.type = OpenUrlType(ComponentPrintOrPDFInfo{componentInfo(link, PredictedComponentType::unknown)});
        }
    } else if (kind == "script") {
        // The whole value is matched, not just its first segment, so "close/x" is no action. The
        // text is kept as written beside the type.
        if (auto type = scriptType(value)) task.type = OpenUrlType(ScriptInfo{app, std::string(value), *type});
    } else if (kind == "file" || kind == "image") {
        // The whole value is kept as the path and its last segment as the name: "a/b/c.png" gives
        // "c.png".
        FileUrlInfo file{app, std::string(value), split(value, '/').back()};
        if (kind == "file") {
            task.type = OpenUrlType(OpenUrlType::FileDownload{std::move(file)});
        } else {
            task.type = OpenUrlType(OpenUrlType::ImageDownload{std::move(file)});
        }
    }
    return task;
}

}  // namespace RIRavaRodidirov
