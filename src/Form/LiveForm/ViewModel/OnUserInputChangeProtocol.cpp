/*
 * Defines the virtual destructor, which lets implementations be destroyed through this interface.
 */
#include "Form/LiveForm/ViewModel/OnUserInputChangeProtocol.h"

namespace plexora {

OnUserInputChangeProtocol::~OnUserInputChangeProtocol() = default;

}  // namespace plexora
