#include "Form/LiveForm/Interactor/FormInteractorProtocols.h"

#include "Form/LiveForm/ViewModel/FormEditValue.h"

namespace plexora {

FormAnalyticsInfoProtocol::~FormAnalyticsInfoProtocol() = default;
FormInteractorOutputProtocol::~FormInteractorOutputProtocol() = default;
FormInteractorInputProtocol::~FormInteractorInputProtocol() = default;

void FormInteractorInputProtocol::saveChanges(const FormEditValue& edit) {
    saveChanges(edit.path, edit.value);
}

}  // namespace plexora
