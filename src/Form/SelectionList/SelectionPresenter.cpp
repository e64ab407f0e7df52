/*
 * Stands between the interactor, which holds the working model, and the view, which shows rows. A
 * model reported as loaded or modified is cloned into m_model, turned into a SelectionDataSource
 * and passed to the view; that clone is also what the delegate gets at the end. A tap travels the
 * other way: select changes the interactor's model and then pulls the result back. View and
 * delegate are held weakly, so calls to them are skipped once they are gone.
 */
#include "Form/SelectionList/SelectionPresenter.h"

#include "Form/SelectionList/SelectionDataSource.h"
#include "Form/SelectionList/SelectionModel.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

namespace plexora {

// The model starts as an EmptySelectionModel so that model() and dataSource() can dereference it
// before the first load.
SelectionPresenter::SelectionPresenter(std::any source, std::weak_ptr<SelectionViewProtocol> view,
                                       std::shared_ptr<SelectionInteractorInputProtocol> interactor,
                                       std::shared_ptr<SelectionRouterProtocol> router,
                                       SelectionConfiguration configuration, std::optional<std::string> title)
    : m_source(std::move(source)),
      m_view(std::move(view)),
      m_interactor(std::move(interactor)),
      m_router(std::move(router)),
      m_model(std::make_unique<EmptySelectionModel>()),
      m_title(std::move(title)),
      m_configuration(std::move(configuration)) {}

SelectionPresenter::~SelectionPresenter() = default;

SelectionDataSource SelectionPresenter::dataSource() const {
    SelectionDataSource out;
    out.title = m_title;
    out.sections = SelectionDataSource::sectionModel(*m_model);
    out.showApplyButton = m_configuration.showsApplyButton();
    out.deselectOnSelection = out.showApplyButton;
    out.allowMultiSelection = m_configuration.allowsMultipleSelection();
    return out;
}

void SelectionPresenter::load() {
    if (m_interactor) m_interactor->loadModel();
}

void SelectionPresenter::select(bool selected, const Foundation::IndexPath& indexPath) {
    if (!m_interactor) return;
    m_interactor->modify([&](SelectionModel& model) {
        if (selected)
            model.selectElement(indexPath);
        else
            model.deselectElement(indexPath);
    });
    // The fresh copy keeps m_model equal to what finish will hand to the delegate.
    if (m_interactor->presenter()) dataModified(m_interactor->model());
    if (m_configuration.selectionStyle == SelectionConfiguration::Style::singleSelect(true) && selected) {
        std::weak_ptr<SelectionPresenter> weak = weak_from_this();
        // Queued rather than called directly, so the tap handler that called select can finish
        // with its row before the screen is dismissed. The weak pointer drops the call if the
        // presenter is gone by then.
        Dispatch::DispatchQueue::main().async(
            Base::weakCallback(weak, [](SelectionPresenter& self) { self.finish(); }));
    }
}

// Does not itself refresh m_model or the view; after a reset, the select that follows copies the
// whole model, cleared rows included.
void SelectionPresenter::deselect(const Foundation::IndexPath& indexPath) {
    if (m_interactor) m_interactor->deselect(indexPath);
}

void SelectionPresenter::apply() {
    finish();
}

void SelectionPresenter::finish() {
    auto view = m_view.lock();
    if (!view) return;
    // The screen lets go of its presenter as it goes; the pending report
    // keeps it until it has run.
    view->dismiss(true, [self = shared_from_this()] {
        if (auto delegate = self->m_delegate.lock()) delegate->didApply(*self->m_model, self->m_source);
    });
}

void SelectionPresenter::dataLoaded(const SelectionModel& model) {
    m_model = model.clone();
    if (auto view = m_view.lock()) view->refreshView(dataSource());
}

void SelectionPresenter::dataModified(const SelectionModel& model) {
    m_model = model.clone();
    if (auto view = m_view.lock()) view->updateView(dataSource());
}

void SelectionPresenter::modelChanged(const SelectionModel&, const SelectionModel& newModel, bool changed) {
    auto view = m_view.lock();
    if (!view) return;
    std::size_t groupsWithSelection = 0;
    for (std::size_t g = 0; g < newModel.groupCount(); ++g) {
        const auto& group = newModel.group(g);
        for (std::size_t e = 0; e < group.elementCount(); ++e) {
            if (group.element(e).selected()) {
                ++groupsWithSelection;
                break;
            }
        }
    }
    // With other configurations present, an empty selection keeps the button off even when changed
    // is true. Without them, changed alone decides, so clearing the last row can still be applied.
    if (groupsWithSelection == 0 && !m_configuration.otherConfigurations.empty())
        view->enableApplyButton(false);
    else
        view->enableApplyButton(changed);
}

}  // namespace plexora
