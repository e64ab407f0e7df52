#include "Form/LiveForm/Interactor/FormUploadClientAPIHandler.h"

namespace plexora {

FormUploadClientAPIHandlerProtocol::~FormUploadClientAPIHandlerProtocol() = default;

}  // namespace plexora
