#include "RIRavaRodidirov/Report/ReportExport.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <libxml/xmlwriter.h>
#include <pango/pangocairo.h>
#include <xlsxwriter.h>
#include <zip.h>
#include <nlohmann/json.hpp>

#include <array>
#include <utility>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

namespace RIRavaRodidirov::Reports {

namespace {

constexpr std::array<const char*, 6> kNames{"PDF", "CSV", "TSV", "XLS", "XML", "JSON"};
constexpr std::array<const char*, 6> kExtensions{"pdf", "csv", "tsv", "xlsx", "xml", "json"};

Base::Error exportError(std::string message) {
    return Base::makeError<Base::GenericError>(std::move(message));
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// --- Delimited text ---------------------------------------------------------------------------

bool isPlainNumber(std::string_view value) {
    std::size_t i = value.size() > 1 && value[0] == '-' ? 1 : 0;
    bool digits = false, point = false;
    for (; i < value.size(); ++i) {
        if (value[i] >= '0' && value[i] <= '9') {
            digits = true;
        } else if (value[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// A spreadsheet opening the file runs a cell that starts like a formula
// (=, +, -, @, tab, carriage return): such a value is written behind a single
// quote, which makes it text. A plain negative number stays a number.
bool readsAsFormula(std::string_view value) {
    if (value.empty() || std::string_view("=+-@\t\r").find(value.front()) == std::string_view::npos)
        return false;
    return !isPlainNumber(value);
}

void appendCSVField(std::string& out, const std::string& value) {
    const bool formula = readsAsFormula(value);
    if (!formula && value.find_first_of(",\"\r\n") == std::string::npos) {
        out += value;
        return;
    }
    out += '"';
    if (formula) out += '\'';
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// TSV has no quoting: a tab or line break inside a value would start a new
// field or row, so it becomes a space.
void appendTSVField(std::string& out, const std::string& value) {
    if (readsAsFormula(value)) out += '\'';
    for (char c : value) out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

Foundation::Data delimited(const ExportTable& table, bool tabs) {
    std::string out;
    const char separator = tabs ? '\t' : ',';
    const auto line = [&](const auto& cells, auto text) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) out += separator;
            if (tabs) {
                appendTSVField(out, text(cells[i]));
            } else {
                appendCSVField(out, text(cells[i]));
            }
        }
        out += "\r\n";
    };
    line(table.columns, [](const ExportTable::Column& column) { return column.displayName; });
    for (const auto& row : table.rows) line(row.values, [](const std::string& value) { return value; });
    return Foundation::Data::fromString(out);
}

// --- JSON and XML ------------------------------------------------------------------------------

Foundation::Data jsonFile(const ExportTable& table) {
    auto records = nlohmann::json::array();
    for (const auto& row : table.rows) {
        nlohmann::json record = nlohmann::json::object();
        record["ID"] = row.recordID;
        for (std::size_t i = 0; i < table.columns.size() && i < row.values.size(); ++i)
            record[table.columns[i].linkName] = row.values[i];
        records.push_back(std::move(record));
    }
    nlohmann::json document{{"report", table.title}, {"records", std::move(records)}};
    return Foundation::Data::fromString(
        document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

// XML 1.0 cannot hold most control characters, escaped or not.
std::string xmlText(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        out += c;
    }
    return out;
}

Result<Foundation::Data> xmlFile(const ExportTable& table) {
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), xmlBufferFree);
    if (!buffer) return Base::makeUnexpected(exportError("The XML file could not be written."));
    xmlTextWriterPtr writer = xmlNewTextWriterMemory(buffer.get(), 0);
    if (!writer) return Base::makeUnexpected(exportError("The XML file could not be written."));
    const auto x = [](const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); };
    const auto tag = [](const char* text) { return reinterpret_cast<const xmlChar*>(text); };
    bool ok = xmlTextWriterSetIndent(writer, 1) >= 0;
    ok = ok && xmlTextWriterStartDocument(writer, nullptr, "UTF-8", nullptr) >= 0;
    ok = ok && xmlTextWriterStartElement(writer, tag("report")) >= 0;
    ok = ok && xmlTextWriterWriteAttribute(writer, tag("name"), x(xmlText(table.title))) >= 0;
    for (const auto& row : table.rows) {
        ok = ok && xmlTextWriterStartElement(writer, tag("record")) >= 0;
        ok = ok && xmlTextWriterWriteAttribute(writer, tag("id"), x(xmlText(row.recordID))) >= 0;
        for (std::size_t i = 0; ok && i < table.columns.size() && i < row.values.size(); ++i) {
            ok = xmlTextWriterStartElement(writer, tag("field")) >= 0;
            ok = ok &&
                 xmlTextWriterWriteAttribute(writer, tag("name"), x(xmlText(table.columns[i].linkName))) >= 0;
            ok = ok && xmlTextWriterWriteAttribute(writer, tag("label"),
                                                   x(xmlText(table.columns[i].displayName))) >= 0;
            ok = ok && xmlTextWriterWriteString(writer, x(xmlText(row.values[i]))) >= 0;
            ok = ok && xmlTextWriterEndElement(writer) >= 0;
        }
        ok = ok && xmlTextWriterEndElement(writer) >= 0;
    }
    ok = ok && xmlTextWriterEndDocument(writer) >= 0;
    xmlFreeTextWriter(writer);
    if (!ok) return Base::makeUnexpected(exportError("The XML file could not be written."));
    return Foundation::Data(xmlBufferContent(buffer.get()), std::size_t(xmlBufferLength(buffer.get())));
}

// --- PDF -----------------------------------------------------------------------------------------

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<Foundation::Data*>(closure)->append(data, length);
    return CAIRO_STATUS_SUCCESS;
}

// A page's width and height in points, portrait; the custom size (which the
// configuration gives no measures for) prints on A4.
std::pair<double, double> paperPoints(ExportConfiguration::PDFConfiguration::PaperSize size) {
    using P = ExportConfiguration::PDFConfiguration::PaperSize;
    switch (size) {
        case P::A0:
            return {2384, 3370};
        case P::A1:
            return {1684, 2384};
        case P::A2:
            return {1191, 1684};
        case P::A3:
            return {842, 1191};
        case P::A5:
            return {420, 595};
        case P::B4:
            return {709, 1001};
        case P::B5:
            return {499, 709};
        case P::letter:
            return {612, 792};
        case P::legal:
            return {612, 1008};
        case P::tabloid:
            return {792, 1224};
        case P::A4:
        case P::custom:
            break;
    }
    return {595, 842};
}

// Pages of the configured size and orientation (A4 portrait without one);
// each record a block of "name: value" lines, a line between records, a new
// page wherever the next line does not fit.
class PDFWriter {
public:
    static constexpr double margin = 40.0;

    explicit PDFWriter(const std::optional<ExportConfiguration::PDFConfiguration>& layout)
        : width(pageSide(layout, true)),
          height(pageSide(layout, false)),
          m_surface(cairo_pdf_surface_create_for_stream(appendBytes, &m_bytes, width, height)),
          m_cairo(cairo_create(m_surface)),
          m_layout(pango_cairo_create_layout(m_cairo)) {
        pango_layout_set_width(m_layout, int((width - 2 * margin) * PANGO_SCALE));
        pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    }
    ~PDFWriter() {
        g_object_unref(m_layout);
        cairo_destroy(m_cairo);
        cairo_surface_destroy(m_surface);
    }
    PDFWriter(const PDFWriter&) = delete;
    PDFWriter& operator=(const PDFWriter&) = delete;

    void text(const std::string& text, const char* font) {
        std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> description(
            pango_font_description_from_string(font), pango_font_description_free);
        pango_layout_set_font_description(m_layout, description.get());
        pango_layout_set_text(m_layout, text.c_str(), int(text.size()));
        int w = 0;
        int h = 0;
        pango_layout_get_size(m_layout, &w, &h);
        const double lineHeight = double(h) / PANGO_SCALE;
        if (m_y + lineHeight > height - margin && m_y > margin) newPage();
        cairo_move_to(m_cairo, margin, m_y);
        pango_cairo_show_layout(m_cairo, m_layout);
        m_y += lineHeight + 2;
    }
    void rule() {
        m_y += 4;
        if (m_y > height - margin) return newPage();
        cairo_set_line_width(m_cairo, 0.5);
        cairo_move_to(m_cairo, margin, m_y);
        cairo_line_to(m_cairo, width - margin, m_y);
        cairo_stroke(m_cairo);
        m_y += 8;
    }
    Result<Foundation::Data> finish() {
        cairo_surface_finish(m_surface);
        if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS)
            return Base::makeUnexpected(exportError("The PDF file could not be written."));
        return std::move(m_bytes);
    }

    const double width;
    const double height;

private:
    static double pageSide(const std::optional<ExportConfiguration::PDFConfiguration>& layout, bool wide) {
        auto [w, h] =
            paperPoints(layout ? layout->paperSize : ExportConfiguration::PDFConfiguration::PaperSize::A4);
        if (layout && layout->orientation == ExportConfiguration::PDFConfiguration::Orientation::landscape)
            std::swap(w, h);
        return wide ? w : h;
    }
    void newPage() {
        cairo_show_page(m_cairo);
        m_y = margin;
    }

    Foundation::Data m_bytes;
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
    PangoLayout* m_layout;
    double m_y = margin;
};

Result<Foundation::Data> pdfFile(const ExportTable& table,
                                 const std::optional<ExportConfiguration::PDFConfiguration>& layout) {
    PDFWriter writer(layout);
    writer.text(table.title, "Sans Bold 16");
    writer.rule();
    for (const auto& row : table.rows) {
        for (std::size_t i = 0; i < table.columns.size() && i < row.values.size(); ++i)
            writer.text(table.columns[i].displayName + ": " + row.values[i], "Sans 10");
        writer.rule();
    }
    return writer.finish();
}

// --- Spreadsheet ---------------------------------------------------------------------------------

// A sheet name: at most 31 characters, none of []:*?/\ (else the writer refuses it).
std::string sheetName(const std::string& title) {
    std::string out;
    for (char c : title) {
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) continue;
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    // Cut at a character boundary.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if ((static_cast<unsigned char>(out[i]) & 0xC0) == 0x80) continue;
        if (++characters > 31) {
            out.resize(i);
            break;
        }
    }
    while (!out.empty() && out.front() == '\'') out.erase(out.begin());
    while (!out.empty() && out.back() == '\'') out.pop_back();
    return out.empty() ? std::string("Records") : out;
}

std::optional<double> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

std::optional<Foundation::Data> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Foundation::Data(std::move(bytes));
}

