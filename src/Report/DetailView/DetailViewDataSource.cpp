/*
 * Holds one load's records, groups and report for the detail screen and answers what the bar and
 * the comments button should say. The constructor moves the loaded state in; titles, subtitles and
 * button texts are worked out from it anew on each call. Record positions are the exception: they
 * are indexed on the first lookup and kept.
 */
#include "Report/DetailView/DetailViewDataSource.h"

#include "Report/GroupTitle.h"
#include "Utilities/Translator.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;

DetailViewDataSource::DetailViewDataSource() : DetailViewDataSource(std::nullopt, UIConfiguration{}) {}

DetailViewDataSource::DetailViewDataSource(std::optional<Loaded> state, UIConfiguration ui) : m_ui(ui) {
    if (!state) {
        m_totalRecordsCount = 0;
        return;
    }
    m_report = std::move(state->report);
    m_records = std::move(state->records);
    m_groups = std::move(state->groups);
    m_totalRecordsCount = state->totalRecordsCount;
    m_isOffline = state->isOffline;
    m_totalCountFailed = state->totalCountFailed;
}

DetailViewDataSource::~DetailViewDataSource() = default;

namespace {

bool isRecordSummary(const RR::Reports::ChildReport& report) {
    return report.component && report.component->type() == RR::ComponentType::recordSummary;
}

}  // namespace

std::optional<long> DetailViewDataSource::indexOf(const std::string& recordID) const {
    // m_records has no setter, so the index cannot go stale. A repeated ID still uses up a
    // position: IDs a, a, b give a = 0 and b = 2.
    if (!m_positionsMade) {
        m_positionsMade = true;
        m_positions.reserve(m_records.size());
        long index = 0;
        for (const auto& record : m_records) m_positions.emplace(record.recordID, index++);  // first one wins
    }
    auto found = m_positions.find(recordID);
    if (found == m_positions.end()) return std::nullopt;
    return found->second;
}

std::string DetailViewDataSource::title() const {
    if (!m_report) return {};
    if (isRecordSummary(*m_report) && m_report->queryItems && m_report->queryItems->selectedCustomFilter)
        return m_report->queryItems->selectedCustomFilter->name;
    return m_report->meta.displayName;
}

std::optional<std::string> DetailViewDataSource::subtitleForRecord(long index) const {
    if (!m_report) return std::nullopt;
    // Tested before the index, so an offline record summary gets its note even when no record is
    // loaded at that position.
    if (isRecordSummary(*m_report) && m_isOffline) return KQLocalizedString("offline.showingofflinerecords");
    if (index < 0 || std::size_t(index) >= m_records.size() || !isGrouped() || m_groups.empty())
        return std::nullopt;
    const auto& record = m_records[std::size_t(index)];
    for (const auto& group : m_groups) {
        // The record is matched by equality, and the first group holding an equal one gives the
        // title.
        if (std::find(group.records.begin(), group.records.end(), record) != group.records.end())
            return plainTitle(group);
    }
    return std::nullopt;
}

std::optional<std::string> DetailViewDataSource::commentsButtonText(long count) const {
    if (!m_report || !m_report->meta.isCommentsEnabled()) return std::nullopt;
    // A count of 0 gives the "add" text, 1 the singular, 5 gives "5" and the plural.
    if (count < 1) {
        if (m_report->meta.isReadOnlyComments()) return std::nullopt;
        return KQLocalizedString("report.label.add") + " " + KQLocalizedString("recordComments.addComments");
    }
    if (count == 1) return "1 " + KQLocalizedString("recordComments.addComments");
    return std::to_string(count) + " " + KQLocalizedString("recordComments.comments");
}

}  // namespace plexora
