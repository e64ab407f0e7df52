#pragma once
// What a whole address or name (a dropped card, a scanned card, a place
// picked on the map) writes into the form, box by box, at each box's
// sub-field path, in the boxes' order. Text boxes take their part (an
// empty part empties the box); an address's country takes the country its
// text names (by key, else by name, else the text itself; none when empty);
// a name's prefix is written only when the box offers it. Boxes of other
// kinds are passed over; so are hidden and disabled boxes with
// keepLockedBoxes (a dropped card never fills what the person may not see
// or change).

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/FormViewModelPointers.h"

#include "RIRavaRodidirov/Forward.h"

#include <vector>

namespace plexora {

struct NameElements;

std::vector<FormEditValue> compositeElementValues(const FieldViewModel& composite,
                                                  const RIRavaRodidirov::AddressElements& address,
                                                  bool keepLockedBoxes = false);
std::vector<FormEditValue> compositeElementValues(const FieldViewModel& composite, const NameElements& name,
                                                  bool keepLockedBoxes = false);

}  // namespace plexora
