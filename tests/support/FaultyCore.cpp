/*
 * Keeps the plans, counts and write keys of intercepted calls in one mutex-guarded state, and acts
 * out the planned fault for script runs and for the progress of slow uploads. A test plans a fault
 * under a name; when a call comes in, it is looked up under the names it goes by, and the first
 * one with a plan decides. routeResponder then forwards a script run to the service, directly or
 * through a FaultyResponder, or plays a short run of its own on the main queue. The plan is read
 * as the call is made, so it has to be set before. Held callbacks are moved out of the state under
 * the lock and run after it is released, because they may come back to the state.
 */
#include "support/FaultyCore.h"

#include "support/FaultyCoreRoutes.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace faults {

using namespace RIRavaRodidirov;
using namespace RIRavaRodidirov::PlexoraError;

namespace {

// The short names tests give groups of calls by.
const std::map<std::string, std::vector<std::string>>& shortNames() {
    // Each entry has to equal CallName::qualified() exactly: a misspelt one matches nothing, and
    // its call silently stays outside the group. A new way to submit or to fetch a form joins its
    // group only when it is added here.
    static const std::map<std::string, std::vector<std::string>> names = {
        {"fetchForm",
         {"KQFormAPIService::fetch", "KQFormAPIService::fetchForReportLinkName",
          "KQFormAPIService::fetchForRecordID"}},
        {"submit",
         {"KQFormAPIService::submit", "KQFormAPIService::submitForReportLinkName",
          "KQFormAPIService::updateRecord", "KQFormAPIService::updateRecords"}},
        {"saveDraft", {"KQFormAPIService::saveInDrafts"}},
        {"addRow",
         {"KQFormAPIService::executeOnAddRow", "KQFormAPIService::executeOnAddRowForReportLinkName",
          "KQFormAPIService::executeOnAddRowForRecordID"}},
        {"upload", {"KQFormAPIService::upload"}},
        {"offlineSubmit", {"OfflineServices::submitForm"}},
        {"listReport", {"KQReportService::fetchListReport"}},
        {"kanbanReport", {"KQReportService::fetchKanbanReport"}},
        {"count", {"KQReportService::fetchTotalRecordsCount"}},
        {"filterOptions", {"KQReportService::fetchFilterOptions"}},
        {"delete", {"KQReportService::deleteRecords"}},
        {"duplicate", {"KQReportService::duplicateRecords"}},
        {"customAction", {"KQReportService::performCustomAction"}},
    };
    return names;
}

}  // namespace

// Lists the names from the most specific to the widest, and planFor relies on that order.
// KQFormAPIService::updateRecord gives its qualified name, then "updateRecord", then "submit".
// Takes no lock, so callers may hold the mutex.
std::vector<std::string> FaultyCore::State::namesOf(const CallName& call) const {
    const auto qualified = call.qualified();
    std::vector<std::string> names{qualified, call.method};
    for (const auto& [name, calls] : shortNames()) {
        // A group can share its name with a method: KQFormAPIService::submit is already listed as
        // "submit" by its method. Without the first test the name would appear twice, and count
        // and noteKey would record one call as two.
        if (name != call.method && std::find(calls.begin(), calls.end(), qualified) != calls.end())
            names.push_back(name);
    }
    return names;
}

// Returns a copy, so the caller can act on it after the lock is gone while a test changes the
// plans.
FaultyCore::State::Plan FaultyCore::State::planFor(const CallName& call) const {
    std::lock_guard lock(mutex);
    for (const auto& name : namesOf(call)) {
        // The first name with a plan wins, even if that plan is Fault::none. With "submit" set to
        // fail and "KQFormAPIService::updateRecord" set to none, updateRecord passes while the
        // other submits fail.
        if (const auto found = plans.find(name); found != plans.end()) return found->second;
    }
    return {};
}

// One call raises the count of each of its names, so calls("submit") is the sum over the group:
// one submit and one updateRecord make 2.
void FaultyCore::State::count(const CallName& call) {
    std::lock_guard lock(mutex);
    for (const auto& name : namesOf(call)) ++counts[name];
}

// The key is filed under each name of the call, so a group's list mixes the keys of its calls in
// the order they were noted.
void FaultyCore::State::noteKey(const CallName& call, const std::string& key) {
    std::lock_guard lock(mutex);
    for (const auto& name : namesOf(call)) keys[name].push_back(key);
}

