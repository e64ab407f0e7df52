#pragma once
// Builds the rows listing of a sub-form field (screen, presenter, router),
// presents the row editor of one row over it and shows the row-limit alert.
// The form's router pushes the screen, which holds the module, and keeps the
// presenter weakly to feed it.

#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportProtocols.h"

#include <memory>

namespace plexora {

class SubFormReportCallBackDelegate;
class SubFormReportDelegate;
class SubFormReportViewController;

class SubFormReportRouter final : public SubFormReportRouterProtocol {
public:
    struct Module {
        std::shared_ptr<SubFormReportViewController> controller;
        std::weak_ptr<SubFormReportCallBackDelegate> callBack;
    };
    static Module createModule(const SubFormViewModel& subFormViewModel,
                               RIRavaRodidirov::FormLayoutType layoutType,
                               std::weak_ptr<SubFormReportDelegate> delegate);

    ~SubFormReportRouter() override;
    std::shared_ptr<UIKit::UIViewController> viewController() const override {
        return m_viewController.lock();
    }
    std::weak_ptr<SubFormCallBackDelegate> presentSubForm(const SubFormRecordViewModel& record,
                                                          const SubFormViewModel& subForm,
                                                          RIRavaRodidirov::FormLayoutType layoutType,
                                                          bool showsToolTip,
                                                          std::weak_ptr<SubFormDelegate> delegate) override;
    void showLimitReachedAlert() override;

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

// Installs the rows listing as the form's sub-form child screen.
void registerSubFormModules();

}  // namespace plexora
