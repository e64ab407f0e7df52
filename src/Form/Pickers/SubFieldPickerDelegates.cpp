/*
 * Holds the out-of-line virtual destructors through which the three picker delegates can be
 * deleted by base pointer.
 */
#include "Form/Pickers/SubFieldPickerDelegates.h"

namespace plexora {

PhoneCodeSelectionDelegate::~PhoneCodeSelectionDelegate() = default;
PrefixSelectionDelegate::~PrefixSelectionDelegate() = default;
CountrySelectionDelegate::~CountrySelectionDelegate() = default;

}  // namespace plexora
