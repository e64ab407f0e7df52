// A report's records exported with hostile values (quotes, separators, line breaks, formulas,
// invalid UTF-8, noncharacters, long texts). Checked: every export but an over-long workbook cell
// is written; a CSV file reads back as the same cells (each ill-formed UTF-8 part as U+FFFD, a
// cell that would start a formula behind its quote, and so each piece a reader may split it to),
// a TSV file as its rows and columns, a JSON file is JSON and an XML file well-formed XML
// (libxml2, no recovery), each with one record per row; a workbook is an archive holding its
// sheet.
// The input: byte 0 the file type, byte 1 the number of columns, then the cells' texts
// (header names first), split at byte 0x1f.
#include "support/FuzzInput.h"
#include "support/FuzzTarget.h"

#include "RIRavaRodidirov/Report/ReportExport.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

#include <string>
#include <string_view>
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

// Whether a spreadsheet would run the text as a formula where a cell starts: after spaces and
// control characters, one of = + - @ that is not a plain (negative) number.
bool formulaStart(std::string_view cell) {
    std::size_t i = 0;
    while (i < cell.size() && (static_cast<unsigned char>(cell[i]) <= ' ' || cell[i] == 0x7f)) ++i;
    cell.remove_prefix(i);
    if (cell.empty() || std::string_view("=+-@").find(cell[0]) == std::string_view::npos) return false;
    std::size_t k = cell[0] == '-' && cell.size() > 1 ? 1 : 0;
    bool digits = false, point = false;
    for (; k < cell.size(); ++k) {
        if (cell[k] >= '0' && cell[k] <= '9') {
            digits = true;
        } else if (cell[k] == '.' && !point) {
            point = true;
        } else {
            return true;
        }
    }
    return !digits;
}

// The text as UTF-8 holds it: each maximal part of an ill-formed sequence (Unicode's table of
// well-formed byte sequences; a lone lead, a cut sequence, an over-long or surrogate form) is one
// U+FFFD, as a reader that substitutes does it.
std::string wellFormed(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += text[i++];
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        std::size_t taken = 1;
        while (length && taken < length && i + taken < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            if (next < (taken == 1 ? low : 0x80) || next > (taken == 1 ? high : 0xBF)) break;
            ++taken;
        }
        out += length && taken == length ? std::string(text.substr(i, length)) : "\xEF\xBF\xBD";
        i += taken;
    }
    return out;
}

// What a spreadsheet reads back for a value: one that would run as a formula (tab or carriage
// return first, or a formula start at its beginning) is written as text, behind a single quote;
// ill-formed UTF-8 reads as U+FFFD. A CSV cell is quoted whenever it holds a separator, so the
// rest reads as stored.
std::string readBack(const std::string& written) {
    const std::string value = wellFormed(written);
    const bool formula = !value.empty() && (value[0] == '\t' || value[0] == '\r' || formulaStart(value));
    return formula ? "'" + value : value;
}

// A TSV file's lines and the tab-separated cells of each.
std::vector<std::vector<std::string>> readTSV(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        rows.emplace_back(1);
        for (std::size_t i = start; i < end; ++i) {
            if (text[i] == '\t') {
                rows.back().emplace_back();
            } else {
                rows.back().back() += text[i];
            }
        }
        start = end + 2;
    }
    return rows;
}

// The number of record elements of a well-formed XML file; none when libxml2 refuses it.
std::optional<std::size_t> xmlRecords(const std::string& text) {
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlReadMemory(text.data(), int(text.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!document) return std::nullopt;
    std::size_t records = 0;
    for (xmlNode* node = xmlDocGetRootElement(document.get())->children; node; node = node->next)
        if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST "record")) ++records;
    return records;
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
    // A workbook cell holds at most 32767 characters: the one refusal an export may give.
    if (!file) {
        plxfuzz::check(type == Type::xls, "an export fails");
        return;
    }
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
    } else if (type == Type::tsv) {
        const auto read = fuzz_export::readTSV(bytes);
        plxfuzz::check(read.size() == table.rows.size() + 1, "a TSV export has another number of rows");
        for (const auto& row : read)
            plxfuzz::check(row.size() == columns, "a TSV row has another number of cells");
    } else if (type == Type::json) {
        plxfuzz::check(nlohmann::json::accept(bytes), "a JSON export is not JSON");
        const auto document = nlohmann::json::parse(bytes);
        plxfuzz::check(document.at("records").size() == table.rows.size(),
                       "a JSON export has another number of records");
    } else if (type == Type::xml) {
        const auto records = fuzz_export::xmlRecords(bytes);
        plxfuzz::check(records.has_value(), "an XML export is not well-formed");
        plxfuzz::check(records == table.rows.size(), "an XML export has another number of records");
    } else if (type == Type::xls) {
        plxfuzz::check(Reports::unzippedFile(*file, "xl/worksheets/sheet1.xml", std::nullopt).hasValue(),
                       "a workbook export has no sheet");
    }
}