namespace detail {

Base::Error unreadableAnswer() {
    return Base::makeError<ResponseError>(ResponseError::Case::decodingFailed,
                                          std::string("The server's answer could not be read."));
}

// The file moves a little at a time; the store's own report of the whole
// file at once is not passed on.
void before(const std::shared_ptr<State>& state, const CallName& call, const FormUploadRequest& request,
            std::weak_ptr<FormUploadResponseProtocol>& delegate) {
    // Other faults leave the delegate in place, so the upload's own progress reports still reach
    // it.
    if (state->planFor(call).fault != Fault::slow) return;
    auto task = std::make_shared<UploadTask>();
    // With a step of 10 and an end of 150 this plans 14 reports, at 10 to 140 seconds, from about
    // 6.7 to 93.3 percent. The end is excluded, so 100 percent is not reported here. The reports
    // share one task: once the listener cancels it, the remaining ones stay silent.
    for (double at = slowProgressEvery; at < slowAnswerAfter; at += slowProgressEvery) {
        Dispatch::DispatchQueue::main().asyncAfter(
            at, Base::weakCallback(std::weak_ptr<State>(state), [request, delegate, task, at](State&) {
                auto listener = delegate.lock();
                if (listener && !task->isCancelled())
                    listener->percentageUploaded(request, float(100 * at / slowAnswerAfter), task);
            }));
    }
    // The parameter is a reference, so this empties the caller's own pointer and the store finds
    // nobody to report to. It has to come after the loop, whose callbacks hold copies of the
    // delegate taken while it was still set.
    delegate.reset();
}

namespace {

using ResponderNote = std::function<void(FormOnUserInputResponseProtocol&)>;

// Stands between the service and the delegate it answers: what the service
// says goes on as the fault says.
class FaultyResponder final : public FormOnUserInputResponseProtocol {
public:
    // What happens to the service's notes: passed on and then replayed once, held until released,
    // delayed by slowAnswerAfter, or passed on with the changes dropped and the error replaced by
    // the time-out.
    enum class Mode { twice, late, slow, timedOut };
    FaultyResponder(FormResponseDelegate delegate, std::weak_ptr<State> state, Mode mode)
        : m_delegate(std::move(delegate)), m_state(std::move(state)), m_mode(mode) {}

    void onUserInputStarted(const FieldAccessPath& path, const std::optional<std::string>& tagId) override {
        say([path, tagId](FormOnUserInputResponseProtocol& to) { to.onUserInputStarted(path, tagId); });
    }
    void onUserInputCompleted(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                              const Base::Error& error) override {
        // The service's own result is hidden, success included: the delegate hears the time-out
        // even when the run completed without an error.
        const auto told = m_mode == Mode::timedOut ? coreTimedOut() : error;
        say([path, tagId, told](FormOnUserInputResponseProtocol& to) {
            to.onUserInputCompleted(path, tagId, told);
        });
    }
    void locationUpdationStarted(const FieldAccessPath& path) override {
        say([path](FormOnUserInputResponseProtocol& to) { to.locationUpdationStarted(path); });
    }
    void locationUpdationEnded(const FieldAccessPath& path) override {
        say([path](FormOnUserInputResponseProtocol& to) { to.locationUpdationEnded(path); });
    }
    void onUserInputUpdation(const WorkFlowChangeSet& change) override {
        // Its answer lost, the run's changes never reach the form.
        if (m_mode == Mode::timedOut) return;
        say([change](FormOnUserInputResponseProtocol& to) { to.onUserInputUpdation(change); });
    }
    void onUserInputChainCompleted(const FieldAccessPath& path,
                                   const std::optional<std::string>& tagId) override {
        // Goes through say first, so in twice mode the end of the run is recorded too and the
        // replay below is a whole run: started, completed, chain completed, then the same three
        // again.
        say([path, tagId](FormOnUserInputResponseProtocol& to) {
            to.onUserInputChainCompleted(path, tagId);
        });
        if (m_mode != Mode::twice) return;
        std::vector<ResponderNote> again;
        {
            std::lock_guard lock(m_mutex);
            // Only the first end of a chain is replayed. Once the flag is set, say records nothing
            // more either, so later notes are passed on once.
            if (m_repeated) return;
            m_repeated = true;
            again = m_said;
        }
        // Replays with tell rather than say, and from a copy with the mutex released, because the
        // delegate may cause further notes that take the same mutex in say.
        for (const auto& told : again) tell(told);
    }
    // The service needs this answer at once, so it is asked straight from the delegate in every
    // mode; with the delegate gone there is no form.
    std::optional<Form> getUpdatedForm() override {
        auto delegate = m_delegate.lock();
        return delegate ? delegate->getUpdatedForm() : std::nullopt;
    }

private:
    // The one way out for notes that the mode may record, hold or delay. Such notes are closures
    // that own copies of their arguments, since they can run long after the service's call has
    // returned.
    void say(ResponderNote told) {
        if (m_mode == Mode::twice) {
            std::lock_guard lock(m_mutex);
            if (!m_repeated) m_said.push_back(told);
        }
        switch (m_mode) {
            case Mode::twice:
            case Mode::timedOut:
                return tell(told);
            case Mode::late:
                // Each note is held on its own, not the run as a whole. The closure uses a bare
                // this, which is valid because routeResponder has the state keep the responder.
                // With the state gone the note is dropped.
                if (auto state = m_state.lock())
                    state->hold([this, told = std::move(told)]() { tell(told); });
                return;
            case Mode::slow:
                // Each note is delayed by the same time, so the run keeps its order and pace:
                // notes made at 0 and 2 seconds are heard at 150 and 152. The callback is bound to
                // the state, which keeps this responder alive.
                Dispatch::DispatchQueue::main().asyncAfter(
                    slowAnswerAfter,
                    Base::weakCallback(m_state, [this, told = std::move(told)](State&) { tell(told); }));
                return;
        }
    }
    void tell(const ResponderNote& told) {
        // The delegate is looked up at delivery, so a screen that has gone in the meantime is not
        // called.
        if (auto delegate = m_delegate.lock()) told(*delegate);
    }

