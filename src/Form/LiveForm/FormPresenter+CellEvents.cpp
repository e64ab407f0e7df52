// What the presenter does with a cell's editing events: each keystroke is
// stored unchecked in the data source and the form and runs the field's
// rules; the end of an edit stores the value checked, reloads the row where
// its shown form or an error changed, and hands a changed value to the
// on-user-input work. Also a decision box's switch, web content's open-URL
// tasks and peek-and-pop registration.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

#include "UIKit/UIView.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;
using RIRavaRodidirov::FieldType;
using RIRavaRodidirov::NumberFormatType;

namespace {

FormEditValue textEdit(const FieldViewModel& viewModel, const std::optional<std::string>& text) {
    return {FieldAccessPath::field(viewModel->linkName()),
            RIRavaRodidirov::TextFieldValue{text.value_or("")}};
}

template <typename ViewModel>
bool showsGrouped(const FieldViewModel& current) {
    const auto* typed = current.as<ViewModel>();
    return typed && typed->numberFormat != NumberFormatType::plain;
}

// The kinds whose stored value is shown in another form than it was typed:
// their row is reloaded at the end of an edit. One line per kind.
struct RegroupedKind {
    FieldType type;
    bool (*showsGrouped)(const FieldViewModel&);
};
constexpr RegroupedKind regroupedKinds[] = {
    {FieldType::number, showsGrouped<SingleLineViewModel>},
    {FieldType::decimal, showsGrouped<PercentageDecimalViewModel>},
    {FieldType::currency, showsGrouped<CurrencyViewModel>},
};

}  // namespace

void FormPresenter::willBeginEditing(FieldRef viewModel) {
    if (!viewModel) return;
    const auto position = m_dataSource->clearError(FieldAccessPath::field(viewModel->linkName()));
    auto screen = m_view.lock();
    if (!position || !screen) return;
    screen->beginUpdates();
    screen->endUpdates();
}

void FormPresenter::didBeginEditing(FieldRef, const View& firstResponder) {
    auto screen = m_view.lock();
    if (!screen) return;
    screen->hideDisabledBanner(true);
    screen->scroll(firstResponder, true);
}

void FormPresenter::didBeginEditingOtherChoice(FieldRef viewModel, const View& firstResponder) {
    didBeginEditing(viewModel, firstResponder);
}

void FormPresenter::didChange(const std::optional<std::string>& text, FieldRef viewModel,
                              bool shouldUpdateLayout, const View& firstResponder) {
    if (!viewModel) return;
    auto screen = m_view.lock();
    if (shouldUpdateLayout && screen) {
        // The row follows the text at once, without an animation per keystroke.
        UIKit::UIView::performWithoutAnimation([&] {
            screen->beginUpdates();
            screen->endUpdates();
        });
    }
    // The caret stays in sight while typing.
    if (screen) screen->scroll(firstResponder, false);
    const FormEditValue edit = textEdit(viewModel, text);
    const auto result =
        m_dataSource->update(edit, {.makeErrorChanges = false, .makeOnUserInputChanges = false});
    if (result.position && screen && m_dataSource->isCardScannerEnabled()) {
        screen->reloadKeyboardAccessoryContentsForCells({*result.position});
        screen->reloadHighLightForCells({*result.position});
    }
    if (!m_interactor) return;
    m_interactor->saveChanges(edit);
    m_interactor->checkAndExecuteRule(viewModel->linkName());
}

void FormPresenter::didEndEditing(const std::optional<std::string>& text, FieldRef viewModel) {
    if (!viewModel) return;
    const FormEditValue edit = textEdit(viewModel, text);
    const auto result = m_dataSource->update(edit);

    std::optional<ViewModelColumnPosition> reload;
    const FieldViewModel current = m_dataSource->getViewModel(edit.path);
    if (viewModel->fieldType() == FieldType::phoneNumber) {
        if (current && current->fieldBase.error && result.position) reload = result.position;
    } else {
        for (const RegroupedKind& kind : regroupedKinds) {
            if (viewModel->fieldType() != kind.type || !kind.showsGrouped(current)) continue;
            reload = columnPosition(m_dataSource->filteredViewModelLibrary().sections, edit.path);
            break;
        }
    }
    if (auto screen = m_view.lock(); screen && reload) screen->reload({*reload}, false);

    if (!m_interactor) return;
    m_interactor->saveChanges(edit);
    if (result.shouldExecuteOnUserInput)
        m_interactor->checkForUserInputChanges(edit.path, std::nullopt, true);
}

void FormPresenter::switchValueChanged(bool value, FieldRef viewModel) {
    if (!viewModel) return;
    const FormEditValue edit{FieldAccessPath::field(viewModel->linkName()),
                             RIRavaRodidirov::DecisionFieldValue{value}};
    auto screen = m_view.lock();
    if (m_dataSource->clearError(edit.path) && screen) {
        screen->beginUpdates();
        screen->endUpdates();
    }
    if (screen) screen->hideDisabledBanner(true);
    m_dataSource->update(edit);
    if (!m_interactor) return;
    m_interactor->saveChanges(edit);
    m_interactor->checkForUserInputChanges(edit.path, std::nullopt, true);
    m_interactor->checkAndExecuteRule(viewModel->linkName());
}

void FormPresenter::execute(const RIRavaRodidirov::OpenUrlTask& task, FieldRef) {
    // Nothing waits for the tasks to finish.
    execute(std::vector<RIRavaRodidirov::OpenUrlTask>{task}, OpenUrlState::other);
}

std::shared_ptr<UIKit::UIViewControllerPreviewing> FormPresenter::registerForPreviewing(
    const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>& delegate, const View& sourceView) {
    auto screen = m_view.lock();
    return screen ? screen->registerForPreviewing(delegate, sourceView) : nullptr;
}

void FormPresenter::unregisterForPreviewing(
    const std::shared_ptr<UIKit::UIViewControllerPreviewing>& context) {
    if (auto screen = m_view.lock()) screen->unregisterForPreviewing(context);
}

}  // namespace plexora
