/*
 * Defines the virtual members out of line; a GenericError's description is its message unchanged.
 */
#include "Base/Error.h"

namespace Base {

ErrorBase::~ErrorBase() = default;

std::string GenericError::localizedDescription() const { return m_message; }

}  // namespace Base
