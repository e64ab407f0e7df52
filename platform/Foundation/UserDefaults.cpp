/*
 * Serves settings from one in-memory Store per suite, loaded from a property list file on first
 * use and written back when stored values change. Accessors find the store by suite name through
 * storeFor, so objects with the same suite name share values. The typed getters build on object(),
 * which prefers stored values to registered defaults, and convert or check what it returns.
 * storeFor lets go of g_registryMutex before the store's own mutex is taken, so writing one
 * suite's file does not hold up the others.
 */
#include "Foundation/UserDefaults.h"

#include "Foundation/FileManager.h"
#include "Foundation/PropertyListSerialization.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

namespace Foundation {

namespace {

using Dictionary = PropertyListValue::Dictionary;

// The mutex guards the fields once the store is shared; save expects its caller to hold it.
struct Store {
    std::mutex mutex;
    std::string path;
    Dictionary values;
    Dictionary registered;
    Base::Error loadError;
    bool dirty = false;

    // Writes the stored values; on failure keeps them dirty for synchronize.
    // Atomic but not synced on every change: settings are written often and
    // a power cut may lose the last one, never the file.
    bool save() {
        auto xml = PropertyListSerialization::data(PropertyListValue(values));
        dirty = !xml || !FileManager::defaultManager().writeAtomically(path, *xml, false);
        return !dirty;
    }
};

std::mutex g_registryMutex;
std::map<std::string, std::shared_ptr<Store>>& registry() {
    // Allocated once and never destroyed, so settings can still be used while other static objects
    // are being destroyed at exit.
    static auto* stores = new std::map<std::string, std::shared_ptr<Store>>();
    return *stores;
}

// Suite names become file names: anything that could leave the folder or
// hide the file is percent-encoded.
std::string fileNameFor(const std::string& suite) {
    // Only the empty name maps to "standard.plist"; the "suite." prefix keeps a suite called
    // "standard" apart as "suite.standard.plist".
    if (suite.empty()) return "standard.plist";
    std::string name = "suite.";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : suite) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            name += static_cast<char>(c);
        } else {
            // Writes the byte as two hex digits: "/" is 0x2F, so "a/b" becomes
            // "suite.a%2Fb.plist". "%" is escaped as well, so a suite named "a%2Fb" gets a
            // different file.
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        }
    }
    return name + ".plist";
}

std::shared_ptr<Store> load(const std::string& suite) {
    auto store = std::make_shared<Store>();
    store->path =
        (std::filesystem::path(FileManager::defaultManager().preferencesDirectory()) / fileNameFor(suite)).string();
    if (!FileManager::defaultManager().fileExists(store->path)) return store;
    auto contents = PropertyListSerialization::read(store->path);
    if (contents && contents->isDictionary()) {
        store->values = std::move(*contents->asDictionary());
        return store;
    }
    // Reached when the file could not be read or its root is not a dictionary; the store starts
    // empty and lastLoadError reports the reason.
    store->loadError = contents ? Base::makeError<PropertyListError>(PropertyListError::Kind::malformed,
                                                                     "the root is not a dictionary")
                                : contents.error();
    // Kept aside rather than overwritten, so nothing is lost for good.
    std::error_code ec;
    std::filesystem::rename(store->path, store->path + ".corrupt", ec);
    return store;
}

std::shared_ptr<Store> storeFor(const std::string& suite) {
    // Held through the load as well, so two threads asking for the same suite cannot create two
    // stores.
    std::lock_guard lock(g_registryMutex);
    auto& stores = registry();
    auto it = stores.find(suite);
    if (it != stores.end()) return it->second;
    auto store = load(suite);
    stores.emplace(suite, store);
    return store;
}

std::optional<PropertyListValue> lookup(Store& store, const std::string& key) {
    std::lock_guard lock(store.mutex);
    // The value is copied out while the lock is held, as another thread may change the dictionary
    // afterwards.
    if (const auto* v = store.values.find(key)) return *v;
    if (const auto* v = store.registered.find(key)) return *v;
    return std::nullopt;
}

std::optional<double> parseNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars does not accept a leading "+".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double d = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // The whole text must be a number: " +42 " gives 42, while "42px" and "" give null.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return d;
}

// Texts read as numbers; for bools the words YES/true count as well.
std::optional<double> numberOf(const PropertyListValue& value, bool words) {
    if (auto n = value.numberValue()) return n;
    if (const auto* s = value.asString()) {
        if (words && (*s == "YES" || *s == "yes" || *s == "true" || *s == "TRUE")) return 1.0;
        return parseNumber(*s);
    }
    return std::nullopt;
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    static auto* defaults = new UserDefaults(std::string());
    return *defaults;
}

UserDefaults::UserDefaults(const std::string& suiteName) : m_suiteName(suiteName) {}
UserDefaults::~UserDefaults() = default;

const std::string& UserDefaults::suiteName() const { return m_suiteName; }

std::optional<PropertyListValue> UserDefaults::object(const std::string& key) const {
    // The temporary shared_ptr keeps the store alive until lookup returns, even if a reset empties
    // the registry meanwhile.
    return lookup(*storeFor(m_suiteName), key);
}

