/*
 * Carries every finished report answer down one path: the answer goes into the shared state, then
 * the operation that asked for it decides how loaders end, when the view is redrawn and when the
 * delegate hears of it. The state has to be written before refreshView, which picks the loaded or
 * the empty display from the records held there. For deletes, duplicates and errors, redraw and
 * delegate call wait until the view has finished its loader message. Tasks returned by a custom
 * action or a delete run through the report router, and their outcome can start another refresh.
 */
#include "Report/ReportLoading/ReportDataLoadOutput.h"

#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/SharedSelf.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::ChildReport;
using Ops = ReportServiceOperations;

ReportDataLoadOutputProtocol::~ReportDataLoadOutputProtocol() = default;

void ReportDataLoadOutput::onlineReport(const std::optional<ChildReport>& loaded,
                                        const RR::Reports::RecordList& records,
                                        const std::vector<RR::Reports::Group>& groups,
                                        std::optional<int> totalRecordsCount, const Ops& loadedAfter,
                                        Completion completion) {
    report(loaded, records, groups, totalRecordsCount, loadedAfter, completion);
}

void ReportDataLoadOutput::offlineReport(const std::optional<ChildReport>& loaded,
                                         const RR::Reports::RecordList& records,
                                         const std::vector<RR::Reports::Group>& groups,
                                         std::optional<int> totalRecordsCount, const Ops& loadedAfter,
                                         Completion completion) {
    report(loaded, records, groups, totalRecordsCount, loadedAfter, completion);
}

bool ReportDataLoadOutput::isThisPresenter(const std::shared_ptr<const void>& presenter) const {
    // The cast to a void pointer yields the address of the whole object, whichever base this
    // method is called through. With several bases, a plain this may point inside the object and
    // would then not compare equal. A null presenter never matches.
    return presenter && presenter.get() == dynamic_cast<const void*>(this);
}

std::optional<RR::Component> ReportDataLoadOutput::componentForDelegate() const {
    const auto& stored = state().report;
    if (!stored) return std::nullopt;
    // The component stored with the report goes before the presenter's own. Either supplies just
    // the application and environment; the link name is taken from the report's meta and fills
    // both name arguments.
    const auto& source = stored->component ? *stored->component : component();
    const auto& name = stored->meta.linkName;
    return RR::Component(source.application(), name, name, RR::ComponentType{}, false, RR::ThemeColor{},
                         source.environmentInfo(), std::nullopt, std::nullopt);
}

void ReportDataLoadOutput::notifyDelegate(const Ops& operation, const std::optional<RR::Component>& made) {
    // The local owner keeps the delegate alive for the length of the call; having none is normal.
    if (auto owner = delegate()) owner->reportUpdated(operation, made);
}

