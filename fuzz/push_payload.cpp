// A push notification's payload as it arrives (a JSON dictionary whose "addInfo" text is
// itself JSON), read into the notification the list and the launch routing open.
#include "support/FuzzTarget.h"

#include "Notification/APNS/KQNotificationService.h"

#include "RIRavaRodidirov/KQNotification.h"

#include "Foundation/JSONSerialization.h"

PLX_FUZZ_TARGET(push_payload) {
    using plexora::KQNotificationService;
    const auto value = Foundation::JSONSerialization::jsonObject(input);
    if (!value) return;
    const auto* payload = value->asDictionary();
    if (!payload) return;
    (void)KQNotificationService::isPlexoraServerNotification(*payload);
    (void)KQNotificationService::kqNotification(*payload);
}
