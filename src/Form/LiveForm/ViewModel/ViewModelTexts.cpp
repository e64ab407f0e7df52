#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

#include <mutex>

namespace plexora {
namespace {
std::mutex gMutex;
LocalizedTextProvider& provider() {
    static LocalizedTextProvider p;
    return p;
}
}  // namespace

std::string viewModelText(std::string_view key) {
    LocalizedTextProvider current;
    {
        std::lock_guard lock(gMutex);
        current = provider();
    }
    return current ? current(key) : std::string(key);
}

void setViewModelTextProvider(LocalizedTextProvider p) {
    std::lock_guard lock(gMutex);
    provider() = std::move(p);
}

}  // namespace plexora
