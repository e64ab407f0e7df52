#include "UIKit/AssetCatalog.h"

#include "Base/Error.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace UIKit::detail {

namespace {
std::mutex s_mutex;
std::atomic<std::uint64_t> s_generation{0};
std::map<std::string, std::shared_ptr<const nlohmann::json>>& cache() {
    static std::map<std::string, std::shared_ptr<const nlohmann::json>> c;
    return c;
}

std::shared_ptr<const nlohmann::json> load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::make_shared<const nlohmann::json>(nlohmann::json::object());
    auto parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) parsed = nlohmann::json::object();
    return std::make_shared<const nlohmann::json>(std::move(parsed));
}

std::shared_ptr<const nlohmann::json> readCatalogue(const std::string& bundleRoot, const std::string& name) {
    const std::string path = bundleRoot + "/Assets/" + name + ".json";
    std::lock_guard<std::mutex> lock(s_mutex);
    auto& slot = cache()[path];
    if (!slot) slot = load(path);
    return slot;
}
}  // namespace

const nlohmann::json* assetCatalogueEntry(const std::string& bundleRoot, const std::string& catalogue,
                                          const std::string& name) {
    const std::shared_ptr<const nlohmann::json> doc = readCatalogue(bundleRoot, catalogue);
    auto it = doc->find(name);
    // Entries live as long as the cache; catalogues are never dropped while in use
    // outside tests.
    return it == doc->end() ? nullptr : &*it;
}

void clearAssetCatalogueCache() {
    std::lock_guard<std::mutex> lock(s_mutex);
    cache().clear();
    ++s_generation;
}

std::uint64_t assetCatalogueGeneration() {
    return s_generation.load();
}

}  // namespace UIKit::detail

namespace UIKit {

void preloadAssetCatalogues(const std::string& bundleRoot) {
    for (const char* name : {"colors", "images"}) detail::readCatalogue(bundleRoot, name);
}

}  // namespace UIKit
