#pragma once
// User defaults: small settings kept across runs. The standard defaults and
// every suite are one property-list file each under the sandbox's
// Library/Preferences folder. Instances for the same suite share one store.
// Every change is written at once, atomically. Registered defaults answer
// when nothing is stored and are never written. A file that cannot be read is
// kept aside as "<name>.plist.corrupt", reported by lastLoadError(), and the
// store starts empty. Suites are isolated from each other and from standard.
// Thread-safe.

#include "Base/Error.h"
#include "Foundation/PropertyListValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Foundation {

class UserDefaults {
public:
    using Dictionary = PropertyListValue::Dictionary;
    using Array = PropertyListValue::Array;

    static UserDefaults& standard();
    // A named suite; the empty name is the standard defaults.
    explicit UserDefaults(const std::string& suiteName);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::string& suiteName() const;

    std::optional<PropertyListValue> object(const std::string& key) const;
    // Conversions follow the platform: numbers and number-like texts
    // ("YES", "true", "12") read as bools and numbers; missing gives 0/false.
    bool bool_(const std::string& key) const;
    std::int64_t integer(const std::string& key) const;
    double double_(const std::string& key) const;
    // Texts; numbers read as their text.
    std::optional<std::string> string(const std::string& key) const;
    std::optional<Data> data(const std::string& key) const;
    std::optional<Array> array(const std::string& key) const;
    std::optional<Dictionary> dictionary(const std::string& key) const;
    // Null unless every element is a text.
    std::optional<std::vector<std::string>> stringArray(const std::string& key) const;

    // Setting null removes the key. A value that cannot be stored in a
    // property list (a null inside an array or dictionary) is refused: false.
    // False too when the file could not be written; the value is then kept
    // for this process and synchronize() writes it once it can.
    bool set(const PropertyListValue& value, const std::string& key);
    void removeObject(const std::string& key);
    void register_(const Dictionary& defaults);
    void registerDefaults(const Dictionary& defaults) { register_(defaults); }
    // Writes anything not yet on disk; false when the file cannot be written.
    bool synchronize();
    // Registered defaults overlaid with stored values.
    Dictionary dictionaryRepresentation() const;
    // Stored values only.
    Dictionary persistentDomain() const;
    void removePersistentDomain();

    // Why the file could not be read when the store was loaded, if it could not.
    Base::Error lastLoadError() const;

    // Forgets every store in memory (the files stay): the next use reads from
    // disk, as after a relaunch.
    static void resetStandardUserDefaults();
    // Removes every store and its file and all registered defaults; for tests.
    static void resetAll();

private:
    // Stores are looked up on each use so a reset takes effect everywhere.
    std::string m_suiteName;
};

}  // namespace Foundation
