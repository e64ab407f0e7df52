#pragma once
// How the host names one component: owner and application link name (both
// from one source), component link name, optional title and query string.

#include "RIRavaRodidirov/Enumerations.h"

#include "Base/Error.h"
#include "Base/Expected.h"
#include "RIRavaRodidirov/Forward.h"

#include <optional>
#include <string>

namespace plexora {

class ComponentDetail {
public:
    static constexpr const char* missingApplicationMessage = "App owner and app linkname cannot be nil";

    // Owner and application link name are kept only when both are given;
    // otherwise both come from the signed-in workspace and application, and
    // without those no detail is made.
    static Base::Expected<ComponentDetail, Base::Error> make(std::optional<std::string> appOwner,
                                                             std::optional<std::string> appName,
                                                             std::string componentLinkName,
                                                             std::optional<std::string> componentDisplayName,
                                                             std::optional<std::string> queryString);

    const std::string& appOwner() const { return m_appOwner; }
    const std::string& appName() const { return m_appName; }
    const std::string& componentLinkName() const { return m_componentLinkName; }
    const std::optional<std::string>& componentDisplayName() const { return m_componentDisplayName; }
    const std::optional<std::string>& queryString() const { return m_queryString; }

    // The core application the entry points build: owner and link name with
    // the settings of an application known by name only.
    RIRavaRodidirov::Application coreApplication() const;
    // The core component of that type, titled with the display name (else
    // the link name), opened with the query string when there is one.
    RIRavaRodidirov::Component coreComponent(RIRavaRodidirov::ComponentType type) const;

private:
    ComponentDetail(std::string appOwner, std::string appName, std::string componentLinkName,
                    std::optional<std::string> componentDisplayName, std::optional<std::string> queryString);

    std::string m_appOwner;
    std::string m_appName;
    std::string m_componentLinkName;
    std::optional<std::string> m_componentDisplayName;
    std::optional<std::string> m_queryString;
};

}  // namespace plexora
