/*
 * Keeps the live form behind a queue and merges into it what the core's on-user-input callbacks
 * return. Reads take a snapshot or a single value on that queue, while writes run as barriers, so
 * a merge and the copy made for the screen belong together. After each change the presenter is
 * told, if it still exists. Work reported before a form is present is counted per field instead of
 * shown. Fields with a running chain wait in a pending list, and each finished chain takes one
 * entry off and checks whether a held submission or draft can go on.
 */
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/DataSource/Form+Combine.h"
#include "Form/LiveForm/DataSource/FormStateRestorationNotifications.h"
#include "Form/LiveForm/Interactor/ComponentIdentity.h"
#include "Form/LiveForm/Interactor/FormInteractorQueue.h"
#include "UISDK/StateRestoration/StateRestoration.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Form/FormComponent.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIDevice.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::Application;
using RIRavaRodidirov::FormAccessType;

namespace {

Application applicationOf(const RIRavaRodidirov::ComponentProtocol& component) {
    return Application::minimal(component.workSpaceName(), component.appLinkName());
}

}  // namespace

bool isTabletScene() {
    return UIKit::UIDevice::isSystemVersionAtLeast(13) && isPadIdiom();
}

// Members are initialised in the order they are declared in the class, not in the order written
// here. The application is built from the component, so the component must be declared first and
// must not be null. The configuration's form is copied for several members and moved into the last
// one listed, so that member must stay behind those that copy it. A given form takes precedence
// over a given component.
FormInteractor::FormInteractor(Configuration configuration)
    : offlineRecord(std::move(configuration.offlineRecord)),
      component(configuration.form ? std::make_shared<RIRavaRodidirov::FormComponent>(*configuration.form)
                                   : std::move(configuration.component)),
      embedProperties(std::move(configuration.embedProperties)),
      formAccessType(configuration.accessType),
      initialForm(configuration.form),
      viewLinkName(configuration.viewLinkName),
      recordLinkId(configuration.recordLinkId),
      bulkRecordLinkIds(std::move(configuration.bulkRecordLinkIds)),
      application(applicationOf(*component)),
      restoredComponent(std::move(configuration.restoredComponent)),
      uploadClientAPIHandler({std::move(configuration.viewLinkName),
                              std::move(configuration.recordLinkId),
                              configuration.form,
                              {}}),
      m_form(std::move(configuration.form)) {}

// Opens a form from a lookup, so there is no form yet and the upload handler starts without view,
// record or form. Missing form information gives an empty owner name.
FormInteractor::FormInteractor(const RIRavaRodidirov::LookUpAPIConfiguration& configuration)
    : formAccessType(configuration.formType),
      application(Application::minimal(
          configuration.formInformation ? configuration.formInformation->appOwner : std::string(),
          configuration.referenceAppLinkName)),
      lookUpAssitant(configuration),
      uploadClientAPIHandler({std::nullopt, std::nullopt, std::nullopt, {}}) {
    // Built in the body because it needs the finished application member, the reverse of the other
    // constructor, where the application comes from the component.
    component = std::make_shared<RIRavaRodidirov::Component>(
        application, configuration.referenceFormLinkName, std::string(), RIRavaRodidirov::ComponentType::form,
        false, RIRavaRodidirov::ThemeColor{}, std::nullopt, std::nullopt, std::nullopt);
}

FormInteractor::~FormInteractor() {
    Foundation::NotificationCenter::defaultCenter().removeObserver(Foundation::ObjectIdentity(this));
    auto& restoration = StateRestoration::shared();
    // The shared live component is cleared only if it equals this form's own. Another screen may
    // have set its component meanwhile, and that one must survive this destructor.
    if (auto live = restoration.currentLiveComponent(); live && component && isEqual(*component, *live)) {
        restoration.setCurrentLiveComponent(nullptr);
    }
    // Nothing else can reach the form any more: read it in place.
    if (m_form) removeLocalAdvancedLookupSearchDatabases(*m_form);
}

