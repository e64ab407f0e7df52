/*
 * Finds a data asset by scanning the bundle's folder for a file whose name without extension
 * matches, then reads the whole file into an object that owns the bytes.
 */
#include "UIKit/NSDataAsset.h"

#include "Foundation/Bundle.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace UIKit {

NSDataAsset::NSDataAsset(std::string name, Foundation::Data data) : m_name(std::move(name)), m_data(std::move(data)) {}

NSDataAsset::~NSDataAsset() = default;

std::shared_ptr<NSDataAsset> NSDataAsset::named(const std::string& name, const Foundation::Bundle& bundle) {
    if (name.empty()) return nullptr;
    const std::filesystem::path folder = std::filesystem::path(bundle.bundlePath()) / "Assets" / "data";
    std::error_code error;
    // With an error code passed in, a missing folder reads as false instead of throwing.
    if (!std::filesystem::is_directory(folder, error)) return nullptr;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Only the last extension is dropped: "menu.json" answers to "menu", but "menu.v2.json"
        // answers to "menu.v2".
        if (!entry.is_regular_file(error) || entry.path().stem().string() != name) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        if (!file) return nullptr;
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        return std::make_shared<NSDataAsset>(name, Foundation::Data(std::move(bytes)));
    }
    return nullptr;
}

}  // namespace UIKit
