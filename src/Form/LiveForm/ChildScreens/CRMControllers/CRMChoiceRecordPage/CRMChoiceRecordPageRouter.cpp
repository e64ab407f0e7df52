#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecordPage/CRMChoiceRecordPageRouter.h"

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecordPage/CRMChoiceRecordPageViewController.h"

namespace plexora {

CRMChoiceRecordPageRouter::~CRMChoiceRecordPageRouter() = default;

std::shared_ptr<CRMChoiceRecordPageViewController> CRMChoiceRecordPageRouter::createModule(
    const CRMViewModel& crmViewModel, long recordIndex, std::weak_ptr<CRMChoiceRecordPageDelegate> delegate) {
    auto pager = UIKit::UIViewController::make<CRMChoiceRecordPageViewController>();
    auto router = std::make_shared<CRMChoiceRecordPageRouter>();
    pager->setPresenter(
        std::make_shared<CRMChoiceRecordPagePresenter>(router, crmViewModel, std::move(delegate)));
    pager->setCurrentIndex(recordIndex);
    return pager;
}

}  // namespace plexora
