// A tap on a media or AR field itself opens its sheet of inputs or actions
// through the router, after the field's error is cleared; AR cells ask for
// their model's thumbnail each time they show it; web cells report the
// height their content needs.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/Helpers/ARThumbnailDownloads.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "Form/LiveForm/ViewModel/FileUploadViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/RecordLimit.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/LiveForm/ViewModel/VideoViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/JSONValue.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

std::optional<double> storedWebViewHeight(const FieldViewModel& viewModel) {
    if (const auto* notes = viewModel.as<NotesViewModel>()) return notes->webViewHeight;
    if (const auto* rich = viewModel.as<RichTextViewModel>()) return rich->webViewHeight;
    return std::nullopt;
}

}  // namespace

std::optional<Foundation::Data> FormPresenter::downloadARThumbnail(const ARViewModel& viewModel) {
    if (!viewModel.model) return std::nullopt;
    const std::string id = viewModel.model->id;
    if (!m_arThumbnails) m_arThumbnails = std::make_shared<ARThumbnailDownloads>();
    if (auto data = m_arThumbnails->data(id)) return data;
    // Nothing would ever end a download without an engine: start none, so a
    // later ask (with an engine) still may.
    if (!m_interactor || !m_arThumbnails->begin(id)) return std::nullopt;
    std::weak_ptr<FormPresenter> weak = weak_from_this();
    m_interactor->downloadARModelThumbnail(*viewModel.model, FieldAccessPath::field(viewModel.linkName()),
                                           [weak, id](RIRavaRodidirov::Result<Foundation::Data> result) {
                                               std::optional<Foundation::Data> data;
                                               if (result) data = std::move(*result);
                                               // The cache and the table live on the main thread.
                                               Dispatch::DispatchQueue::main().async(Base::weakCallback(
                                                   weak, [id, data = std::move(data)](FormPresenter& self) {
                                                       self.arThumbnailArrived(id, data);
                                                   }));
                                           });
    return std::nullopt;
}

void FormPresenter::arThumbnailArrived(const std::string& modelId,
                                       const std::optional<Foundation::Data>& data) {
    if (!m_arThumbnails) return;
    // A failure forgets the model: the next time a cell asks, it is tried again.
    m_arThumbnails->finished(modelId, data);
    if (!data) return;
    // Every shown field of that model gets it, not only the one that asked.
    const auto& sections = m_dataSource->filteredViewModelLibrary().sections;
    std::vector<ViewModelColumnPosition> positions;
    for (const auto& section : sections) {
        for (const FieldViewModel& field : section.fieldsInSection) {
            const auto* ar = field.as<ARViewModel>();
            if (!ar || !ar->model || ar->model->id != modelId) continue;
            if (auto position = columnPosition(sections, FieldAccessPath::field(field->linkName())))
                positions.push_back(*position);
        }
    }
    if (auto screen = m_view.lock(); screen && !positions.empty()) screen->reloadValuesForCells(positions);
}

void FormPresenter::didLoad(FieldRef viewModel, UIKit::CGFloat height) {
    if (!viewModel) return;
    const auto path = FieldAccessPath::field(viewModel->linkName());
    auto screen = m_view.lock();
    if (screen && screen->viewMode() == FormViewMode::regular) {
        // The data source answers the place even for an unchanged height; a
        // relayout then would only make the content report again.
        const auto before = storedWebViewHeight(m_dataSource->getViewModel(path));
        const auto position = m_dataSource->updateWebViewChanges(path, height);
        const auto after = storedWebViewHeight(m_dataSource->getViewModel(path));
        if (position && after && !(before == after)) screen->reloadWebViewHeightForCells({*position});
        return;
    }
    if (screen) screen->beginUpdates();
    m_dataSource->updateWebViewChanges(path, height);
    if (screen) screen->endUpdates();
}

}  // namespace plexora
