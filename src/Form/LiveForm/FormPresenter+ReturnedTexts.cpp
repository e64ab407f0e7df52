// Texts that child screens hand back whole: the document scanner's
// recognised text and the rich text editor's HTML. Each replaces the field's
// value through the value sequence; on-user-input work runs only when the
// data source says the new text calls for it.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor.h"

#include <any>

namespace plexora {

void FormPresenter::applyReturnedText(const FieldViewModel& viewModel, const std::string& text) {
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
    applyReturnedText(viewModel, text);
}

void FormPresenter::updateHtmlString(const std::string& html,
                                     const std::optional<ChildScreenUserInfo>& userInfo) {
    // Only the first value is read; anything but a field's view model ends it.
    if (const auto field = answeredField(userInfo)) applyReturnedText(field, html);
}

}  // namespace plexora
