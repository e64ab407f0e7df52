#pragma once
// The open-URL handler part every shell answers alike: the environment and
// user it was opened for, kept as given and handed to what it starts.

#include "SectionList/SectionOpenUrlHandlerProtocol.h"

#include "RIRavaRodidirov/Environment.h"

#include <optional>
#include <string>

namespace plexora {

class ShellEnvironmentHandler : public SectionOpenUrlHandlerProtocol {
public:
    explicit ShellEnvironmentHandler(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    ~ShellEnvironmentHandler() override;

    std::optional<RIRavaRodidirov::Environment> getSelectedEnvironment() const override;
    std::optional<std::string> getSelectedUserID() const override;
    RIRavaRodidirov::OptionalEnvironmentInfo getEnvironmentInfo() override { return m_environmentInfo; }

private:
    RIRavaRodidirov::OptionalEnvironmentInfo m_environmentInfo;
};

}  // namespace plexora
