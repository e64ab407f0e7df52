#include "RIRavaRodidirov/PageService.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include <mutex>

namespace RIRavaRodidirov {

KQPageAPIService::~KQPageAPIService() = default;

namespace {

struct PageServiceSlot {
    std::mutex mutex;
    std::shared_ptr<KQPageAPIService> service;
};

PageServiceSlot& pageServiceSlot() {
    static auto* made = new PageServiceSlot();
    return *made;
}

}  // namespace

std::shared_ptr<KQPageAPIService> KQPageAPIService::shared() {
    auto& s = pageServiceSlot();
    {
        std::lock_guard lock(s.mutex);
        if (s.service) return s.service;
    }
    return ServiceLocator::defaultBackend();
}

void KQPageAPIService::setShared(std::shared_ptr<KQPageAPIService> service) {
    auto& s = pageServiceSlot();
    std::lock_guard lock(s.mutex);
    s.service = std::move(service);
}

}  // namespace RIRavaRodidirov
