#pragma once
// Builds the record pager, opened on one record of the list it is given.

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecordPage/CRMChoiceRecordPagePresenter.h"

#include <memory>

namespace plexora {

class CRMChoiceRecordPageViewController;

class CRMChoiceRecordPageRouter final : public CRMChoiceRecordPageRouterProtocol {
public:
    ~CRMChoiceRecordPageRouter() override;
    static std::shared_ptr<CRMChoiceRecordPageViewController> createModule(
        const CRMViewModel& crmViewModel, long recordIndex,
        std::weak_ptr<CRMChoiceRecordPageDelegate> delegate);
};

}  // namespace plexora
