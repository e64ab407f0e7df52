// What the form does with the cell events its field editor passes on: an
// other choice's box, web content's open-URL tasks and peek-and-pop
// registration.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/FormViewProtocol.h"

namespace plexora {

void FormPresenter::didBeginEditingOtherChoice(FieldRef viewModel, const View& firstResponder) {
    m_editor->didBeginEditing(viewModel, firstResponder);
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
