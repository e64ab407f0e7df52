#pragma once
// Editing events of a cell: whole fields, sub-fields of composite fields,
// the free text of an other-choice option, the keyboard accessory bar, and
// taps on disabled fields. Every event does nothing unless overridden.

#include "Form/Cells/FormCellRole.h"
#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"

#include <optional>
#include <string>
#include <string_view>

namespace plexora {

class FormCellEditingDelegate : public FormCellRole {
public:
    virtual ~FormCellEditingDelegate();

    virtual void willBeginEditing(FieldRef viewModel);
    virtual void didBeginEditing(FieldRef viewModel, const View& firstResponder);
    // The whole text, read in place for the call (the cell's own, unchanged
    // while it runs): it goes on to the screen's copy and the record's.
    virtual void didChange(std::optional<std::string_view> text, FieldRef viewModel, bool shouldUpdateLayout,
                           const View& firstResponder);
    virtual void didEndEditing(const std::optional<std::string>& text, FieldRef viewModel);
    // The field shows why until it is edited again: with a `refused` text,
    // the ended edit was not read (nothing reached didEndEditing) and the
    // box keeps it as typed; without one, what was read was not all that
    // was typed.
    virtual void didRefuseText(const std::string& message, FieldRef viewModel,
                               const std::optional<std::string>& refused);
    virtual void willBeginEditing(SubFieldRef subField, FieldRef viewModel);
    virtual void didBeginEditing(SubFieldRef subField, FieldRef viewModel, const View& firstResponder);
    virtual void didChange(const std::optional<std::string>& text, SubFieldRef subField, FieldRef viewModel,
                           bool shouldUpdateLayout, const View& firstResponder);
    virtual void didEndEditing(const std::optional<std::string>& text, SubFieldRef subField,
                               FieldRef viewModel);
    virtual void didPress(SubFieldRef subField, FieldRef viewModel, const View& view);
    virtual void didBeginEditingOtherChoice(FieldRef viewModel, const View& firstResponder);
    virtual void didChangeOtherChoice(const std::optional<std::string>& text, FieldRef viewModel,
                                      const View& firstResponder);
    virtual void didEndEditingOtherChoice(const std::optional<std::string>& text, FieldRef viewModel);
    virtual void accessoryInputView(const KeyboardAccessoryContent& content, FieldRef viewModel,
                                    const View& view);

    // Disabled fields.
    virtual void showDisabledFieldAlert(FieldRef viewModel);
    virtual void showDisabledFieldAlert(FieldRef viewModel, const SubFieldViewModelProtocol& subField);
    virtual void hideDisabledBanner(FieldRef except);
};

}  // namespace plexora
