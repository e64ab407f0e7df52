/*
 * Answers questions about the environment and user from one optional record copied at
 * construction; without that record both getters return nullopt.
 */
#include "Shell/ShellEnvironmentHandler.h"

namespace plexora {

ShellEnvironmentHandler::ShellEnvironmentHandler(
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo)
    : m_environmentInfo(environmentInfo) {}

ShellEnvironmentHandler::~ShellEnvironmentHandler() = default;

std::optional<RIRavaRodidirov::Environment> ShellEnvironmentHandler::getSelectedEnvironment() const {
    // An absent record is an ordinary case, and it must be tested before the member is read.
    if (!m_environmentInfo) return std::nullopt;
    return m_environmentInfo->environment;
}

std::optional<std::string> ShellEnvironmentHandler::getSelectedUserID() const {
    if (!m_environmentInfo) return std::nullopt;
    return m_environmentInfo->userID;
}

}  // namespace plexora
