/*
 * Keeps the section models of a filter list in step with a selection model. Option updates are
 * written to the selection model first, and the section models are then rebuilt from it as a
 * whole, while the collapsed state lives only in the section models and is carried over. Groups,
 * filters and sections belong together by position, and a chosen value is an index path of row and
 * section. Fetched options are first merged with the applied values or stripped of the chosen
 * ones, then handed back through the update methods.
 */
#include "Report/AutoFilter/AutoFilterDataSource.h"

#include "Dispatch/DispatchQueue.h"

#include <algorithm>
#include <set>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::FilterValue;

// Applied values keep their order and lead; own values follow unless their key is already there.
// Applied [b] with own [a, b, c] gives [b, a, c], and the b kept is the applied one.
std::vector<FilterValue> appliedFirst(const std::vector<FilterValue>& applied,
                                      const std::vector<FilterValue>& own) {
    std::set<std::string> keys;
    for (const auto& value : applied) keys.insert(value.key);
    auto merged = applied;
    for (const auto& value : own) {
        if (!keys.count(value.key)) merged.push_back(value);
    }
    return merged;
}

AutoFilterDataSource::AutoFilterDataSource(std::optional<std::string> title, FilterSelectionModel model)
    : m_title(std::move(title)), m_model(std::move(model)) {
    constructAndUpdateDatasource();
}

// Reads what the report's query holds, which can differ from the current choice in the selection
// model.
std::optional<AutoFilterDataSource::Filters> AutoFilterDataSource::appliedFilters() const {
    if (!m_report || !m_report->queryItems) return std::nullopt;
    return m_report->queryItems->selectedFilters;
}

// The pointer leads into the report that m_report holds, so it must not be used after m_report is
// assigned again.
const AutoFilterDataSource::Filters* AutoFilterDataSource::options() const {
    return m_report && m_report->baseReport ? &m_report->baseReport->filters : nullptr;
}

void AutoFilterDataSource::changeCollapsedState(std::size_t section) {
    if (section < dataSourceModel.size())
        dataSourceModel[section].isInCollapsedState = !dataSourceModel[section].isInCollapsedState;
}

std::vector<AutoFilterDataSource::SectionModel> AutoFilterDataSource::sectionModel(
    const FilterSelectionModel& from) {
    std::vector<SectionModel> sections;
    sections.reserve(from.groups.size());
    for (const auto& group : from.groups) {
        SectionModel section{group.title(), {}};
        section.cellModels.reserve(group.elements.size());
        for (const auto& element : group.elements)
            section.cellModels.push_back(
                {"SelectionCell", element.title(), element.subTitle(), element.selected()});
        sections.push_back(std::move(section));
    }
    return sections;
}

void AutoFilterDataSource::constructAndUpdateDatasource() {
    auto sections = sectionModel(m_model);
    // Has to come before the options are read below, since they are taken from this report.
    m_report = m_model.report;
    const auto previous = std::move(dataSourceModel);
    dataSourceModel.clear();
    const auto* list = options();
    // An index past the options or an unset flag counts as no lookup.
    const auto lookup = [&](std::size_t i) {
        return list && i < list->size() && (*list)[i].isLookup.value_or(false);
    };
    for (std::size_t i = 0; i < sections.size(); ++i) {
        AutoFilterModel record;
        // A section that existed before keeps its collapsed and first-fetch flags by index, so a
        // rebuild does not close what the person opened. A new one starts collapsed and asks for a
        // first fetch only if it is a lookup.
        const bool known = i < previous.size();
        record.isInCollapsedState = known ? previous[i].isInCollapsedState : true;
        record.shouldBeginInitalFetch = known ? previous[i].shouldBeginInitalFetch : lookup(i);
        // Only an explicit false marks a section as unsaturated; a missing report, option entry or
        // flag counts as saturated.
        record.issaturated = list ? (i < list->size() ? (*list)[i].isSaturated.value_or(true) : true) : true;
        record.isLookUpField = lookup(i);
        record.optionDigest = i < m_model.filters.size() ? m_model.filters[i].optionDigest : std::nullopt;
        record.sectionModel = std::move(sections[i]);
        dataSourceModel.push_back(std::move(record));
    }
}

void AutoFilterDataSource::updateFilterModelinSection(std::size_t section,
                                                      const FilterSelectionModel& newModel) {
    if (section >= m_model.groups.size() || newModel.groups.empty() || newModel.filters.empty()) return;
    // The new model describes this one section as its first group, so its paths keep their row and
    // take this section's number: row 4 becomes row 4 of `section`. The search below keeps a path
    // from being listed twice.
    m_model.groups[section].elements = newModel.groups[0].elements;
    auto& chosen = m_model.selectedIndexPaths();
    for (const auto& path : newModel.selectedIndexPaths()) {
        const Foundation::IndexPath at(path.row, long(section));
        if (std::find(chosen.begin(), chosen.end(), at) == chosen.end()) chosen.push_back(at);
    }
    m_model.filters[section] = newModel.filters[0];
    constructAndUpdateDatasource();
}

