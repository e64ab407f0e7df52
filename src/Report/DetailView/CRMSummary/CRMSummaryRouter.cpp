/*
 * Wires the CRM summary screen together and reads the record out of a CRM link. The view owns the
 * presenter, and the presenter owns the interactor and router; the links back are weak, so
 * releasing the view lets the whole group go.
 */
#include "Report/DetailView/CRMSummary/CRMSummaryRouter.h"

#include "Report/DetailView/CRMSummary/CRMSummaryPresenter.h"
#include "Report/DetailView/CRMSummary/CRMSummaryViewController.h"

#include "Foundation/URL.h"
#include "Foundation/URLComponents.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

std::shared_ptr<UIViewController> CRMSummaryRouter::createCRMSummary(RR::ModuleType module,
                                                                     const std::string& crmId) {
    auto view = UIViewController::make<CRMSummaryViewController>(UITableViewStyle::plain);
    auto interactor = std::make_shared<CRMSummaryInteractor>();
    auto router = std::make_shared<CRMSummaryRouter>();
    auto presenter = std::make_shared<CRMSummaryPresenter>(
        std::static_pointer_cast<CRMSummaryViewProtocol>(view), interactor, router, module, crmId);
    // Without this the presenter would be destroyed on return, as the interactor's pointer to it
    // is weak.
    view->setPresenter(presenter);
    interactor->setPresenter(presenter);
    router->m_viewController = view;
    return view;
}

std::optional<std::pair<RR::ModuleType, std::string>> CRMSummaryRouter::crmRecord(
    const Foundation::URL& url) {
    auto components = Foundation::URLComponents::make(url.absoluteString());
    if (!components) return std::nullopt;
    const auto items = components->queryItems().value_or(std::vector<Foundation::URLQueryItem>{});
    auto first = [&items](const std::string& name) -> std::optional<std::string> {
        for (const auto& item : items) {
            // The first item of that name decides: with id=5&id=8 the answer is 5.
            if (item.name == name) return item.value;
        }
        return std::nullopt;
    };
    const auto moduleName = first("module");
    const auto module = moduleName ? RR::moduleTypeFromRawValue(*moduleName) : std::nullopt;
    // An unknown module name ends here like an absent one, before the ID is looked at.
    if (!module) return std::nullopt;
    auto id = first("id");
    if (!id) return std::nullopt;
    return std::make_pair(*module, std::move(*id));
}

}  // namespace plexora