// For callbacks that must keep the interactor alive, such as an upload's completion. The object
// has to be owned by a shared_ptr already, so this cannot be used in the constructor or
// destructor.
std::shared_ptr<FormInteractor> FormInteractor::strongSelf() {
    return shared_from_this();
}

// The callback gets the optional itself, so it can set or clear the form and has to handle an
// empty one. The call returns after the write has run, which is why callers may capture locals by
// reference.
void FormInteractor::writeForm(const std::function<void(std::optional<Form>&)>& write) {
    FormInteractorQueue::main().syncBarrier([&] { write(m_form); });
}

// Returns a copy of the whole form. Changes to it do not reach the live form unless they are
// written back, and a later write does not show in it.
std::optional<RIRavaRodidirov::Form> FormInteractor::readForm() const {
    return FormInteractorQueue::main().syncValue([this] { return m_form; });
}

// Answers on the queue without copying the form, which matters because the callbacks below ask it
// on every start and end.
bool FormInteractor::hasForm() const {
    return FormInteractorQueue::main().syncValue([this] { return m_form.has_value(); });
}

std::optional<RIRavaRodidirov::Form> FormInteractor::form() const {
    return readForm();
}

// Read in place: a copy of a large form for one member cost more than the
// cell that asked.
std::optional<RIRavaRodidirov::FormLayoutType> FormInteractor::formLayoutType() const {
    return FormInteractorQueue::main().syncValue([this]() -> std::optional<RIRavaRodidirov::FormLayoutType> {
        if (!m_form) return std::nullopt;
        return m_form->layoutType;
    });
}

void FormInteractor::setForm(std::optional<Form> form) {
    // No form is a reset: the next form starts with no uploads and no waits
    // of the one before, so no file of an earlier entry reaches it.
    if (!form) {
        // Uploads still running are not stopped here, but without a watcher their answers match
        // nothing, so their server paths are not stored in the next form. Setting an actual form
        // skips this block and keeps uploads and waits as they are.
        watcherDictionary.clear();
        onUserInputPendingFieldAccessPaths.clear();
        m_unfinishedFormulas.clear();
        m_markedCalculationFields.clear();
        isSubmitPressed = false;
        isSaveAsDraftsPressed = false;
        // What is typed after a Reset is a new entry, written on its own.
        m_submitEntry.reset();
        m_draftEntry.reset();
        m_submitAnswerLost = false;
    }
    writeForm([&form](std::optional<Form>& current) { current = std::move(form); });
}

void FormInteractor::addObserver() {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Removing first makes a repeated call harmless: without it, a second call would register the
    // same handlers again and encode the form twice for one notification.
    center.removeObserver(Foundation::ObjectIdentity(this));
    // Only a weak reference is handed over, so this registration is no reason for the interactor
    // to stay alive.
    const std::weak_ptr<FormInteractor> target = weak_from_this();
    // On tablet scenes, saving and discarding follow the two restoration notifications, and the
    // return keeps the termination observer from being added as well. Elsewhere the form is
    // encoded when the application is about to terminate.
    if (isTabletScene()) {
        center.addObserver(
            target, formStateRestorationEncode(), nullptr,
            [](FormInteractor& self, const Foundation::Notification& note) { self.encodeForm(note); });
        center.addObserver(
            target, formStateRestorationRemoveEncodedData(), nullptr,
            [](FormInteractor& self, const Foundation::Notification& note) { self.removeEncodedForm(note); });
        return;
    }
    center.addObserver(
        target, UIKit::UIApplication::willTerminateNotification(), nullptr,
        [](FormInteractor& self, const Foundation::Notification& note) { self.encodeForm(note); });
}

RIRavaRodidirov::FormInfo FormInteractor::formInfo() const {
    return RIRavaRodidirov::FormInfo(component->linkName(), component->displayName(),
                                     component->appLinkName(), component->workSpaceName(),
                                     component->openUrlInfo(), component->environmentInfo());
}

// Touches the live form directly and takes no lock: call it only inside a barrier on the form
// queue, as both callers here do. Without a form the change set is not applied.
void FormInteractor::mergeChangeSet(const WorkFlowChangeSet& changeSet) {
    if (m_form) combine(*m_form, changeSet, subFormDeletedEntries);
}

