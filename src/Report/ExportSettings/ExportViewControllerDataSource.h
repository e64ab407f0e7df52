#pragma once
// The export sheet's model holder: the value being edited, seeded from the
// report (its name, its quick-view columns) and, on a switch to the summary
// view of a report printed from a record template, the template's page
// set-up; plus what the sheet's rows read of it.

#include "Report/ExportSettings/ExportViewModel.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plexora {

class ExportViewControllerDataSource {
public:
    explicit ExportViewControllerDataSource(std::optional<RIRavaRodidirov::Reports::ChildReport> report);
    virtual ~ExportViewControllerDataSource();

    ExportViewModel viewModel;
    std::optional<RIRavaRodidirov::Reports::ChildReport> report;
    // The column choice the sheet shows; every writer keeps it equal to
    // viewModel.selecteColumns.
    std::optional<ColumnSelectionValue> columnSelectionValue;

    bool shouldShowTickButtonForPassword() const;
    bool isPDFFileType() const;
    std::string fileNamePlaceHolder() const;
    std::vector<RIRavaRodidirov::Column> columnsInReport() const;
    std::string columnDisplayTextValue() const;
    bool checkItHasRecordTemplate() const;
    bool shouldShowPageSettings() const { return isPDFFileType(); }
    bool isPasswordIsEmpty() const;
    // Every type but the workbook, which no library here encrypts.
    bool takesPassword() const;

    long getNumberOfSection() const { return 3; }
    long getNumberOfRowsFor(long section) const;

    // The quick-view columns, as the default choice.
    void defaultColumns();
    // An empty (not a blank) name becomes the report's display name.
    void resetFileNameIfEmpty();
    void resetPageSettingsWhenViewTypeChanges();
    void ifReportContainsRecordTemplate();

    // The paper size whose lower-cased key is the text; A4 otherwise.
    static PDFConfiguration::PaperSize returnPageSizeValue(std::string_view fromPageItemApiString);
    // "landscape" gives landscape, any other text portrait.
    static PageOrientation returnPageOrientation(std::string_view apiValue);

private:
    std::string reportDisplayName() const;
};

}  // namespace plexora
