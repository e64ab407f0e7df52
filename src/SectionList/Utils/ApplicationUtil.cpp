#include "SectionList/Utils/ApplicationUtil.h"

#include "Foundation/UserDefaults.h"

#include <mutex>

namespace plexora {

namespace {

struct Current {
    std::mutex mutex;
    std::optional<RIRavaRodidirov::Application> application;
    std::optional<RIRavaRodidirov::Environment> environment;
    std::optional<std::string> userID;
};

Current& current() {
    static auto* state = new Current();
    return *state;
}

}  // namespace

std::string ApplicationUtil::languageCodeKey(const RIRavaRodidirov::ApplicationProtocol& application) {
    return application.applicationLinkName() + "_" + application.applicationOwnerName() + "_LanguageCode";
}

std::optional<std::string> ApplicationUtil::languageCode(const RIRavaRodidirov::ApplicationProtocol& application) {
    auto value = Foundation::UserDefaults::standard().object(languageCodeKey(application));
    if (!value || !value->isString()) return std::nullopt;
    return *value->asString();
}

std::optional<RIRavaRodidirov::Application> ApplicationUtil::currentApplication() {
    std::lock_guard lock(current().mutex);
    return current().application;
}

void ApplicationUtil::setCurrentApplication(std::optional<RIRavaRodidirov::Application> application) {
    std::lock_guard lock(current().mutex);
    current().application = std::move(application);
}

std::optional<RIRavaRodidirov::Environment> ApplicationUtil::currentEnvironment() {
    std::lock_guard lock(current().mutex);
    return current().environment;
}

void ApplicationUtil::setCurrentEnvironment(std::optional<RIRavaRodidirov::Environment> environment) {
    std::lock_guard lock(current().mutex);
    current().environment = environment;
}

std::optional<std::string> ApplicationUtil::currentUserID() {
    std::lock_guard lock(current().mutex);
    return current().userID;
}

void ApplicationUtil::setCurrentUserID(std::optional<std::string> userID) {
    std::lock_guard lock(current().mutex);
    current().userID = std::move(userID);
}

}  // namespace plexora
