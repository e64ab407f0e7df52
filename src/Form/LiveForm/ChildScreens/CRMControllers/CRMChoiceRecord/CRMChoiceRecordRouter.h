#pragma once
// Builds the record preview: the screen, its presenter and this router.

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordPresenter.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CRMChoiceRecordViewController;

class CRMChoiceRecordRouter final : public CRMChoiceRecordRouterProtocol {
public:
    struct Module {
        std::shared_ptr<CRMChoiceRecordViewController> view;
        std::shared_ptr<CRMChoiceRecordCallBackDelegate> callBack;
    };
    ~CRMChoiceRecordRouter() override;
    static Module createModule(const CRMViewModel& crmViewModel, const CRMRecordViewModel& record,
                               const std::optional<std::string>& headerText, bool showsDeselect,
                               std::weak_ptr<CRMChoiceRecordPageDelegate> delegate);
};

}  // namespace plexora
