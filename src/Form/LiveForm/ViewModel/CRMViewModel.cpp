/*
 * Carries CRM records between the core's field values and the view models a picker shows. The
 * constructor turns the fetched values into records through crmRecordViewModels, and crmFieldValue
 * takes a chosen record back to a core value. The field's module type is put on each record on the
 * way in and written out again on the way back.
 */
#include "Form/LiveForm/ViewModel/CRMViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

CRMRecordViewModel::CRMRecordViewModel(const RIRavaRodidirov::CRMFieldValue& value,
                                       RIRavaRodidirov::ModuleType moduleType)
    : displayText(value.displayText), id(value.id), fieldValuePairs(value.keyvaluePairs), type(moduleType) {}

std::vector<CRMRecordViewModel> crmRecordViewModels(const std::vector<RIRavaRodidirov::CRMFieldValue>& values,
                                                    RIRavaRodidirov::ModuleType moduleType) {
    std::vector<CRMRecordViewModel> out;
    out.reserve(values.size());
    for (const auto& value : values) out.emplace_back(value, moduleType);
    return out;
}

std::optional<RIRavaRodidirov::CRMFieldValue> crmFieldValue(const std::optional<CRMRecordViewModel>& record) {
    if (!record) return std::nullopt;
    RIRavaRodidirov::CRMFieldValue value;
    value.displayText = record->displayText;
    value.id = record->id;
    value.keyvaluePairs = record->fieldValuePairs;
    // The module comes from the record, which got it from its field, so a value that named another
    // module leaves with the field's.
    value.moduleType = record->type;
    return value;
}

CRMViewModel::CRMViewModel(const RIRavaRodidirov::CRMField& field, int pageSize)
    : ClonableViewModel(FieldBaseViewModel(field)),
      records(crmRecordViewModels(field.fetchedValues, field.moduleType)),
      loadMore(loadMoreFor(field.fetchedValues.size(), pageSize)),
      moduleType(field.moduleType) {
    // Built from the field's own value rather than looked up in records, so a selection outside
    // the fetched page is still shown. It is set here because it needs moduleType, which the
    // initialiser list has filled by now.
    if (field.value) selectedRecord.emplace(*field.value, moduleType);
}

std::optional<std::string> CRMViewModel::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                     const std::string& entryId,
                                                     const std::string& subFormLinkName) const {
    const auto* crm = valueInRow<RIRavaRodidirov::CRMFieldValue>(values, entryId, subFormLinkName);
    if (!crm) return std::nullopt;
    return crm->displayText;
}

}  // namespace plexora
