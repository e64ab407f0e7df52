// The language settings and top-most environment lookups of ApplicationUtil.
#include "SectionList/Utils/ApplicationUtil.h"

#include "SectionList/ApplicationEnvironmentProtocol.h"

#include "Parent/ComponentController.h"
#include "Utilities/Translator.h"

#include "Foundation/Locale.h"
#include "Foundation/Thread.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/UINavigationController.h"

#include <algorithm>

namespace plexora {

ApplicationEnvironmentProtocol::~ApplicationEnvironmentProtocol() = default;

namespace {

using RIRavaRodidirov::Language;

// No value removes the key instead of storing an empty text, so a later read finds nothing rather
// than a blank code.
void storeText(const std::optional<std::string>& value, const std::string& key) {
    auto& defaults = Foundation::UserDefaults::standard();
    if (value) {
        defaults.set(Foundation::PropertyListValue(*value), key);
    } else {
        defaults.removeObject(key);
    }
}

std::optional<Language::LanguageInfo> firstOffered(const Language& language) {
    if (language.languages.empty()) return std::nullopt;
    return language.languages.front();
}

// The first screen of the top-most navigation controller, or none.
std::shared_ptr<UIKit::UIViewController> topMostRootViewController() {
    // Each step can come up empty: no top-most controller, one that is not a navigation
    // controller, or one with an empty stack. The cast of a null pointer gives null, so a single
    // test covers the first two.
    auto top = Translator::topMostController();
    auto* navigation = dynamic_cast<UIKit::UINavigationController*>(top.get());
    if (!navigation) return nullptr;
    auto controllers = navigation->viewControllers();
    if (controllers.empty()) return nullptr;
    return controllers.front();
}

// What the top-most root was opened for, when it is a shell or a component
// holder; none for any other root.
struct TopMostSelection {
    std::optional<RIRavaRodidirov::Environment> environment;
    std::optional<std::string> userID;
};

// There are two kinds of none here. An empty result means the root is neither a shell nor a
// component holder, and callers fall back to the stored current value. A selection with empty
// fields means the root is known but has nothing selected, and callers store that emptiness as the
// current value.
std::optional<TopMostSelection> topMostSelection() {
    auto root = topMostRootViewController();
    // The shell test comes first, so a root of both kinds answers as a shell.
    if (auto* shell = dynamic_cast<const ApplicationEnvironmentProtocol*>(root.get()))
        return TopMostSelection{shell->getSelectedEnvironment(), shell->getSelectedUserID()};
    if (auto* holder = dynamic_cast<const ComponentController*>(root.get())) {
        const auto& info = holder->environmentInfo();
        if (!info) return TopMostSelection{};
        return TopMostSelection{info->environment, info->userID};
    }
    return std::nullopt;
}

}  // namespace

// The link name "shop" with the owner "owner1" gives "shop_owner1_DevieLocale". The spelling is
// part of the stored key, so changing it would orphan locales already saved.
std::string ApplicationUtil::deviceLocaleKey(const RIRavaRodidirov::ApplicationProtocol& application) {
    return application.applicationLinkName() + "_" + application.applicationOwnerName() + "_DevieLocale";
}

std::optional<std::string> ApplicationUtil::deviceLocale(
    const RIRavaRodidirov::ApplicationProtocol& application) {
    auto value = Foundation::UserDefaults::standard().object(deviceLocaleKey(application));
    // A stored value of another type counts as no locale.
    if (!value || !value->isString()) return std::nullopt;
    return *value->asString();
}

void ApplicationUtil::setLanguageCode(const std::optional<Language::LanguageInfo>& language,
                                      const RIRavaRodidirov::ApplicationProtocol& application) {
    storeText(language ? std::optional<std::string>(language->languageCode) : std::nullopt,
              languageCodeKey(application));
}

void ApplicationUtil::setDeviceLocale(const std::optional<std::string>& locale,
                                      const RIRavaRodidirov::ApplicationProtocol& application) {
    storeText(locale, deviceLocaleKey(application));
}

// Brings the stored code and device locale in line with the list's language type. The userChoice
// case leaves the device locale as it is; every other case writes or clears both values, so
// nothing lingers from an earlier type.
void ApplicationUtil::updateLanguageSettings(const Language& language,
                                             const RIRavaRodidirov::ApplicationProtocol& application) {
    switch (language.type) {
        case Language::LanguageType::device:
            setLanguageCode(firstOffered(language), application);
            setDeviceLocale(Foundation::Locale::current().languageCode(), application);
            return;
        case Language::LanguageType::fixed:
        case Language::LanguageType::portal:
            setLanguageCode(firstOffered(language), application);
            setDeviceLocale(std::nullopt, application);
            return;
        case Language::LanguageType::userChoice: {
            // With "en" and "fr" offered, a stored "fr" is kept, while a stored "de" is removed
            // and the application has no code until the next update.
            if (auto stored = languageCode(application)) {
                const bool offered =
                    std::any_of(language.languages.begin(), language.languages.end(),
                                [&](const auto& info) { return info.languageCode == *stored; });
                // A code the application no longer offers goes; the next
                // update picks the default or the first one.
                if (!offered) setLanguageCode(std::nullopt, application);
                return;
            }
            // Reached only when no code is stored. With neither a default nor any offered language
            // this stores nothing.
            setLanguageCode(language.defaultLanguage ? language.defaultLanguage : firstOffered(language),
                            application);
            return;
        }
        case Language::LanguageType::none:
            setLanguageCode(std::nullopt, application);
            setDeviceLocale(std::nullopt, application);
            return;
    }
}

std::shared_ptr<const std::unordered_map<std::string, std::string>> ApplicationUtil::updatedLanguageDict(
    const RIRavaRodidirov::ApplicationProtocol& application) {
    // The application's language code takes precedence; the device locale is used only when there
    // is no code. With neither, the answer is null.
    auto code = languageCode(application);
    if (!code) code = deviceLocale(application);
    if (!code) return nullptr;
    // Loads the table on first use and answers the cached one after.
    return Translator::shared().getLanguageDict(code);
}

// Unlike the two lookups below, this one neither falls back to the current values nor changes
// them. A shell without a selected environment does not end the search: the holder test still
// runs.
RIRavaRodidirov::OptionalEnvironmentInfo ApplicationUtil::environmentInfoForTopMostApplication() {
    if (!Foundation::isMainThread()) return std::nullopt;
    auto root = topMostRootViewController();
    if (auto* shell = dynamic_cast<const ApplicationEnvironmentProtocol*>(root.get())) {
        if (auto environment = shell->getSelectedEnvironment()) {
            return RIRavaRodidirov::EnvironmentInfo{*environment, shell->getSelectedUserID()};
        }
    }
    if (auto* holder = dynamic_cast<const ComponentController*>(root.get())) {
        if (holder->environmentInfo()) return holder->environmentInfo();
    }
    return std::nullopt;
}

// Not a pure read: when the root is a shell or a component holder, its environment replaces the
// current one, even if it is none. Off the main thread the controllers are not touched and the
// current value is answered.
std::optional<RIRavaRodidirov::Environment> ApplicationUtil::environmentForTopMostApplication() {
    if (!Foundation::isMainThread()) return currentEnvironment();
    auto selection = topMostSelection();
    if (!selection) return currentEnvironment();
    setCurrentEnvironment(selection->environment);
    return selection->environment;
}

// Follows the same rules as the environment lookup, but updates only the user id, so calling one
// does not refresh what the other stores.
std::optional<std::string> ApplicationUtil::userIDForTopMostApplication() {
    if (!Foundation::isMainThread()) return currentUserID();
    auto selection = topMostSelection();
    if (!selection) return currentUserID();
    setCurrentUserID(selection->userID);
    return selection->userID;
}

}  // namespace plexora