void ReportDataLoadOutput::report(const std::optional<ChildReport>& answer,
                                  const RR::Reports::RecordList& records,
                                  const std::vector<RR::Reports::Group>& groups,
                                  std::optional<int> totalRecordsCount, const Ops& operation,
                                  const Completion& completion) {
    if (!answer) return;
    const auto& loaded = *answer;
    auto& held = state();
    // Any answer ends a pending page: a first load or refresh replaces the
    // pages, so paging must not stay blocked by one that never came back.
    held.loadMoreStarted = false;
    // A presenter that names no kind takes any report. On a mismatch the report is dropped while
    // records, groups and count are still stored, so componentForDelegate then answers none and
    // the next refreshData does a first fetch.
    const auto wanted = reportKind();
    if (!wanted || *wanted == loaded.kind) {
        held.report = loaded;
    } else {
        held.report.reset();
    }
    const auto current = isDetailViewPresenter() ? currentRecord() : std::nullopt;
    // A detail view over a calendar holds just the record it shows, not the whole answer. With B
    // on screen and A, B, C loaded, the state keeps B alone; if B is no longer among them the list
    // becomes empty and refreshView takes the no-data way.
    if (held.report && held.report->kind == ChildReport::Kind::calendar && current) {
        auto same = std::find(records.begin(), records.end(), *current);
        held.records = same == records.end() ? std::vector<RR::Reports::Record>{} : std::vector{*same};
    } else {
        held.records = records;
    }
    held.groups = groups;
    // A list answer without a count keeps the count already held, while other kinds overwrite it
    // even with none. A list holding 120 stays at 120 after a page that brings no count; a
    // calendar answer without one clears it.
    if (loaded.kind != ChildReport::Kind::list || totalRecordsCount)
        held.totalRecordsCount = totalRecordsCount;

    // Built now and copied into the loader callback, so the delegate gets the component that
    // belongs to this answer even if the state has changed by the time the loader ends.
    auto made = componentForDelegate();
    auto view = reportView();
    // Shared ownership keeps the presenter alive until the loader callback or the queued task
    // below has run.
    auto self = Base::sharedSelf(this);

    // The outer capture by reference is good only during this call. What the view keeps for later
    // is the inner lambda, which holds copies, since operation and completion are references that
    // may be gone by then.
    auto finishWithLoader = [&](const std::optional<std::string>& message, LoaderCompletionType type,
                                std::function<void()> after) {
        // Without a view nothing in the callback happens: no refresh, no delegate call, no tasks
        // and no completion.
        if (!view) return;
        view->completeLoading(message, type, [self, operation, completion, made, after] {
            // The view is redrawn first, then the delegate is told, and the follow-up tasks come
            // last, as they may open another screen or start a refresh.
            self->refreshView(operation, completion);
            self->notifyDelegate(operation, made);
            if (after) after();
        });
    };

    if (operation.is<Ops::FormSubmit>() || operation.is<Ops::Refresh>() || operation.is<Ops::Default>()) {
        if (view) view->hideAllLoaders();
        refreshView(operation, completion);
        notifyDelegate(operation, made);
    } else if (operation.is<Ops::LoadMore>() || operation.is<Ops::OfflineSave>()) {
        // Unlike the branch above, loaders are left as they are here.
        refreshView(operation, completion);
        notifyDelegate(operation, made);
    } else if (const auto* custom = operation.get<Ops::CustomAction>()) {
        if (view) view->hideAllLoaders();
        refreshView(operation, completion);
        notifyDelegate(operation, made);
        // Each presenter that receives the answer refreshes, but the response is acted on by the
        // one that started the action; otherwise its links and message would appear once per
        // presenter.
        if (isThisPresenter(custom->presenter)) {
            auto response = custom->response;
            // Queued on the main queue, so the alert or links start after this call has returned.
            Dispatch::DispatchQueue::main().async(
                [self, response] { self->handleCustomActionResponse(response); });
        }
    } else if (const auto* deleted = operation.get<Ops::DeleteSuccessful>()) {
        // Worked out and copied before the callback is made, because deleted points into
        // operation, which may not outlive this call.
        const bool mine = isThisPresenter(deleted->presenter);
        auto tasks = deleted->openUrlTasks;
        finishWithLoader(deleted->message, LoaderCompletionType::delete_, [self, mine, tasks] {
            if (mine) self->execute(tasks, self->parentRouter());
        });
    } else if (const auto* failed = operation.get<Ops::DeleteFailed>()) {
        // A failed delete can bring tasks too, and they run under the same condition as after a
        // successful one.
        const bool mine = isThisPresenter(failed->presenter);
        auto tasks = failed->openUrlTasks;
        finishWithLoader(failed->message, LoaderCompletionType::error, [self, mine, tasks] {
            if (mine) self->execute(tasks, self->parentRouter());
        });
    } else if (const auto* duplicated = operation.get<Ops::DuplicateSuccessful>()) {
        finishWithLoader(duplicated->message, LoaderCompletionType::duplicate, nullptr);
    } else if (const auto* operationError = operation.get<Ops::OperationError>()) {
        // The error's own words stay unsaid, but for a resource of the device
        // that cannot be used (a full disk, a store in use), which says its
        // reason; a call that got no answer in time says so, as the person
        // may simply try again.
        const auto& error = operationError->error;
        finishWithLoader(configuration(error).message.value_or(KQLocalizedString(
                             isTimedOut(error) ? "commonerror.requesttimedout" : "commonerror.erroroccured")),
                         LoaderCompletionType::error, nullptr);
    }
}

