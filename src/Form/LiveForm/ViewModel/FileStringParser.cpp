/*
 * Cuts a path down by plain text search: the extension and the bare name are both taken from the
 * last path part, and an absent path stays absent throughout.
 */
#include "Form/LiveForm/ViewModel/FileStringParser.h"

namespace plexora {

std::optional<std::string> FileStringParser::fileNameWithExtension(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    auto slash = path->rfind('/');
    return slash == std::string::npos ? *path : path->substr(slash + 1);
}

std::optional<std::string> FileStringParser::fileExtension(const std::optional<std::string>& path) {
    auto last = fileNameWithExtension(path);
    if (!last) return std::nullopt;
    auto dot = last->rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    return last->substr(dot + 1);
}

std::optional<std::string> FileStringParser::fileName(const std::optional<std::string>& path) {
    auto last = fileNameWithExtension(path);
    auto extension = fileExtension(path);
    if (!last || !extension) return last;
    // The needle always holds at least the dot, so each match moves pos forward. For "a.txt.b.txt"
    // it is ".txt" and the result is "a.b"; for "a.b." it is "." and the result is "ab".
    std::string needle = "." + *extension;
    std::string out;
    std::size_t pos = 0;
    while (true) {
        auto found = last->find(needle, pos);
        if (found == std::string::npos) break;
        out += last->substr(pos, found - pos);
        pos = found + needle.size();
    }
    out += last->substr(pos);
    return out;
}

}  // namespace plexora
