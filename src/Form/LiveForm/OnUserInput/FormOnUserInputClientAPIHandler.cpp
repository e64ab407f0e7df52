#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"

#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

namespace plexora {

using RIRavaRodidirov::FormAccessType;
using RIRavaRodidirov::KQFormAPIService;

FormOnUserInputClientAPIDelegate::~FormOnUserInputClientAPIDelegate() = default;

void FormOnUserInputClientAPIHandler::executeFormula(const Properties& properties,
                                                     const RIRavaRodidirov::FieldProtocol& field,
                                                     const std::shared_ptr<FormOnUserInputClientAPIDelegate>& delegate) {
    if (!properties.form || properties.form->accessType == FormAccessType::bulkEdit || !field.formulaExists()) return;
    if (delegate) delegate->addPendingFieldAccessPath(properties.fieldAccessPath);
    const RIRavaRodidirov::FormResponseDelegate responder = delegate;
    const auto& form = *properties.form;
    const auto& path = properties.fieldAccessPath;
    auto& service = KQFormAPIService::shared();
    switch (form.accessType) {
        case FormAccessType::reportAddRecord:
            if (properties.viewLinkName) {
                service.executeFormulaForReportLinkName(*properties.viewLinkName, path, responder, form);
                return;
            }
            break;
        case FormAccessType::editRecord:
            if (properties.recordLinkID && properties.viewLinkName) {
                service.executeFormulaForRecordID(*properties.recordLinkID, *properties.viewLinkName, path, responder,
                                                  form);
                return;
            }
            break;
        case FormAccessType::lookupAddForm:
            if (properties.lookupAssistant) {
                service.executeFormula(path, *properties.lookupAssistant, responder, form);
                return;
            }
            break;
        default:
            break;
    }
    service.executeFormula(path, responder, form);
}

}  // namespace plexora
