/*
 * Keeps two optional names in one process-wide Store; getters and setters take the same mutex, and
 * getters return copies made under it.
 */
#include "RIRavaRodidirov/AppConstants.h"

#include <mutex>

namespace RIRavaRodidirov {
namespace {

struct Store {
    std::mutex mutex;
    std::optional<std::string> workSpaceName;
    std::optional<std::string> appLinkName;
};

// Built on the first call, which the language makes thread-safe, so callers in other files' static
// initialisers find it ready.
Store& store() {
    static Store s;
    return s;
}

}  // namespace

std::optional<std::string> AppConstants::workSpaceName() {
    std::lock_guard lock(store().mutex);
    return store().workSpaceName;
}

std::optional<std::string> AppConstants::appLinkName() {
    std::lock_guard lock(store().mutex);
    return store().appLinkName;
}

void AppConstants::setWorkSpaceName(std::optional<std::string> name) {
    std::lock_guard lock(store().mutex);
    store().workSpaceName = std::move(name);
}

void AppConstants::setAppLinkName(std::optional<std::string> name) {
    std::lock_guard lock(store().mutex);
    store().appLinkName = std::move(name);
}

}  // namespace RIRavaRodidirov
