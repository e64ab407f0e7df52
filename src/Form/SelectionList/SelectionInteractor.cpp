#include "Form/SelectionList/SelectionInteractor.h"

#include "Form/SelectionList/SelectionModel.h"

#include "RIRavaRodidirov/Plexora.h"

namespace plexora {

SelectionInteractor::SelectionInteractor(const SelectionModel& model)
    : m_untouchedModel(model.clone()), m_model(model.clone()) {}

SelectionInteractor::~SelectionInteractor() {
    RIRavaRodidirov::printOnDebug("\n------\nSelection Interactor Deinit\n------\n");
}

void SelectionInteractor::loadModel() {
    if (auto presenter = m_presenter.lock()) presenter->dataLoaded(*m_model);
}

void SelectionInteractor::modify(const std::function<void(SelectionModel&)>& change) {
    change(*m_model);
    if (auto presenter = m_presenter.lock())
        presenter->modelChanged(*m_untouchedModel, *m_model, !m_untouchedModel->isEqual(*m_model));
}

void SelectionInteractor::deselect(const Foundation::IndexPath& indexPath) {
    modify([&](SelectionModel& model) { model.deselectElement(indexPath); });
    if (auto presenter = m_presenter.lock()) presenter->dataModified(*m_model);
}

}  // namespace plexora
