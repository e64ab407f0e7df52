#include "Form/LiveForm/Interactor/FormInteractorProtocols.h"

namespace plexora {

FormAnalyticsInfoProtocol::~FormAnalyticsInfoProtocol() = default;
FormInteractorOutputProtocol::~FormInteractorOutputProtocol() = default;
FormInteractorInputProtocol::~FormInteractorInputProtocol() = default;

}  // namespace plexora
