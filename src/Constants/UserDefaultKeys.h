#pragma once
// The keys of small settings in the standard user defaults.

#include "Foundation/PropertyListValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Case and stored key of every setting, in declaration order.
#define PLX_USER_DEFAULT_KEYS(X) \
    X(siriOnBoardLaunch, "siriOnBoardLaunch") \
    X(appfirstlaunch, "appfirstlaunch") \
    X(isAppCrashed, "isappcrashed") \
    X(appLoggedOutInOffline, "appLoggedOutInOffline") \
    X(shakeToFeedback, "shakeToFeedback") \
    X(crashReporting, "crashReporting") \
    X(stateRestoration, "stateRestoration") \
    X(passcode, "passcode") \
    X(passcodeRequireAfter, "passcodeRequireAfter") \
    X(passcodePreviousDate, "passcodePreviousDate") \
    X(migratingShakeToFeedbackKey, "isShakeToFeedBackEnabled") \
    X(migratingStateRestorationKey, "isApplicationRestoration") \
    X(deviceToken, "deviceToken") \
    X(notificationBadgeCount, "BadgeCount") \
    X(apnsINSId, "apnsINSId") \
    X(apnsRegisteredForNewTypes, "is_apns_registered_for_new_notification_types") \
    X(pastUpdateDate, "PastUpdateDate") \
    X(alertShownVersion, "AlertShownForVersion") \
    X(pastAnnouncementDate, "PastAnnouncementDate") \
    X(pastAnnouncementRecordID, "PastAnnouncementRecordID") \
    X(isMigrationHandled, "isMigrationHandled") \
    X(isSiriShortCutCleared, "isSiriShortCutCleared") \
    X(lastDateOfTheAppAccessed, "lastDateOfTheAppAccessed") \
    X(recentsComponentOnBoard, "recentsComponentOnBoard") \
    X(csPlexoraAppTheme, "csPlexoraAppTheme1") \
    X(isSpotLightIndexed, "isSpotLightIndexed") \
    X(allowSSL, "allowSSL") \
    X(skipSSL, "skipSSL") \
    X(opSSLAlertExpiryDate, "opSSLAlertExpiryDate") \
    X(opSSLPublicKeys, "opSSLPublicKeys") \
    X(onPremiseDomainURL, "onPremiseDomainURL") \
    X(onPremiseLaunchLogOutSuccess, "onPremiseLaunchLogOutSuccess") \
    X(appPlexoraLaunchLogOutSuccess, "appPlexoraLaunchLogOutSuccess") \
    X(onPremiseSuccessUrl, "onPremiseSuccessUrl") \
    X(appPlexoraSuccessUrl, "appPlexoraSuccessUrl") \
    X(isAutomationPressed, "isAutomationPressed") \
    X(isAutomationMode, "isAutomationMode") \
    X(automationModeUserName, "automationModeUserName") \
    X(automationModeMachineURL, "automationModeMachineURL") \
    X(automationModeOnpremiseServerURL, "automationModeOnpremiseServerURL") \
    X(automationTokenExpiry, "automationTokenExpiry") \
    X(automationToken, "automationToken") \
    X(automationModePortalAppLinkName, "automationModePortalAppLinkName") \
    X(automationModeComponentLinkName, "automationModeComponentLinkName") \
    X(isAutomationOPPortalPressed, "isAutomationOPPortalPressed") \
    X(isAutomationOPPortalMode, "isAutomationOPPortalMode") \
    X(automationWorkspaceName, "automationWorkspaceName") \
    X(automationAppLinkName, "automationAppLinkName") \
    X(automationAppDispName, "automationAppDispName") \
    X(lastAppRatedDate, "lastAppRatedDate") \
    X(mapViewType, "mapViewType") \
    X(offlineV2MigrationHandled, "offlineV2MigrationHandled") \
    X(offlineDuplicatedComponents, "offlineDuplicatedComponents") \
    X(inappratingsformSubmited, "inappratings_formSubmited") \
    X(inappratingsreportViewed, "inappratings_reportViewed") \
    X(inappratingsinitiatedDate, "inappratings_initiatedDate") \
    X(inappratingspromptedDate, "inappratings_promptedDate") \
    X(inappratingsnoOfTimePrompted, "inappratings_confirmation_prompt_prompted_time") \
    X(inappratingsUserRated, "inappratings_user_rated") \
    X(isRelogined, "is_relogin_required")

namespace plexora {

enum class UserDefaultKeys {
#define PLX_USER_DEFAULT_KEYS_CASE(member, key) member,
    PLX_USER_DEFAULT_KEYS(PLX_USER_DEFAULT_KEYS_CASE)
#undef PLX_USER_DEFAULT_KEYS_CASE
};

// The key under which the setting is stored.
const std::string& rawValue(UserDefaultKeys key);
// The case whose key is exactly the text.
std::optional<UserDefaultKeys> userDefaultKeysFromRawValue(std::string_view key);
const std::vector<UserDefaultKeys>& allUserDefaultKeys();

// Stores a value under a key enumeration's raw value in the standard user
// defaults, then synchronises them. An empty text stays stored, not removed.
void setUserDefaultValue(const std::string& key, const Foundation::PropertyListValue& value);

template <class Key>
void setValue(Key key, const Foundation::PropertyListValue& value) {
    setUserDefaultValue(rawValue(key), value);
}

}  // namespace plexora