Result<Foundation::Data> workbook(const ExportTable& table) {
    // The writer assembles its zip in a file: a private temporary one.
    std::string pattern = (std::filesystem::temp_directory_path() / "plexora-export-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return Base::makeUnexpected(exportError("The spreadsheet could not be written."));
    close(fd);
    const std::filesystem::path path = pattern;
    struct Remove {
        std::filesystem::path path;
        ~Remove() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    } remove{path};

    lxw_workbook* book = workbook_new(pattern.c_str());
    if (!book) return Base::makeUnexpected(exportError("The spreadsheet could not be written."));
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName(table.title).c_str());
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    bool ok = sheet != nullptr;
    for (std::size_t c = 0; ok && c < table.columns.size(); ++c)
        ok = worksheet_write_string(sheet, 0, lxw_col_t(c), table.columns[c].displayName.c_str(), bold) ==
             LXW_NO_ERROR;
    if (ok) worksheet_freeze_panes(sheet, 1, 0);
    bool tooLong = false;
    for (std::size_t r = 0; ok && r < table.rows.size(); ++r) {
        const auto& values = table.rows[r].values;
        for (std::size_t c = 0; ok && c < table.columns.size() && c < values.size(); ++c) {
            const auto row = lxw_row_t(r + 1);
            const auto column = lxw_col_t(c);
            const auto asNumber = table.columns[c].numeric ? number(values[c]) : std::nullopt;
            // Texts go in as strings, never as formulas.
            const auto written = asNumber
                                     ? worksheet_write_number(sheet, row, column, *asNumber, nullptr)
                                     : worksheet_write_string(sheet, row, column, values[c].c_str(), nullptr);
            tooLong = written == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED;
            ok = written == LXW_NO_ERROR;
        }
    }
    const bool closed = workbook_close(book) == LXW_NO_ERROR;
    if (tooLong) {
        return Base::makeUnexpected(
            exportError("A value is longer than a spreadsheet cell can hold; export it as CSV instead."));
    }
    if (!ok || !closed) return Base::makeUnexpected(exportError("The spreadsheet could not be written."));
    auto bytes = readFile(path);
    if (!bytes) return Base::makeUnexpected(exportError("The spreadsheet could not be read back."));
    return std::move(*bytes);
}

