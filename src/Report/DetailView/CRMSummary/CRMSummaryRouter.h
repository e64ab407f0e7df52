#pragma once
// Builds the CRM record summary for a module and a record ID; the caller
// presents it.

#include "Foundation/Forward.h"
#include "Report/DetailView/CRMSummary/CRMSummaryProtocols.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CRMSummaryRouter final : public CRMSummaryRouterProtocol {
public:
    static std::shared_ptr<UIKit::UIViewController> createCRMSummary(RIRavaRodidirov::ModuleType module,
                                                                     const std::string& crmId);
    // The module and record a CRM link names ("module" and "id" query
    // items); none when either is missing or the module is unknown.
    static std::optional<std::pair<RIRavaRodidirov::ModuleType, std::string>> crmRecord(
        const Foundation::URL& url);

    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
