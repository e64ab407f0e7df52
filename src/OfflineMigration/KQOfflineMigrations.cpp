/*
 * Turns a component's three names into a file path, reads the keyed archive there, and hands back
 * its records or the response text of a stored form. Record reads meet in readRecords, which keeps
 * an unreadable store apart from one never written; readRecordsFromFileWithKey drops that
 * difference for the per-report functions. Those pair a key with a mode flag, and the two must
 * agree, since the flag alone picks folder and file prefix. The dictionary variants flatten the
 * same records into text maps.
 */
#include "OfflineMigration/KQOfflineMigrations.h"

#include "OfflineMigration/KQFileHandler.h"
#include "OfflineMigration/LegacyKeyedArchive.h"

#include "RIRavaRodidirov/Plexora.h"

namespace plexora {

namespace {

// Names become one file name; a separator would lead out of the folder.
bool isPlainName(const std::optional<std::string>& name) {
    // An absent name fails as well, while an empty one passes and leaves its part of the file name
    // empty.
    return name && name->find('/') == std::string::npos;
}

std::string describe(const KQRecordArray& records) {
    std::string text = "(";
    for (const auto& record : records.items()) {
        text += "\n    " + record->recordId().value_or("<no id>");
    }
    return text + "\n)";
}

}  // namespace

// For owner "o", app "a" and component "r" with unsynced set, this gives "unsynced_o-a-r". Stored
// files are found by this exact text, so changing its form loses sight of them.
std::string KQOfflineMigrations::recordFileName(const KQComponent& component, bool unsynced) {
    return std::string(unsynced ? "unsynced" : "offline") + "_" + component.appOwner().value_or("") + "-" +
           component.appLinkName().value_or("") + "-" + component.componentLinkName().value_or("");
}

Base::Expected<std::shared_ptr<KQRecordArray>, Base::Error> KQOfflineMigrations::readRecords(
    const std::string& key, const KQComponent& component, bool andOfflineMode) {
    // Names that cannot form a file name count as nothing stored, not as an error, and no file is
    // touched.
    if (!isPlainName(component.appOwner()) || !isPlainName(component.appLinkName()) ||
        !isPlainName(component.componentLinkName()))
        return std::make_shared<KQRecordArray>();
    const auto fileName = recordFileName(component, andOfflineMode);
    auto stored =
        KQFileHandler::readArchive(KQFileHandler::recordFolder(andOfflineMode) + "/" + fileName, key);
    if (!stored) return Base::makeUnexpected(stored.error());
    if (stored.value().isNull()) return std::make_shared<KQRecordArray>();
    // The cast gives null for a plain value and for an object of another class, so both end in the
    // error below instead of passing for an empty list.
    auto records = std::dynamic_pointer_cast<KQRecordArray>(stored.value().object());
    if (!records) {
        return Base::makeUnexpected(
            Base::makeError<LegacyArchiveError>(fileName + " holds no record list under " + key));
    }
    return records;
}

std::shared_ptr<KQRecordArray> KQOfflineMigrations::readRecordsFromFileWithKey(const std::string& key,
                                                                               const KQComponent& component,
                                                                               bool andOfflineMode) {
    auto read = readRecords(key, component, andOfflineMode);
    // The error is dropped here; a caller that must not mistake an unreadable store for an empty
    // one has to use readRecords.
    auto records = read ? std::move(read).value() : std::make_shared<KQRecordArray>();
    RIRavaRodidirov::printOnDebug(describe(*records));
    return records;
}

std::shared_ptr<KQRecordArray> KQOfflineMigrations::offlineRecordsForReport(const KQComponent& component) {
    return readRecordsFromFileWithKey(offlineRecordsKey, component, false);
}

std::shared_ptr<KQRecordArray> KQOfflineMigrations::unsyncedRecordsForReport(const KQComponent& component) {
    return readRecordsFromFileWithKey(unsyncedRecordsKey, component, true);
}

std::vector<LegacyRecordDictionary> KQOfflineMigrations::offineRecordDictArrayForReport(
    const KQComponent& component) {
    return recordDictArrayFromRecordArray(*offlineRecordsForReport(component));
}

std::vector<LegacyRecordDictionary> KQOfflineMigrations::unsyncedRecordDictArrayForReport(
    const KQComponent& component) {
    return recordDictArrayFromRecordArray(*unsyncedRecordsForReport(component));
}

std::vector<LegacyRecordDictionary> KQOfflineMigrations::recordDictArrayFromRecordArray(
    const KQRecordArray& records) {
    std::vector<LegacyRecordDictionary> dictionaries;
    for (const auto& record : records.items()) {
        LegacyRecordDictionary dictionary;
        // The id goes in first, so a value whose link name is "record_id" replaces it; among
        // values sharing a link name the last one wins.
        if (auto id = record->recordId()) dictionary["record_id"] = *id;
        if (auto values = record->values()) {
            for (const auto& value : values->items()) {
                auto text = value->getValue();
                auto linkName = value->fieldLinkName();
                if (text && linkName) dictionary[*linkName] = *text;
            }
        }
        // Added even when nothing was filled in, which keeps dictionary i matched to record i.
        dictionaries.push_back(std::move(dictionary));
    }
    return dictionaries;
}

std::optional<std::string> KQOfflineHandler::loadKQFormOfflineWithKQComponent(const KQComponent& component) {
    return loadKQFormOfflineWithKQComponent1(component);
}

std::optional<std::string> KQOfflineHandler::loadKQFormOfflineWithKQComponent1(const KQComponent& component) {
    const std::string folder = "/formStorage";
    std::optional<std::string> response;
    if (isPlainName(component.appOwner()) && isPlainName(component.appLinkName()) &&
        isPlainName(component.componentLinkName())) {
        const std::string fileName = folder + "/form_" + component.appOwner().value_or("") + "-" +
                                     component.appLinkName().value_or("") + "-" +
                                     component.componentLinkName().value_or("");
        // The folder text doubles as the archive key. Passing two flags selects the overload that
        // reads below Caches; with one flag the call would go to the record files.
        auto stored = KQFileHandler::readResponseFromFileWithKey(folder, fileName, true, true);
        // No file, an unreadable one and an object that is not a form all leave the response
        // unset.
        if (auto form = std::dynamic_pointer_cast<KQForm>(stored.object())) response = form->responseString();
    }
    RIRavaRodidirov::printOnDebug(response.value_or("(null)"));
    return response;
}

}  // namespace plexora
