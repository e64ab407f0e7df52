// A media or AR field's peek preview and context menu go to the router,
// with this presenter as the delegate of the field's manager. A context
// menu's commit is handed over at once: the router waits for the end of the
// commit animation itself, and a completion added from within another
// completion would never run.
#include "Form/LiveForm/FormPresenter.h"

namespace plexora {

std::shared_ptr<UIKit::UIViewController> FormPresenter::previewviewingController(FieldRef viewModel) {
    return m_router->previewviewingController(viewModel, strongSelf());
}

void FormPresenter::commitPreviewviewingController(const std::shared_ptr<UIKit::UIViewController>& controller,
                                                   FieldRef viewModel) {
    m_router->commitPreviewviewingController(controller, viewModel, strongSelf());
}

void FormPresenter::commitContextConfiguration(
    const std::shared_ptr<UIKit::UIContextMenuConfiguration>& configuration,
    const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& animator, FieldRef viewModel) {
    if (!viewModel) return;
    m_router->commitContextConfiguration(configuration, animator, viewModel, strongSelf());
}

std::shared_ptr<UIKit::UIContextMenuConfiguration> FormPresenter::contextMenuInteraction(
    const std::shared_ptr<UIKit::UIContextMenuInteraction>& interaction, UIKit::CGPoint location,
    FieldRef viewModel, const View& referenceView) {
    return m_router->contextMenuInteraction(interaction, location, viewModel, strongSelf(), referenceView);
}

}  // namespace plexora
