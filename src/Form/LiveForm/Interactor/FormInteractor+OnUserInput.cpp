// Handing an edit to the on-user-input handler (its work, its formulas, a
// location lookup) with a copy of the form read on the form queue, so the
// copy holds every write issued before it.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/FormInteractorQueue.h"
#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"

#include "Dispatch/DispatchQueue.h"

namespace plexora {

namespace {

// What the handler is told of an edit at a path: the form's copy, and the
// report, record and lookup the form was opened for.
FormOnUserInputClientAPIHandler::Properties editedFieldProperties(
    const FormInteractor& interactor, std::optional<RIRavaRodidirov::Form> form,
    const RIRavaRodidirov::FieldAccessPath& path, const std::optional<std::string>& tagId,
    bool updateLocation) {
    FormOnUserInputClientAPIHandler::Properties properties;
    properties.form = std::move(form);
    properties.fieldAccessPath = path;
    properties.tagId = tagId;
    properties.recordLinkID = interactor.recordLinkId;
    properties.viewLinkName = interactor.viewLinkName;
    properties.lookupAssistant = interactor.lookUpAssitant;
    properties.updateLocation = updateLocation;
    return properties;
}

}  // namespace

void FormInteractor::checkForUserInputChanges(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                              const std::optional<std::string>& tagId, bool updateLocation) {
    auto form = FormInteractorQueue::main().syncValue([this] { return m_form; });
    if (!form) return;
    FormOnUserInputClientAPIHandler::checkForUserInputChanges(
        editedFieldProperties(*this, std::move(form), fieldAccessPath, tagId, updateLocation), strongSelf());
}

// A bulk edit asks for no formulas.
void FormInteractor::checkForFormula(const FieldAccessPath& fieldAccessPath,
                                     const std::optional<std::string>& tagId, bool updateLocation) {
    auto form = readForm();
    if (!form || form->accessType == RIRavaRodidirov::FormAccessType::bulkEdit) return;
    const auto field = form->getField(fieldAccessPath);
    if (!field) return;
    FormOnUserInputClientAPIHandler::executeFormula(
        editedFieldProperties(*this, std::move(form), fieldAccessPath, tagId, updateLocation), *field,
        strongSelf());
}

void FormInteractor::fetchLocation(const FieldAccessPath& path,
                                   const std::optional<RIRavaRodidirov::AddressElements>& addressElements) {
    FormOnUserInputClientAPIHandler::Properties properties;
    properties.form = FormInteractorQueue::main().syncValue([this] { return m_form; });
    if (!properties.form) return;
    properties.fieldAccessPath = path;
    properties.recordLinkID = recordLinkId;
    properties.viewLinkName = viewLinkName;
    properties.updateLocation = true;
    FormOnUserInputClientAPIHandler::fetchLocation(properties, addressElements, strongSelf());
}

}  // namespace plexora
