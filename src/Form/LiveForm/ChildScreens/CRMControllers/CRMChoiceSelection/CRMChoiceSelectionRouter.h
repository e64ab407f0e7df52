#pragma once
// Builds the CRM record picker and pushes the record pager from it; the
// form's and the row editor's routers install it as their CRM screens.

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceSelection/CrmChoiceSelectionPresenter.h"

#include <memory>

namespace plexora {

class CRMChoiceRecordPageViewController;
class CrmChoiceSelectionViewController;

class CRMChoiceSelectionRouter final : public CRMChoiceSelectionRouterProtocol {
public:
    struct Module {
        std::shared_ptr<CrmChoiceSelectionViewController> controller;
        std::shared_ptr<CRMChoiceRecordPageCallBackDelegate> callBackDelegate;
    };
    ~CRMChoiceSelectionRouter() override;
    static Module createModule(const CRMViewModel& viewModel,
                               std::weak_ptr<CRMChoiceRecordPageDelegate> delegate);

    std::shared_ptr<CRMChoiceRecordPageDelegate> recordPageDelegate() const override {
        return m_recordPageDelegate.lock();
    }
    void puchRecordSummary(std::size_t index, const CRMViewModel& crmViewModel) override;
    void recordArrived(const CRMRecordViewModel& record, const std::string& id,
                       const std::string& linkName) override;
    void recordFailed(const std::string& id, const Base::Error& error) override;

private:
    std::weak_ptr<CrmChoiceSelectionViewController> m_viewController;
    std::weak_ptr<CRMChoiceRecordPageDelegate> m_recordPageDelegate;
    std::weak_ptr<CRMChoiceRecordPageViewController> m_pager;
};

// The form's CRM screens: this picker and the record preview.
void registerCRMChoiceModules();

}  // namespace plexora
