#pragma once
// The one interface through which a field cell talks to the screen logic
// that owns it: the field editor of the form or of a sub-form row, which
// passes on what it asks of the screen as a whole. Cells hold it weakly.
// It is the sum of the roles a cell may use, inherited in the order of
// their requirements: the cell base's queries, editing, choices, media and
// drops, previews and menus. A cell or helper that needs one role takes
// that role's interface and includes only its header.

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/Cells/FormCellChoiceDelegate.h"
#include "Form/Cells/FormCellEditingDelegate.h"
#include "Form/Cells/FormCellMediaDelegate.h"
#include "Form/Cells/FormCellPreviewDelegate.h"

namespace plexora {

class FormCellDelegate : public FormCellBaseDelegate,
                         public FormCellEditingDelegate,
                         public FormCellChoiceDelegate,
                         public FormCellMediaDelegate,
                         public FormCellPreviewDelegate {
public:
    ~FormCellDelegate() override;
};

}  // namespace plexora
