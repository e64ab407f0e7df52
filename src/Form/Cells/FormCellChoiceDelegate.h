#pragma once
// Choices of a cell: a switch flipped, an inline choice selected or
// deselected, and a tap on a field that opens a picker or a list. Every
// event does nothing unless overridden.

#include "Form/Cells/FormCellRole.h"

namespace plexora {

struct ChoiceModel;

class FormCellChoiceDelegate : public FormCellRole {
public:
    virtual ~FormCellChoiceDelegate();

    virtual void switchValueChanged(bool value, FieldRef viewModel);
    virtual void selected(const ChoiceModel& choice, FieldRef viewModel);
    virtual void deSelected(const ChoiceModel& choice, FieldRef viewModel);
    virtual void tapped(FieldRef viewModel, const View& view);
};

}  // namespace plexora
