#pragma once
// What one custom summary page needs: its record, the report the document
// is asked for, the records the detail screen pages through (for the page
// caption) and the report's cache of downloaded documents (a page made
// without one keeps its own).

#include "Promise/Promise.h"

#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Foundation/Data.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CustomSummaryStore;

class CustomSummaryDataSource {
public:
    CustomSummaryDataSource(std::optional<RIRavaRodidirov::Reports::Record> record,
                            RIRavaRodidirov::Reports::ChildReport report,
                            RIRavaRodidirov::Reports::RecordList records,
                            std::optional<int> totalRecordsCount,
                            std::shared_ptr<CustomSummaryStore> dataStore);
    ~CustomSummaryDataSource();

    const std::optional<RIRavaRodidirov::Reports::Record>& record() const { return m_record; }
    const RIRavaRodidirov::Reports::ChildReport& report() const { return m_report; }
    // "3 of 40", from the record's place among the paged records.
    std::string pageString() const;
    // No total because its count failed.
    void setTotalCountFailed(bool failed) { m_totalCountFailed = failed; }
    // The record's document, from the cache or downloaded into it; empty
    // without a record.
    Promises::Promise<Foundation::Data> retrieveSummaryHTML() const;

private:
    std::optional<RIRavaRodidirov::Reports::Record> m_record;
    RIRavaRodidirov::Reports::ChildReport m_report;
    RIRavaRodidirov::Reports::RecordList m_records;
    std::optional<int> m_totalRecordsCount;
    bool m_totalCountFailed = false;
    std::shared_ptr<CustomSummaryStore> m_dataStore;
};

}  // namespace plexora
