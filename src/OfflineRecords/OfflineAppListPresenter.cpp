/*
 * Loads the application list, asks for one count per application and joins both into a single
 * result for the view. Each refresh ends on the main queue in a reload, a close or a failure
 * message, except that a missing interactor or list ends it without a call to the view. Refreshes
 * share no intermediate state: list, counts and the dismiss flag travel in the callbacks.
 */
#include "OfflineRecords/OfflineAppListPresenter.h"

#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Services.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"

namespace plexora {

using RIRavaRodidirov::AppList;

OfflineAppListPresenter::OfflineAppListPresenter() = default;
OfflineAppListPresenter::~OfflineAppListPresenter() = default;

void OfflineAppListPresenter::viewDidLoad() {
    refreshAndDismissIfNeeded(false);
}

void OfflineAppListPresenter::refreshAndDismissIfNeeded(bool dismiss) {
    if (!m_interactor) return;
    // The refresh under way keeps the presenter; the view is held weakly.
    auto self = shared_from_this();
    m_interactor->fetchOfflineAppList()
        .done([self, dismiss](const std::optional<AppList>& list) {
            if (!list) return;
            using Count = std::pair<std::string, int>;
            std::vector<Promises::Promise<Count>> counts;
            for (const auto& application : list->applications) {
                // The key is taken now and travels with its count, so the result does not depend
                // on the order in which counts arrive.
                auto key = OfflineAppList::applicationKey(application);
                counts.push_back(RIRavaRodidirov::OfflineServices::shared()
                                     .fetchOfflineEntriesCount(application)
                                     .then([key](int count) {
                                         return Count{key, count};
                                     }));
            }
            Promises::when(counts)
                .then([self, list = *list, dismiss](const std::vector<Count>& pairs) {
                    self->countsArrived(list, pairs, dismiss);
                })
                .catch_([self](const Base::Error& error) { self->failed(error); });
        })
        .catch_([self](const Base::Error& error) { self->failed(error); });
}

// A list that cannot be read is never shown as no entries.
void OfflineAppListPresenter::failed(const Base::Error& error) {
    RIRavaRodidirov::printOnDebug(error ? error->localizedDescription() : std::string("unknown error"));
    std::weak_ptr<OfflineAppListViewHandling> weakView = m_view;
    Dispatch::DispatchQueue::main().async(Base::weakCallback(
        weakView,
        [message = failureText(error)](OfflineAppListViewHandling& view) { view.showFailure(message); }));
}

void OfflineAppListPresenter::countsArrived(AppList appList,
                                            const std::vector<std::pair<std::string, int>>& counts,
                                            bool dismiss) {
    OfflineAppList result{std::move(appList), {}};
    for (const auto& [key, count] : counts)
        result.recordCount[key] = count;  // a repeated key keeps the later
    std::weak_ptr<OfflineAppListViewHandling> weakView = m_view;
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weakView, [result = std::move(result), dismiss](OfflineAppListViewHandling& view) {
            // With dismiss set, counts of 0 and 0 close the screen, while 0 and 1 reload it.
            // Without dismiss, even a total of 0 reloads.
            if (dismiss && result.totalEntriesCount() < 1) {
                view.close();
            } else {
                view.reload(result);
            }
        }));
}

}  // namespace plexora
