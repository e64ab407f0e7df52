#pragma once
// Open-URL tasks: what a link, a script or a button asks to open, and in
// which window. Tasks come from OpenUrlParser::parse().

#include "RIRavaRodidirov/Enumerations.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/RecordInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace RIRavaRodidirov {

class Application;

// The window a task asks for; only an iframe carries a name.
class WindowType {
public:
    enum class Kind : std::uint8_t {
        unspecifiedWindow = 0,
        sameWindow = 1,
        newWindow = 2,
        currentWindow = 3,
        popupWindow = 4,
        // The same window as the form engine names it: the window of the
        // screen that opened the one the task comes from.
        parentWindow = popupWindow,
        iframe = 5,
    };

    WindowType(Kind kind = Kind::unspecifiedWindow, std::string iframeName = {});
    // From the texts of a web page: "same window", "new window", "current window",
    // "popup window" or "parent window" (one window), "iframe" (with its name),
    // anything else unspecified.
    WindowType(std::string_view windowString, std::string_view iframeName, std::string_view componentName);

    static WindowType sameWindow() { return WindowType(Kind::sameWindow); }
    static WindowType newWindow() { return WindowType(Kind::newWindow); }
    static WindowType popupWindow() { return WindowType(Kind::popupWindow); }
    static WindowType parentWindow() { return WindowType(Kind::parentWindow); }
    static WindowType iframe(std::string name) { return WindowType(Kind::iframe, std::move(name)); }

    Kind kind() const { return m_kind; }
    const std::string& iframeName() const { return m_iframeName; }
    std::string rawValue() const;

    bool operator==(const WindowType&) const = default;

private:
    Kind m_kind;
    std::string m_iframeName;
};

struct NextUrlInfo {
    std::string nextUrlString;
    WindowType windowType;

    bool operator==(const NextUrlInfo&) const = default;
};

// A component named by link names only, as tasks and hosts name them.
struct ComponentInfo {
    // How an embedded component view shows it, numbered as the library
    // numbers them: a component (2 and 5, resolved through the section
    // list), a record's summary, its edit form or its print summary.
    enum class Kind : std::uint8_t {
        component = 2,
        recordSummary = 3,
        recordEdit = 4,
        pageComponent = 5,
        recordPrint = 6
    };

    std::string applinkName;
    std::string appOwner;
    std::string componentLinkName;
    std::optional<std::string> queryString;
    std::optional<RecordInfo> recordEditInfo;
    std::optional<NextUrlInfo> nextUrlInfo;
    std::optional<ComponentType> type;
    PredictedComponentType predictedComponentType = PredictedComponentType::unknown;
    bool isToRetainQuery = false;
    std::optional<double> inlineComponentHeight;
    OptionalEnvironmentInfo environmentInfo;
    std::optional<std::string> name;
    Kind kind = Kind::component;

    bool operator==(const ComponentInfo&) const = default;
};

struct ApplicationInfo {
    std::string appLinkName;
    std::string appOwner;

    bool operator==(const ApplicationInfo&) const = default;
};

struct UnclassifiedUrlInfo {
    std::string urlString;
    std::string target;

    bool operator==(const UnclassifiedUrlInfo&) const = default;
};

struct RecordSummaryInfo {
    ComponentInfo component;
    std::string recordID;

    bool operator==(const RecordSummaryInfo&) const = default;
};

struct RecordEditInfo {
    ComponentInfo component;
    std::string recordID;

    bool operator==(const RecordEditInfo&) const = default;
};

struct PrintOrPDFInfo {
    // How a component is opened: for display (none), to print or as a PDF.
    enum class UrlAction : std::uint8_t { none = 0, print = 1, pdf = 2 };
};

struct ComponentPrintOrPDFInfo {
    ComponentInfo component;
    PrintOrPDFInfo::UrlAction action = PrintOrPDFInfo::UrlAction::print;
    // The PDF's file name, when the task names one.
    std::optional<std::string> fileName;

    bool operator==(const ComponentPrintOrPDFInfo&) const = default;
};

struct RecordPrintOrPDFInfo {
    ComponentInfo component;
    std::string recordID;
    PrintOrPDFInfo::UrlAction action = PrintOrPDFInfo::UrlAction::print;
    // The PDF's file name, when the task names one.
    std::optional<std::string> fileName;

