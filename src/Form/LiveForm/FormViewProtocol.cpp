/*
 * Defines the screen interface's virtual destructor out of line.
 */
#include "Form/LiveForm/FormViewProtocol.h"

namespace plexora {

FormViewProtocol::~FormViewProtocol() = default;

}  // namespace plexora
