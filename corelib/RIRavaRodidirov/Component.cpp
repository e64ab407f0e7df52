/*
 * Implements value comparison for components and the parts they hold, and the construction,
 * copying and reading of components. Component equality works downwards: it compares the view
 * property, which compares its icon, and the open-URL info, which compares its record. Texts go
 * through canonicallyEqual, while kinds, flags and types use plain ==. Copies of a component point
 * at the same constant Application, so the workspace, application name and application link name
 * are read through that pointer and not stored per component.
 */
#include "RIRavaRodidirov/Component.h"

#include "RIRavaRodidirov/Internal/Text.h"

namespace RIRavaRodidirov {

using internal::canonicallyEqual;

bool operator==(const RecordInfo& lhs, const RecordInfo& rhs) {
    return canonicallyEqual(lhs.recordID, rhs.recordID) && canonicallyEqual(lhs.reportLinkName, rhs.reportLinkName);
}

bool operator==(const Icon& lhs, const Icon& rhs) {
    return lhs.kind == rhs.kind && canonicallyEqual(lhs.text, rhs.text);
}

bool operator==(const ComponentIcon& lhs, const ComponentIcon& rhs) {
    // This test must come first: once both sides hold the same alternative, a non-null pointer
    // from the left guarantees one from the right, so the dereferences below cannot hit null.
    if (lhs.m_payload.index() != rhs.m_payload.index()) return false;
    if (const auto* icon = lhs.iconValue()) return *icon == *rhs.iconValue();
    if (const auto* text = lhs.textValue()) return canonicallyEqual(*text, *rhs.textValue());
    // Reached when neither side holds an icon or a text; two None values are equal.
    return true;
}

bool operator==(const ComponentViewProperty& lhs, const ComponentViewProperty& rhs) {
    return canonicallyEqual(lhs.text, rhs.text) && lhs.isHidden == rhs.isHidden && lhs.icon == rhs.icon;
}

ComponentOpenUrlInfo::ComponentOpenUrlInfo(std::optional<std::string> queryString_,
                                           std::optional<RecordInfo> recordInfo_,
                                           std::optional<OpenUrlTask> nextUrltask_,
                                           std::optional<std::string> encodedQueryString_, bool isToRetainQuery_)
    : queryString(std::move(queryString_)),
      recordInfo(std::move(recordInfo_)),
      nextUrltask(std::move(nextUrltask_)),
      encodedQueryString(std::move(encodedQueryString_)),
      isToRetainQuery(isToRetainQuery_) {}

// Two absent records are equal, and an absent one differs from a present one. isToRetainQuery is
// ignored as well.
bool operator==(const ComponentOpenUrlInfo& lhs, const ComponentOpenUrlInfo& rhs) {
    return internal::canonicallyEqualOptional(lhs.queryString, rhs.queryString) && lhs.recordInfo == rhs.recordInfo;
}

ComponentProtocol::~ComponentProtocol() = default;
// The answer for implementers that don't override it; Component returns its stored flag instead.
bool ComponentProtocol::notificationEnabled() const { return false; }

// Moves the application into a new shared object, so every call makes its own; use the pointer
// overload to share one across a list.
Component::Component(Application application, std::string componentLinkName, std::string componentName,
                     ComponentType type, bool notificationEnabled, ThemeColor applicationThemeColor,
                     OptionalEnvironmentInfo environmentInfo, std::optional<std::string> addRecordTitle,
                     std::optional<std::string> editRecordTitle)
    : Component(std::make_shared<const Application>(std::move(application)), std::move(componentLinkName),
                std::move(componentName), type, notificationEnabled, applicationThemeColor,
                std::move(environmentInfo), std::move(addRecordTitle), std::move(editRecordTitle)) {}

// The pointer must not be null: it is stored unchecked, and the application getters dereference
// it.
Component::Component(std::shared_ptr<const Application> application, std::string componentLinkName,
                     std::string componentName, ComponentType type, bool notificationEnabled,
                     ThemeColor applicationThemeColor, OptionalEnvironmentInfo environmentInfo,
                     std::optional<std::string> addRecordTitle, std::optional<std::string> editRecordTitle)
    : m_application(std::move(application)),
      m_componentLinkName(std::move(componentLinkName)),
      m_componentName(std::move(componentName)),
      m_type(type),
      m_notificationEnabled(notificationEnabled),
      m_applicationThemeColor(applicationThemeColor),
      m_environmentInfo(std::move(environmentInfo)),
      m_addRecordTitle(std::move(addRecordTitle)),
      m_editRecordTitle(std::move(editRecordTitle)) {}

// Copies everything first, then replaces the open-URL info in the body, because a delegating
// constructor cannot also initialise members.
Component::Component(const Component& component, std::optional<ComponentOpenUrlInfo> openUrlInfo)
    : Component(component) {
    m_openUrlInfo.set(std::move(openUrlInfo));
}

Component Component::withCustomTitle(const Component& component, const std::optional<std::string>& customTitle) {
    Component copy(component);
    // Only an absent title keeps the name; an empty string is applied and gives an empty display
    // name. The link name stays the same.
    if (customTitle) copy.m_componentName = *customTitle;
    return copy;
}

std::string Component::workSpaceName() const {
    return m_application->appOwnerName;
}
std::optional<std::string> Component::appDisplayname() const {
    return m_application->appName;
}
std::string Component::displayName() const { return m_componentName; }
ComponentType Component::type() const { return m_type; }
std::optional<ComponentOpenUrlInfo> Component::openUrlInfo() const { return m_openUrlInfo.get(); }
std::string Component::appLinkName() const {
    return m_application->appLinkName;
}
std::string Component::linkName() const { return m_componentLinkName; }
OptionalEnvironmentInfo Component::environmentInfo() const { return m_environmentInfo; }
bool Component::notificationEnabled() const { return m_notificationEnabled; }

// Leaves this component unchanged, unlike setOpenUrlInfo, which changes it in place.
Component Component::set(std::optional<ComponentOpenUrlInfo> openUrlInfo) const {
    return Component(*this, std::move(openUrlInfo));
}

bool Component::isVisible() const { return m_viewProperty && !m_viewProperty->isHidden; }

// Calendar and map settings are not compared either, so two components that differ only there are
// equal.
bool operator==(const Component& lhs, const Component& rhs) {
    return canonicallyEqual(lhs.componentName(), rhs.componentName()) &&
           canonicallyEqual(lhs.linkName(), rhs.linkName()) && lhs.type() == rhs.type() &&
           lhs.viewProperty() == rhs.viewProperty() && lhs.openUrlInfo() == rhs.openUrlInfo();
}

}  // namespace RIRavaRodidirov