    bool operator==(const RecordPrintOrPDFInfo&) const = default;
};

struct FileUrlInfo {
    ApplicationInfo application;
    std::string fileUrlString;
    std::string fileName;

    bool operator==(const FileUrlInfo&) const = default;
};

// Eight script kinds, raw values 0 to 7.
enum class ScriptType : std::uint8_t {
    parentTask = 0,
    back = 1,
    close = 2,
    reload = 3,
    backToRoot = 4,
    closeAll = 5,
    closePopup = 6,
    closeAllPopups = 7,
};

struct ScriptInfo {
    ApplicationInfo application;
    std::string scriptText;
    ScriptType type = ScriptType::back;

    bool operator==(const ScriptInfo&) const = default;
};

// What a task opens. The alternative's index is the case tag; tag 0 is a URL
// that the parser could not classify.
class OpenUrlType {
public:
    struct FileDownload {
        FileUrlInfo info;
        bool operator==(const FileDownload&) const = default;
    };
    struct ImageDownload {
        FileUrlInfo info;
        bool operator==(const ImageDownload&) const = default;
    };
    using Payload = std::variant<UnclassifiedUrlInfo, ApplicationInfo, ComponentInfo, RecordSummaryInfo,
                                 RecordEditInfo, ComponentPrintOrPDFInfo, RecordPrintOrPDFInfo, FileDownload,
                                 ImageDownload, ScriptInfo>;
    enum class Tag : std::uint8_t {
        unclassified = 0,
        application = 1,
        component = 2,
        recordSummary = 3,
        recordEdit = 4,
        componentPrint = 5,
        recordPrint = 6,
        fileDownload = 7,
        imageDownload = 8,
        script = 9,
    };

    OpenUrlType(Payload payload = UnclassifiedUrlInfo{}) : m_payload(std::move(payload)) {}

    Tag tag() const { return static_cast<Tag>(m_payload.index()); }
    const Payload& payload() const { return m_payload; }
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&m_payload);
    }
    // The application a task belongs to, whatever its kind (empty names for an
    // unclassified URL).
    ApplicationInfo applicationInfo() const;

    bool operator==(const OpenUrlType&) const = default;

private:
    Payload m_payload;
};

struct OpenUrlTask {
    std::string urlString;
    WindowType windowType;
    OpenUrlType type;
    std::optional<WindowType> defaultWindowType;
    OptionalEnvironmentInfo environmentInfo;
    std::string target;
    bool isToRetainQuery = false;

    bool operator==(const OpenUrlTask&) const = default;
};

// Turns a URL text into one task. Recognised forms, relative to the given
// application or to "/<owner>/<app>/" (optionally after the platform URL):
//   "#Form:<link>", "#Report:<link>", "#Page:<link>", "#Section:<link>",
//   "#Approval:<pending|completed>", "#Component:<link>" (query after "?"),
//   "#Form:<link>/edit/<recordID>", "#Report:<link>/<recordID>" (summary),
//   "#Print:<link>", "#Print:<link>/<recordID>", "#Script:<kind>",
//   "/<owner>/<app>" alone (the application), "#File:<url>", "#Image:<url>".
// Anything else is unclassified.
class OpenUrlParser {
public:
    OpenUrlParser(std::string urlString, WindowType windowType, const Application& application,
                  std::string plexoraURL, std::optional<std::string> target,
                  std::optional<WindowType> defaultWindowtype, bool isToRetainQuery,
                  OptionalEnvironmentInfo environmentInfo);
    OpenUrlParser(std::string urlString, std::string_view windowString, const Application& application,
                  std::string plexoraURL, std::optional<std::string> target,
                  std::optional<WindowType> defaultWindowtype, bool isToRetainQuery,
                  OptionalEnvironmentInfo environmentInfo);

    OpenUrlTask parse() const;

private:
    std::string m_urlString;
    WindowType m_windowType;
    ApplicationInfo m_application;
    std::string m_plexoraURL;
    std::optional<std::string> m_target;
    std::optional<WindowType> m_defaultWindowType;
    bool m_isToRetainQuery;
    OptionalEnvironmentInfo m_environmentInfo;
};

}  // namespace RIRavaRodidirov
