#pragma once
// Text operations on file names and paths.

#include <optional>
#include <string>

namespace plexora {

struct FileStringParser {
    // The part after the last "/".
    static std::optional<std::string> fileNameWithExtension(const std::optional<std::string>& path);
    // The part after the last "." of the last path part, case kept.
    static std::optional<std::string> fileExtension(const std::optional<std::string>& path);
    // The last path part without every "." + extension in it.
    static std::optional<std::string> fileName(const std::optional<std::string>& path);
};

}  // namespace plexora
