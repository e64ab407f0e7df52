#pragma once
// Reads the records the older offline store kept for a report, for a host
// that migrates them, and the form it stored.

#include "OfflineMigration/LegacyModel.h"

#include "Base/Error.h"
#include "Base/Expected.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

using LegacyRecordDictionary = std::map<std::string, std::string>;

class KQOfflineMigrations {
public:
    static constexpr const char* offlineRecordsKey = "offlineRecordsKey";
    static constexpr const char* unsyncedRecordsKey = "unsyncedRecordsKey";

    // Never null: empty when nothing readable is stored.
    static std::shared_ptr<KQRecordArray> offlineRecordsForReport(const KQComponent& component);
    static std::shared_ptr<KQRecordArray> unsyncedRecordsForReport(const KQComponent& component);
    static std::vector<LegacyRecordDictionary> offineRecordDictArrayForReport(const KQComponent& component);
    static std::vector<LegacyRecordDictionary> unsyncedRecordDictArrayForReport(const KQComponent& component);
    // "record_id" when the record has one, and each value's text under its
    // field link name.
    static std::vector<LegacyRecordDictionary> recordDictArrayFromRecordArray(const KQRecordArray& records);
    // The mode flag: false for offline records, true for unsynced ones.
    // Empty when the store was never written; an error when it cannot be
    // read (the file is then kept aside, see KQFileHandler::readArchive) or
    // holds something else than a record list.
    static Base::Expected<std::shared_ptr<KQRecordArray>, Base::Error> readRecords(
        const std::string& key, const KQComponent& component, bool andOfflineMode);
    // readRecords, with an empty list for a store that cannot be read.
    static std::shared_ptr<KQRecordArray> readRecordsFromFileWithKey(const std::string& key,
                                                                     const KQComponent& component,
                                                                     bool andOfflineMode);
    // "<mode>_<appOwner>-<appLinkName>-<componentLinkName>".
    static std::string recordFileName(const KQComponent& component, bool unsynced);
};

class KQOfflineHandler {
public:
    static std::optional<std::string> loadKQFormOfflineWithKQComponent(const KQComponent& component);
    // The stored form's response text, from Caches + "/formStorage/form_o-a-r".
    static std::optional<std::string> loadKQFormOfflineWithKQComponent1(const KQComponent& component);
};

// The MD5 digest of the text's UTF-8 bytes, 32 lower-case hexadecimal digits.
std::string MD5(const std::string& text);

}  // namespace plexora
