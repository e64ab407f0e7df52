#pragma once
// What the host implements for the library: the core library's delegate plus
// the notification bell choice and the open-URL tasks kept for the host.

#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/Plexora.h"

#include <vector>

namespace plexora {

class KQUIServiceDelegate : public RIRavaRodidirov::RIRavaRodidirovDelegate {
public:
    ~KQUIServiceDelegate() override;
    // Read by the sliding-pane shell; no bell unless the host asks for one.
    virtual bool shouldShowNotificationBellIconInSlidingPaneView() const;
    // Called only with a non-empty list.
    virtual void handleOpenUrlTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) = 0;
};

}  // namespace plexora
