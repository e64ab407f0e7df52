#include "Form/LiveForm/Interactor/FormInteractorProtocols.h"

namespace plexora {

FormAnalyticsInfoProtocol::~FormAnalyticsInfoProtocol() = default;
FormViewProtocol::~FormViewProtocol() = default;
FormInteractorOutputProtocol::~FormInteractorOutputProtocol() = default;
FormInteractorInputProtocol::~FormInteractorInputProtocol() = default;

}  // namespace plexora
