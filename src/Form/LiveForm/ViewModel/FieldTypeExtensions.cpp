/*
 * Copies a kind's cell identifier out of the table into an owned string.
 */
#include "Form/LiveForm/ViewModel/FieldTypeExtensions.h"

#include "Form/LiveForm/ViewModel/FieldKinds.h"

namespace plexora {

std::string cellIdentitifer(RIRavaRodidirov::FieldType type) {
    return std::string(fieldKind(type).cellIdentifier);
}

}  // namespace plexora
