#pragma once
// What a tap on a record's file value previews: the file alone when its
// column forbids download (or keeps dark mode away), else a gallery of the
// record's cached files. A gallery offers sharing only when every file in
// it may be downloaded.

#include "Foundation/URL.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/Report/Column.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct FilePreviewRequest {
    std::vector<Foundation::URL> urls;
    std::vector<std::string> names;
    std::optional<Foundation::URL> current;
    bool downloadPermission = true;
    bool disableDarkMode = false;
    bool single = true;
};

// The column type whose files always preview in the light appearance.
inline constexpr int lightPreviewColumnType = 27;

// A local file path or URL text as a URL; none for empty text.
std::optional<Foundation::URL> localFileURL(const std::string& pathOrUrl);

// None when nothing is to be shown (a gallery without a record).
std::optional<FilePreviewRequest> filePreviewRequest(const Foundation::URL& url,
                                                     const RIRavaRodidirov::Column& column,
                                                     const RIRavaRodidirov::Reports::Record* record);

}  // namespace plexora
