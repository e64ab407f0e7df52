/*
 * Compares identities name by name, so one differing name settles the answer and display names
 * play no part.
 */
#include "Form/LiveForm/Interactor/ComponentIdentity.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Form.h"

namespace plexora {

bool isEqual(const RIRavaRodidirov::ComponentProtocol& lhs, const RIRavaRodidirov::ComponentProtocol& rhs) {
    return lhs.workSpaceName() == rhs.workSpaceName() && lhs.appLinkName() == rhs.appLinkName() &&
           lhs.linkName() == rhs.linkName();
}

// The form's appOwnerName is matched against the component's workSpaceName; the other two pairs
// carry the same names on both sides.
bool isEqual(const RIRavaRodidirov::ComponentProtocol& component, const RIRavaRodidirov::Form& form) {
    return component.workSpaceName() == form.appOwnerName && component.appLinkName() == form.appLinkName &&
           component.linkName() == form.linkName;
}

}  // namespace plexora