// --- Archive -----------------------------------------------------------------------------------------

Result<Foundation::Data> zipped(const Foundation::Data& file, const std::string& fileName,
                                const std::string& password) {
    const auto failed = [] { return Base::makeUnexpected(exportError("The archive could not be written.")); };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) return failed();
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(target);
        return failed();
    }
    zip_source_keep(target);
    // The archive's entry copies nothing: the buffer outlives zip_close.
    zip_source_t* entry = zip_source_buffer(archive, file.bytes(), file.count(), 0);
    const zip_int64_t index = entry ? zip_file_add(archive, fileName.c_str(), entry, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) zip_source_free(entry);
    bool ok = index >= 0 &&
              zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, password.c_str()) == 0;
    if (!ok) {
        zip_discard(archive);
        zip_source_free(target);
        return failed();
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(target);
        return failed();
    }
    Foundation::Data out;
    zip_stat_t stat;
    ok = zip_source_open(target) == 0;
    if (ok && zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
        out.mutableVector().resize(stat.size);
        ok = zip_source_read(target, out.mutableVector().data(), stat.size) == zip_int64_t(stat.size);
    } else {
        ok = false;
    }
    zip_source_close(target);
    zip_source_free(target);
    if (!ok) return failed();
    return out;
}

}  // namespace