// ---- The core's on-user-input callbacks -------------------------------------

void FormInteractor::onUserInputStarted(const FieldAccessPath& path,
                                        const std::optional<std::string>& tagId) {
    // With no form there is no loader to switch, so the running calls are counted per path. Two
    // starts give 2, the first completion leaves 1 and the second removes the entry.
    if (!hasForm()) {
        ++fieldApiOperations[path];
        return;
    }
    if (auto output = presenter.lock()) output->changeLoader(path, tagId, true);
}

void FormInteractor::onUserInputCompleted(const FieldAccessPath& path,
                                          const std::optional<std::string>& tagId, const Base::Error& error) {
    if (!hasForm()) {
        if (auto found = fieldApiOperations.find(path); found != fieldApiOperations.end()) {
            // A count of one is erased, not lowered to zero, so an entry in the map means that
            // something is still running.
            if (found->second < 2) {
                fieldApiOperations.erase(found);
            } else {
                --found->second;
            }
        }
    } else if (auto output = presenter.lock()) {
        output->changeLoader(path, tagId, false);
    }
    if (!error) return;
    // The core gave up on a run a submit or a draft waits for: neither goes
    // out with the form half computed, and the person is told to send again.
    if (RIRavaRodidirov::callguard::isTimedOut(error)) {
        // The time-out is sorted out before the general error handling and returns on both roads,
        // so the view's handle call does not see it. With a submit or draft waiting, that work is
        // abandoned; otherwise only a toast appears.
        if (isSubmitPressed || isSaveAsDraftsPressed) return abandonPendingWork(true);
        // Said over the form, which stays as typed: the screen's time-out
        // road would cover it and offer to load it again.
        auto output = presenter.lock();
        if (auto view = output ? output->view() : nullptr)
            view->toastAlertForDraft(KQLocalizedString("form.submit.calculationstimedout"), true, 4, false);
        return;
    }
    if (auto output = presenter.lock()) {
        if (auto view = output->view()) view->handle(error);
    }
}

void FormInteractor::locationUpdationStarted(const FieldAccessPath& path) {
    if (!hasForm()) {
        // This is a flag, not a count: two starts for one path still leave 1, and a single end
        // clears it.
        addressFieldApiOperations[path] = 1;
        return;
    }
    if (auto output = presenter.lock()) output->changeLocationLoader(path, true);
}

void FormInteractor::locationUpdationEnded(const FieldAccessPath& path) {
    if (!hasForm()) {
        addressFieldApiOperations.erase(path);
        return;
    }
    if (auto output = presenter.lock()) output->changeLocationLoader(path, false);
}

void FormInteractor::onUserInputUpdation(const WorkFlowChangeSet& change) {
    // The screen maps the merged form: the server's copy lacks what the
    // person changed since the call left.
    std::optional<WorkFlowChangeSet> merged;
    // Merge and copy share one barrier. As two steps, another write could come between them, and
    // the screen would get a form that does not belong to this change.
    FormInteractorQueue::main().syncBarrier([&] {
        mergeChangeSet(change);
        if (m_form)
            merged.emplace(change.fieldAccessPathArray(), change.taskType(), change.formChangeSet(), *m_form);
    });
    // The screen is called after the barrier has ended, so its work does not hold up the form
    // queue. If there was no form, nothing was merged and the change goes on as it came.
    if (auto output = presenter.lock()) output->workFlowActionsCompleted(merged ? *merged : change);
}

