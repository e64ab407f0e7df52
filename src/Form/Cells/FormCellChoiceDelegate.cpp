/*
 * Empty bodies instead of pure virtuals let an adopter with no choices to handle remain a concrete
 * class.
 */
#include "Form/Cells/FormCellChoiceDelegate.h"

namespace plexora {

FormCellChoiceDelegate::~FormCellChoiceDelegate() = default;

void FormCellChoiceDelegate::switchValueChanged(bool, FieldRef) {}
void FormCellChoiceDelegate::selected(const ChoiceModel&, FieldRef) {}
void FormCellChoiceDelegate::deSelected(const ChoiceModel&, FieldRef) {}
void FormCellChoiceDelegate::tapped(FieldRef, const View&) {}

}  // namespace plexora