std::string displayName(ExportFileType type) {
    return kNames.at(std::size_t(type));
}

std::optional<ExportFileType> exportFileType(std::string_view text) {
    const auto wanted = lowered(text);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (wanted == lowered(kNames[i]) || wanted == kExtensions[i]) return ExportFileType(i);
    return std::nullopt;
}

std::string ExportConfiguration::ExportType::value() const {
    return kExtensions.at(std::size_t(fileType));
}

bool ExportConfiguration::ExportType::nativePreview() const {
    return fileType == ExportFileType::pdf || fileType == ExportFileType::xls;
}

const std::vector<ExportFileType>& allExportFileTypes() {
    static const std::vector<ExportFileType> types{ExportFileType::pdf, ExportFileType::csv,
                                                   ExportFileType::tsv, ExportFileType::xls,
                                                   ExportFileType::xml, ExportFileType::json};
    return types;
}

const std::vector<ExportConfiguration::PDFConfiguration::PaperSize>& allPaperSizes() {
    using P = ExportConfiguration::PDFConfiguration::PaperSize;
    static const std::vector<P> sizes{P::A0, P::A1, P::A2,     P::A3,    P::A4,      P::A5,
                                      P::B4, P::B5, P::letter, P::legal, P::tabloid, P::custom};
    return sizes;
}

