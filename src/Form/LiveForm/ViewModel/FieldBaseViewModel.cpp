#include "Form/LiveForm/ViewModel/FieldBaseViewModel.h"

#include <algorithm>

#include "Form/LiveForm/ViewModel/FieldTypeExtensions.h"
#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

FieldBaseViewModel::FieldBaseViewModel(const RIRavaRodidirov::FieldProtocol& field)
    : displayName(field.displayName()),
      fieldType(field.fieldType()),
      linkName(field.linkName()),
      descriptionType(field.description().type),
      descriptionValue(field.description().text),
      fieldRequired(field.fieldRequired()),
      reusableIdentifier(cellIdentitifer(field.fieldType())),
      isDisabled(field.isDisabled()),
      isReadOnly(field.isReadOnly()),
      isHidden(field.isHidden()),
      // The core counts columns from 1; a column below 1 is taken as the first.
      fieldColumn(std::max(field.fieldColumn() - 1, 0)),
      isPii(field.isPii()) {
    // A custom assistant field is shown by the cell of the kind it stands for
    // (only assistant fields are of that kind: the others skip the cast).
    if (field.fieldType() != RIRavaRodidirov::FieldType::lumo) return;
    if (auto lumo = dynamic_cast<const RIRavaRodidirov::LumoField*>(&field); lumo && lumo->isCustomLumoField)
        reusableIdentifier = cellIdentitifer(lumo->baseFieldType);
}

}  // namespace plexora
