// A report's records exported with hostile values (quotes, separators, line breaks, formulas,
// invalid UTF-8, long texts). Checked: a CSV file reads back as the same cells, a JSON file is
// JSON, a workbook is an archive holding its sheet.
// The input: byte 0 the file type, byte 1 the number of columns, then the cells' texts
// (header names first), split at byte 0x1f.
#include "support/FuzzInput.h"
#include "support/FuzzTarget.h"

#include "RIRavaRodidirov/Report/ReportExport.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace fuzz_export {

// RFC 4180 fields, as a spreadsheet reads the file.
std::vector<std::vector<std::string>> readCSV(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return rows;
}

// What a spreadsheet reads back for a value: one that would run as a formula (=, +, -, @, tab,
// carriage return first, and not a plain number) is written as text, behind a single quote.
std::string readBack(const std::string& value) {
    if (value.empty() || std::string_view("=+-@\t\r").find(value.front()) == std::string_view::npos) return value;
    std::size_t i = value.size() > 1 && value[0] == '-' ? 1 : 0;
    bool digits = false, point = false, plain = true;
    for (; i < value.size() && plain; ++i) {
        if (value[i] >= '0' && value[i] <= '9')
            digits = true;
        else if (value[i] == '.' && !point)
            point = true;
        else
            plain = false;
    }
    return plain && digits ? value : "'" + value;
}

}  // namespace fuzz_export

PLX_FUZZ_TARGET(export) {
    namespace Reports = RIRavaRodidirov::Reports;
    using Type = Reports::ExportFileType;
    plxfuzz::FuzzInput in(input);
    static const Type types[] = {Type::csv, Type::tsv, Type::xls, Type::json, Type::xml, Type::pdf};
    const auto typeByte = in.byte();
    // PDFs lay every page out; a few of them are enough.
    const Type type = types[typeByte % 6 == 5 && typeByte < 128 ? 0 : typeByte % 6];
    const std::size_t columns = 1 + in.byte() % 4;
    Reports::ExportTable table;
    table.title = in.text();
    for (std::size_t i = 0; i < columns; ++i) table.columns.push_back({"c" + std::to_string(i), in.text(), i == 1});
    while (!in.empty() && table.rows.size() < 64) {
        Reports::ExportTable::Row row;
        row.recordID = std::to_string(table.rows.size() + 1);
        for (std::size_t i = 0; i < columns; ++i) row.values.push_back(in.text());
        table.rows.push_back(std::move(row));
    }
    const auto file = Reports::exportFile(table, Reports::ExportConfiguration::config(type, "records"));
    if (!file) return;
    const std::string bytes = file->toString();
    if (type == Type::csv) {
        const auto read = fuzz_export::readCSV(bytes);
        plxfuzz::check(read.size() == table.rows.size() + 1, "a CSV export has another number of rows");
        for (std::size_t i = 0; i < columns; ++i)
            plxfuzz::check(read[0].at(i) == fuzz_export::readBack(table.columns[i].displayName),
                           "a CSV header reads back otherwise");
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            std::vector<std::string> expected;
            for (const auto& value : table.rows[r].values) expected.push_back(fuzz_export::readBack(value));
            plxfuzz::check(read[r + 1] == expected, "a CSV row reads back otherwise");
        }
    } else if (type == Type::json) {
        plxfuzz::check(nlohmann::json::accept(bytes), "a JSON export is not JSON");
    } else if (type == Type::xls) {
        plxfuzz::check(Reports::unzippedFile(*file, "xl/worksheets/sheet1.xml", std::nullopt).hasValue(),
                       "a workbook export has no sheet");
    }
}
