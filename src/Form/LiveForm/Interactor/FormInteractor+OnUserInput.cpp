// Handing an edit to the on-user-input handler with a copy of the form read
// on the form queue, so the copy holds every write issued before it.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/FormInteractorQueue.h"
#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"

#include "Dispatch/DispatchQueue.h"

namespace plexora {

void FormInteractor::checkForUserInputChanges(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                              const std::optional<std::string>& tagId, bool updateLocation) {
    FormOnUserInputClientAPIHandler::Properties properties;
    properties.form = FormInteractorQueue::main().syncValue([this] { return m_form; });
    if (!properties.form) return;
    properties.fieldAccessPath = fieldAccessPath;
    properties.tagId = tagId;
    properties.recordLinkID = recordLinkId;
    properties.viewLinkName = viewLinkName;
    properties.lookupAssistant = lookUpAssitant;
    properties.updateLocation = updateLocation;
    FormOnUserInputClientAPIHandler::checkForUserInputChanges(properties, strongSelf());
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
