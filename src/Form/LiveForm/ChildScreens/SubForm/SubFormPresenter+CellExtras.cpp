// What a row's cells ask besides value edits: what the keyboard bar's
// buttons open, a web cell's height and an open-URL task. The answers come
// from the row's own copy of a field: a cell may hold a stale one.
#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/KeyboardAccessoryContent.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/UITableView.h"

namespace plexora {

namespace rr = RIRavaRodidirov;

// The screens' results come back as drops, map picks and scanned text.
void SubFormPresenter::accessoryInputView(const KeyboardAccessoryContent& content, FieldRef viewModel,
                                          const View& view) {
    if (!viewModel || !m_router) return;
    auto& screens = m_router->fieldScreens();
    switch (content.type) {
        case KeyboardAccessoryContentType::contacts:
            screens.presentContactsController(viewModel, view, fieldEditor());
            break;
        case KeyboardAccessoryContentType::maps:
            if (const auto* address = viewModel.as<AddressViewModel>())
                screens.presentMapController(*address, view, fieldEditor());
            break;
        case KeyboardAccessoryContentType::documentScanner:
            // The router opens the scanner only where the system has one.
            screens.presentDocumentScanner(viewModel, view, fieldEditor());
            break;
        default:
            break;
    }
}

void SubFormPresenter::didLoad(FieldRef viewModel, UIKit::CGFloat height) {
    const auto path = viewModel ? rowFieldPath(*viewModel) : std::nullopt;
    if (!path) return;
    beginUpdates();
    m_dataSource->updateWebViewChanges(*path, height);
    endUpdates();
    if (auto owner = m_delegate.lock()) owner->beginAndEndUpdates(true);
}

void SubFormPresenter::execute(const rr::OpenUrlTask& task, FieldRef) {
    // Nothing waits for the outcome, and a failure is not shown.
    if (m_router)
        m_router->fieldScreens().execute(std::vector<rr::OpenUrlTask>{task}, nullptr, nullptr,
                                         OpenUrlState::other);
}

}  // namespace plexora
