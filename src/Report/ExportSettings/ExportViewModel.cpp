/*
 * Turns the edited export value into the core export configuration, and maps its enums to the keys
 * and raw values used elsewhere. exportConfig is the way out: it gathers column link names, the
 * password and, for a PDF, the layout built by pdfConfiguration, which calls pageContents once for
 * the header and once for the footer.
 */
#include "Report/ExportSettings/ExportViewModel.h"

#include <array>

namespace plexora {

namespace RR = RIRavaRodidirov;

std::string key(ExportFileType type) {
    // Indexed by the enum's numeric value, so the order must follow ExportFileType. A type added
    // beyond these six makes at() throw until its key is added.
    static const std::array<const char*, 6> keys{"pdf", "csv", "tsv", "xls", "xml", "json"};
    return keys.at(std::size_t(type));
}

const std::vector<ColumnSelectionType>& allColumnSelectionTypes() {
    static const std::vector<ColumnSelectionType> types{
        ColumnSelectionType::allField, ColumnSelectionType::quickView, ColumnSelectionType::detailView};
    return types;
}

std::optional<ColumnSelectionType> columnSelectionType(int rawValue) {
    // The range is checked before the cast, so 3 or -1 gives none rather than an enum value with
    // no name. A new column set needs this limit raised.
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return ColumnSelectionType(rawValue);
}

std::string nameKey(ColumnSelectionType type) {
    switch (type) {
        case ColumnSelectionType::allField:
            return "export.allfields";
        case ColumnSelectionType::quickView:
            return "export.quickfields";
        case ColumnSelectionType::detailView:
            return "export.detailview";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new case is missing.
    return "export.allfields";
}

std::vector<std::string> ColumnSelectionValue::selectedColumnForApi() const {
    std::vector<std::string> names;
    names.reserve(selectedColumn.size());
    for (const auto& column : selectedColumn) names.push_back(column.linkName);
    return names;
}

std::string rawValue(PageOrientation orientation) {
    return orientation == PageOrientation::portrait ? "portrait" : "landscape";
}

namespace {

// Keeps the entries that print something, in their order. With a left title and a second entry
// that has no value or is default_, the result holds the title alone.
std::vector<PDFConfiguration::PageContent> pageContents(const std::vector<PositionValues>& entries) {
    using Kind = SingleSelectValue::Kind;
    std::vector<PDFConfiguration::PageContent> contents;
    for (const auto& entry : entries) {
        if (!entry.positionValue) continue;
        const auto& value = *entry.positionValue;
        PDFConfiguration::PageContent content;
        switch (value.kind) {
            case Kind::title:
                content.kind = PDFConfiguration::PageContent::Kind::title;
                break;
            case Kind::date:
                content.kind = PDFConfiguration::PageContent::Kind::date;
                break;
            case Kind::pageNumber:
                content.kind = PDFConfiguration::PageContent::Kind::pageNumber;
                break;
            case Kind::default_:
                // Continues the loop, not the switch, so the half-filled content is never added.
                continue;
        }
        content.text = value.text;
        content.position = entry.position;
        contents.push_back(std::move(content));
    }
    return contents;
}

PDFConfiguration pdfConfiguration(ExportViewType viewType, const PageSettingValue& page) {
    PDFConfiguration pdf;
    pdf.displayType = viewType == ExportViewType::listView ? PDFConfiguration::DisplayType::list
                                                           : PDFConfiguration::DisplayType::summary;
    pdf.paperSize = page.pageSize;
    pdf.orientation = rawValue(page.pageOrientation) == "landscape" ? PDFConfiguration::Orientation::landscape
                                                                    : PDFConfiguration::Orientation::portrait;
    pdf.scaling = page.columnWidth;
    pdf.headerContent = pageContents(page.header);
    pdf.footerContent = pageContents(page.footer);
    // Passed by position, so the order top, right, bottom, left must be kept.
    pdf.margin = {page.margin.top, page.margin.right, page.margin.bottom, page.margin.left};
    return pdf;
}

}  // namespace

// Reads the value without changing it, so it can be called repeatedly.
RR::Reports::ExportConfiguration ExportViewModel::exportConfig() const {
    using Configuration = RR::Reports::ExportConfiguration;
    Configuration::FilterType filter;
    // With no column choice the filter keeps its own initial state.
    if (selecteColumns) filter.columns = selecteColumns->selectedColumnForApi();
    auto password = Configuration::Password::none();
    // One typing without the other counts as no password.
    if (passwordSetting.password && passwordSetting.confirmPassword)
        password = {passwordSetting.password, passwordSetting.confirmPassword};
    Configuration::ExportType type;
    type.fileType = fileType;
    // Other file types carry no PDF part, so the view type and page settings have no effect on
    // them.
    if (fileType == ExportFileType::pdf)
        type.pdf = pdfConfiguration(viewType, pageSettings.value_or(PageSettingValue{}));
    return Configuration::make(fileName, std::move(type), std::move(filter), std::move(password));
}

}  // namespace plexora
