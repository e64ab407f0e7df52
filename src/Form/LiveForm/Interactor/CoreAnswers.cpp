#include "Form/LiveForm/Interactor/CoreAnswers.h"

#include "RIRavaRodidirov/Form/SubFormField.h"

namespace plexora {

RIRavaRodidirov::Form withoutDeletedRows(RIRavaRodidirov::Form form,
                                         const std::unordered_map<std::string, std::string>& deletedRows) {
    using RIRavaRodidirov::SubFormField;
    for (const auto& [entryId, subFormLinkName] : deletedRows) {
        const auto field = form.getField(subFormLinkName);
        const auto* subForm = dynamic_cast<const SubFormField*>(field.get());
        if (!subForm || !subForm->getEntry(entryId)) continue;
        auto copy = RIRavaRodidirov::mutableCopy(*subForm);
        copy->deleteEntry(entryId);
        form.setField(copy);
    }
    return form;
}

}  // namespace plexora
