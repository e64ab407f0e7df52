// What the presenter does with a cell's other editing events (a text cell's
// go through the field editor): a decision box's switch, web content's
// open-URL tasks and peek-and-pop registration.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/FormEditValue.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

void FormPresenter::didBeginEditingOtherChoice(FieldRef viewModel, const View& firstResponder) {
    didBeginEditing(viewModel, firstResponder);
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