    const FormResponseDelegate m_delegate;
    // Weak because the state keeps the responder: a strong pointer back would form a cycle and
    // neither would be freed.
    const std::weak_ptr<State> m_state;
    const Mode m_mode;
    // Guards m_said and m_repeated, which are used in twice mode only.
    std::mutex m_mutex;
    std::vector<ResponderNote> m_said;
    bool m_repeated = false;
};

// A run that ends at once, through the main queue as the service's own do.
void endResponderRun(FormResponseDelegate delegate, const FieldAccessPath& path,
                     std::optional<WorkFlowChangeSet> change, Base::Error error) {
    // The notes go out in one task, so no other work of the main queue comes between them. A
    // change, if there is one, is told before the completion, while the run is still open.
    Dispatch::DispatchQueue::main().async(Base::weakCallback(
        delegate, [path, change = std::move(change), error](FormOnUserInputResponseProtocol& to) {
            to.onUserInputStarted(path, std::nullopt);
            if (change) to.onUserInputUpdation(*change);
            to.onUserInputCompleted(path, std::nullopt, error);
            to.onUserInputChainCompleted(path, std::nullopt);
        }));
}

}  // namespace

void routeResponder(const std::shared_ptr<State>& state, const CallName& call, const FieldAccessPath& path,
                    FormResponseDelegate delegate, const std::function<void(FormResponseDelegate)>& forward) {
    // Counted before the plan is looked at, so a run that fails or stalls without reaching the
    // service still shows in calls().
    state->count(call);
    const auto plan = state->planFor(call);
    const auto through = [&](FaultyResponder::Mode mode) {
        auto responder = std::make_shared<FaultyResponder>(delegate, state, mode);
        // The service holds its delegate weakly: the fault service keeps it.
        state->keepUnanswered(responder);
        forward(responder);
    };
    switch (plan.fault) {
        // A script run is no write: nothing of it is held.
        case Fault::none:
        case Fault::held:
            return forward(std::move(delegate));
        // The service is not called for fail, stall or garbage; in the other cases it really runs
        // the script, and only what it says back may be altered.
        case Fault::fail:
            return endResponderRun(std::move(delegate), path, std::nullopt,
                                   plan.error.value_or(unreadableAnswer()));
        case Fault::stall:
            // The run begins and never ends.
            Dispatch::DispatchQueue::main().async(Base::weakCallback(
                delegate,
                [path](FormOnUserInputResponseProtocol& to) { to.onUserInputStarted(path, std::nullopt); }));
            return;
        case Fault::twice:
            return through(FaultyResponder::Mode::twice);
        case Fault::late:
            return through(FaultyResponder::Mode::late);
        case Fault::slow:
            return through(FaultyResponder::Mode::slow);
        // A script run's end carries no body to garble: it is dropped as
        // after the core's time-out.
        case Fault::madeThenTimedOut:
        case Fault::madeThenGarbled:
            return through(FaultyResponder::Mode::timedOut);
        case Fault::garbage:
            // The pointer form of any_cast gives null for an empty or differently typed value
            // instead of throwing. Such a value, or a result that holds an error, ends the run
            // with the "could not read" error below.
            if (const auto* given = std::any_cast<Result<WorkFlowChangeSet>>(&plan.garbage); given && *given)
                return endResponderRun(std::move(delegate), path, **given, Base::Error());
            return endResponderRun(std::move(delegate), path, std::nullopt, unreadableAnswer());
    }
}

}  // namespace detail

