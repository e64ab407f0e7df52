// The first load of the form: fetch, location and geo-fence checks, the
// form's own error, the first display and the alerts and open-URL tasks
// that arrive with the form.

#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/FieldEditor/FieldEditor.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Managers/FormLocationManager.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/NumberInput.h"
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "PluginController/FormClientError.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/StringFormat.h"
#include "Foundation/Timer.h"

namespace plexora {

using RIRavaRodidirov::DeviceLocation;
using RIRavaRodidirov::Form;
using RIRavaRodidirov::OpenUrlTask;
using RIRavaRodidirov::WorkFlowChangeSet;

namespace {

// What the opened form says beside a field of a link's value it refused or cut.
std::string linkValueNoteText(const RIRavaRodidirov::LinkValueNote& said) {
    using Kind = RIRavaRodidirov::LinkValueNote::Kind;
    // The texts the link gave, as a message quotes them.
    RIRavaRodidirov::LinkValueNote note = said;
    note.given = quotedInMessage(said.given);
    note.kept = quotedInMessage(said.kept);
    // Each case passes the quoted given text first, then the example or the kept text where its
    // message has one; the translated texts must take them in that order. There is no default, so
    // a compiler that warns about unhandled enumerators can point out a new kind.
    switch (note.kind) {
        case Kind::notANumber:
            return Foundation::stringWithFormat(KQLocalizedString("form.number.refused"), note.given,
                                                shownNumberExample(note.example, appLayoutIsRightToLeft()));
        case Kind::misplacedGrouping:
            return Foundation::stringWithFormat(KQLocalizedString("form.number.misplacedgrouping"),
                                                note.given);
        case Kind::ambiguous:
            return Foundation::stringWithFormat(KQLocalizedString("form.number.ambiguous"), note.given,
                                                shownNumberExample(note.example, appLayoutIsRightToLeft()));
        case Kind::tooLong:
            return Foundation::stringWithFormat(KQLocalizedString("form.link.toolong"), note.given,
                                                note.kept);
        case Kind::cut:
            return Foundation::stringWithFormat(KQLocalizedString("form.link.cut"), note.given, note.kept);
        case Kind::notADate:
            // A date's example is used as it stands, while a number's goes through
            // shownNumberExample with the layout direction.
            return Foundation::stringWithFormat(KQLocalizedString("form.date.refused"), note.given,
                                                note.example);
        case Kind::skippedTime:
            return Foundation::stringWithFormat(KQLocalizedString("form.date.skipped"), note.given,
                                                note.example);
        case Kind::notAChoice:
            return Foundation::stringWithFormat(KQLocalizedString("form.link.nochoice"), note.given);
    }
    // Reached only for a value outside the listed kinds; the quoted text then stands alone.
    return note.given;
}

}  // namespace

// A screen built for a component that only knew the form's link name (a
// report's add or edit without a title of its own) is titled by the form's
// display name once the form is read; a component's own name (a section's,
// a report's add or edit title) stands.
std::optional<std::string> FormPresenter::loadedTitle(const Form& form) const {
    // No result means that the title stays as it is. With the link name "New_Order" and the
    // display name "New order", a component called "New_Order" or nothing gives "New order", while
    // one called "Add an order" gives no result.
    const auto component = m_interactor ? m_interactor->getComponent() : nullptr;
    if (!component || form.displayName.empty()) return std::nullopt;
    const std::string named = component->displayName();
    if (!named.empty() && named != component->linkName() && named != form.linkName) return std::nullopt;
    return form.displayName;
}

void FormPresenter::viewDidLoad() {
    if (auto screen = m_view.lock()) {
        screen->hideErrorMessage();
        screen->hideContentLoader();
        screen->setTableViewHidden(false);
        if (m_interactor) {
            if (auto component = m_interactor->getComponent())
                screen->configureTitle(component->displayName());
        }
        // The loader goes up and the table is hidden only after the title is set, and this lasts
        // until loadView or revealForm undoes it. The fetch comes last, so that an early answer
        // finds the screen already prepared.
        screen->showContentLoader();
        screen->setTableViewHidden(true);
    }
    if (m_interactor) m_interactor->fetchForm();
}

// Both ways end in loadView; a form that requires a location gets there only once one has been
// found and, if it has a geo-fence, accepted.
void FormPresenter::formLoaded(const Form& form, const WorkFlowChangeSet& changeSet) {
    if (!form.isLocationRequired) {
        loadView(form, changeSet);
        return;
    }
    checkLocation(form, changeSet);
}

void FormPresenter::checkLocation(const Form& form, const WorkFlowChangeSet& changeSet) {
    auto& manager = formLocationManager();
    std::weak_ptr<FormPresenter> weak = weakSelf();
    // The form and its changes are captured by copy, since the references passed in may be gone
    // when the device answers. The callback is set before checkLocationStatus is called, so an
    // immediate answer is not missed.
    manager.locationStatusCompletion = Base::weakCallback(
        weak, [form, changeSet](FormPresenter& self, const std::optional<DeviceLocation>& location,
                                const Base::Error& error) {
            self.locationStatusArrived(form, changeSet, location, error);
        });
    // A device that never finds itself would leave the form behind its
    // loader for ever: after a while the form says so instead.
    if (m_locationTimeout) m_locationTimeout->invalidate();
    // One timer covers both the search for a location and the geo-fence check. It is not restarted
    // between them, so the limit applies to the whole wait.
    m_locationTimeout = Foundation::Timer::scheduledTimer(
        locationTimeout, false, Base::weakCallback(weak, [](FormPresenter& self, Foundation::Timer&) {
            if (!self.m_formLocationManager) return;
            // Both callbacks are cleared before the error is shown; otherwise a late answer could
            // still load the form over it.
            self.m_formLocationManager->locationStatusCompletion = nullptr;
            self.m_formLocationManager->geoFenceCompletion = nullptr;
            self.m_locationTimeout.reset();
            self.loadView(Base::makeError<FormClientError>(FormClientError::Case::LocationUnavailable));
        }));
    manager.checkLocationStatus();
}

void FormPresenter::locationStatusArrived(const Form& form, const WorkFlowChangeSet& changeSet,
                                          const std::optional<DeviceLocation>& location,
                                          const Base::Error& error) {
    // An error ends the wait, so the timer is stopped first; left running, it would later put the
    // timeout's error in place of this one.
    if (error) {
        if (m_locationTimeout) m_locationTimeout->invalidate();
        m_locationTimeout.reset();
        loadView(error);
        return;
    }
    auto& manager = formLocationManager();
    if (!location) {
        // No location yet: the next one the device gives comes here again.
        std::weak_ptr<FormPresenter> weak = weakSelf();
        // The timer is left running, so a run of empty answers still ends at the limit set in
        // checkLocation.
        manager.locationStatusCompletion = Base::weakCallback(
            weak, [form, changeSet](FormPresenter& self, const std::optional<DeviceLocation>& next,
                                    const Base::Error& nextError) {
                self.locationStatusArrived(form, changeSet, next, nextError);
            });
        return;
    }
    if (!form.geoFence) {
        loadLocated(form, changeSet, *location);
        return;
    }
    std::weak_ptr<FormPresenter> weak = weakSelf();
    // Set before the check starts, for the same reason as the location callback. The geo-fence
    // check gives either an error or the location to load with.
    manager.geoFenceCompletion = Base::weakCallback(
        weak, [form, changeSet](FormPresenter& self, const std::optional<DeviceLocation>& inside,
                                const Base::Error& fenceError) {
            if (fenceError) {
                if (self.m_locationTimeout) self.m_locationTimeout->invalidate();
                self.m_locationTimeout.reset();
                self.loadView(fenceError);
                return;
            }
            // An answer with neither error nor location does nothing: the loader stays up and the
            // timer keeps counting.
            if (inside) self.loadLocated(form, changeSet, *inside);
        });
    manager.checkLocationLies(*form.geoFence);
}

void FormPresenter::loadLocated(const Form& form, const WorkFlowChangeSet& changeSet,
                                const DeviceLocation& location) {
    if (m_locationTimeout) m_locationTimeout->invalidate();
    m_locationTimeout.reset();
    if (m_interactor) {
        // The location is put into a copy of the engine's form, which is then handed back with
        // setForm before anything is displayed. The form passed on to loadView is the one that was
        // fetched and does not receive the location.
        if (auto current = m_interactor->form()) {
            current->deviceLocation = location;
            m_interactor->setForm(std::move(current));
        }
    }
    loadView(form, changeSet);
}

void FormPresenter::loadView(const Base::Error& error) {
    if (auto screen = m_view.lock()) {
        screen->hideContentLoader();
        screen->setTableViewHidden(false);
        // The old message is hidden before the new error is handled; the other way round the new
        // one could be wiped at once.
        screen->hideErrorMessage();
        screen->handle(error);
    }
    // The opener is told of the failure even when the screen has already gone.
    if (auto opener = m_delegate.lock()) opener->formLoaded(error);
}

void FormPresenter::loadView(const Form& form, const WorkFlowChangeSet& changeSet) {
    // A form that carries its own error stops here, before its fields reach the data source or any
    // download starts.
    if (handleFormError(form)) return;
    m_dataSource->reload(form, changeSet, m_mode, weakSelf());
    // The notes are set after reload, which brings in the fields they belong to, and before
    // reloadData, so the first display already shows them.
    for (const auto& note : form.linkValueNotes)
        m_dataSource->setErrorMessage(RIRavaRodidirov::FieldAccessPath::field(note.linkName),
                                      linkValueNoteText(note));
    auto screen = m_view.lock();
    if (screen) {
        screen->configureTitle(form.displayName);
        if (auto title = loadedTitle(form)) screen->replaceTitle(*title);
        screen->hideErrorMessage();
        screen->reloadData(true);
    }
    // A null error tells the opener that the form has loaded.
    if (auto opener = m_delegate.lock()) opener->formLoaded(nullptr);
    if (screen) screen->configureRightBarButtonItems(rightBarButtonTypes());
    // The initial inputs are tried even without a screen, as they stand first in the condition. If
    // one is pending, the loader stays over the hidden table until revealForm.
    if (!performInitialInputs() && screen) {
        screen->hideContentLoader();
        screen->setTableViewHidden(false);
    }
    if (m_interactor) m_interactor->downloadData(m_dataSource->downloadInfo());
    executeExternalInteractions(form);
}

bool FormPresenter::handleFormError(const Form& form) {
    if (form.errorMessage.empty()) return false;
    // Only the message is shown, with an empty task list, and nothing waits for the alert to be
    // closed before the loader goes and the opener hears of the refusal.
    execute(std::vector<OpenUrlTask>{}, std::vector<std::string>{form.errorMessage}, OpenUrlState::other);
    if (auto screen = m_view.lock()) {
        screen->hideContentLoader();
        screen->setTableViewHidden(false);
        screen->hideErrorMessage();
    }
    if (auto opener = m_delegate.lock()) {
        opener->formLoaded(Base::makeError<RIRavaRodidirov::PlexoraError::FormError>(
            RIRavaRodidirov::PlexoraError::FormError::Case::accessDenied, form.errorMessage));
    }
    return true;
}

// True means that an input is pending and the table must stay hidden. A form opened from a draft
// has none, and scans still due come before images.
bool FormPresenter::performInitialInputs() {
    if (m_interactor) {
        auto form = m_interactor->form();
        if (form && form->appliedDraftId) return false;
    }
    // A scan on load is opened by the field's own cell.
    if (!m_dataSource->onLoadScanFieldViewModels().empty()) return true;
    const auto& images = m_dataSource->onLoadImageFieldViewModels();
    if (images.empty()) return false;
    // Only the first image due is opened; the next one follows through initialInputEnded. With two
    // due, the first call opens one, the second the other, and the third returns false so that the
    // form is revealed.
    const auto* image = images.front().as<ImageViewModel>();
    if (!image) return false;
    m_router->presentImageCameraController(*image, nullptr, fieldEditor());
    return true;
}

void FormPresenter::executeExternalInteractions(const Form& form) {
    std::vector<std::string> alerts = form.alertMessages;
    // A text that is both error and alert is shown once: with the alert "A" and "B" as error and
    // alert text, the list is "A", "B".
    if (!form.errorMessage.empty()) alerts.push_back(form.errorMessage);
    // A workflow's form-level error comes as the alert text the engine merged.
    if (!form.alertText.empty() && form.alertText != form.errorMessage) alerts.push_back(form.alertText);
    std::weak_ptr<FormPresenter> weak = weakSelf();
    // The engine keeps its tasks and alerts until the alerts are answered and the URLs handled,
    // and is then told to flush them.
    execute(form.openUrlTasks(), alerts, OpenUrlState::other)
        .done(Dispatch::DispatchQueue::main(), Base::weakCallback(weak, [](FormPresenter& self) {
                  if (!self.m_interactor) return;
                  self.m_interactor->flushTasks();
                  self.m_interactor->flushAlerts();
              }));
}

Promises::Promise<void> FormPresenter::execute(const std::optional<std::vector<OpenUrlTask>>& tasks,
                                               const std::optional<std::vector<std::string>>& alerts,
                                               OpenUrlState openUrlState) {
    // Alerts come before tasks. The answer to the alerts is ignored, so the tasks run either way,
    // unless the presenter has gone by then; the chain then ends with a fulfilled promise.
    if (!alerts || alerts->empty()) return execute(tasks, openUrlState);
    std::weak_ptr<FormPresenter> weak = weakSelf();
    return m_router->showAlerts(*alerts).then(Dispatch::DispatchQueue::main(),
                                              [weak, tasks, openUrlState](bool) -> Promises::Promise<void> {
                                                  auto self = weak.lock();
                                                  if (!self) return Promises::Promise<void>::value();
                                                  return self->execute(tasks, openUrlState);
                                              });
}

Promises::Promise<void> FormPresenter::execute(const std::optional<std::vector<OpenUrlTask>>& tasks,
                                               OpenUrlState openUrlState) {
    // With nothing to open, a fulfilled promise is returned so that callers can chain on it in the
    // same way.
    if (!tasks || tasks->empty()) return Promises::Promise<void>::value();
    std::weak_ptr<FormPresenter> weak = weakSelf();
    return m_router->execute(*tasks, m_parentRouter.lock(), m_delegate.lock(), openUrlState)
        .then(Dispatch::DispatchQueue::main(), [weak](OpenUrlManagerStatus status) {
            auto self = weak.lock();
            // Of the statuses, loadData alone has an effect here: the form is reset.
            if (self && status == OpenUrlManagerStatus::loadData) self->resetForm();
        });
}

// A capture on open, taken or given up, leaves the list of captures on open;
// the table shows once no input is pending any more.
void FormPresenter::cancelledCapturing(const ImageViewModel& viewModel) {
    initialInputEnded(viewModel);
}
void FormPresenter::completedCapturing(const ImageViewModel& viewModel) {
    // A photo that submits its form (one with a submit button) leaves the
    // captures and scans still due undone.
    if (viewModel.cameraProperties.submitOnCapture && m_interactor && m_interactor->canAutoSubmit()) {
        m_dataSource->abandonInitialInputs();
        submit();
        // This way does not pass through initialInputEnded, so the table that was kept hidden for
        // the capture has to be shown here.
        revealForm();
        return;
    }
    initialInputEnded(viewModel);
}

void FormPresenter::initialInputEnded(const ImageViewModel& viewModel) {
    // Must come before performInitialInputs, which would otherwise find the same capture still
    // first in the list and open the camera for it again.
    m_dataSource->setImageInitialCapturingCompleted(viewModel);
    if (performInitialInputs()) return;
    revealForm();
}

// Undoes the last two screen calls of viewDidLoad for a form whose inputs on open are finished;
// loadView does the same itself when none is pending.
void FormPresenter::revealForm() {
    if (auto screen = m_view.lock()) {
        screen->hideContentLoader();
        screen->setTableViewHidden(false);
    }
}

}  // namespace plexora
