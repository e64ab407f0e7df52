/*
 * Answers two questions for a summary page: its caption and its document. The caption comes from
 * searching the paged records for this one, and the document from the store. Both methods first
 * deal with a missing record.
 */
#include "Report/DetailView/SummaryLayouts/CustomSummaryDataSource.h"

#include "Constants/Strings.h"
#include "Report/DetailView/SummaryLayouts/CustomSummaryStore.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

// A store is made when none is passed, so retrieveSummaryHTML can use m_dataStore without a check.
CustomSummaryDataSource::CustomSummaryDataSource(std::optional<RR::Reports::Record> record,
                                                 RR::Reports::ChildReport report,
                                                 RR::Reports::RecordList records,
                                                 std::optional<int> totalRecordsCount,
                                                 std::shared_ptr<CustomSummaryStore> dataStore)
    : m_record(std::move(record)),
      m_report(std::move(report)),
      m_records(std::move(records)),
      m_totalRecordsCount(totalRecordsCount),
      m_dataStore(dataStore ? std::move(dataStore) : std::make_shared<CustomSummaryStore>()) {}

CustomSummaryDataSource::~CustomSummaryDataSource() = default;

std::string CustomSummaryDataSource::pageString() const {
    if (!m_record) return "**";
    long position = 0;
    long index = 0;
    // Positions count from 1: the third record gives 3. A record that is not in the list leaves 0.
    for (const auto& record : m_records) {
        ++index;
        if (record.recordID == m_record->recordID) {
            position = index;
            break;
        }
    }
    return Strings::recordsummaryLabelOf(
        position, m_totalRecordsCount ? std::optional<long>(*m_totalRecordsCount) : std::nullopt,
        m_totalCountFailed);
}

Promises::Promise<Foundation::Data> CustomSummaryDataSource::retrieveSummaryHTML() const {
    // A missing component is treated like a missing record: the promise succeeds with empty data
    // and does not fail.
    if (!m_record || !m_report.component)
        return Promises::Promise<Foundation::Data>::value(Foundation::Data());
    return m_dataStore->retrieveSummary(*m_record, *m_report.component);
}

}  // namespace plexora
