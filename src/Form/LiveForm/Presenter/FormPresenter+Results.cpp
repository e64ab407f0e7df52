// The outcomes of submissions, drafts and button actions: the action loader
// ends in a message, the server's field errors go onto the fields, the
// delegates hear, the returned tasks run (or the payment page opens first),
// a lookup add form completes, and the form resets or leaves.

#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Constants/Strings.h"
#include "Dispatcher/ModuleProtocols.h"
#include "Extensions/String+HTML.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "UISDK/FormSDKDelegate.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/URL.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::FormAccessType;
using RIRavaRodidirov::OpenUrlTask;
namespace PlexoraError = RIRavaRodidirov::PlexoraError;

namespace {

bool isSameWindow(const OpenUrlTask& task) {
    return task.windowType.kind() == RIRavaRodidirov::WindowType::Kind::sameWindow;
}

bool anyOtherWindow(const std::vector<OpenUrlTask>& tasks) {
    return std::any_of(tasks.begin(), tasks.end(),
                       [](const OpenUrlTask& task) { return !isSameWindow(task); });
}

// A form error that carries a message the user should read (its first five
// cases); none for any other error.
std::optional<std::string> formErrorMessage(const Base::Error& error) {
    const auto* formError = Base::errorAs<PlexoraError::FormError>(error);
    if (!formError || formError->caseIndex() > 4) return std::nullopt;
    return formError->message().value_or("");
}

bool isFirstCommonError(const Base::Error& error) {
    const auto* common = Base::errorAs<PlexoraError::CommonError>(error);
    return common && common->caseIndex() == 0;
}

// The refusal of a stateless form's draft, which carries its own text.
std::optional<std::string> draftRefusal(const Base::Error& error) {
    const auto* formError = Base::errorAs<PlexoraError::FormError>(error);
    if (!formError || formError->errorCase() != PlexoraError::FormError::Case::draftNotSupported)
        return std::nullopt;
    return formError->message();
}

constexpr const char* kSilentFormError = "An error occurred.";

// A call the core gave up on (no answer in time, cancelled underneath the
// person, dropped without an answer) says so in its own words: a generic
// "try again" would hide that nothing was refused and the input is kept. An
// answer that could not be read may be the answer of a write made: told so,
// and as what it was, not as a time-out.
std::optional<std::string> interruptedCallText(const Base::Error& error) {
    using Common = PlexoraError::CommonError;
    if (const auto* network = Base::errorAs<PlexoraError::NetworkError>(error);
        network && network->errorCase() == PlexoraError::NetworkError::Case::timedOut)
        return KQLocalizedString("commonerror.timedout");
    if (const auto* response = Base::errorAs<PlexoraError::ResponseError>(error);
        response && response->errorCase() == PlexoraError::ResponseError::Case::decodingFailed)
        return KQLocalizedString("commonerror.unreadable");
    const auto* common = Base::errorAs<Common>(error);
    if (!common) return std::nullopt;
    if (common->errorCase() == Common::Case::connection && common->detail() == Common::timedOutDetail)
        return KQLocalizedString("commonerror.timedout");
    if (common->errorCase() == Common::Case::request && common->detail() == Common::cancelledDetail)
        return KQLocalizedString("commonerror.cancelled");
    if (common->errorCase() == Common::Case::request && common->detail() == Common::abandonedDetail)
        return KQLocalizedString("commonerror.noanswer");
    return std::nullopt;
}

bool isRecordGone(const Base::Error& error) {
    const auto* formError = Base::errorAs<PlexoraError::FormError>(error);
    return formError && formError->errorCase() == PlexoraError::FormError::Case::recordNotFound;
}

// The names of records as the person saw them, in order; one the listing
// showed no name for is told by its ID.
std::string recordNames(const std::vector<std::pair<std::string, std::string>>& names,
                        const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) {
        const auto named =
            std::find_if(names.begin(), names.end(), [&](const auto& pair) { return pair.first == id; });
        const std::string name = named != names.end() && !named->second.empty() ? named->second : id;
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

}  // namespace

// --- The leave rule -------------------------------------------------------------------

bool FormPresenter::shouldLeaveAfterSuccess(bool regardAccessType) const {
    if (regardAccessType && m_interactor && m_interactor->getFormAccessType() == FormAccessType::newRecord)
        return m_forceDismissalOnSubmit;
    auto opener = m_delegate.lock();
    return !opener || opener->dimissOnSubmit() || m_forceDismissalOnSubmit;
}

void FormPresenter::leaveAfterSubmit(std::function<void()> completion) {
    auto screen = m_view.lock();
    if (!screen) {
        if (completion) completion();
        return;
    }
    if (m_interactor && m_interactor->getFormAccessType() == FormAccessType::bulkEdit)
        screen->dismissNavigation(std::move(completion));
    else
        screen->dismiss(std::move(completion));
}

void FormPresenter::notifyDismissedLookup(const std::optional<RIRavaRodidirov::Choice>& lookupChoice) {
    if (!m_interactor || !lookupChoice) return;
    auto configuration = m_interactor->getLookUpAssitant();
    auto picker = m_lookUpDelegate.lock();
    if (configuration && picker) picker->dismissedLookup(*lookupChoice, *configuration);
}

// --- Submissions -----------------------------------------------------------------------

void FormPresenter::formSubmitted(const RIRavaRodidirov::SubmitResponse& response) {
    if (auto host = m_sdkDelegate.lock()) host->formSubmissionResponse(response);
    if (const auto* success = response.success()) handleSubmitSuccess(*success);
    if (const auto* failure = response.failure()) handleSubmitFailure(*failure);
}

void FormPresenter::handleSubmitSuccess(const RIRavaRodidirov::SuccessResponse& response) {
    m_sentMayBeSaved = false;
    std::optional<std::string> message;
    if (m_interactor) {
        const auto form = m_interactor->form();
        const auto accessType = m_interactor->getFormAccessType();
        if (!form) {
            message = std::string();
        } else if (accessType == FormAccessType::newRecord || accessType == FormAccessType::reportAddRecord ||
                   accessType == FormAccessType::lookupAddForm) {
            message = form->successMessage;
        } else {
            message = KQLocalizedString("form.submit.update.success");
        }
    }
    if (response.message) message = response.message;

    auto opener = m_delegate.lock();
    if (opener && !opener->fireSubmissonCompletedAfterDismissal()) opener->formSubmissionCompleted(false);

    // A bulk edit whose records were partly deleted meanwhile edited the
    // others; the ones gone are named once the form has left.
    std::vector<std::string> alerts;
    if (!response.goneRecordIDs.empty()) alerts.push_back(goneRecordsText(response.goneRecordIDs));

    auto screen = m_view.lock();
    if (!screen) return;
    std::weak_ptr<FormPresenter> weak = weakSelf();
    screen->completeLoading(
        message, LoaderCompletionType::success,
        Base::weakCallback(weak, [weak, response, alerts](FormPresenter& self) {
            const bool isNewRecord =
                self.m_interactor && self.m_interactor->getFormAccessType() == FormAccessType::newRecord;
            if (response.paymentURL && Foundation::URL::make(*response.paymentURL) && self.m_interactor) {
                if (isNewRecord) self.resetForm();
                self.m_router->presentPaymentPortal(self.m_interactor->getComponent(), *response.paymentURL)
                    .done(Dispatch::DispatchQueue::main(),
                          Base::weakCallback(weak,
                                             [tasks = response.openUrlTasks](FormPresenter& presenter,
                                                                             const PaymentOutcome& outcome) {
                                                 presenter.paymentEnded(outcome, tasks);
                                             }));
                return;
            }
            std::function<void()> lookupCompletion;
            if (response.choice && self.m_interactor) {
                if (auto configuration = self.m_interactor->getLookUpAssitant()) {
                    lookupCompletion = [weak, choice = *response.choice, configuration = *configuration] {
                        auto presenter = weak.lock();
                        auto picker = presenter ? presenter->m_lookUpDelegate.lock() : nullptr;
                        if (picker) picker->submitted(choice, configuration);
                    };
                }
            }
            if (isNewRecord) self.resetForm();
            self.configureAfterSuccess(PaymentOutcome{response.openUrlTasks, alerts},
                                       std::move(lookupCompletion), response.choice);
        }));
}

std::string FormPresenter::goneRecordsText(const std::vector<std::string>& goneIDs) const {
    const auto names = recordNames(m_bulkRecordNames, goneIDs);
    if (goneIDs.size() == 1) return Strings::formSubmitBulkRecordgone({Foundation::FormatArg(names)});
    return Strings::formSubmitBulkRecordsgone({Foundation::FormatArg(names)});
}

void FormPresenter::paymentEnded(const PaymentOutcome& outcome, const std::vector<OpenUrlTask>& submitTasks) {
    switch (outcome.status) {
        case PaymentStatus::confirmed: {
            // Paid: the submission's own follow-up tasks run, then the page's.
            PaymentOutcome paid = outcome;
            paid.openURL.insert(paid.openURL.begin(), submitTasks.begin(), submitTasks.end());
            configureAfterSuccess(paid, nullptr, std::nullopt);
            return;
        }
        case PaymentStatus::cancelled:
            // The record is kept, but nothing that follows a payment runs:
            // the person is told the payment was not made.
            if (m_router) m_router->showAlerts({KQLocalizedString("form.payment.notcompleted")});
            return;
    }
}

void FormPresenter::configureAfterSuccess(const PaymentOutcome& outcome,
                                          std::function<void()> lookupDelegateCompletion,
                                          const std::optional<RIRavaRodidirov::Choice>& lookupChoice) {
    std::vector<OpenUrlTask> tasks = outcome.openURL;
    const auto next = m_interactor ? m_interactor->nextUrlTask() : std::nullopt;
    if (next) tasks.insert(tasks.begin(), next->task);
    const std::vector<std::string> alerts = outcome.alert;
    std::weak_ptr<FormPresenter> weak = weakSelf();

    if (next && next->executeOnParent) {
        execute(std::nullopt, alerts, OpenUrlState::submit)
            .done(Dispatch::DispatchQueue::main(),
                  Base::weakCallback(weak, [weak, tasks, lookupDelegateCompletion,
                                            lookupChoice](FormPresenter& self) {
                      if (lookupDelegateCompletion) lookupDelegateCompletion();
                      auto finish = Base::weakCallback(weak, [tasks, lookupChoice](FormPresenter& presenter) {
                          presenter.notifyDismissedLookup(lookupChoice);
                          auto opener = presenter.m_delegate.lock();
                          if (opener && opener->fireSubmissonCompletedAfterDismissal())
                              opener->formSubmissionCompleted(anyOtherWindow(tasks));
                          if (auto parent = presenter.m_parentRouter.lock()) parent->execute(tasks);
                      });
                      if (self.shouldLeaveAfterSuccess(false))
                          self.leaveAfterSubmit(finish);
                      else
                          finish();
                  }));
        return;
    }

    Dispatch::DispatchQueue::main().async(Base::weakCallback(
        weak, [weak, tasks, alerts, lookupDelegateCompletion, lookupChoice](FormPresenter& self) {
            const bool sameWindowOnly = !tasks.empty() && !anyOtherWindow(tasks);
            const bool anyRunnable = std::any_of(tasks.begin(), tasks.end(), [](const OpenUrlTask& task) {
                return task.type.tag() != RIRavaRodidirov::OpenUrlType::Tag::script;
            });
            if (sameWindowOnly && anyRunnable) {
                // The tasks replace the form's content; the form stays.
                self.execute(tasks, alerts, OpenUrlState::submit)
                    .done(Dispatch::DispatchQueue::main(), [lookupDelegateCompletion] {
                        if (lookupDelegateCompletion) lookupDelegateCompletion();
                    });
                return;
            }
            if (lookupDelegateCompletion) lookupDelegateCompletion();
            auto inForm = Base::weakCallback(weak, [tasks, alerts, lookupChoice](FormPresenter& presenter) {
                presenter.execute(tasks, alerts, OpenUrlState::submit);
                presenter.notifyDismissedLookup(lookupChoice);
                auto opener = presenter.m_delegate.lock();
                if (opener && opener->fireSubmissonCompletedAfterDismissal())
                    opener->formSubmissionCompleted(!alerts.empty() || anyOtherWindow(tasks));
            });
            // A form that has left may be freed with its presenter: its
            // alerts are still said, over the screen it left to.
            auto finish = [weak, inForm, alerts, router = self.m_router]() mutable {
                if (weak.expired() && !alerts.empty())
                    router->showAlerts(alerts);
                else
                    inForm();
            };
            if (self.shouldLeaveAfterSuccess(true))
                self.leaveAfterSubmit(finish);
            else
                finish();
        }));
}

std::vector<ViewModelColumnPosition> FormPresenter::markFieldErrors(
    const RIRavaRodidirov::FailureResponse& response) {
    std::vector<ViewModelColumnPosition> positions;
    for (const auto& [path, error] : response.fieldErrors) {
        if (auto position = m_dataSource->setErrorMessage(path, decodingHTMLEntities(error)))
            positions.push_back(*position);
    }
    return positions;
}

// An offline entry the server refused comes back with its form: its fields
// show the server's errors, and one alert says why the entry is held back.
void FormPresenter::handleFailureResponseForOfflineEntry(const RIRavaRodidirov::FailureResponse& response) {
    const std::string message = KQLocalizedString("form.submit.invalidentries");
    const auto positions = markFieldErrors(response);
    m_router->showAlert(message);
    if (positions.empty()) return;
    if (auto screen = m_view.lock()) screen->reload(positions, true);
    scrollToNearest(positions);
}

void FormPresenter::handleSubmitFailure(const RIRavaRodidirov::FailureResponse& response) {
    std::string message;
    if (!response.message)
        message = KQLocalizedString("form.submit.invalidentries");
    else if (response.message->empty())
        message = KQLocalizedString("commonerror.erroroccured");
    else
        message = *response.message;

    const auto positions = markFieldErrors(response);
    auto screen = m_view.lock();
    if (screen) {
        std::weak_ptr<FormPresenter> weak = weakSelf();
        const auto tasks = response.openUrlTasks;
        screen->completeLoading(message, LoaderCompletionType::error,
                                Base::weakCallback(weak, [tasks](FormPresenter& self) {
                                    self.execute(tasks, OpenUrlState::other);
                                }));
    }
    if (!positions.empty()) {
        if (screen) screen->reload(positions, true);
        scrollToNearest(positions);
    }
}

void FormPresenter::formSubmitted(const Base::Error& error) {
    auto screen = m_view.lock();
    if (auto text = interruptedCallText(error)) {
        if (*text == KQLocalizedString("commonerror.timedout") ||
            *text == KQLocalizedString("commonerror.unreadable"))
            m_sentMayBeSaved = true;
        if (screen) screen->completeLoading(*text, LoaderCompletionType::error);
        auto host = m_sdkDelegate.lock();
        if (host && !isFirstCommonError(error)) host->formSubmissionFailed(error);
        return;
    }
    if (isFirstCommonError(error)) {
        if (screen) {
            screen->hideActionLoader(true);
            screen->handle(error);
        }
        return;
    }
    if (isRecordGone(error)) {
        // Deleted meanwhile: sending again cannot succeed, so nothing asks to.
        std::string text = KQLocalizedString("form.submit.recordgone");
        if (m_interactor && m_interactor->getFormAccessType() == FormAccessType::bulkEdit) {
            std::vector<std::string> ids;
            for (const auto& [id, name] : m_bulkRecordNames) ids.push_back(id);
            text =
                Strings::formSubmitBulkAllgone({Foundation::FormatArg(recordNames(m_bulkRecordNames, ids))});
        }
        if (screen) screen->completeLoading(text, LoaderCompletionType::error);
        return;
    }
    if (auto message = formErrorMessage(error)) {
        // This one text means the server said nothing worth showing; the
        // loader must still go, or it would cover the form for good.
        if (*message == kSilentFormError) {
            if (screen) screen->hideActionLoader(true);
        } else if (screen) {
            screen->completeLoading(*message, LoaderCompletionType::error);
        }
        return;
    }
    if (screen) screen->completeLoading(refusalOrErrorText(error), LoaderCompletionType::error);
    if (auto host = m_sdkDelegate.lock()) host->formSubmissionFailed(error);
}

// --- Drafts ------------------------------------------------------------------------------------

void FormPresenter::draftSubmitted(const RIRavaRodidirov::SaveDraftResponse& response, bool isUpdation) {
    auto screen = m_view.lock();
    if (screen) {
        screen->hideActionLoader(true);
        screen->endEditing();
    }
    // A refused draft shakes its toast; the form keeps what was typed.
    if (const auto* failure = response.failure()) {
        if (screen)
            screen->toastAlertForDraft(
                failure->message.empty() ? KQLocalizedString("commonerror.erroroccured") : failure->message,
                true, 2.0, true);
        return;
    }
    m_sentMayBeSaved = false;
    if (screen) {
        screen->toastAlertForDraft(KQLocalizedString(isUpdation ? "draft.label.updatedSuccessfully"
                                                                : "draft.label.savedSuccessfully"),
                                   true, 2.0, false);
    }
    if (shouldLeaveAfterSuccess(true)) {
        if (screen) screen->dismiss(nullptr);
    } else {
        resetForm();
    }
}

void FormPresenter::draftSubmitted(const Base::Error& error) {
    auto screen = m_view.lock();
    if (!screen) return;
    if (auto text = interruptedCallText(error)) {
        if (*text == KQLocalizedString("commonerror.timedout") ||
            *text == KQLocalizedString("commonerror.unreadable"))
            m_sentMayBeSaved = true;
        screen->completeLoading(*text, LoaderCompletionType::error);
        return;
    }
    if (isFirstCommonError(error)) {
        screen->hideActionLoader(true);
        screen->handle(error);
        return;
    }
    if (auto message = formErrorMessage(error)) {
        if (*message == kSilentFormError)
            screen->hideActionLoader(true);
        else
            screen->completeLoading(*message, LoaderCompletionType::error);
        return;
    }
    const auto* response = Base::errorAs<PlexoraError::ResponseError>(error);
    if (response && response->caseIndex() == 1) {
        screen->completeLoading(KQLocalizedString("commonerror.erroroccured"), LoaderCompletionType::error);
        return;
    }
    // A stateless form's draft is refused with its own text; any other error
    // says what happened (offline, a file that could not go). No error here
    // names a drafts limit: a server refusal comes as a failure response.
    const auto refusal = draftRefusal(error);
    screen->completeLoading(refusal && !refusal->empty() ? *refusal : draftFailureText(error),
                            LoaderCompletionType::error);
}

// The reason is told, not "try again".
std::optional<std::string> FormPresenter::deviceRefusalText(const Base::Error& error) {
    const auto* common = Base::errorAs<PlexoraError::CommonError>(error);
    if (!common || common->errorCase() != PlexoraError::CommonError::Case::client || !common->message() ||
        common->message()->empty())
        return std::nullopt;
    return common->message();
}

std::string FormPresenter::draftFailureText(const Base::Error& error) {
    if (auto text = interruptedCallText(error)) return *text;
    if (Base::errorAs<PlexoraError::NetworkError>(error)) return KQLocalizedString("commonerror.nonetwork");
    if (const auto* common = Base::errorAs<PlexoraError::CommonError>(error);
        common && common->errorCase() == PlexoraError::CommonError::Case::connection)
        return KQLocalizedString("commonerror.nonetwork");
    if (const auto* formError = Base::errorAs<PlexoraError::FormError>(error);
        formError && formError->message() && !formError->message()->empty() &&
        *formError->message() != kSilentFormError)
        return *formError->message();
    if (auto refusal = deviceRefusalText(error)) return *refusal;
    return KQLocalizedString("commonerror.erroroccured");
}

// --- Button actions --------------------------------------------------------------------------

void FormPresenter::buttonActionPerformed(const RIRavaRodidirov::WorkFlowChangeSet& changeSet) {
    const auto& types = changeSet.taskType();
    const bool hasFieldError =
        std::find(types.begin(), types.end(), RIRavaRodidirov::FieldTaskType::error()) != types.end();
    if (auto screen = m_view.lock()) {
        if (hasFieldError)
            screen->completeLoading(KQLocalizedString("commonerror.erroroccured"),
                                    LoaderCompletionType::error);
        else
            screen->hideActionLoader(true);
    }
    workFlowActionsCompleted(changeSet);
}

}  // namespace plexora
