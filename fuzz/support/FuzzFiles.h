#pragma once
// Files for harnesses whose parser reads from disk: a fresh folder per input inside the
// scratch folder, and what a folder holds.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace plxfuzz {

// An empty folder of this name in the scratch folder (emptied when it exists).
std::filesystem::path freshFolder(const std::string& name);
void writeFile(const std::filesystem::path& path, std::string_view bytes);
// Every file and folder under root, by relative path, with a file's bytes (folders: "/").
std::map<std::string, std::string> contents(const std::filesystem::path& root);

}  // namespace plxfuzz
