/*
 * Builds and reads folder trees on disk, so that a harness can empty a folder, write its input
 * there and compare snapshots of the tree. Filesystem calls report to an error code instead of
 * throwing.
 */
#include "support/FuzzFiles.h"

#include "support/FuzzTarget.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace plxfuzz {

std::filesystem::path freshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(scratch()) / name;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> contents(const std::filesystem::path& root) {
    std::map<std::string, std::string> found;
    std::error_code ec;
    // A missing root sets the error code, so the walk ends at once and the map is empty.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto relative = std::filesystem::relative(it->path(), root, ec).string();
        // Links are tested first because is_directory follows them: a link to a folder would be
        // recorded as "/".
        if (it->is_symlink(ec)) {
            found[relative] = "->" + std::filesystem::read_symlink(it->path(), ec).string();
        } else if (it->is_directory(ec)) {
            found[relative] = "/";
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            found[relative] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    }
    return found;
}

}  // namespace plxfuzz
