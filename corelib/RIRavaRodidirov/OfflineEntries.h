#pragma once
// What the offline store answers about the entries it keeps: the
// applications that have entries, a form's stored report (its fields and
// records), and the notifications it posts when its entries change or are
// submitted to the server.

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Form/FieldProtocol.h"
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"

#include "Foundation/NotificationCenter.h"

#include <memory>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

// The applications with stored entries, in the store's order.
struct AppList {
    std::vector<Application> applications;
};

// Whether a report can show the field's value: every kind with a value of its
// own (not sections, notes, passwords or unknown kinds).
bool isDisplayableOnReport(const FieldProtocol& field);

// A form's stored entries: the form's title, its application and link name,
// its fields in form order, and the entries oldest first.
struct OfflineReport {
    std::string title;
    std::string appOwnerName;
    std::string appLinkName;
    std::string formLinkName;
    std::vector<FieldPtr> fields;
    std::vector<OfflineRecord> records;

    // Removes the first record equal to the given one.
    void deleteRecord(const OfflineRecord& record);
    // The fields a report shows, in order: the columns of a grid.
    std::vector<FieldPtr> displayableFields() const;
};

enum class OfflineEntiresNotification : unsigned char {
    entriesChanged,    // an entry was stored, edited or deleted
    entriesSubmitted,  // a stored entry reached the server and left the store
};

// The notification centre names of the two cases.
Foundation::Notification::Name offlineEntriesNotificationName(OfflineEntiresNotification notification);

// The store's notifications for screens: the selector runs on the main queue
// while the observer lives, until it unregisters.
template <typename T>
void registerOfflineNotification(OfflineEntiresNotification notification, const std::weak_ptr<T>& observer,
                                 void (T::*selector)()) {
    Foundation::NotificationCenter::defaultCenter().addObserver(
        observer, offlineEntriesNotificationName(notification), nullptr,
        [selector](T& target, const Foundation::Notification&) { (target.*selector)(); });
}
void unRegisterOfflineNotification(OfflineEntiresNotification notification,
                                   Foundation::ObjectIdentity observer);
// Posts a case on the main queue (the store's writes may run elsewhere).
void postOfflineNotification(OfflineEntiresNotification notification);

}  // namespace RIRavaRodidirov
