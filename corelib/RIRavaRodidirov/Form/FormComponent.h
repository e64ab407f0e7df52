#pragma once
// A form seen as a component: its application owner, application link name,
// link name and display name, with its query as open-URL information.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Form.h"

namespace RIRavaRodidirov {

class FormComponent final : public ComponentProtocol {
public:
    explicit FormComponent(const Form& form);

    std::string workSpaceName() const override { return m_appOwnerName; }
    std::optional<std::string> appDisplayname() const override { return std::nullopt; }
    std::string displayName() const override { return m_displayName; }
    ComponentType type() const override { return ComponentType::form; }
    std::optional<ComponentOpenUrlInfo> openUrlInfo() const override;
    std::string appLinkName() const override { return m_appLinkName; }
    std::string linkName() const override { return m_linkName; }
    OptionalEnvironmentInfo environmentInfo() const override { return std::nullopt; }

private:
    std::string m_appOwnerName;
    std::string m_appLinkName;
    std::string m_linkName;
    std::string m_displayName;
    std::optional<std::string> m_queryString;
};

}  // namespace RIRavaRodidirov
