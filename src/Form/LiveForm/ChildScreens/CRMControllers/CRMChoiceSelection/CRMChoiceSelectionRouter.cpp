#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceSelection/CRMChoiceSelectionRouter.h"

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordRouter.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordViewController.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecordPage/CRMChoiceRecordPageRouter.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecordPage/CRMChoiceRecordPageViewController.h"
#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceSelection/CrmChoiceSelectionViewController.h"

#include "UIKit/UINavigationController.h"

namespace plexora {

CRMChoiceSelectionRouter::~CRMChoiceSelectionRouter() = default;

CRMChoiceSelectionRouter::Module CRMChoiceSelectionRouter::createModule(
    const CRMViewModel& viewModel, std::weak_ptr<CRMChoiceRecordPageDelegate> delegate) {
    auto controller = UIKit::UIViewController::make<CrmChoiceSelectionViewController>();
    auto router = std::make_shared<CRMChoiceSelectionRouter>();
    auto presenter = std::make_shared<CrmChoiceSelectionPresenter>(
        std::static_pointer_cast<CRMChoiceSelectionViewProtocol>(controller), router, viewModel);
    controller->setPresenter(presenter);
    router->m_viewController = controller;
    router->m_recordPageDelegate = std::move(delegate);
    return {controller, presenter};
}

void CRMChoiceSelectionRouter::puchRecordSummary(std::size_t index, const CRMViewModel& crmViewModel) {
    auto pager =
        CRMChoiceRecordPageRouter::createModule(crmViewModel, static_cast<long>(index), m_recordPageDelegate);
    pager->setTitle(crmViewModel.displayName());
    m_pager = pager;
    auto screen = m_viewController.lock();
    if (auto stack = screen ? screen->navigationController() : nullptr)
        stack->pushViewController(pager, true);
}

void CRMChoiceSelectionRouter::recordArrived(const CRMRecordViewModel& record, const std::string& id,
                                             const std::string& linkName) {
    if (auto pager = m_pager.lock()) pager->fetchedCRMChoice(record, id, linkName);
}

void CRMChoiceSelectionRouter::recordFailed(const std::string& id, const Base::Error& error) {
    if (auto pager = m_pager.lock()) pager->failedToFetchCRMChoice(id, error);
}

void registerCRMChoiceModules() {
    FormChildScreenModules::install([](FormChildScreenModules& modules) {
        modules.crmChoiceSelection = [](const CRMViewModel& viewModel,
                                        std::weak_ptr<CRMChoiceRecordPageDelegate> delegate) {
            auto module = CRMChoiceSelectionRouter::createModule(viewModel, std::move(delegate));
            return FormChildScreenModules::Built<CRMChoiceRecordPageCallBackDelegate>{
                module.controller, module.callBackDelegate};
        };
        modules.crmChoiceRecord = [](const CRMViewModel& viewModel, const CRMRecordViewModel& record,
                                     const std::optional<std::string>& headerText, bool showsDeselect,
                                     std::weak_ptr<CRMChoiceRecordPageDelegate> delegate) {
            auto module = CRMChoiceRecordRouter::createModule(viewModel, record, headerText, showsDeselect,
                                                              std::move(delegate));
            return FormChildScreenModules::Built<CRMChoiceRecordCallBackDelegate>{module.view,
                                                                                  module.callBack};
        };
    });
}

}  // namespace plexora
