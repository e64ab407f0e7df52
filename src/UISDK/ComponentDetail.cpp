/*
 * Settles which application a component belongs to, then turns the result into core objects. The
 * constructor is private, so outside code starts at the factory, which yields either a detail with
 * both names or an error. The conversions can therefore use the names unchecked, and the component
 * conversion builds on the application one.
 */
#include "UISDK/ComponentDetail.h"

#include "Utilities/HostQueryString.h"

#include "RIRavaRodidirov/AppConstants.h"
#include "RIRavaRodidirov/Component.h"

namespace plexora {

ComponentDetail::ComponentDetail(std::string appOwner, std::string appName, std::string componentLinkName,
                                 std::optional<std::string> componentDisplayName,
                                 std::optional<std::string> queryString)
    : m_appOwner(std::move(appOwner)),
      m_appName(std::move(appName)),
      m_componentLinkName(std::move(componentLinkName)),
      m_componentDisplayName(std::move(componentDisplayName)),
      m_queryString(std::move(queryString)) {}

Base::Expected<ComponentDetail, Base::Error> ComponentDetail::make(std::optional<std::string> appOwner,
                                                                   std::optional<std::string> appName,
                                                                   std::string componentLinkName,
                                                                   std::optional<std::string> componentDisplayName,
                                                                   std::optional<std::string> queryString) {
    // One name alone counts as none: a given owner without an application name is dropped and both
    // are looked up. An empty string counts as given, since only absence is tested.
    if (!appOwner || !appName) {
        // Never mix a given name with a signed-in one.
        appOwner = RIRavaRodidirov::AppConstants::workSpaceName();
        appName = RIRavaRodidirov::AppConstants::appLinkName();
        // The signed-in names can be absent too; returning here keeps the dereferences below
        // valid.
        if (!appOwner || !appName) {
            return Base::makeUnexpected(Base::makeError<Base::GenericError>(missingApplicationMessage));
        }
    }
    return ComponentDetail(std::move(*appOwner), std::move(*appName), std::move(componentLinkName),
                           std::move(componentDisplayName), std::move(queryString));
}

RIRavaRodidirov::Application ComponentDetail::coreApplication() const {
    return RIRavaRodidirov::Application::minimal(m_appOwner, m_appName);
}

RIRavaRodidirov::Component ComponentDetail::coreComponent(RIRavaRodidirov::ComponentType type) const {
    RIRavaRodidirov::Component component(coreApplication(), m_componentLinkName,
                                         m_componentDisplayName.value_or(m_componentLinkName), type, false,
                                         RIRavaRodidirov::ThemeColor{}, std::nullopt, std::nullopt, std::nullopt);
    if (m_queryString) {
        // Parsed again on each call, from a stored string that stays as it was, so one detail can
        // make several components. An empty but present string still sets the open information;
        // only an absent one skips it.
        auto query = HostQueryString::from(*m_queryString);
        component.setOpenUrlInfo(RIRavaRodidirov::ComponentOpenUrlInfo(std::move(query.decoded), std::nullopt,
                                                                       std::nullopt, std::move(query.encoded), false));
    }
    return component;
}

}  // namespace plexora
