/*
 * Copies a form's names and query at construction, so later changes to the form do not show here.
 */
#include "RIRavaRodidirov/Form/FormComponent.h"

namespace RIRavaRodidirov {

FormComponent::FormComponent(const Form& form)
    : m_appOwnerName(form.appOwnerName),
      m_appLinkName(form.appLinkName),
      m_linkName(form.linkName),
      m_displayName(form.displayName),
      m_queryString(form.openUrlQueryString) {}

std::optional<ComponentOpenUrlInfo> FormComponent::openUrlInfo() const {
    // Only an absent query gives no information; a present but empty one still does.
    if (!m_queryString) return std::nullopt;
    return ComponentOpenUrlInfo(m_queryString, std::nullopt, std::nullopt, std::nullopt, false);
}

}  // namespace RIRavaRodidirov
