/*
 * Turns a CRM field value into a title and exactly one section, with a row per pair in the given
 * order; without pairs the section is still there, empty.
 */
#include "Report/DetailView/CRMSummary/CRMSummaryDataSource.h"

namespace plexora {

CRMSummaryDataSource::CRMSummaryDataSource(const RIRavaRodidirov::CRMFieldValue& crmFieldValue)
    : m_title(crmFieldValue.displayText) {
    SectionModel section;
    for (const auto& pair : crmFieldValue.keyvaluePairs)
        section.cellModels.push_back({"CRMChoiceReportRecordCell", pair});
    m_sectionModels.push_back(std::move(section));
}

}  // namespace plexora