bool UserDefaults::bool_(const std::string& key) const {
    auto value = object(key);
    if (!value) return false;
    auto n = numberOf(*value, true);
    // Any number but zero counts as true, so "2" does; text such as "NO" or "abc" is not a number
    // and gives false.
    return n && *n != 0;
}

std::int64_t UserDefaults::integer(const std::string& key) const {
    auto value = object(key);
    if (!value) return 0;
    // Asked first because going through double would lose digits of integers beyond 2^53.
    if (auto i = value->integerValue()) return *i;
    auto n = numberOf(*value, false);
    return n ? PropertyListValue(*n).integerValue().value_or(0) : 0;
}

double UserDefaults::double_(const std::string& key) const {
    auto value = object(key);
    if (!value) return 0;
    return numberOf(*value, false).value_or(0);
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    auto value = object(key);
    if (!value) return std::nullopt;
    if (const auto* s = value->asString()) return *s;
    if (const auto* b = value->asBool()) return std::string(*b ? "1" : "0");
    if (const auto* i = value->asInteger()) return std::to_string(*i);
    if (const auto* r = value->asReal()) {
        // to_chars gives the shortest text that reads back as the same double, which fits well
        // within 64 characters.
        char buffer[64];
        auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, *r);
        (void)ec;
        return std::string(buffer, p);
    }
    return std::nullopt;
}

std::optional<Data> UserDefaults::data(const std::string& key) const {
    auto value = object(key);
    if (!value || !value->isData()) return std::nullopt;
    return *value->asData();
}

std::optional<UserDefaults::Array> UserDefaults::array(const std::string& key) const {
    auto value = object(key);
    if (!value || !value->isArray()) return std::nullopt;
    return *value->asArray();
}

std::optional<UserDefaults::Dictionary> UserDefaults::dictionary(const std::string& key) const {
    auto value = object(key);
    if (!value || !value->isDictionary()) return std::nullopt;
    return *value->asDictionary();
}

std::optional<std::vector<std::string>> UserDefaults::stringArray(const std::string& key) const {
    auto items = array(key);
    if (!items) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& item : *items) {
        // One element that is not a string makes the whole result null.
        if (!item.isString()) return std::nullopt;
        out.push_back(*item.asString());
    }
    return out;
}

bool UserDefaults::set(const PropertyListValue& value, const std::string& key) {
    if (value.isNull()) {
        removeObject(key);
        return true;
    }
    // Refused before storing: a value that cannot be written would make the
    // whole file unwritable.
    if (!PropertyListSerialization::xmlString(value)) return false;
    auto store = storeFor(m_suiteName);
    std::lock_guard lock(store->mutex);
    store->values.set(key, value);
    // Kept for this process either way; synchronize tries the file again.
    return store->save();
}

void UserDefaults::removeObject(const std::string& key) {
    auto store = storeFor(m_suiteName);
    std::lock_guard lock(store->mutex);
    // Writes the file only when the key was stored; a registered default for it becomes visible
    // again.
    if (store->values.remove(key)) store->save();
}

void UserDefaults::register_(const Dictionary& defaults) {
    auto store = storeFor(m_suiteName);
    std::lock_guard lock(store->mutex);
    // Kept in memory only and not written by save, so defaults have to be registered again in each
    // process.
    store->registered.merge(defaults);
}

bool UserDefaults::synchronize() {
    auto store = storeFor(m_suiteName);
    std::lock_guard lock(store->mutex);
    return !store->dirty || store->save();
}

UserDefaults::Dictionary UserDefaults::dictionaryRepresentation() const {
    auto store = storeFor(m_suiteName);
    std::lock_guard lock(store->mutex);
    // Merges into a copy; merging into registered itself would leave stored values there after
    // their removal.
    Dictionary all = store->registered;
    all.merge(store->values);
    return all;
}

UserDefaults::Dictionary UserDefaults::persistentDomain() const {
    auto store = storeFor(m_suiteName);
    std::lock_guard lock(store->mutex);
    return store->values;
}

void UserDefaults::removePersistentDomain() {
    auto store = storeFor(m_suiteName);
    std::lock_guard lock(store->mutex);
    store->values.clear();
    // Cleared so that a later synchronize does not write the removed file again.
    store->dirty = false;
    std::error_code ec;
    std::filesystem::remove(store->path, ec);
}

Base::Error UserDefaults::lastLoadError() const {
    auto store = storeFor(m_suiteName);
    std::lock_guard lock(store->mutex);
    return store->loadError;
}

void UserDefaults::resetStandardUserDefaults() {
    std::lock_guard lock(g_registryMutex);
    // Empties the map for all suites, not just the standard one. The next access loads the file
    // again, and registered defaults are gone until registered anew.
    registry().clear();
}

void UserDefaults::resetAll() {
    // Held until the files are gone, so no store can be loaded from one about to be deleted.
    std::lock_guard lock(g_registryMutex);
    registry().clear();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path folder = FileManager::defaultManager().preferencesDirectory();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        // Matching by prefix also catches the ".corrupt" copies that load sets aside.
        if (name.rfind("standard.plist", 0) == 0 || name.rfind("suite.", 0) == 0) fs::remove(entry.path(), ec);
    }
}

}  // namespace Foundation
