#include "Constants/UserDefaultKeys.h"

#include "Foundation/UserDefaults.h"

#include <unordered_map>

namespace plexora {

namespace {

const std::vector<std::string>& keys() {
#define PLX_USER_DEFAULT_KEYS_NAME(member, key) key,
    static const std::vector<std::string> list{PLX_USER_DEFAULT_KEYS(PLX_USER_DEFAULT_KEYS_NAME)};
#undef PLX_USER_DEFAULT_KEYS_NAME
    return list;
}

}  // namespace

const std::string& rawValue(UserDefaultKeys key) { return keys()[static_cast<std::size_t>(key)]; }

const std::vector<UserDefaultKeys>& allUserDefaultKeys() {
#define PLX_USER_DEFAULT_KEYS_ALL(member, key) UserDefaultKeys::member,
    static const std::vector<UserDefaultKeys> all{PLX_USER_DEFAULT_KEYS(PLX_USER_DEFAULT_KEYS_ALL)};
#undef PLX_USER_DEFAULT_KEYS_ALL
    return all;
}

std::optional<UserDefaultKeys> userDefaultKeysFromRawValue(std::string_view key) {
    static const auto index = [] {
        std::unordered_map<std::string_view, UserDefaultKeys> map;
        for (UserDefaultKeys k : allUserDefaultKeys()) map.emplace(rawValue(k), k);
        return map;
    }();
    auto it = index.find(key);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

void setUserDefaultValue(const std::string& key, const Foundation::PropertyListValue& value) {
    auto& defaults = Foundation::UserDefaults::standard();
    defaults.set(value, key);
    defaults.synchronize();
}

}  // namespace plexora
