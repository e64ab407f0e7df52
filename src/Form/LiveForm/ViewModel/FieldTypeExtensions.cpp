#include "Form/LiveForm/ViewModel/FieldTypeExtensions.h"

namespace plexora {

std::string cellIdentitifer(RIRavaRodidirov::FieldType type) {
    // The kind names of the core double as cell identifiers; the assistant
    // kind's name is "lumo".
    return std::string(RIRavaRodidirov::fieldTypeName(type));
}

}  // namespace plexora
