#include "Form/LiveForm/Interactor/detail/OfflineCapability.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

#include <algorithm>

namespace plexora::detail {

using namespace RIRavaRodidirov;

bool isOfflineCapable(const Form& form) {
    if (form.isOfflineExcluded) return false;
    for (const auto& button : form.buttons) {
        if (raw(button.type) == 0) return false;
    }
    return std::all_of(form.fields().begin(), form.fields().end(),
                       [](const FieldPtr& field) { return field && isOfflineCapable(*field); });
}

bool isOfflineCapable(const FieldProtocol& field) {
    if (field.onUserInputExists() || field.formulaExists() || field.dynamicPicklistExists()) return false;
    const auto kind = raw(field.fieldType());
    if (kind == 22) return false;
    if (kind != 20) return true;
    const auto* subForm = dynamic_cast<const SubFormField*>(&field);
    if (!subForm || subForm->onDeleteRowExists) return false;
    return std::all_of(subForm->fields().begin(), subForm->fields().end(),
                       [](const FieldPtr& inner) { return inner && isOfflineCapable(*inner); });
}

bool isSelfLookup(const Form& form) {
    for (const auto& field : form.fields()) {
        const auto* choice = dynamic_cast<const ChoiceFieldProtocol*>(field.get());
        if (!choice) continue;
        const auto& lookup = choice->lookupSettings();
        if (lookup.referenceFormName == form.linkName &&
            lookup.referenceApplicationName == form.appLinkName) {
            return true;
        }
    }
    return false;
}

}  // namespace plexora::detail
