/*
 * Fetches a report's saved searches asynchronously, groups them by age in days and passes the
 * sections to the presenter set beforehand.
 */
#include "Report/Search/HistoryController/HistoryInteractor.h"

#include "Database/OfflineHistoryStore.h"

#include "Base/WeakCallback.h"
#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Promise/Promise.h"

#include "RIRavaRodidirov/Component.h"

#include <algorithm>
#include <map>

namespace plexora {

HistoryInteractor::HistoryInteractor(std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> report)
    : m_report(std::move(report)) {}

HistoryInteractor::~HistoryInteractor() = default;

// Counts elapsed days: 10 hours ago gives 0, 30 hours ago gives 1.
int HistoryInteractor::daysAgo(Foundation::Date date) {
    const auto parts = Foundation::Calendar::current().dateComponents({Foundation::CalendarComponent::day},
                                                                      date, Foundation::Date::now());
    return parts.day.value_or(0);
}

std::vector<HistorySection> HistoryInteractor::sections(std::vector<SearchHistory> histories) {
    // Sorting before grouping puts the newest search of each day first in its section, and the
    // loop relies on this for timeKey.
    std::stable_sort(histories.begin(), histories.end(),
                     [](const SearchHistory& a, const SearchHistory& b) { return a.timeKey > b.timeKey; });
    std::map<int, HistorySection> byDay;
    for (auto& history : histories) {
        auto& section = byDay[daysAgo(history.timeKey)];
        // Done before the move below, while the section is still empty and the history intact.
        // Ages 0, 0 and 3 give two sections, the first with two searches.
        if (section.searchHistories.empty()) section.timeKey = history.timeKey;
        section.searchHistories.push_back(std::move(history));
    }
    std::vector<HistorySection> out;
    for (auto& [days, section] : byDay) out.push_back(std::move(section));
    std::stable_sort(out.begin(), out.end(),
                     [](const HistorySection& a, const HistorySection& b) { return a.timeKey > b.timeKey; });
    return out;
}

void HistoryInteractor::loadHistoryData() {
    // Without a report the presenter hears nothing.
    if (!m_report) return;
    // A weak copy, so a pending fetch doesn't keep the presenter alive.
    std::weak_ptr<HistoryInteractorOutputProtocol> presenter = m_presenter;
    OfflineHistoryStore::fetchSearchHistoryList(*m_report).done(Base::weakCallback(
        presenter,
        [](HistoryInteractorOutputProtocol& target, const std::optional<std::vector<SearchHistory>>& stored) {
            // An absent list is delivered as an empty one, so the presenter still gets its answer.
            target.dataLoaded(sections(stored.value_or(std::vector<SearchHistory>{})));
        }));
}

}  // namespace plexora
