/*
 * Finds resource files, language folders, Info.plist values and translated strings under a
 * bundle's root folder. A string lookup picks one localisation from the user's languages and the
 * folders present, then searches that localisation's table, read from disk on first use. m_mutex
 * guards the root and its cache together; it is taken for short steps and is not recursive, so
 * code holding it must not call another method that locks the same bundle. The main, framework and
 * registered bundles live for the whole process.
 */
#include "Foundation/Bundle.h"

#include "Foundation/Locale.h"
#include "Foundation/PropertyListSerialization.h"
#include "Foundation/StringsFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Foundation {

// What has been read from the current root. setRoot() throws the whole of it away, so anything
// added here must depend on the root alone.
struct Bundle::Cache {
    // Null until the first read; a bundle without a usable Info.plist gets an empty dictionary
    // instead.
    std::shared_ptr<const PropertyListValue::Dictionary> info;
    // Unset means not scanned yet, while an empty list is a finished scan that found no language
    // folder.
    std::optional<std::vector<std::string>> localizations;
    // Keyed by localisation and table name, such as "en/Localizable".
    std::map<std::string, std::shared_ptr<const Table>> tables;
};

namespace {

constexpr const char* kTableExtension = "strings";

// Resolves the running program through /proc, as Linux provides it. If the link cannot be read,
// the working directory stands in.
std::string executableFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// Takes the type with or without its dot: "Localizable" with "strings" or ".strings" gives
// "Localizable.strings".
std::string fileName(const std::string& name, const std::string& type) {
    if (type.empty()) return name;
    return name + (type.front() == '.' ? type : "." + type);
}

// Makes language tags comparable whatever their case or separator: "zh_Hant" and "zh-hant" both
// become "zh-hant". The cast to unsigned char is needed because tolower is undefined for negative
// char values.
std::string canonicalLanguage(std::string_view language) {
    std::string out;
    for (char c : language) out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Must be held for any use of registered().
std::mutex g_registeredMutex;
std::vector<std::shared_ptr<Bundle>>& registered() {
    // Allocated and not deleted, so bundles stay reachable while static objects are destroyed at
    // exit.
    static auto* bundles = new std::vector<std::shared_ptr<Bundle>>();
    return *bundles;
}

}  // namespace

Bundle::Bundle(std::string rootPath) : m_root(std::move(rootPath)), m_cache(std::make_unique<Cache>()) {}
Bundle::~Bundle() = default;

Bundle& Bundle::main() {
    static auto* bundle = new Bundle(executableFolder());
    return *bundle;
}

Bundle& Bundle::framework() {
    // Starts with an empty root, under which path lookups find nothing until
    // setFrameworkBundleRoot() is called.
    static auto* bundle = new Bundle(std::string());
    return *bundle;
}

void Bundle::setMainBundleRoot(const std::string& path) { main().setRoot(path); }
void Bundle::setFrameworkBundleRoot(const std::string& path) { framework().setRoot(path); }

// The first match wins: main, framework, then the others in order of registration. A bundle
// without an identifier matches nothing, not even an empty string. The raw pointer to a registered
// bundle stays valid because the registry shares ownership and has no removal.
Bundle* Bundle::forIdentifier(const std::string& identifier) {
    if (main().bundleIdentifier() == identifier) return &main();
    if (framework().bundleIdentifier() == identifier) return &framework();
    // Held while each bundle takes its own m_mutex, so the order is registry first, then bundle.
    // Code holding a bundle's lock must not come here.
    std::lock_guard lock(g_registeredMutex);
    for (const auto& bundle : registered())
        if (bundle->bundleIdentifier() == identifier) return bundle.get();
    return nullptr;
}

// The pointer must not be null, since forIdentifier() dereferences the entries it walks over.
void Bundle::registerBundle(std::shared_ptr<Bundle> bundle) {
    std::lock_guard lock(g_registeredMutex);
    registered().push_back(std::move(bundle));
}

// Returns a copy, which lets callers go through the file system without the lock while another
// thread changes the root.
std::string Bundle::bundlePath() const {
    std::lock_guard lock(m_mutex);
    return m_root;
}

void Bundle::setRoot(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_root = path;
    // Replaced under the same lock as the root. Dictionaries and tables already handed out live on
    // through their shared pointers.
    m_cache = std::make_unique<Cache>();
}

std::optional<std::string> Bundle::path(const std::string& name, const std::string& type,
                                        const std::string& directory) const {
    std::string root = bundlePath();
    if (root.empty() || name.empty()) return std::nullopt;
    // With "fr" preferred and "en" as development region, the order is the root, fr.lproj,
    // en.lproj, Base.lproj. A folder may be listed twice, which costs one more check and changes
    // no result.
    std::vector<fs::path> folders{fs::path(root)};
    std::vector<std::string> languages = preferredLocalizations();
    languages.push_back(developmentLocalization());
    languages.push_back("Base");
    for (const auto& language : languages) folders.push_back(fs::path(root) / (language + ".lproj"));
    std::error_code ec;
    for (const auto& folder : folders) {
        // The subdirectory sits inside the language folder, as in fr.lproj/sub/name, not around
        // it.
        fs::path candidate = (directory.empty() ? folder : folder / directory) / fileName(name, type);
        // With an error code, exists() answers false instead of throwing, so an unreadable folder
        // counts as a miss and the search goes on.
        if (fs::exists(candidate, ec)) return candidate.string();
    }
    return std::nullopt;
}

// Has no fallback to the root or another language. table() relies on this, or one language's table
// could be filled from another's file.
std::optional<std::string> Bundle::path(const std::string& name, const std::string& type, const std::string& directory,
                                        const std::string& localization) const {
    std::string root = bundlePath();
    if (root.empty() || name.empty()) return std::nullopt;
    fs::path folder = fs::path(root) / (localization + ".lproj");
    if (!directory.empty()) folder /= directory;
    fs::path candidate = folder / fileName(name, type);
    std::error_code ec;
    if (fs::exists(candidate, ec)) return candidate.string();
    return std::nullopt;
}

std::optional<URL> Bundle::url(const std::string& name, const std::string& withExtension,
                               const std::string& subdirectory) const {
    auto found = path(name, withExtension, subdirectory);
    if (!found) return std::nullopt;
    return URL::fileURLWithPath(*found);
}

std::optional<URL> Bundle::url(const std::string& name, const std::string& withExtension,
                               const std::string& subdirectory, const std::string& localization) const {
    auto found = path(name, withExtension, subdirectory, localization);
    if (!found) return std::nullopt;
    return URL::fileURLWithPath(*found);
}

std::vector<std::string> Bundle::paths(const std::string& type, const std::string& directory) const {
    std::vector<std::string> out;
    std::string root = bundlePath();
    if (root.empty()) return out;
    fs::path folder = directory.empty() ? fs::path(root) : fs::path(root) / directory;
    std::string suffix = type.empty() ? std::string() : (type.front() == '.' ? type : "." + type);
    std::error_code ec;
    // If the folder cannot be opened, the iterator starts at its end and the list stays empty.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string file = entry.path().filename().string();
        // The name must be longer than the suffix: type "png" takes "a.png" but not a file named
        // just ".png".
        if (suffix.empty() || (file.size() > suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0))
            out.push_back(entry.path().string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> Bundle::localizations() const {
    std::lock_guard lock(m_mutex);
    if (m_cache->localizations) return *m_cache->localizations;
    std::vector<std::string> found;
    std::error_code ec;
    // Reads m_root directly because the lock is already held; bundlePath() would lock it again and
    // hang.
    if (!m_root.empty()) {
        for (const auto& entry : fs::directory_iterator(m_root, ec)) {
            std::string file = entry.path().filename().string();
            // 6 is the length of ".lproj", so "en.lproj" gives "en" and a bare ".lproj" is passed
            // over.
            if (entry.is_directory(ec) && file.size() > 6 && file.compare(file.size() - 6, 6, ".lproj") == 0)
                found.push_back(file.substr(0, file.size() - 6));
        }
    }
    std::sort(found.begin(), found.end());
    m_cache->localizations = found;
    return found;
}

// Returns exactly one localisation. Preferred languages are tried in the user's order, and each is
// shortened fully before the next gets its turn.
std::vector<std::string> Bundle::preferredLocalizations() const {
    std::vector<std::string> available = localizations();
    for (const auto& preferred : Locale::preferredLanguages()) {
        // "fr-CA" tries "fr-CA", then "fr".
        std::string wanted = canonicalLanguage(preferred);
        while (!wanted.empty()) {
            for (const auto& localization : available)
                if (canonicalLanguage(localization) == wanted) return {localization};
            auto dash = wanted.rfind('-');
            if (dash == std::string::npos) break;
            wanted.resize(dash);
        }
    }
    std::string development = developmentLocalization();
    if (available.empty() || std::find(available.begin(), available.end(), development) != available.end())
        return {development};
    // With only "Base" and "de" present and "en" as development region, this picks "de". "Base" is
    // returned when nothing else exists.
    auto firstReal = std::find_if(available.begin(), available.end(), [](const std::string& l) { return l != "Base"; });
    return {firstReal != available.end() ? *firstReal : available.front()};
}

std::string Bundle::developmentLocalization() const {
    auto region = object("CFBundleDevelopmentRegion");
    if (region && region->isString() && !region->asString()->empty()) return *region->asString();
    return "en";
}

// Does not return null. A missing or unreadable plist is cached as an empty dictionary, so it is
// not read again until the root changes.
std::shared_ptr<const PropertyListValue::Dictionary> Bundle::info() const {
    std::lock_guard lock(m_mutex);
    if (!m_cache->info) {
        PropertyListValue::Dictionary dictionary;
        if (!m_root.empty()) {
            auto plist = PropertyListSerialization::read((fs::path(m_root) / "Info.plist").string());
            if (plist && plist->isDictionary()) dictionary = std::move(*plist->asDictionary());
        }
        m_cache->info = std::make_shared<const PropertyListValue::Dictionary>(std::move(dictionary));
    }
    return m_cache->info;
}

PropertyListValue::Dictionary Bundle::infoDictionary() const { return *info(); }

std::optional<PropertyListValue> Bundle::object(const std::string& infoDictionaryKey) const {
    // Holding the shared pointer keeps the dictionary alive while the value is copied out, even if
    // setRoot() runs meanwhile.
    auto dictionary = info();
    if (const auto* value = dictionary->find(infoDictionaryKey)) return *value;
    return std::nullopt;
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    auto identifier = object("CFBundleIdentifier");
    if (identifier && identifier->isString()) return *identifier->asString();
    return std::nullopt;
}

// Does not return null: a missing or unparsable file becomes an empty table, cached like any
// other, so repeated misses do not touch the disk.
std::shared_ptr<const Bundle::Table> Bundle::table(const std::string& tableName,
                                                   const std::string& localization) const {
    std::string name = tableName.empty() ? "Localizable" : tableName;
    std::string cacheKey = localization + "/" + name;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_cache->tables.find(cacheKey);
        if (it != m_cache->tables.end()) return it->second;
    }
    // Read outside the lock; a second reader racing here reads the same file.
    auto file = path(name, kTableExtension, {}, localization);
    auto parsed = file ? StringsFile::load(*file) : Base::Expected<Table, Base::Error>(Table{});
    auto table = std::make_shared<const Table>(parsed ? std::move(*parsed) : Table{});
    std::lock_guard lock(m_mutex);
    // emplace() keeps an entry that is already there, so two racing readers end up sharing the
    // first table stored.
    return m_cache->tables.emplace(cacheKey, table).first->second;
}

std::optional<std::string> Bundle::localizedStringForLocalization(const std::string& key, const std::string& tableName,
                                                                  const std::string& localization) const {
    auto strings = table(tableName, localization);
    auto it = strings->find(key);
    if (it == strings->end()) return std::nullopt;
    return it->second;
}

std::string Bundle::localizedString(const std::string& key, const std::string& value,
                                    const std::string& tableName) const {
    for (const auto& localization : preferredLocalizations()) {
        if (auto text = localizedStringForLocalization(key, tableName, localization)) return *text;
    }
    // Reached when the chosen localisation lacks the key; the development region's table is not
    // consulted as a second try.
    return value.empty() ? key : value;
}

}  // namespace Foundation
