#pragma once
// A component of an application (form, report, page, …) with how it is
// listed (view property, icon) and how it is opened (open-URL info).

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/RecordInfo.h"

#include "Base/HeapOptional.h"
#include "Foundation/Date.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace OMLKit {
class EmbedProperties;
}

namespace RIRavaRodidirov {

class ComponentProtocol;

struct Icon {
    enum class Kind : std::uint8_t { outline = 0, solid = 1, image = 2 };
    Kind kind = Kind::outline;
    std::string text;
};
bool operator==(const Icon& lhs, const Icon& rhs);

// Three kinds: an icon by name, a ready glyph text, or nothing.
class ComponentIcon {
public:
    struct None {
        bool operator==(const None&) const = default;
    };
    ComponentIcon() = default;
    static ComponentIcon icon(Icon icon) { return ComponentIcon(Payload(std::move(icon))); }
    static ComponentIcon text(std::string glyph) { return ComponentIcon(Payload(std::move(glyph))); }
    static ComponentIcon none() { return ComponentIcon(); }

    const Icon* iconValue() const { return std::get_if<Icon>(&m_payload); }
    const std::string* textValue() const { return std::get_if<std::string>(&m_payload); }
    bool isNone() const { return std::holds_alternative<None>(m_payload); }

    friend bool operator==(const ComponentIcon& lhs, const ComponentIcon& rhs);

private:
    using Payload = std::variant<Icon, std::string, None>;
    explicit ComponentIcon(Payload payload) : m_payload(std::move(payload)) {}
    Payload m_payload = None{};
};

// How a component is listed: its text, whether it is hidden, its icon.
struct ComponentViewProperty {
    std::string text;
    bool isHidden = false;
    ComponentIcon icon;
};
bool operator==(const ComponentViewProperty& lhs, const ComponentViewProperty& rhs);

// How a component is opened: its query, a record to edit, what to open after.
struct ComponentOpenUrlInfo {
    ComponentOpenUrlInfo() = default;
    ComponentOpenUrlInfo(std::optional<std::string> queryString, std::optional<RecordInfo> recordInfo,
                         std::optional<OpenUrlTask> nextUrltask, std::optional<std::string> encodedQueryString,
                         bool isToRetainQuery);
    // For a component embedded in a page: the embed parameters' texts as the
    // query (decoded and not), the form's success URL parsed into the next
    // task (in a new window unless one is named), no record, no retained query.
    ComponentOpenUrlInfo(const OMLKit::EmbedProperties& embedProperties, const ComponentProtocol& component);

    std::optional<std::string> queryString;
    std::optional<RecordInfo> recordInfo;
    std::optional<OpenUrlTask> nextUrltask;
    std::optional<std::string> encodedQueryString;
    bool isToRetainQuery = false;
};
// Query string, then record info; the task and the encoded query do not count.
bool operator==(const ComponentOpenUrlInfo& lhs, const ComponentOpenUrlInfo& rhs);

struct CalendarComponentInfo {
    std::optional<Foundation::Date> initialDate;

