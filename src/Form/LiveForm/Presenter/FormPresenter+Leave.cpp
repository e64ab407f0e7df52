// Leaving the form: an unchanged form leaves at once; a changed one asks
// first, with the message of what would be lost.

#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Form.h"

namespace plexora {

using RIRavaRodidirov::FormAccessType;

namespace {

// The confirmation's key for a changed form; the first rule that applies.
const char* leaveConfirmationKey(const std::optional<RIRavaRodidirov::Form>& form, FormAccessType accessType,
                                 bool sentMayBeSaved) {
    if (sentMayBeSaved) return "form.maybesaved.leave.confirmation";
    if (form && form->isDraftsEnabled && form->appliedDraftId) return "form.unsaveddraft.confirmation";
    if (form && form->isStateless) return "statelessform.dataloss.confirmation";
    if (accessType == FormAccessType::editRecord || accessType == FormAccessType::bulkEdit)
        return "form.savechanges.confirmation";
    return "form.dataloss.confirmation";
}

}  // namespace

void FormPresenter::leftBarButtonClicked(bool canDismiss, std::function<void(bool)> completion) {
    if (!m_interactor || !m_interactor->checkFormHasModified()) {
        if (canDismiss) {
            if (auto screen = m_view.lock()) screen->dismiss(nullptr);
        }
        if (completion) completion(true);
        return;
    }
    const std::string message = KQLocalizedString(
        leaveConfirmationKey(m_interactor->form(), m_interactor->getFormAccessType(), m_sentMayBeSaved));
    std::weak_ptr<FormViewProtocol> weakView = m_view;
    m_router->showDismissalAlert(message, [weakView, canDismiss, completion](bool agreed) {
        if (agreed && canDismiss) {
            if (auto screen = weakView.lock()) screen->dismiss(nullptr);
        }
        if (completion) completion(agreed);
    });
}

}  // namespace plexora