// "timed out" and "unreadable" come from the same functions the faults answer with, so the list
// and the faults cannot drift apart. The errors are made anew at each call.
std::vector<ErrorKind> coreErrorKinds() {
    return {
        {"not connected", Base::makeError<NetworkError>(NetworkError::Case::notConnected)},
        {"timed out", coreTimedOut()},
        {"server unreachable",
         Base::makeError<CommonError>(CommonError::Case::connection, CommonError::serverUnreachableDetail)},
        {"cancelled", Base::makeError<CommonError>(CommonError::Case::request, CommonError::cancelledDetail)},
        {"invalid input",
         Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail,
                                      std::string("The input cannot be used."))},
        {"submit failed", Base::makeError<FormError>(FormError::Case::submitFailed,
                                                     std::string("The record could not be saved."))},
        {"access denied", Base::makeError<FormError>(FormError::Case::accessDenied,
                                                     std::string("You may not add records here."))},
        {"record not found", Base::makeError<FormError>(FormError::Case::recordNotFound,
                                                        std::string("The record no longer exists."))},
        {"report not found", Base::makeError<ReportError>(ReportError::Case::reportNotFound,
                                                          std::optional<std::string>("All_Work_Orders"))},
        {"server message", Base::makeError<ReportError>(500, std::string("Internal server error"))},
        {"permission denied", Base::makeError<ReportError>(ReportError::Case::permissionDenied)},
        {"unauthorized", Base::makeError<ResponseError>(ResponseError::Case::unauthorized)},
        {"server error", Base::makeError<ResponseError>(ResponseError::Case::serverError)},
        {"unreadable", detail::unreadableAnswer()},
        {"not published", Base::makeError<EnvironmentError>(EnvironmentError::Case::notPublished)},
    };
}

Base::Error coreTimedOut() {
    return Base::makeError<NetworkError>(NetworkError::Case::timedOut);
}

// The state is shared so that queued callbacks can hold it weakly: they may come due after this
// object is destroyed.
FaultyCore::FaultyCore() : m_state(std::make_shared<State>()) {
    detail::installWrappers(m_state);
}

FaultyCore::~FaultyCore() {
    // PLX_CALLS_MADE=FILE: every call made while it stood, added to FILE a line each, so that runs of
    // many tests and scripts can be put together (scripts/calls-unreached.sh).
    if (const char* file = std::getenv("PLX_CALLS_MADE"); file && *file) {
        std::ofstream out(file, std::ios::app);
        // callsMade takes the mutex itself, so this has to stay outside the locked block below.
        for (const auto& call : callsMade()) out << call << "\n";
    }
    // Undone in reverse order of installation, so that if something was replaced twice, the value
    // from before the first replacement is the one left standing.
    for (auto put = m_state->restore.rbegin(); put != m_state->restore.rend(); ++put) (*put)();
    // Late answers are dropped without being run. These locals outlive the locked block, so
    // whatever the closures and kept objects own is destroyed with the mutex free, and a
    // destructor that reaches the state cannot deadlock.
    std::vector<Base::UniqueFunction<void()>> late;
    std::vector<std::shared_ptr<void>> stalled;
    {
        std::lock_guard lock(m_state->mutex);
        late = std::move(m_state->late);
        stalled = std::move(m_state->stalled);
    }
}

