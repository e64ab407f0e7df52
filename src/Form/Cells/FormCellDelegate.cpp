/*
 * Deleting through any of the five role interfaces ends here, as each has a virtual destructor.
 */
#include "Form/Cells/FormCellDelegate.h"

namespace plexora {

FormCellDelegate::~FormCellDelegate() = default;

}  // namespace plexora
