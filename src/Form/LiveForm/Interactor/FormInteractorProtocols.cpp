/*
 * Gives the input protocol its default bodies, each reduced to a pure virtual call the concrete
 * engine answers, so an engine overrides them only to do better.
 */
#include "Form/LiveForm/Interactor/FormInteractorProtocols.h"

#include "Form/LiveForm/ViewModel/FormEditValue.h"

namespace plexora {

FormAnalyticsInfoProtocol::~FormAnalyticsInfoProtocol() = default;
FormInteractorOutputProtocol::~FormInteractorOutputProtocol() = default;
FormInteractorInputProtocol::~FormInteractorInputProtocol() = default;

std::optional<RIRavaRodidirov::FormLayoutType> FormInteractorInputProtocol::formLayoutType() const {
    auto live = form();
    if (!live) return std::nullopt;
    return live->layoutType;
}

void FormInteractorInputProtocol::saveChanges(const FormEditValue& edit) {
    saveChanges(edit.path, edit.value);
}

void FormInteractorInputProtocol::saveTypedText(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                                std::string_view text) {
    // The view is copied into an owning string, so the value does not depend on the caller's
    // buffer after the call.
    saveChanges(fieldAccessPath, RIRavaRodidirov::TextFieldValue{std::string(text)});
}

}  // namespace plexora