std::vector<std::string> FaultyCore::everyCall() {
    std::vector<std::string> names;
    for (const auto& call : detail::wrappedCalls()) names.push_back(call.qualified());
    return names;
}

// Replaces the whole plan for this name, including an answer given earlier: after answerWith, a
// plain set to Fault::garbage gives the "could not read" error again. The name is not checked, so
// a misspelt one has no effect.
void FaultyCore::set(const std::string& call, Fault fault, std::optional<Base::Error> error) {
    std::lock_guard lock(m_state->mutex);
    auto& plan = m_state->plans[call];
    plan.fault = fault;
    plan.error = std::move(error);
    plan.garbage.reset();
}

void FaultyCore::setGarbage(const std::string& call, std::any answer, Fault fault) {
    std::lock_guard lock(m_state->mutex);
    auto& plan = m_state->plans[call];
    plan.fault = fault;
    plan.garbage = std::move(answer);
}

// A name that was never called and a name that does not exist both give 0. The lookup uses find so
// that asking adds no entry.
int FaultyCore::calls(const std::string& call) const {
    std::lock_guard lock(m_state->mutex);
    const auto found = m_state->counts.find(call);
    return found == m_state->counts.end() ? 0 : found->second;
}

std::vector<std::string> FaultyCore::keysSent(const std::string& call) const {
    std::lock_guard lock(m_state->mutex);
    const auto found = m_state->keys.find(call);
    return found == m_state->keys.end() ? std::vector<std::string>{} : found->second;
}

// The order is that of the wrapped calls, not the order in which they were made. Each lookup locks
// for itself, so a call made meanwhile may or may not be included.
std::vector<std::string> FaultyCore::callsMade() const {
    std::vector<std::string> made;
    for (const auto& call : detail::wrappedCalls()) {
        if (calls(call.qualified()) > 0) made.push_back(call.qualified());
    }
    return made;
}

std::vector<std::string> FaultyCore::writeCalls() {
    std::vector<std::string> names;
    for (const auto& call : detail::writeCalls()) names.push_back(call.qualified());
    return names;
}

int FaultyCore::heldRequests() const {
    std::lock_guard lock(m_state->mutex);
    return int(m_state->heldRequests.size());
}

// Requests held as A, B, C go out as C, B, A. They run unlocked because a service may answer with
// further calls that need the mutex; a request held during the loop waits for the next release.
void FaultyCore::releaseHeld() {
    std::vector<Base::UniqueFunction<void()>> held;
    {
        std::lock_guard lock(m_state->mutex);
        held = std::move(m_state->heldRequests);
        // A moved-from vector has no promised content; clearing it makes sure no request is sent
        // twice.
        m_state->heldRequests.clear();
    }
    for (auto request = held.rbegin(); request != held.rend(); ++request) (*request)();
}

int FaultyCore::lateAnswers() const {
    std::lock_guard lock(m_state->mutex);
    return int(m_state->late.size());
}

// Unlike releaseHeld, this runs first in, first out, so a script run's start is still told before
// its end. Answers that become late during the loop stay for the next call.
void FaultyCore::releaseLate() {
    std::vector<Base::UniqueFunction<void()>> held;
    {
        std::lock_guard lock(m_state->mutex);
        held = std::move(m_state->late);
        m_state->late.clear();
    }
    for (auto& answer : held) answer();
}

const char* trialName(Trial trial) {
    switch (trial) {
        case Trial::fail:
            return "fail";
        case Trial::stall:
            return "stall";
        case Trial::late:
            return "late";
        case Trial::garbage:
            return "garbage";
        case Trial::empty:
            return "empty";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new Trial is left out.
    return "";
}

// No error or value is passed on, so for a script run fail and garbage look alike: both end it
// with the "could not read" error.
void plan(FaultyCore& core, const std::string& call, Trial trial, const std::function<void()>& answerEmpty) {
    switch (trial) {
        case Trial::fail:
            return core.set(call, Fault::fail);
        case Trial::stall:
            return core.set(call, Fault::stall);
        case Trial::late:
            return core.set(call, Fault::late);
        case Trial::garbage:
            return core.set(call, Fault::garbage);
        case Trial::empty:
            // Without an answerEmpty nothing is planned, and a plan made earlier for the call
            // stays in force.
            if (answerEmpty) answerEmpty();
            return;
    }
}

}  // namespace faults
