/*
 * Seeds the export value from the report on construction, then answers the sheet's questions from
 * the current value, so a changed file or view type shows in the next answer. A missing report is
 * allowed throughout: the name is empty, there are no columns, and page settings fall back to
 * defaults.
 */
#include "Report/ExportSettings/ExportViewControllerDataSource.h"

#include "Utilities/Translator.h"

#include <cctype>
#include <charconv>

namespace plexora {

namespace RR = RIRavaRodidirov;

// Inside the body the name report means the parameter, which has already been moved from, so the
// report is read only through member functions, which see the member.
ExportViewControllerDataSource::ExportViewControllerDataSource(std::optional<RR::Reports::ChildReport> report)
    : report(std::move(report)) {
    viewModel.fileName = reportDisplayName();
    if (!viewModel.selecteColumns || viewModel.selecteColumns->selectedColumnForApi().empty())
        defaultColumns();
}

ExportViewControllerDataSource::~ExportViewControllerDataSource() = default;

// A component's name wins over the one in the report's meta data.
std::string ExportViewControllerDataSource::reportDisplayName() const {
    if (!report) return {};
    return report->component ? report->component->displayName() : report->meta.displayName;
}

// An empty string still counts as a password; only an absent one doesn't.
bool ExportViewControllerDataSource::shouldShowTickButtonForPassword() const {
    return viewModel.passwordSetting.password.has_value();
}

bool ExportViewControllerDataSource::isPDFFileType() const {
    return key(viewModel.fileType) == "pdf";
}

std::string ExportViewControllerDataSource::fileNamePlaceHolder() const {
    return reportDisplayName();
}

std::vector<RR::Column> ExportViewControllerDataSource::columnsInReport() const {
    if (!report || !report->baseReport) return {};
    return report->baseReport->columns;
}

std::string ExportViewControllerDataSource::columnDisplayTextValue() const {
    return columnSelectionValue ? columnSelectionValue->displayString : std::string();
}

bool ExportViewControllerDataSource::checkItHasRecordTemplate() const {
    return report && report->baseReport && report->baseReport->hasRecordTemplate.value_or(false);
}

bool ExportViewControllerDataSource::isPasswordIsEmpty() const {
    return !viewModel.passwordSetting.password.has_value();
}

bool ExportViewControllerDataSource::takesPassword() const {
    return viewModel.fileType != RR::Reports::ExportFileType::xls;
}

// A list-view PDF gives 2, 2 and 1 rows, a summary PDF 2, 1 and 1, csv 2, 1 and 1, and xls 2, 1
// and 0, as it has neither page settings nor a password.
long ExportViewControllerDataSource::getNumberOfRowsFor(long section) const {
    switch (section) {
        case 0:
            return 2;
        case 1:
            return isPDFFileType() && viewModel.viewType == ExportViewType::listView ? 2 : 1;
        case 2:
            return shouldShowPageSettings() || takesPassword() ? 1 : 0;
        default:
            return 0;
    }
}

// A column with no quick-view flag is left out, so the choice can be empty and still be marked as
// the default.
void ExportViewControllerDataSource::defaultColumns() {
    ColumnSelectionValue value;
    value.selectedType = ColumnSelectionType::quickView;
    for (const auto& column : columnsInReport())
        if (column.inQuickView.value_or(false)) value.selectedColumn.push_back(column);
    value.isDefaultValue = true;
    value.displayString = KQLocalizedString("export.quickfields");
    // Copied here first, because the next line moves the value away.
    viewModel.selecteColumns = value;
    columnSelectionValue = std::move(value);
}

void ExportViewControllerDataSource::resetFileNameIfEmpty() {
    if (viewModel.fileName.empty()) viewModel.fileName = reportDisplayName();
}

// Expects viewType to hold the new choice already. Page settings edited earlier are dropped either
// way: replaced from the template, or cleared so that the export uses the defaults.
void ExportViewControllerDataSource::resetPageSettingsWhenViewTypeChanges() {
    if (checkItHasRecordTemplate() && viewModel.viewType == ExportViewType::summaryView) {
        ifReportContainsRecordTemplate();
        return;
    }
    viewModel.pageSettings.reset();
}

namespace {

// The whole text as a decimal number, or none.
std::optional<float> decimalNumber(std::string_view text) {
    float value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that doesn't fit, so "0.5in" and "0,5" are refused
    // instead of being read as 0.5 and 0.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

// The template can be absent even when its flag is set; the result is then A4, portrait and
// margins of 0.1. A margin text that is no number also gives 0.1, and the one number serves all
// four sides.
void ExportViewControllerDataSource::ifReportContainsRecordTemplate() {
    const RR::Reports::RecordTemplate* page =
        report && report->baseReport && report->baseReport->recordTemplate
            ? &*report->baseReport->recordTemplate
            : nullptr;
    const float margin = decimalNumber(page ? page->margin : std::string("0.10")).value_or(0.1F);
    PageSettingValue settings;
    settings.pageSize = returnPageSizeValue(page ? page->pageSize : std::string());
    settings.pageOrientation = returnPageOrientation(
        page ? std::string(page->isPortrait ? "portrait" : "landscape") : std::string());
    settings.columnWidth = PDFConfiguration::Scaling::actualWidth();
    settings.margin = {margin, margin, margin, margin};
    viewModel.pageSettings = std::move(settings);
}

// Only the size's key is lower-cased, so the text must arrive in lower case to match.
PDFConfiguration::PaperSize ExportViewControllerDataSource::returnPageSizeValue(std::string_view text) {
    for (const auto size : RR::Reports::allPaperSizes()) {
        auto lowered = RR::Reports::rawValue(size);
        // The cast matters: std::tolower is undefined for a negative char.
        for (auto& c : lowered) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (lowered == text) return size;
    }
    return PDFConfiguration::PaperSize::A4;
}

PageOrientation ExportViewControllerDataSource::returnPageOrientation(std::string_view apiValue) {
    return apiValue == "landscape" ? PageOrientation::landscape : PageOrientation::portrait;
}

}  // namespace plexora