void ReportDataLoadOutput::refreshView(const Ops& operation, const Completion& completion) {
    auto interactor = reportInteractor();
    const bool calendarOrMap =
        interactor && (interactor->interactorKind() == ReportLoadInteractor::Kind::calendar ||
                       interactor->interactorKind() == ReportLoadInteractor::Kind::maps);
    const bool recordChanged = operation.is<Ops::DeleteSuccessful>() || operation.is<Ops::DeleteFailed>() ||
                               operation.is<Ops::DuplicateSuccessful>();
    // In a calendar or map detail view, these operations go to the no-data handler even when
    // records are still held. With one record left in the state after a delete, the loaded handler
    // is still not called.
    if (calendarOrMap && isDetailViewPresenter() && recordChanged) {
        handleViewForNoDataState(operation);
    } else if (!state().records.empty()) {
        handleViewForLoadedState(operation);
    } else {
        handleViewForNoDataState(operation);
    }
    // Called last, so the caller finds the view already switched; an empty completion is allowed.
    if (completion) completion();
}

void ReportDataLoadOutput::handleCustomActionResponse(const RR::Reports::CustomActionResponse& response) {
    std::string message;
    std::vector<RR::OpenUrlTask> tasks;
    const auto& own = component();
    // Links are gathered in the order of the response, while each message replaces the one before.
    // From link 1, "Saved", link 2, "Done", the alert shows "Done" and both links follow in order.
    for (const auto& task : response.tasks) {
        if (const auto* open = std::get_if<RR::Reports::CustomActionResponse::OpenUrl>(&task)) {
            auto application = RR::Application::minimal(own.workSpaceName(), own.appLinkName());
            RR::WindowType window(open->window, open->iframeName.value_or(""), "");
            RR::OpenUrlParser parser(open->url, window, application,
                                     RR::SDKManager::shared().platformBaseURL(), std::nullopt, std::nullopt,
                                     false, std::nullopt);
            tasks.push_back(parser.parse());
        } else if (const auto* shown = std::get_if<RR::Reports::CustomActionResponse::Message>(&task)) {
            message = shown->text;
        }
    }
    // With no message, or an empty one, there is nothing to wait for and the links run at once.
    // Otherwise they are handed to the alert as its dismissal step.
    if (message.empty()) {
        execute(tasks, parentRouter());
        return;
    }
    auto router = reportRouter();
    if (!router) return;
    auto self = Base::sharedSelf(this);
    router->showAlert(message, [self, tasks] { self->execute(tasks, self->parentRouter()); });
}

void ReportDataLoadOutput::execute(const std::vector<RR::OpenUrlTask>& openUrlTasks,
                                   const std::shared_ptr<ReportRouterProtocol>& parentRouterProtocol) {
    // No tasks means no router call, so the refresh below cannot be triggered by an empty list.
    if (openUrlTasks.empty()) return;
    auto router = reportRouter();
    if (!router) return;
    auto self = Base::sharedSelf(this);
    router->execute(openUrlTasks, parentRouterProtocol, delegate(), std::nullopt)
        .then([self](OpenUrlManagerStatus status) {
            // Other statuses leave the report as it is. The refresh skips the response cache, as a
            // stored answer could predate what the tasks changed. A failed run ends silently in
            // the handler below.
            if (status == OpenUrlManagerStatus::loadData)
                self->refreshReport(Ops::refreshRecords(), ResponseCaching::skip);
        })
        .catch_([](const Base::Error&) {});
}

}  // namespace plexora
