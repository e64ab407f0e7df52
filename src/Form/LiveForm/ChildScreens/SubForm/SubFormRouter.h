#pragma once
// Builds a sub-form row editor module (screen, presenter, data source,
// router) for one row, presented or inline, and is the router the editor
// presents from. The screen holds the module; the callback role it hands
// back is held weakly by whoever feeds the editor. The row's fields open
// the same screens as the form's, presented over the editor, through a
// field-screen router of the form's kind pointed at the editor's screen.

#include "Form/LiveForm/ChildScreens/SubForm/SubFormProtocols.h"

#include <memory>
#include <optional>

namespace plexora {

class FormRouter;
class SubFormCallBackDelegate;
class SubFormDelegate;
class SubFormViewController;

class SubFormRouter final : public SubFormRouterProtocol {
public:
    struct Module {
        std::shared_ptr<SubFormViewController> screen;
        std::weak_ptr<SubFormCallBackDelegate> callBack;
    };
    struct Options {
        RIRavaRodidirov::FormLayoutType layoutType = RIRavaRodidirov::FormLayoutType::labelTrailing;
        bool isInline = false;
        bool showsToolTip = false;
    };
    static Module createModule(std::optional<SubFormRecordViewModel> record,
                               std::optional<SubFormViewModel> subFormViewModel, Options options,
                               std::weak_ptr<SubFormDelegate> delegate);

    ~SubFormRouter() override;
    std::shared_ptr<UIKit::UIViewController> viewController() const override {
        return m_viewController.lock();
    }
    FormRouter& fieldScreens() override { return *m_fieldScreens; }

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::shared_ptr<FormRouter> m_fieldScreens;
};

}  // namespace plexora
