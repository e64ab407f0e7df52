// The first capture of a row that opens for the first time: the camera
// opens for each image field that asks for it on open, one after another,
// with a presented editor hidden behind the camera screens and faded in
// after the last. The owner hears once per row that it happened, so that
// reopening the row starts nothing. A photo that submits its row ends the
// sequence with the row's submit.
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;

void SubFormPresenter::performCapturingIfNeeded() {
    auto& subForm = m_dataSource->subFormViewModel;
    const auto& row = m_dataSource->record;
    if (!subForm || !row) return;
    const std::string entryId = row->entry.entryId;
    if (subForm->recordsInitialCapturingInfo.contains(entryId)) return;
    m_pendingCaptures.clear();
    for (const auto& section : m_dataSource->viewModelLibrary.sections)
        for (const FieldViewModel& field : section.fieldsInSection) {
            const auto* image = field.as<ImageViewModel>();
            // Input kind 0 is an image given by address only: nothing to capture.
            if (image && !field->isDisabledOrReadOnly() && image->cameraProperties.captureOnLoad &&
                image->inputType() != 0)
                m_pendingCaptures.push_back(field);
        }
    // Hidden only while a camera screen covers it: a field that scans on open
    // opens nothing here, and an editor hidden with nothing over it would be lost.
    if (startNextCapture())
        if (auto screen = m_view.lock()) screen->setHiddenForCapture(true);
    subForm->recordsInitialCapturingInfo[entryId] = true;
    if (auto owner = m_delegate.lock()) owner->initialCapturingPerformed(*subForm, entryId);
}

bool SubFormPresenter::startNextCapture() {
    if (m_pendingCaptures.empty()) return false;
    const auto* image = m_pendingCaptures.front().as<ImageViewModel>();
    m_router->fieldScreens().presentImageCameraController(*image, nullptr, fieldEditor());
    return true;
}

void SubFormPresenter::finishCapture(const ImageViewModel& viewModel) {
    const auto done =
        std::find_if(m_pendingCaptures.begin(), m_pendingCaptures.end(),
                     [&](const FieldViewModel& field) { return field->linkName() == viewModel.linkName(); });
    if (done != m_pendingCaptures.end()) m_pendingCaptures.erase(done);
    if (startNextCapture()) return;
    if (auto screen = m_view.lock()) screen->setHiddenForCapture(false);
}

void SubFormPresenter::cancelledCapturing(const ImageViewModel& viewModel) {
    finishCapture(viewModel);
}

void SubFormPresenter::completedCapturing(const ImageViewModel& viewModel) {
    if (!viewModel.cameraProperties.submitOnCapture) return finishCapture(viewModel);
    // A photo that submits its row leaves the captures still due undone. The
    // editor shows again first: a row its checks keep open stays usable.
    m_pendingCaptures.clear();
    if (auto screen = m_view.lock()) screen->setHiddenForCapture(false);
    submit();
}

}  // namespace plexora
