// The boxes of name, address and link fields, the same on the form and in a
// row: the box's error clears when its edit begins, each keystroke reaches
// the screen's copy unchecked and the record's, and the end of an edit
// checks the box, redraws a link whose title or link-name box came or went
// and hands the value on with whether its on-user-input work is due. Only a
// text box takes typing.
#include "Form/LiveForm/FieldEditor/FieldEditor.h"

#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

const LinkFieldViewProtocol* linkOf(const FieldViewModel& field) {
    return dynamic_cast<const LinkFieldViewProtocol*>(field.get());
}

// A link's boxes are all text; a name's or an address's is looked up by link name.
bool isTextSubField(const FieldViewModel& field, const SubFieldViewModelProtocol& subField) {
    if (linkOf(field)) return true;
    const auto* composite = field.as<CompositeFieldViewProtocol>();
    if (!composite) return false;
    const auto index = composite->getSubView(subField.linkName);
    return index && std::holds_alternative<TextSubFieldViewModel>(composite->subFieldViewModels()[*index]);
}

std::size_t shownLinkSubFields(const FieldViewModel& field) {
    const auto* link = linkOf(field);
    return link ? link->subFields().size() : 0;
}

}  // namespace

std::optional<rr::FieldAccessPath> FieldEditor::boxPath(SubFieldRef subField, FieldRef viewModel) const {
    if (!subField || !viewModel) return std::nullopt;
    const auto field = m_host->pathOf(*viewModel);
    if (!field) return std::nullopt;
    if (field->isRowPath())
        return rr::FieldAccessPath::subFormSubField(field->fieldLinkName(), field->subFormLinkName(),
                                                    field->entryId(), subField->linkName);
    return rr::FieldAccessPath::subField(field->fieldLinkName(), subField->linkName);
}

void FieldEditor::willBeginEditing(SubFieldRef subField, FieldRef viewModel) {
    if (const auto path = boxPath(subField, viewModel))
        m_host->clearError(*path, FieldEditorHost::ClearedBy::edit);
}

void FieldEditor::didBeginEditing(SubFieldRef, FieldRef viewModel, const View& firstResponder) {
    didBeginEditing(viewModel, firstResponder);
}

void FieldEditor::didChange(const std::optional<std::string>& text, SubFieldRef subField, FieldRef viewModel,
                            bool shouldUpdateLayout, const View& firstResponder) {
    const auto path = boxPath(subField, viewModel);
    if (!path || !isTextSubField(viewModel, *subField)) return;
    if (shouldUpdateLayout) m_host->remeasureWhileTyping();
    m_host->keepInSight(firstResponder);
    m_host->showBoxText(*path, text, false);
    m_host->commitBoxTyping(*path, text, *subField);
}

void FieldEditor::didEndEditing(const std::optional<std::string>& text, SubFieldRef subField,
                                FieldRef viewModel) {
    const auto path = boxPath(subField, viewModel);
    if (!path) return;
    const auto shown = m_host->showBoxText(*path, text, true);
    if (shown.placed && linkOf(viewModel)) {
        const FieldViewModel stored = m_host->storedField(*path);
        if (linkOf(stored) && shownLinkSubFields(stored) != shownLinkSubFields(viewModel))
            m_host->relayout(*path);
    }
    m_host->commitBoxText(*path, text, *subField, shown.shouldExecuteOnUserInput);
    m_host->boxEnded(*path, *subField, text);
}

}  // namespace plexora
