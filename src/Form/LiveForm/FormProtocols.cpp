#include "Form/LiveForm/FormProtocols.h"

#include "Form/LiveForm/FormChildScreens.h"

namespace plexora {

LookUpFormModuleDelegate::~LookUpFormModuleDelegate() = default;
FormRegularModeProtocol::~FormRegularModeProtocol() = default;
FormPresenterProtocol::~FormPresenterProtocol() = default;
FormRouterProtocol::~FormRouterProtocol() = default;

ChoiceSelectionCallBackDelegate::~ChoiceSelectionCallBackDelegate() = default;
LookUpChoiceSelectionCallBackDelegate::~LookUpChoiceSelectionCallBackDelegate() = default;
SubFormCallBackDelegate::~SubFormCallBackDelegate() = default;
SubFormReportCallBackDelegate::~SubFormReportCallBackDelegate() = default;

}  // namespace plexora