namespace {

using RIRavaRodidirov::FieldAccessPath;

// The pending entry a chain reported under `path` ends: the equal one, else
// the one the core may have started it under (the field of a composite's
// part, the field of the same name in the same row).
std::vector<FieldAccessPath>::iterator pendingEntryFor(std::vector<FieldAccessPath>& pending,
                                                       const FieldAccessPath& path) {
    // An exact match wins over the looser ones below, so that a chain does not end another field's
    // wait while its own entry is in the list.
    if (const auto equal = std::find(pending.begin(), pending.end(), path); equal != pending.end())
        return equal;
    const auto first = [&](auto matches) { return std::find_if(pending.begin(), pending.end(), matches); };
    // Reached only without an exact match. If a chain started under field "Address" and ends under
    // one of its parts, the part is not in the list, and the search falls back to the entry for
    // "Address" itself.
    switch (path.kind()) {
        case FieldAccessPath::Kind::field:
            return first(
                [&](const FieldAccessPath& entry) { return entry.fieldLinkName() == path.fieldLinkName(); });
        case FieldAccessPath::Kind::subField:
            return std::find(pending.begin(), pending.end(), FieldAccessPath::field(path.fieldLinkName()));
        case FieldAccessPath::Kind::subFormField:
            // The row id has to match along with both names. A chain ending in row 2 must leave
            // the same field's wait in row 1, or a submission could go out before that row is
            // computed.
            return first([&](const FieldAccessPath& entry) {
                return entry.isRowPath() && entry.entryId() == path.entryId() &&
                       entry.subFormLinkName() == path.subFormLinkName() &&
                       entry.fieldLinkName() == path.fieldLinkName();
            });
        case FieldAccessPath::Kind::subFormSubField:
            return std::find(
                pending.begin(), pending.end(),
                FieldAccessPath::subFormField(path.subFormLinkName(), path.entryId(), path.fieldLinkName()));
    }
    return pending.end();
}

}  // namespace

void FormInteractor::onUserInputChainCompleted(const FieldAccessPath& path,
                                               const std::optional<std::string>&) {
    // At most one entry goes per finished chain. A path added twice needs two completions before
    // it stops holding back a submission. The check after it runs even if no entry matched.
    const auto found = pendingEntryFor(onUserInputPendingFieldAccessPaths, path);
    if (found != onUserInputPendingFieldAccessPaths.end()) onUserInputPendingFieldAccessPaths.erase(found);
    checkForPendingProcessAndSubmit();
}

std::optional<RIRavaRodidirov::Form> FormInteractor::getUpdatedForm() {
    return readForm();
}

// Duplicates are kept on purpose of the count: each entry stands for one chain that has yet to
// end, and onUserInputChainCompleted takes them off one at a time.
void FormInteractor::addPendingFieldAccessPath(const FieldAccessPath& path) {
    onUserInputPendingFieldAccessPaths.push_back(path);
}

void FormInteractor::rowLocationUpdated(std::optional<double> latitude, std::optional<double> longitude,
                                        FormOnUserInputClientAPIHandler::LocationState locationState,
                                        const FieldAccessPath& fieldAccessPath) {
    if (auto output = presenter.lock())
        output->locationUpdated(latitude, longitude, locationState, fieldAccessPath);
}

void FormInteractor::locationUpdation(const WorkFlowChangeSet& changeSet,
                                      FormOnUserInputClientAPIHandler::LocationState locationState,
                                      std::optional<double> latitude, std::optional<double> longitude,
                                      const FieldAccessPath& fieldAccessPath) {
    // The merged form is copied inside the same barrier as the merge, so the report matches this
    // change. The merge comes before the presenter test, which means the form is updated even when
    // no screen is left to tell.
    std::optional<Form> merged;
    FormInteractorQueue::main().syncBarrier([&] {
        mergeChangeSet(changeSet);
        merged = m_form;
    });
    auto output = presenter.lock();
    if (!output) return;
    // Without a form there is nothing to merge into, so the screen gets the change set as
    // received. Otherwise the report keeps its paths, task type and changes but carries the merged
    // form, including what was typed since the call left.
    if (!merged) {
        output->locationUpdated(changeSet, locationState, fieldAccessPath, latitude, longitude);
        return;
    }
    const WorkFlowChangeSet report(changeSet.fieldAccessPathArray(), changeSet.taskType(),
                                   changeSet.formChangeSet(), std::move(*merged));
    output->locationUpdated(report, locationState, fieldAccessPath, latitude, longitude);
}

}  // namespace plexora
