#include "RIRavaRodidirov/Form/FieldAccessPath.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

namespace RIRavaRodidirov {

std::optional<FieldAccessPath> FieldAccessPath::getSubFormFieldAccessPath(const Form& form,
                                                                          std::string_view fieldLinkName,
                                                                          std::string_view subFormFieldName,
                                                                          std::size_t rowNo) {
    auto subForm = std::dynamic_pointer_cast<const RIRavaRodidirov::SubFormField>(form.getField(subFormFieldName));
    if (!subForm || !subForm->getField(fieldLinkName)) return std::nullopt;
    const SubFormEntry* entry = subForm->getEntry(rowNo);
    if (!entry) return std::nullopt;
    return subFormField(std::string(subFormFieldName), entry->entryId, std::string(fieldLinkName));
}

}  // namespace RIRavaRodidirov
