#pragma once
// One stored record as the rows of its page: a row per shown value (links,
// texts and sub-forms as text, pictures and files as local files), and the
// page label's position text.

#include "OfflineRecords/DetailView/OfflineSummaryCells.h"
#include "TableModel/TableViewModel.h"

#include "RIRavaRodidirov/OfflineEntries.h"

#include <string>
#include <vector>

namespace plexora {

class OfflineSummaryDatablockDataSource final {
public:
    enum class CellClass : unsigned char { text, image, file };

    struct CellModel final : OfflineSummaryCellModel {
        CellModel(CellClass cellClass, bool uniqueIdentifier, std::string identifier, std::string columnName,
                  OfflineValue value);
        CellModel(const CellModel&);
        CellModel& operator=(const CellModel&);
        ~CellModel() override;

        const std::string& columnName() const override { return m_columnName; }
        const OfflineValue& value() const override { return m_value; }

        CellClass cellClass;
        bool uniqueIdentifier;
        std::string identifier;

    private:
        std::string m_columnName;
        OfflineValue m_value;
    };
    struct SectionModel {
        using Cell = CellModel;
        std::vector<CellModel> cellModels;
    };
    struct Sections final : TableViewModel<SectionModel> {
        std::vector<SectionModel> models;
        const std::vector<SectionModel>& sectionModels() const override { return models; }
    };

    OfflineSummaryDatablockDataSource(RIRavaRodidirov::OfflineRecord record,
                                      RIRavaRodidirov::OfflineReport report);
    ~OfflineSummaryDatablockDataSource();

    const RIRavaRodidirov::OfflineRecord& record() const { return m_record; }
    const RIRavaRodidirov::OfflineReport& report() const { return m_report; }
    const std::vector<SectionModel>& sectionModels() const { return m_sections.models; }
    CellModel cellModel(const Foundation::IndexPath& indexPath) const {
        return m_sections.cellModel(indexPath);
    }

    // "<position> of <count>"; the position counts from 1, 0 when the record
    // is no longer in the report.
    std::string pageString() const;
    std::vector<SectionModel> generateSectionModel() const;
    // One sub-form row on one line: its values joined by single spaces.
    static UIKit::NSAttributedString arrayValuesAttributedString(
        const std::vector<RIRavaRodidirov::OfflineRecordValue>& values);

private:
    RIRavaRodidirov::OfflineRecord m_record;
    RIRavaRodidirov::OfflineReport m_report;
    Sections m_sections;
};

}  // namespace plexora
