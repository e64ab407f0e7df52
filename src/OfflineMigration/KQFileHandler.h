#pragma once
// Reads and writes keyed archives below the Documents or Caches folder.

#include "OfflineMigration/LegacyModel.h"

#include <optional>
#include <string>

namespace plexora {

class KQFileHandler {
public:
    // The object under key in a record file (offline records for NO,
    // unsynced records for YES); null when absent or unreadable.
    static LegacyValue readResponseFromFileWithKey(const std::string& key, const std::string& fileName,
                                                   bool andOfflineMode);
    // The object under key in a file below Caches (fromCaches) or Documents;
    // null when absent or unreadable. The last flag is not used.
    static LegacyValue readResponseFromFileWithKey(const std::string& key, const std::string& fileName,
                                                   bool fromCaches, bool archived);
    // Archives the object under key; the file is the archive path of the
    // name, or the name itself taken as a full path when archived is set.
    static bool writeResponseToFileWithobject(const LegacyValue& object, const std::string& key,
                                              const std::string& filename, bool inCaches, bool archived);
    // Base folder + file name; makes the name's first folder when missing.
    static std::string archiveFilePathWithFileName(const std::string& fileName, bool inCaches);

    // The folder of a mode's record files: Documents + "/OfflineRecords" or
    // "/unsyncedRecords".
    static std::string recordFolder(bool unsynced);
};

}  // namespace plexora
