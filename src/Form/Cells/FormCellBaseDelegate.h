#pragma once
// What the cell base asks its delegate in order to draw a cell: the screen's
// view mode, theme and root view, the corner mask, the application, the
// disable mode and the keyboard accessory bar. Every answer is required.

#include "Form/Cells/FormCellRole.h"
#include "Form/Cells/MaskType.h"
#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"

#include "RIRavaRodidirov/Forward.h"

#include <optional>
#include <vector>

namespace plexora {

class FormViewDelegate {
public:
    virtual ~FormViewDelegate();
    virtual FormViewMode viewMode() const = 0;
};

class FormCellBaseDelegate : public FormViewDelegate, public FormCellRole {
public:
    ~FormCellBaseDelegate() override;

    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() const = 0;
    virtual View sourceView() const = 0;
    virtual MaskType maskType(FieldRef viewModel) const = 0;
    virtual std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const = 0;
    virtual DisableMode disableMode() const = 0;
    virtual bool shouldShowAccessoryView(FieldRef viewModel) const = 0;
    virtual std::vector<KeyboardAccessoryContent> accessoryContents(FieldRef viewModel) const = 0;
};

}  // namespace plexora