// Only the first filter is merged, with the applied filter of the same link name. Its applied
// values move to the front even when the fetched options do not include them.
FilterSelectionModel AutoFilterDataSource::returnModifiedFilterSelectionModel(Filters filters) const {
    const auto applied = appliedFilters();
    if (applied && !filters.empty()) {
        auto at = std::find_if(applied->begin(), applied->end(), [&](const RR::Reports::Filter& f) {
            return f.linkName == filters[0].linkName;
        });
        if (at != applied->end()) filters[0].values = appliedFirst(at->values, filters[0].values);
    }
    return FilterSelectionModel(std::move(filters), applied, m_report);
}

// Strips from the first filter the values already chosen in the selection model, so a further page
// does not list them again: chosen [b] and page [b, d] leave [d].
void AutoFilterDataSource::returnModifiedFilterinLoadMoreCase(Filters filters,
                                                              std::function<void(Filters)> completion) const {
    std::vector<FilterValue> chosen;
    if (const auto selection = m_model.selectedFilters(); selection && !filters.empty()) {
        for (const auto& filter : *selection)
            if (filter.linkName == filters[0].linkName) chosen = filter.values;
    }
    // The task owns its data and does not capture this object. The completion runs later on the
    // main queue, also when there are no filters.
    Dispatch::DispatchQueue::global(Dispatch::DispatchQoS::userInitiated)
        .async([filters = std::move(filters), chosen = std::move(chosen),
                completion = std::move(completion)]() mutable {
            if (!filters.empty()) {
                std::set<std::string> keys;
                for (const auto& value : chosen) keys.insert(value.key);
                auto& values = filters[0].values;
                values.erase(std::remove_if(values.begin(), values.end(),
                                            [&](const FilterValue& v) { return keys.count(v.key) > 0; }),
                             values.end());
            }
            Dispatch::DispatchQueue::main().async(
                [filters = std::move(filters), completion = std::move(completion)]() mutable {
                    completion(std::move(filters));
                });
        });
}

// Also changes the selection, but only when an applied filter matches; the early returns leave it
// alone.
AutoFilterDataSource::Filters AutoFilterDataSource::returnModifiedFilterforNormalfields(std::size_t section,
                                                                                        Filters filters) {
    const auto applied = appliedFilters();
    if (!applied || filters.empty()) return filters;
    auto at = std::find_if(applied->begin(), applied->end(),
                           [&](const RR::Reports::Filter& f) { return f.linkName == filters[0].linkName; });
    if (at == applied->end()) return filters;
    // Counted before the merge, which can lengthen the list. Merging moves values to other rows,
    // so old paths to the fetched rows would mark the wrong ones; for 3 values, rows 0 to 2 of
    // this section are dropped.
    const auto count = long(filters[0].values.size());
    auto& chosen = m_model.selectedIndexPaths();
    chosen.erase(std::remove_if(chosen.begin(), chosen.end(),
                                [&](const Foundation::IndexPath& p) {
                                    return p.section == long(section) && p.row < count;
                                }),
                 chosen.end());
    filters[0].values = appliedFirst(at->values, filters[0].values);
    return filters;
}

void AutoFilterDataSource::updateloadMoreFilterModelinSection(std::size_t section,
                                                              const FilterSelectionModel& newModel) {
    if (section >= m_model.groups.size() || newModel.groups.empty() || newModel.filters.empty()) return;
    auto& elements = m_model.groups[section].elements;
    // Must be read before the insert, because it is the offset for the new rows: with 20 elements
    // held, row 2 of the page becomes row 22. Appending at the end leaves earlier paths valid.
    const long held = long(elements.size());
    elements.insert(elements.end(), newModel.groups[0].elements.begin(), newModel.groups[0].elements.end());
    auto& chosen = m_model.selectedIndexPaths();
    for (const auto& path : newModel.selectedIndexPaths()) {
        const Foundation::IndexPath at(held + path.row, long(section));
        if (std::find(chosen.begin(), chosen.end(), at) == chosen.end()) chosen.push_back(at);
    }
    // The filter's values grow together with the elements, so both lists keep the same order.
    auto& values = m_model.filters[section].values;
    values.insert(values.end(), newModel.filters[0].values.begin(), newModel.filters[0].values.end());
    constructAndUpdateDatasource();
}

// Replaces the whole selection model, built with the report's applied filters; sections keep their
// collapsed state by position.
void AutoFilterDataSource::updateWithAllOptions(const Filters& filters) {
    m_model = FilterSelectionModel(filters, appliedFilters(), m_report);
    constructAndUpdateDatasource();
}

void AutoFilterDataSource::replaceOptions(const Filters& filters) {
    if (!m_report) return;
    // Works on a copy, so others who share the report do not see its options change.
    auto copy = std::make_shared<RR::ListReport>(*m_report);
    if (!copy->baseReport) copy->baseReport = RR::Reports::BaseReport{};
    copy->baseReport->filters = filters;
    m_report = copy;
    // The model needs the copy too, as a rebuild takes m_report from it and would bring the old
    // options back. The section models themselves change only at the next rebuild.
    m_model.report = copy;
}

}  // namespace plexora
