/*
 * Gives the editing events empty defaults, so an adopter overrides the ones it handles and the
 * others pass without effect or error.
 */
#include "Form/Cells/FormCellEditingDelegate.h"

namespace plexora {

FormCellEditingDelegate::~FormCellEditingDelegate() = default;

void FormCellEditingDelegate::willBeginEditing(FieldRef) {}
void FormCellEditingDelegate::didBeginEditing(FieldRef, const View&) {}
// The text is a view into the cell's own buffer, so an override that keeps it past its return must
// copy it. An absent text is distinct from an empty one.
void FormCellEditingDelegate::didChange(std::optional<std::string_view>, FieldRef, bool, const View&) {}
void FormCellEditingDelegate::didEndEditing(const std::optional<std::string>&, FieldRef) {}
void FormCellEditingDelegate::didRefuseText(const std::string&, FieldRef, const std::optional<std::string>&) {
}
// Sub-field events are separate virtuals: overriding only the whole-field form leaves this one
// empty and hides it by name in the deriving class.
void FormCellEditingDelegate::willBeginEditing(SubFieldRef, FieldRef) {}
void FormCellEditingDelegate::didBeginEditing(SubFieldRef, FieldRef, const View&) {}
void FormCellEditingDelegate::didChange(const std::optional<std::string>&, SubFieldRef, FieldRef, bool,
                                        const View&) {}
void FormCellEditingDelegate::didEndEditing(const std::optional<std::string>&, SubFieldRef, FieldRef) {}
void FormCellEditingDelegate::didPress(SubFieldRef, FieldRef, const View&) {}
void FormCellEditingDelegate::didBeginEditingOtherChoice(FieldRef, const View&) {}
void FormCellEditingDelegate::didChangeOtherChoice(const std::optional<std::string>&, FieldRef, const View&) {
}
void FormCellEditingDelegate::didEndEditingOtherChoice(const std::optional<std::string>&, FieldRef) {}
void FormCellEditingDelegate::accessoryInputView(const KeyboardAccessoryContent&, FieldRef, const View&) {}
void FormCellEditingDelegate::showDisabledFieldAlert(FieldRef) {}
// Here the field comes first and the sub-field is a reference, so unlike in the editing events it
// cannot be passed as null.
void FormCellEditingDelegate::showDisabledFieldAlert(FieldRef, const SubFieldViewModelProtocol&) {}
void FormCellEditingDelegate::hideDisabledBanner(FieldRef) {}

}  // namespace plexora
