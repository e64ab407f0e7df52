#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"

#include "Form/LiveForm/Router/FormRouter.h"

namespace plexora {

SubFormRouter::~SubFormRouter() = default;

SubFormRouter::Module SubFormRouter::createModule(std::optional<SubFormRecordViewModel> record,
                                                  std::optional<SubFormViewModel> subFormViewModel,
                                                  Options options, std::weak_ptr<SubFormDelegate> delegate) {
    auto screen = UIKit::UIViewController::make<SubFormViewController>(UIKit::UITableViewStyle::grouped);
    auto router = std::make_shared<SubFormRouter>();
    auto presenter = SubFormPresenter::make(std::static_pointer_cast<SubFormViewProtocol>(screen), router,
                                            std::move(subFormViewModel), std::move(record));
    presenter->setDelegate(std::move(delegate));
    presenter->showsToolTip = options.showsToolTip;
    screen->setPresenter(presenter);
    screen->setInline(options.isInline);
    screen->setLayoutType(options.layoutType);
    router->m_viewController = screen;
    router->m_fieldScreens = std::make_shared<FormRouter>();
    router->m_fieldScreens->setViewController(screen);
    return {screen, std::static_pointer_cast<SubFormCallBackDelegate>(presenter)};
}

}  // namespace plexora
