// Edits of the boxes of name, address and link fields. A name or address
// box is written on its own at its sub-field path; a box of a link folds
// into the link's whole value (address, title, link name) at the field's
// path. Each keystroke runs the field's rules; the end of an edit asks for
// on-user-input work when the value moved, and reloads a link whose title
// or link-name box came or went; an image's address box fetches the image.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

#include "UIKit/UIView.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

FieldAccessPath subFieldPath(const FieldViewModel& field, const SubFieldViewModelProtocol& subField) {
    return FieldAccessPath::subField(field->linkName(), subField.linkName);
}

const LinkFieldViewProtocol* linkOf(const FieldViewModel& field) {
    return dynamic_cast<const LinkFieldViewProtocol*>(field.get());
}

// Whether the box is a text box: a link's are all text; a name's or an
// address's is looked up by link name.
bool isTextSubField(const FieldViewModel& field, const SubFieldViewModelProtocol& subField) {
    if (linkOf(field)) return true;
    const auto* composite = field.as<CompositeFieldViewProtocol>();
    if (!composite) return false;
    const auto index = composite->getSubView(subField.linkName);
    return index && std::holds_alternative<TextSubFieldViewModel>(composite->subFieldViewModels()[*index]);
}

}  // namespace

void FormPresenter::willBeginEditing(SubFieldRef subField, FieldRef viewModel) {
    if (!subField || !viewModel) return;
    const auto position = m_dataSource->clearError(subFieldPath(viewModel, *subField));
    auto screen = m_view.lock();
    if (!position || !screen) return;
    screen->beginUpdates();
    screen->endUpdates();
}

void FormPresenter::didBeginEditing(SubFieldRef, FieldRef viewModel, const View& firstResponder) {
    didBeginEditing(viewModel, firstResponder);
}

void FormPresenter::didChange(const std::optional<std::string>& text, SubFieldRef subField,
                              FieldRef viewModel, bool shouldUpdateLayout, const View& firstResponder) {
    if (!subField || !viewModel || !isTextSubField(viewModel, *subField)) return;
    auto screen = m_view.lock();
    if (shouldUpdateLayout && screen) {
        UIKit::UIView::performWithoutAnimation([&] {
            screen->beginUpdates();
            screen->endUpdates();
        });
    }
    if (screen) screen->scroll(firstResponder, false);
    const auto path = subFieldPath(viewModel, *subField);
    const FormDataSource::CompositeValue value =
        text ? FormDataSource::CompositeValue(*text) : FormDataSource::CompositeValue();
    const auto result = m_dataSource->updateCompositeChanges(
        path, value, {.makeVisibilityChanges = false, .makeOnUserInputChanges = false});
    if (result.position && screen && m_dataSource->isCardScannerEnabled()) {
        screen->reloadKeyboardAccessoryContentsForCells({*result.position});
        screen->reloadHighLightForCells({*result.position});
    }
    if (!m_interactor) return;
    const FieldViewModel current = m_dataSource->getViewModel(path);
    const auto* link = linkOf(current);
    if (link && link->getSubViewModel(subField->type)) {
        m_interactor->saveChanges(FieldAccessPath::field(current->linkName()),
                                  modifiedInputValue(text, *subField, *link));
    } else {
        m_interactor->saveChanges(path, RIRavaRodidirov::TextFieldValue{text.value_or("")});
    }
    m_interactor->checkAndExecuteRule(viewModel->linkName());
}

void FormPresenter::didEndEditing(const std::optional<std::string>& text, SubFieldRef subField,
                                  FieldRef viewModel) {
    if (!subField || !viewModel) return;
    const auto path = subFieldPath(viewModel, *subField);
    const FormDataSource::CompositeValue value =
        text ? FormDataSource::CompositeValue(*text) : FormDataSource::CompositeValue();
    const auto result = m_dataSource->updateCompositeChanges(path, value);
    // An image's typed address fetches its image; an empty box names none.
    if (viewModel->fieldType() == RIRavaRodidirov::FieldType::image &&
        subField->type == SubFieldViewType::url && text && !text->empty() && m_interactor)
        m_interactor->downLoadPublicData(path, *text);
    const bool isLink = linkOf(viewModel) != nullptr;
    const FieldViewModel current = m_dataSource->getViewModel(path);
    const auto* currentLink = linkOf(current);
    if (isLink && currentLink && currentLink->getSubViewModel(subField->type)) {
        // The title or link-name box came or went: the row changes height.
        if (result.position && currentLink->subFields().size() != linkOf(viewModel)->subFields().size())
            if (auto screen = m_view.lock()) screen->reload({*result.position}, true);
        if (m_interactor)
            m_interactor->saveChanges(FieldAccessPath::field(current->linkName()),
                                      modifiedInputValue(text, *subField, *currentLink));
    } else if (m_interactor) {
        m_interactor->saveChanges(path, RIRavaRodidirov::TextFieldValue{text.value_or("")});
    }
    if (!result.shouldExecuteOnUserInput || !m_interactor) return;
    m_interactor->checkForUserInputChanges(isLink ? FieldAccessPath::field(viewModel->linkName()) : path,
                                           std::nullopt, true);
}

}  // namespace plexora
