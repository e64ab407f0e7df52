/*
 * Supports screens that list stored entries: it picks the fields a report can show, removes
 * records from a loaded report, and names, posts and unregisters the store's two notifications.
 * Registering, posting and unregistering take the name from the same function, so they cannot
 * drift apart.
 */
#include "RIRavaRodidirov/OfflineEntries.h"

#include "Dispatch/DispatchQueue.h"

#include <algorithm>

namespace RIRavaRodidirov {

bool isDisplayableOnReport(const FieldProtocol& field) {
    switch (field.fieldType()) {
        case FieldType::section:
        case FieldType::notes:
        case FieldType::password:
        case FieldType::unknown:
            return false;
        // A field type added later counts as displayable unless it is listed above.
        default:
            return true;
    }
}

void OfflineReport::deleteRecord(const OfflineRecord& record) {
    const auto found = std::find(records.begin(), records.end(), record);
    // Erasing the end iterator is undefined, so a record that is not found leaves the list
    // unchanged; further equal records stay.
    if (found != records.end()) records.erase(found);
}

std::vector<FieldPtr> OfflineReport::displayableFields() const {
    std::vector<FieldPtr> kept;
    for (const auto& field : fields) {
        // Null entries are skipped before the field is dereferenced.
        if (field && isDisplayableOnReport(*field)) kept.push_back(field);
    }
    return kept;
}

Foundation::Notification::Name offlineEntriesNotificationName(OfflineEntiresNotification notification) {
    return Foundation::Notification::Name(notification == OfflineEntiresNotification::entriesChanged
                                              ? "RIRavaRodidirov.OfflineEntriesChanged"
                                              : "RIRavaRodidirov.OfflineEntriesSubmitted");
}

void unRegisterOfflineNotification(OfflineEntiresNotification notification,
                                   Foundation::ObjectIdentity observer) {
    Foundation::NotificationCenter::defaultCenter().removeObserver(
        observer, offlineEntriesNotificationName(notification));
}

void postOfflineNotification(OfflineEntiresNotification notification) {
    // Queued even when the caller is already on the main queue, so observers run after the current
    // block, not inside this call.
    Dispatch::DispatchQueue::main().async([notification] {
        Foundation::NotificationCenter::defaultCenter().post(offlineEntriesNotificationName(notification));
    });
}

}  // namespace RIRavaRodidirov
