#pragma once
// Unpacks a downloaded ZIP archive (AR models and markers) into a folder,
// checked first as a whole: an entry with an absolute path, a ".." part, a
// link, or a name that leads outside the folder refuses the archive, as do
// too many entries, too many bytes, or a compression ratio no model has.
// Nothing is written for a refused archive: entries are unpacked into a
// private folder beside the destination and moved into place only once every
// one of them came out whole (a damaged entry, a wrong password, a file where
// a folder must be, or more bytes than announced refuse it there).

#include "Base/Error.h"
#include "Base/Expected.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plexora {

struct ZipExtractionLimits {
    std::uint64_t maximumEntries = 10'000;
    std::uint64_t maximumTotalBytes = 1ull << 30;  // 1 GiB unpacked
    // Unpacked bytes per packed byte, for entries larger than a few kilobytes.
    double maximumRatio = 200;
};

class ZipArchiveExtractor {
public:
    using Result = Base::Expected<Base::Unit, Base::Error>;
    // With overwrite false an existing file is kept and its entry skipped.
    static Result unzip(const std::string& archive, const std::string& destination, bool overwrite,
                        const std::optional<std::string>& password, const ZipExtractionLimits& limits = {});
};

}  // namespace plexora
