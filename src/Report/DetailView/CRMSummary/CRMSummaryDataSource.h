#pragma once
// A CRM record as rows of field name and value, titled with the record's
// display text. Empty: no title and no section.

#include "TableModel/TableViewModel.h"

#include "RIRavaRodidirov/Form/FieldValues.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct CRMSummaryCellModel {
    std::string identifier = "CRMChoiceReportRecordCell";
    RIRavaRodidirov::Choice keyValuePair;
};

struct CRMSummarySectionModel {
    using Cell = CRMSummaryCellModel;
    std::vector<Cell> cellModels;
};

class CRMSummaryDataSource final : public TableViewModel<CRMSummarySectionModel> {
public:
    using SectionModel = CRMSummarySectionModel;
    using CellModel = CRMSummaryCellModel;

    CRMSummaryDataSource() = default;
    explicit CRMSummaryDataSource(const RIRavaRodidirov::CRMFieldValue& crmFieldValue);

    const std::optional<std::string>& title() const { return m_title; }
    const std::vector<SectionModel>& sectionModels() const override { return m_sectionModels; }

private:
    std::optional<std::string> m_title;
    std::vector<SectionModel> m_sectionModels;
};

}  // namespace plexora
