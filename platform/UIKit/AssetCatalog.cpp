#include "UIKit/AssetCatalog.h"

#include "Base/Error.h"

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace UIKit::detail {

namespace {

// simdjson picks its kernel on first use and keeps it in statics of its own, which the exit
// destroys in the reverse of their making: picked as the process loads, they outlast the
// threads the library ends at the exit, whichever thread reads a catalogue first.
[[maybe_unused]] const bool g_kernelPicked = !simdjson::get_active_implementation()->name().empty();

// A screen asks for a few of a catalogue's hundreds of entries, and building
// the whole file as a tree of maps cost the first screen most of its time
// with pictures. The file is checked whole and indexed by name in one fast
// pass; an entry becomes a tree only when it is asked for, and is kept.
struct Catalogue {
    simdjson::dom::parser parser;  // owns the parsed document the index points into
    std::unordered_map<std::string_view, simdjson::dom::element> index;
    std::map<std::string, nlohmann::json, std::less<>> entries;
    // Set when the fast reader refused the file: the file read as before, whole.
    std::optional<nlohmann::json> whole;
    // Why the file gave no entries though it is there (past its limit).
    std::optional<std::string> refusal;
};

// The bundle's catalogues hold a few hundred entries in tens of kilobytes; a
// file grown past this is damaged, and is refused unread rather than read
// whole into memory at the start.
constexpr std::uintmax_t kMaxCatalogueBytes = std::uintmax_t{16} << 20;

std::mutex s_mutex;
std::atomic<std::uint64_t> s_generation{0};
std::map<std::string, std::shared_ptr<Catalogue>>& cache() {
    // Kept for the process: a thread may read it while the exit runs.
    static auto& c = *new std::map<std::string, std::shared_ptr<Catalogue>>();
    return c;
}

// Numbers keep the kinds the whole-file reader gives them: a whole number
// not below zero is unsigned.
nlohmann::json tree(simdjson::dom::element element) {
    using simdjson::dom::element_type;
    switch (element.type()) {
        case element_type::OBJECT: {
            nlohmann::json object = nlohmann::json::object();
            // A repeated key keeps its last value, as the whole-file reader does.
            for (auto field : simdjson::dom::object(element))
                object[std::string(field.key)] = tree(field.value);
            return object;
        }
        case element_type::ARRAY: {
            nlohmann::json array = nlohmann::json::array();
            for (auto item : simdjson::dom::array(element)) array.push_back(tree(item));
            return array;
        }
        case element_type::STRING:
            return std::string(std::string_view(element));
        case element_type::INT64: {
            const std::int64_t value = std::int64_t(element);
            if (value >= 0) return std::uint64_t(value);
            return value;
        }
        case element_type::UINT64:
            return std::uint64_t(element);
        case element_type::DOUBLE:
            return double(element);
        case element_type::BOOL:
            return bool(element);
        case element_type::NULL_VALUE:
            return nullptr;
    }
    return nullptr;
}

nlohmann::json readWhole(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    auto parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) parsed = nlohmann::json::object();
    return parsed;
}

std::shared_ptr<Catalogue> load(const std::string& path) {
    auto catalogue = std::make_shared<Catalogue>();
    std::error_code sizeError;
    if (const auto size = std::filesystem::file_size(path, sizeError);
        !sizeError && size > kMaxCatalogueBytes) {
        catalogue->whole = nlohmann::json::object();
        catalogue->refusal = path + ": " + std::to_string(size) + " bytes, more than the " +
                             std::to_string(kMaxCatalogueBytes >> 20) +
                             " MiB an asset catalogue may hold; not read";
        return catalogue;
    }
    simdjson::dom::element root;
    const auto error = catalogue->parser.load(path).get(root);
    if (error == simdjson::IO_ERROR) {
        catalogue->whole = nlohmann::json::object();  // no file: no entries
    } else if (error) {
        // Numbers too big for 64 bits, nesting past the fast reader's depth:
        // what the whole-file reader makes of them still holds.
        catalogue->whole = readWhole(path);
    } else if (root.is_object()) {
        for (auto field : simdjson::dom::object(root))
            catalogue->index.insert_or_assign(field.key, field.value);
    }
    return catalogue;
}

std::shared_ptr<Catalogue> readCatalogue(const std::string& bundleRoot, const std::string& name) {
    const std::string path = bundleRoot + "/Assets/" + name + ".json";
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        if (auto found = cache().find(path); found != cache().end() && found->second) return found->second;
        generation = s_generation.load();
    }
    // Read outside the lock: a screen that asks while the start's idle-priority
    // thread reads the same file reads it too, never waiting for that thread.
    // The first reading kept wins; one made before the cache was dropped is
    // handed back unkept.
    auto read = load(path);
    std::lock_guard<std::mutex> lock(s_mutex);
    if (generation != s_generation.load()) return read;
    auto& slot = cache()[path];
    if (!slot) slot = std::move(read);
    return slot;
}
}  // namespace

const nlohmann::json* assetCatalogueEntry(const std::string& bundleRoot, const std::string& catalogue,
                                          const std::string& name) {
    const std::shared_ptr<Catalogue> doc = readCatalogue(bundleRoot, catalogue);
    // Entries live as long as the cache; catalogues are never dropped while in use
    // outside tests.
    std::lock_guard<std::mutex> lock(s_mutex);
    if (doc->whole) {
        auto it = doc->whole->find(name);
        return it == doc->whole->end() ? nullptr : &*it;
    }
    if (auto made = doc->entries.find(name); made != doc->entries.end()) return &made->second;
    auto found = doc->index.find(name);
    if (found == doc->index.end()) return nullptr;
    return &doc->entries.emplace(name, tree(found->second)).first->second;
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

std::vector<std::string> preloadAssetCatalogues(const std::string& bundleRoot) {
    std::vector<std::string> refusals;
    for (const char* name : {"colors", "images"})
        if (const auto& refusal = detail::readCatalogue(bundleRoot, name)->refusal)
            refusals.push_back(*refusal);
    return refusals;
}

}  // namespace UIKit