std::string rawValue(ExportConfiguration::PDFConfiguration::PaperSize size) {
    static const std::array<const char*, 12> keys{"A0", "A1", "A2",     "A3",    "A4",      "A5",
                                                  "B4", "B5", "letter", "legal", "tabloid", "Custom"};
    return keys.at(std::size_t(size));
}

std::string rawValue(ExportConfiguration::PDFConfiguration::Orientation orientation) {
    return orientation == ExportConfiguration::PDFConfiguration::Orientation::portrait ? "portrait"
                                                                                       : "landscape";
}

std::string rawValue(ExportConfiguration::PDFConfiguration::Position position) {
    static const std::array<const char*, 3> keys{"left", "center", "right"};
    return keys.at(std::size_t(position));
}

ExportConfiguration ExportConfiguration::make(std::string fileName, ExportType exportType,
                                              FilterType filterType, Password password) {
    ExportConfiguration configuration;
    configuration.fileName = std::move(fileName);
    configuration.exportType = std::move(exportType);
    configuration.columns = std::move(filterType.columns);
    if (password.password && password.confirmPassword) {
        configuration.password = std::move(password.password);
        configuration.confirmPassword = std::move(password.confirmPassword);
    }
    return configuration;
}

ExportConfiguration ExportConfiguration::config(ExportFileType type, std::string fileName) {
    ExportConfiguration configuration;
    configuration.fileName = std::move(fileName);
    configuration.exportType.fileType = type;
    return configuration;
}

Result<Foundation::Data> exportFile(const ExportTable& table, const ExportConfiguration& configuration) {
    const auto type = configuration.exportType;
    const bool protect = configuration.password && !configuration.password->empty();
    if (configuration.confirmPassword && configuration.confirmPassword != configuration.password)
        return Base::makeUnexpected(exportError("The two typings of the password differ."));
    if (protect && type.nativePreview()) {
        return Base::makeUnexpected(exportError(displayName(type.fileType) +
                                                " files cannot be protected with a password here; "
                                                "choose another type or leave the password empty."));
    }
    Result<Foundation::Data> file = Foundation::Data();
    switch (type.fileType) {
        case ExportFileType::pdf:
            file = pdfFile(table, type.pdf);
            break;
        case ExportFileType::csv:
            file = delimited(table, false);
            break;
        case ExportFileType::tsv:
            file = delimited(table, true);
            break;
        case ExportFileType::xls:
            file = workbook(table);
            break;
        case ExportFileType::xml:
            file = xmlFile(table);
            break;
        case ExportFileType::json:
            file = jsonFile(table);
            break;
    }
    if (!file || !protect) return file;
    return zipped(*file, Cacher::safeFileName(configuration.fileName + "." + type.value()),
                  *configuration.password);
}

Result<Foundation::Data> unzippedFile(const Foundation::Data& archive, const std::string& fileName,
                                      const std::optional<std::string>& password) {
    const auto failed = [](const std::string& why) { return Base::makeUnexpected(exportError(why)); };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.bytes(), archive.count(), 0, &error);
    if (!source) return failed("The archive could not be read.");
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!zip) {
        zip_source_free(source);
        return failed("The archive could not be read.");
    }
    zip_stat_t stat;
    if (zip_stat(zip, fileName.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        zip_discard(zip);
        return failed("The archive holds no " + fileName + ".");
    }
    zip_file_t* file = zip_fopen_encrypted(zip, fileName.c_str(), 0, password ? password->c_str() : nullptr);
    if (!file) {
        zip_discard(zip);
        return failed("The archive's file could not be opened (wrong password?).");
    }
    Foundation::Data out;
    out.mutableVector().resize(stat.size);
    const bool ok = zip_fread(file, out.mutableVector().data(), stat.size) == zip_int64_t(stat.size);
    zip_fclose(file);
    zip_discard(zip);
    if (!ok) return failed("The archive's file could not be read (wrong password?).");
    return out;
}

}  // namespace RIRavaRodidirov::Reports
