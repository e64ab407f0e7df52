#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordRouter.h"

#include "Form/LiveForm/ChildScreens/CRMControllers/CRMChoiceRecord/CRMChoiceRecordViewController.h"

namespace plexora {

CRMChoiceRecordRouter::~CRMChoiceRecordRouter() = default;

CRMChoiceRecordRouter::Module CRMChoiceRecordRouter::createModule(
    const CRMViewModel& crmViewModel, const CRMRecordViewModel& record,
    const std::optional<std::string>& headerText, bool showsDeselect,
    std::weak_ptr<CRMChoiceRecordPageDelegate> delegate) {
    auto view = UIKit::UIViewController::make<CRMChoiceRecordViewController>();
    auto router = std::make_shared<CRMChoiceRecordRouter>();
    auto presenter = std::make_shared<CRMChoiceRecordPresenter>(
        std::static_pointer_cast<CRMChoiceRecordViewProtocol>(view), router, crmViewModel, record,
        std::move(delegate));
    presenter->setHeaderText(headerText);
    presenter->setShowsDeselect(showsDeselect);
    view->setPresenter(presenter);
    return {view, presenter};
}

}  // namespace plexora
