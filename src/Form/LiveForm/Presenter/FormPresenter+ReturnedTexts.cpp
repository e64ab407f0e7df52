// Texts that child screens hand back whole: the document scanner's
// recognised text and, through the field editor, the rich text editor's
// HTML. Each replaces the field's value through the value sequence; on-user-input work runs only when the
// data source says the new text calls for it.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"

namespace plexora {

void FormPresenter::storeReturnedText(const FieldViewModel& viewModel, const std::string& text) {
    if (!viewModel) return;
    const auto path = FieldAccessPath::field(viewModel->linkName());
    applyChildScreenValue(
        path, viewModel->linkName(),
        [&] {
            const auto result = m_dataSource->updateTextChanges(path, text);
            return StoredChildValue{result.position, result.shouldExecuteOnUserInput};
        },
        true, [&] { return RIRavaRodidirov::InputValues(RIRavaRodidirov::TextFieldValue{text}); });
}

void FormPresenter::scanned(const std::string& text, const FieldViewModel& viewModel) {
    storeReturnedText(viewModel, text);
}

}  // namespace plexora