    bool operator==(const CalendarComponentInfo&) const = default;
};

// A map's settings: the distance around the centre and its unit, and a
// fixed centre when one is configured.
struct MapComponentInfo {
    enum class DistanceUnit : std::uint8_t { miles = 0, kilometres = 1 };
    bool hasFixedCentre = false;
    double distance = 0;
    std::optional<double> latitude;
    std::optional<double> longitude;
    DistanceUnit unit = DistanceUnit::kilometres;
    bool operator==(const MapComponentInfo&) const = default;
};

// What every component-like value answers.
class ComponentProtocol {
public:
    virtual ~ComponentProtocol();
    virtual std::string workSpaceName() const = 0;
    virtual std::optional<std::string> appDisplayname() const = 0;
    virtual std::string displayName() const = 0;
    virtual ComponentType type() const = 0;
    virtual std::optional<ComponentOpenUrlInfo> openUrlInfo() const = 0;
    virtual std::string appLinkName() const = 0;
    virtual std::string linkName() const = 0;
    virtual OptionalEnvironmentInfo environmentInfo() const = 0;
    virtual bool notificationEnabled() const;

protected:
    ComponentProtocol() = default;
    ComponentProtocol(const ComponentProtocol&) = default;
    ComponentProtocol& operator=(const ComponentProtocol&) = default;
};

class Component : public ComponentProtocol {
public:
    Component(Application application, std::string componentLinkName, std::string componentName, ComponentType type,
              bool notificationEnabled, ThemeColor applicationThemeColor, OptionalEnvironmentInfo environmentInfo,
              std::optional<std::string> addRecordTitle, std::optional<std::string> editRecordTitle);
    // The same with an application the components of one list share: a
    // document of tens of thousands of components holds it once.
    Component(std::shared_ptr<const Application> application, std::string componentLinkName,
              std::string componentName, ComponentType type, bool notificationEnabled,
              ThemeColor applicationThemeColor, OptionalEnvironmentInfo environmentInfo,
              std::optional<std::string> addRecordTitle, std::optional<std::string> editRecordTitle);
    // A copy with other open-URL info.
    Component(const Component& component, std::optional<ComponentOpenUrlInfo> openUrlInfo);
    // A copy whose display name is the given title (kept when none).
    static Component withCustomTitle(const Component& component, const std::optional<std::string>& customTitle);

    std::string workSpaceName() const override;
    std::optional<std::string> appDisplayname() const override;
    std::string displayName() const override;
    ComponentType type() const override;
    std::optional<ComponentOpenUrlInfo> openUrlInfo() const override;
    std::string appLinkName() const override;
    std::string linkName() const override;
    OptionalEnvironmentInfo environmentInfo() const override;
    bool notificationEnabled() const override;

    const Application& application() const { return *m_application; }
    const std::string& componentName() const { return m_componentName; }
    ThemeColor applicationThemeColor() const { return m_applicationThemeColor; }
    const std::optional<std::string>& addRecordTitle() const { return m_addRecordTitle; }
    const std::optional<std::string>& editRecordTitle() const { return m_editRecordTitle; }
    const std::optional<ComponentViewProperty>& viewProperty() const { return m_viewProperty; }
    const std::optional<CalendarComponentInfo>& calendarInfo() const { return m_calendarInfo; }
    // A map component's settings, when it carries them.
    const std::optional<MapComponentInfo>& mapInfo() const { return m_mapInfo; }

    // A copy with the given open-URL info.
    Component set(std::optional<ComponentOpenUrlInfo> openUrlInfo) const;
    void setOpenUrlInfo(std::optional<ComponentOpenUrlInfo> openUrlInfo) { m_openUrlInfo.set(std::move(openUrlInfo)); }
    void setViewProperty(std::optional<ComponentViewProperty> property) { m_viewProperty = std::move(property); }
    void setCalendarInfo(std::optional<CalendarComponentInfo> info) { m_calendarInfo = std::move(info); }
    void setMapInfo(std::optional<MapComponentInfo> info) { m_mapInfo = std::move(info); }
    void setNotificationEnabled(bool enabled) { m_notificationEnabled = enabled; }
    void setEnvironmentInfo(OptionalEnvironmentInfo info) { m_environmentInfo = std::move(info); }

    // Listed when it has a view property that is not hidden.
    bool isVisible() const;

private:
    // Never null; never changed through a component.
    std::shared_ptr<const Application> m_application;
    std::string m_componentLinkName;
    std::string m_componentName;
    ComponentType m_type;
    bool m_notificationEnabled;
    ThemeColor m_applicationThemeColor;
    OptionalEnvironmentInfo m_environmentInfo;
    std::optional<std::string> m_addRecordTitle;
    std::optional<std::string> m_editRecordTitle;
    // Most components have none, and an applied one is large: kept on the heap so the
    // launch list of many components stays small.
    Base::HeapOptional<ComponentOpenUrlInfo> m_openUrlInfo;
    std::optional<ComponentViewProperty> m_viewProperty;
    std::optional<CalendarComponentInfo> m_calendarInfo;
    std::optional<MapComponentInfo> m_mapInfo;
};

// Display name, link name, type, view property, open-URL info; the
// application, environment, flags and record titles do not count.
bool operator==(const Component& lhs, const Component& rhs);

}  // namespace RIRavaRodidirov
