// Obtaining the form: the fetch by access type and the one load completion
// every road ends in.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/ComponentIdentity.h"
#include "Form/LiveForm/Interactor/detail/OfflineCapability.h"
#include "PluginController/FormClientError.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Form/Services/FormQueryParserUtil.h"
#include "RIRavaRodidirov/Form/Services/WorkFlowController.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

namespace plexora {

using RIRavaRodidirov::FormAccessType;
namespace PlexoraError = RIRavaRodidirov::PlexoraError;
using RIRavaRodidirov::WorkFlowController;

// Tries the sources in a fixed order and stops at the first that serves: the form already held, a
// reusable initialForm, the encoded form if it has not been decoded yet, and last a request chosen
// by formAccessType. May run twice for one load, because acceptDecodedForm calls it again when the
// decoded form is refused.
void FormInteractor::fetchForm() {
    // loadCompletion prefers this form as the base for later comparisons, so one left by an
    // earlier attempt would be compared with a form it does not belong to.
    overridenInitialForm.reset();
    const bool restorable = restoreTest();
    if (const auto current = readForm()) {
        // A held form is wrapped as a change set so that it takes the same completion as a fetched
        // one, and the presenter is told of it in the same way.
        loadCompletion(WorkFlowController::deviceChangeSet(*current));
        removeEncodedForm();
        return;
    }
    if (initialForm) {
        const bool online = RIRavaRodidirov::isNetworkAvailable();
        // Offline, a capable form is reused whatever its reload flag says, as there is no network
        // to reload it from. With shouldReloadForm true, for example, the form is reused offline
        // but passed over online. A self lookup likewise counts only while online.
        const bool reusable =
            detail::isOfflineCapable(*initialForm) &&
            (!online || (!initialForm->shouldReloadForm && !detail::isSelfLookup(*initialForm)));
        if (reusable) {
            loadCompletion(WorkFlowController::deviceChangeSet(*initialForm));
            removeEncodedForm();
            return;
        }
    }
    if (restorable && !m_decoded) {
        restoredComponent.reset();
        // Set before decoding starts, so that the second fetchForm after a refused decode skips
        // this branch and goes on to the request instead of decoding again without end.
        m_decoded = true;
        auto self = strongSelf();
        decodeForm([self](ChangeSetResult result, std::optional<Form> initial) {
            self->acceptDecodedForm(std::move(result), std::move(initial));
        });
        removeEncodedForm();
        return;
    }

    // The completions hold this strong reference, which keeps the interactor alive until the
    // answer arrives. The service gets only the weak delegate below.
    auto self = strongSelf();
    // A load that never answers ends in the time-out's message, not a loader
    // for ever; one that waits for a large seed of its record's report waits
    // for it. Made only for the call it goes to: a guarded handler dropped
    // unused answers with an error of its own.
    const auto load = [self](auto call) {
        RIRavaRodidirov::guardedCall<RIRavaRodidirov::WorkFlowChangeSet>(
            [self](ChangeSetResult result) { self->loadCompletion(std::move(result)); },
            RIRavaRodidirov::Handing::asGiven, std::move(call));
    };
    const std::weak_ptr<RIRavaRodidirov::FormOnUserInputResponseProtocol> delegate = self;
    auto& service = RIRavaRodidirov::KQFormAPIService::shared();
    // A form that cannot be asked for (no form given for a bulk edit, no
    // report, record or lookup to ask with) ends the load with a form error.
    const auto cannotFetch = [&] {
        self->loadCompletion(Base::makeUnexpected(Base::makeError<PlexoraError::FormError>(
            PlexoraError::FormError::Case::invalidForm, std::string("The form cannot be opened."))));
    };
    switch (formAccessType) {
        case FormAccessType::newRecord:
            if (RIRavaRodidirov::isNetworkAvailable()) {
                load([&](auto handler) { service.fetch(formInfo(), delegate, std::move(handler)); });
            } else {
                load([&](auto handler) {
                    RIRavaRodidirov::OfflineFormServices::shared().fetch(
                        formInfo(), std::move(handler), false,
                        [](bool) { RIRavaRodidirov::printOnDebug("Form cached from client"); });
                });
            }
            break;
        case FormAccessType::reportAddRecord:
            if (viewLinkName)
                load([&](auto handler) {
                    service.fetchForReportLinkName(*viewLinkName, formInfo(), delegate, std::move(handler));
                });
            else
                cannotFetch();
            break;
        case FormAccessType::editRecord:
            // A record given for offline entry wins over the link names, even when those are set
            // too. Its answer is a pair of form and optional failure, so it cannot go through load
            // and has a guarded handler of its own.
            if (offlineRecord) {
                RIRavaRodidirov::OfflineFormServices::shared().fetchForm(
                    formInfo(), *offlineRecord,
                    RIRavaRodidirov::guarded<
                        std::pair<Form, std::optional<RIRavaRodidirov::FailureResponse>>>(
                        [self](auto result) { self->offlineRecordCompletion(std::move(result)); },
                        RIRavaRodidirov::Handing::asGiven));
            } else if (viewLinkName && recordLinkId) {
                load([&](auto handler) {
                    service.fetchForRecordID(*recordLinkId, *viewLinkName, formInfo(), delegate,
                                             std::move(handler));
                });
            } else {
                cannotFetch();
            }
            break;
        case FormAccessType::lookupAddForm:
            if (lookUpAssitant)
                load([&](auto handler) { service.fetch(*lookUpAssitant, delegate, std::move(handler)); });
            else
                cannotFetch();
            break;
        // These types have no request of their own: they open only from a form found by the
        // earlier steps, and reaching this point means there was none.
        case FormAccessType::bulkEdit:
        case FormAccessType::unspecified:
            cannotFetch();
            break;
    }
    removeEncodedForm();
}

// Takes the decoded form only if decoding succeeded and the form matches the component being
// opened. Otherwise the load starts over, and m_decoded then leads it past the decoding.
void FormInteractor::acceptDecodedForm(ChangeSetResult result, std::optional<Form> initial) {
    if (!result || !component || !isEqual(*component, result->alteredForm())) {
        fetchForm();
        return;
    }
    // Must be stored before loadCompletion runs, since that is where it is read to become
    // initialForm.
    overridenInitialForm = std::move(initial);
    loadCompletion(std::move(result));
}

// The stored pair may carry both a form and the failure of an earlier answer. The form is
// completed first, so the presenter deals with the load before it is handed the failure.
void FormInteractor::offlineRecordCompletion(
    RIRavaRodidirov::Result<std::pair<Form, std::optional<RIRavaRodidirov::FailureResponse>>> result) {
    if (!result) {
        loadCompletion(Base::makeUnexpected(result.error()));
        return;
    }
    loadCompletion(WorkFlowController::deviceChangeSet(result->first));
    if (!result->second) return;
    if (auto output = presenter.lock()) output->handleFailureResponseForOfflineEntry(*result->second);
}

// Failures and empty answers return before anything is stored, so the held form and initialForm
// change only for a form that is really shown.
void FormInteractor::loadCompletion(ChangeSetResult result) {
    if (!result) {
        if (auto output = presenter.lock()) output->loadView(result.error());
        return;
    }
    WorkFlowChangeSet changeSet = std::move(*result);
    // An answer that holds no form (no name, no fields) is not a form to show empty.
    if (changeSet.alteredForm().linkName.empty() && changeSet.alteredForm().fieldCount() == 0) {
        if (auto output = presenter.lock()) {
            output->loadView(Base::makeError<PlexoraError::FormError>(
                PlexoraError::FormError::Case::invalidForm, std::string("The form cannot be opened.")));
        }
        return;
    }
    // With no network the field actions are run on the device. The query values are filled in
    // first, so that the actions work on the filled form, and the change set is then replaced by
    // their outcome.
    if (!RIRavaRodidirov::isNetworkAvailable() && changeSet.alteredForm().isOffline) {
        Form offline = changeSet.alteredForm();
        if (offline.openUrlQueryString) {
            const auto values =
                RIRavaRodidirov::FormQueryParserUtil::fetchQueryStringParameters(*offline.openUrlQueryString);
            // An empty result means there were no values to apply, and the form stays as it was.
            if (auto filled = populateFormFromFieldValueDict(offline, values)) offline = std::move(*filled);
        }
        changeSet = WorkFlowController::executeFieldActions(offline, false);
    }

    // A form with a captcha is reported as an error and never stored, so readForm does not return
    // it afterwards.
    if (!changeSet.alteredForm().captcha.empty()) {
        if (auto output = presenter.lock()) {
            output->loadView(Base::makeError<FormClientError>(FormClientError::Case::CaptchaForm));
        }
    } else {
        // One adjusted copy is used for the stored form, the comparison base and the presenter, so
        // that the three agree.
        const Form loaded = addEmbedProperties(changeSet.alteredForm());
        writeForm([&loaded](std::optional<Form>& form) { form = loaded; });
        // A restored form may already hold edits. If a field was opened as "A" and restored as
        // "B", the form stores "B" while initialForm keeps "A", so checkFormHasModified still
        // reports the change.
        initialForm = overridenInitialForm ? addEmbedProperties(*overridenInitialForm) : loaded;
        addObserver();
        if (auto output = presenter.lock()) {
            // The change set still holds the form without the embed properties, so it is rebuilt
            // around the adjusted one with its other parts kept.
            const WorkFlowChangeSet handed(changeSet.fieldAccessPathArray(), changeSet.taskType(),
                                           changeSet.formChangeSet(), loaded);
            output->formLoaded(loaded, handed);
        }
    }

    // Operations recorded by now are passed on after formLoaded, when the presenter has the form
    // their paths refer to. The maps are then emptied, so a later completion does not announce
    // them again.
    for (const auto& [path, count] : fieldApiOperations) {
        if (auto output = presenter.lock()) output->changeLoader(path, std::nullopt, true);
    }
    fieldApiOperations.clear();
    for (const auto& [path, count] : addressFieldApiOperations) {
        if (auto output = presenter.lock()) output->changeLocationLoader(path, true);
    }
    addressFieldApiOperations.clear();
}

}  // namespace plexora
