#pragma once
// Reads and writes keyed archives below the Documents or Caches folder.

#include "OfflineMigration/LegacyModel.h"

#include "Base/Error.h"
#include "Base/Expected.h"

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
    // The object under key in the file at path: null when the file is absent
    // or empty; an error when it cannot be decoded, and the file is then
    // moved aside ("<path>.unreadable") so that a later write cannot replace
    // what it holds.
    static Base::Expected<LegacyValue, Base::Error> readArchive(const std::string& path,
                                                                const std::string& key);
    // Archives the object under key; the file is the archive path of the
    // name, or the name itself taken as a full path when archived is set.
    // False when the name leaves the base folder or the file was not written.
    static bool writeResponseToFileWithobject(const LegacyValue& object, const std::string& key,
                                              const std::string& filename, bool inCaches, bool archived);
    // Base folder + file name; makes the folder that holds the file when
    // missing. Empty (and nothing made) for a name with a "." or ".." part or
    // without a file name, which would not stay below the base.
    static std::string archiveFilePathWithFileName(const std::string& fileName, bool inCaches);

    // The folder of a mode's record files: Documents + "/OfflineRecords" or
    // "/unsyncedRecords".
    static std::string recordFolder(bool unsynced);
};

}  // namespace plexora
