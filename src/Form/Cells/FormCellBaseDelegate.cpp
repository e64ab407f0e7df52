/*
 * Out-of-line virtual destructors give both abstract classes one home.
 */
#include "Form/Cells/FormCellBaseDelegate.h"

namespace plexora {

FormViewDelegate::~FormViewDelegate() = default;
FormCellBaseDelegate::~FormCellBaseDelegate() = default;

}  // namespace plexora
