#pragma once
// What the record detail screen pages through: the loaded report, its
// records, groups and total, whether they come from the offline copy, and
// which parts of the bar show. One per load; the presenter replaces it.

#include "Report/ReportLoading/ReportLoadPresenter.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class DetailViewDataSource final : public ReportDataSource {
public:
    struct UIConfiguration {
        bool showTitle = true;
        bool showCustomFilter = true;
        bool showHeader = true;
    };
    struct Loaded {
        RIRavaRodidirov::ListReport report;
        RIRavaRodidirov::Reports::RecordList records;
        std::vector<RIRavaRodidirov::Reports::Group> groups;
        std::optional<int> totalRecordsCount;
        bool isOffline = false;
        // No total because its count failed.
        bool totalCountFailed = false;
    };

    // No state: nothing loaded (a total of 0).
    DetailViewDataSource();
    DetailViewDataSource(std::optional<Loaded> state, UIConfiguration ui);
    ~DetailViewDataSource() override;

    const std::optional<RIRavaRodidirov::Reports::ChildReport>& report() const override { return m_report; }
    const std::vector<RIRavaRodidirov::Reports::Group>& groups() const override { return m_groups; }
    const RIRavaRodidirov::Reports::RecordList& records() const override { return m_records; }
    std::optional<int> totalRecordsCount() const override { return m_totalRecordsCount; }
    void setTotalRecordsCount(std::optional<int> count) { m_totalRecordsCount = count; }
    bool totalCountFailed() const { return m_totalCountFailed && !m_totalRecordsCount; }
    void setTotalCountFailed(bool failed) { m_totalCountFailed = failed; }
    bool isOffline() const { return m_isOffline; }
    const UIConfiguration& uiConfiguration() const { return m_ui; }

    // The position of a record by its ID; built once per data source, so a
    // page turn costs the same over ten thousand records as over ten.
    std::optional<long> indexOf(const std::string& recordID) const;

    std::string title() const;
    // The group title of a grouped report's record, the offline note of a
    // record summary read offline; none otherwise.
    std::optional<std::string> subtitleForRecord(long index) const;
    // The comments button's text for a record with `count` comments; none
    // when the report has no comments, or read-only ones and none yet.
    std::optional<std::string> commentsButtonText(long count) const;

private:
    std::optional<RIRavaRodidirov::Reports::ChildReport> m_report;
    RIRavaRodidirov::Reports::RecordList m_records;
    std::vector<RIRavaRodidirov::Reports::Group> m_groups;
    std::optional<int> m_totalRecordsCount;
    bool m_totalCountFailed = false;
    bool m_isOffline = false;
    UIConfiguration m_ui;
    mutable std::unordered_map<std::string, long> m_positions;
    mutable bool m_positionsMade = false;
};

}  // namespace plexora
