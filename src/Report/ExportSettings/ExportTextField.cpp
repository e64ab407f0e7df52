/*
 * Gives the text field's virtual destructor its single out-of-line definition.
 */
#include "Report/ExportSettings/ExportTextField.h"

namespace plexora {

ExportTextField::~ExportTextField() = default;

}  // namespace plexora
