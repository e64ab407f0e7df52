#pragma once
// Bundles: a folder of resources with language folders ("en.lproj") and an
// optional "Info.plist". The main bundle is the host's; the framework bundle
// holds the library's own resources. Both are rooted where the host or a test
// says. Lookups are thread-safe; strings tables are read once and cached
// until the root changes.

#include "Foundation/PropertyListValue.h"
#include "Foundation/URL.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Foundation {

class Bundle {
public:
    // A bundle rooted at a folder.
    explicit Bundle(std::string rootPath);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    static Bundle& main();
    // The library's own resources.
    static Bundle& framework();
    static void setMainBundleRoot(const std::string& path);
    static void setFrameworkBundleRoot(const std::string& path);
    // The main or framework bundle whose identifier this is, else a bundle
    // registered with registerBundle.
    static Bundle* forIdentifier(const std::string& identifier);
    static void registerBundle(std::shared_ptr<Bundle> bundle);

    // The root folder (resources sit directly in it).
    std::string bundlePath() const;
    std::string resourcePath() const { return bundlePath(); }
    void setRoot(const std::string& path);

    // Non-localised resources first, then the preferred localisations'
    // folders, then the development region's. `name` may carry its extension
    // with an empty `type`.
    std::optional<std::string> path(const std::string& name, const std::string& type,
                                    const std::string& directory = {}) const;
    // Only that localisation's folder.
    std::optional<std::string> path(const std::string& name, const std::string& type,
                                    const std::string& directory, const std::string& localization) const;
    // The same as file URLs.
    std::optional<URL> url(const std::string& name, const std::string& withExtension,
                           const std::string& subdirectory = {}) const;
    std::optional<URL> url(const std::string& name, const std::string& withExtension, const std::string& subdirectory,
                           const std::string& localization) const;
    // Every resource of the type in the folder, sorted.
    std::vector<std::string> paths(const std::string& type, const std::string& directory = {}) const;

    // Language folder names without ".lproj", sorted.
    std::vector<std::string> localizations() const;
    // The bundle's best localisation for the user's preferred languages, then
    // the development region.
    std::vector<std::string> preferredLocalizations() const;
    // From the Info.plist's "CFBundleDevelopmentRegion", else "en".
    std::string developmentLocalization() const;

    PropertyListValue::Dictionary infoDictionary() const;
    std::optional<PropertyListValue> object(const std::string& infoDictionaryKey) const;
    std::optional<std::string> bundleIdentifier() const;

    // The text of the key in the table ("Localizable" when empty) of the
    // bundle's preferred localisation; else `value` when not empty; else the key.
    std::string localizedString(const std::string& key, const std::string& value = {},
                                const std::string& table = {}) const;
    // The same from one localisation's table, null when it lacks the key.
    std::optional<std::string> localizedStringForLocalization(const std::string& key, const std::string& table,
                                                              const std::string& localization) const;

private:
    struct Cache;
    using Table = std::unordered_map<std::string, std::string>;
    std::shared_ptr<const Table> table(const std::string& table, const std::string& localization) const;
    std::shared_ptr<const PropertyListValue::Dictionary> info() const;
    mutable std::mutex m_mutex;
    std::string m_root;
    std::unique_ptr<Cache> m_cache;
};

}  // namespace Foundation
