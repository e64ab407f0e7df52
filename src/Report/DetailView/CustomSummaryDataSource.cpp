/*
 * Supplies the page text and the HTML document for a record's custom summary. The page text is
 * worked out from the record list, and the document comes from the data store or, failing that,
 * from the server. A fetched document is written back to the store, so a later request for the
 * same record ID is answered at once.
 */
#include "Report/DetailView/CustomSummaryDataSource.h"

#include "Constants/Strings.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/ReportLoading/ReportServicePromises.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

CustomSummaryDataSource::CustomSummaryDataSource(std::optional<RR::Reports::Record> record,
                                                 RR::Reports::ChildReport report,
                                                 RR::Reports::RecordList records,
                                                 std::optional<int> totalRecordsCount,
                                                 std::shared_ptr<CustomSummaryStore> dataStore)
    : m_record(std::move(record)),
      m_report(std::move(report)),
      m_records(std::move(records)),
      m_totalRecordsCount(totalRecordsCount),
      m_dataStore(std::move(dataStore)) {}

CustomSummaryDataSource::~CustomSummaryDataSource() = default;

std::string CustomSummaryDataSource::pageString() const {
    if (!m_record) return "**";
    // Positions count from 1: for IDs 7, 9 and 12, record 9 is at 2. A record missing from the
    // list leaves 0.
    long position = 0;
    long index = 0;
    for (const auto& record : m_records) {
        ++index;
        if (record.recordID == m_record->recordID) {
            position = index;
            break;
        }
    }
    // The total is the count passed in, not the length of the list, which may differ.
    return Strings::recordsummaryLabelOf(
        position, m_totalRecordsCount ? std::optional<long>(*m_totalRecordsCount) : std::nullopt);
}

Promises::Promise<Foundation::Data> CustomSummaryDataSource::retrieveSummaryHTML() const {
    // Nothing to ask for yields empty data, not a rejected promise.
    if (!m_record || !m_report.component)
        return Promises::Promise<Foundation::Data>::value(Foundation::Data());
    const auto key = m_record->recordID;
    if (m_dataStore) {
        const auto cached = m_dataStore->customSummaryDictionary.find(key);
        if (cached != m_dataStore->customSummaryDictionary.end())
            return Promises::Promise<Foundation::Data>::value(cached->second);
    }
    // A failure is not kept: the next visit asks the server again.
    std::weak_ptr<CustomSummaryStore> store = m_dataStore;
    // Captures no this, so the request may outlive the data source. With the store gone, the
    // document still reaches the caller, just uncached.
    return ReportServicePromises::exportCustomRecordSummary(key, RR::Reports::reportInfo(*m_report.component),
                                                            std::nullopt, std::nullopt)
        .get([store, key](const Foundation::Data& document) {
            if (auto cache = store.lock()) cache->customSummaryDictionary[key] = document;
        });
}

}  // namespace plexora
