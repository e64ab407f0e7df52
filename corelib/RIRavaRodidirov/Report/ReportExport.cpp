#include "RIRavaRodidirov/Report/ReportExport.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <libxml/xmlwriter.h>
#include <pango/pangocairo.h>
#include <qpdf/qpdf-c.h>
#include <unicode/utf8.h>
#include <xlsxwriter.h>
#include <zip.h>
#include <nlohmann/json.hpp>

#include <array>
#include <utility>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

namespace RIRavaRodidirov::Reports {

namespace {

constexpr std::array<const char*, 6> kNames{"PDF", "CSV", "TSV", "XLS", "XML", "JSON"};
constexpr std::array<const char*, 6> kExtensions{"pdf", "csv", "tsv", "xlsx", "xml", "json"};

// A case's entry in one of the tables of names below, which list every case in
// order; a value that is no case is refused as the table's own lookup would.
template <class Case, class Table>
auto entryOf(const Table& table, Case value) {
    const auto row = std::size_t(value);
    if (row >= table.size()) throw std::out_of_range("no such case");
    return table[row];
}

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

// Where a spreadsheet would see a cell start: the value's start, or (for one
// whose locale lists with ";", or a reader that splits on any common
// separator) just after a separator; spaces and control characters there are
// passed over.
bool startsLikeFormula(std::string_view cell) {
    while (!cell.empty() && (static_cast<unsigned char>(cell.front()) <= 0x20 || cell.front() == 0x7F))
        cell.remove_prefix(1);
    if (cell.empty() || std::string_view("=+-@").find(cell.front()) == std::string_view::npos) return false;
    return !isPlainNumber(cell);
}

// A spreadsheet opening a delimited file runs a cell that starts like a
// formula (=, +, -, @, tab or carriage return first, also after other control
// characters or spaces): such a value is written behind a single quote, which
// makes it text. A plain negative number stays a number.
bool startsCellLikeFormula(std::string_view value) {
    if (value.empty()) return false;
    return value.front() == '\t' || value.front() == '\r' || startsLikeFormula(value);
}

// A CSV cell is quoted whenever it holds a separator a reader may split at, so
// whatever the reader's separator it reads one cell: only its start needs the
// guard, and the rest is written as stored.
std::string csvGuarded(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 1);
    if (startsCellLikeFormula(value)) out += '\'';
    out += value;
    return out;
}

// TSV quotes nothing, so a reader splitting at "," or ";" inside a value
// starts a cell there: each such piece that starts like a formula is guarded
// too, and the value as a whole when any piece is. A tab is written escaped.
std::string tsvGuarded(std::string_view value) {
    bool guarded = startsCellLikeFormula(value);
    std::string pieces;
    pieces.reserve(value.size() + 1);
    for (std::size_t i = 0; i < value.size(); ++i) {
        pieces += value[i];
        if ((value[i] == ',' || value[i] == ';') && startsLikeFormula(value.substr(i + 1))) {
            pieces += '\'';
            guarded = true;
        }
    }
    return guarded ? "'" + pieces : pieces;
}

// The text of a delimited file is UTF-8, as the other files are: each
// ill-formed part becomes U+FFFD.
std::string validText(std::string_view value);

void appendCSVField(std::string& out, const std::string& raw) {
    const auto text = validText(raw);
    const auto value = csvGuarded(text);
    // A guarded value is quoted too, so that its quote reads as part of the cell.
    if (value.size() == text.size() && value.find_first_of(",;\t\"\r\n") == std::string::npos) {
        out += value;
        return;
    }
    out += '"';
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// TSV has no quoting: a tab or line break inside a value would start a new
// field or row. They are written as the escapes TSV readers undo (a backslash
// before "t", "n" or "r"; a backslash doubled), so the text survives whole and
// every record stays one line.
void appendTSVField(std::string& out, const std::string& raw) {
    for (char c : tsvGuarded(validText(raw))) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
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

// The text with U+FFFD for each ill-formed UTF-8 part and each character
// that kept(c) refuses.
template <class Kept>
std::string replacedText(std::string_view value, const Kept& kept) {
    std::string out;
    out.reserve(value.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(value.data());
    const auto length = std::int32_t(std::min<std::size_t>(value.size(), INT32_MAX));
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c >= 0 && kept(c)) {
            out.append(value.substr(std::size_t(start), std::size_t(i - start)));
        } else {
            out += "\xEF\xBF\xBD";
        }
    }
    return out;
}

std::string validText(std::string_view value) {
    return replacedText(value, [](UChar32) { return true; });
}

// Text as an XML 1.0 document can hold it, escaped or not: as the JSON file
// writes invalid UTF-8, every byte that is not UTF-8 (a surrogate's encoding
// included), every control character but tab and line ends, and U+FFFE and
// U+FFFF become U+FFFD. With controlsKept the other control characters but
// NUL stay (the workbook writer escapes them itself).
std::string xmlText(std::string_view value, bool controlsKept = false) {
    return replacedText(value, [controlsKept](UChar32 c) {
        const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
        return c != 0xFFFE && c != 0xFFFF && (!control || (controlsKept && c != 0));
    });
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

using PDFConfiguration = ExportConfiguration::PDFConfiguration;

// Margins are inches; a margin that would leave less than an inch of
// printable width or height is cut to leave that inch.
struct PDFPageBox {
    double width, height, top, right, bottom, left;

    static PDFPageBox make(const PDFConfiguration& layout) {
        auto [w, h] = paperPoints(layout.paperSize);
        if (layout.orientation == PDFConfiguration::Orientation::landscape) std::swap(w, h);
        const auto points = [](float inches) {
            return std::isfinite(inches) ? std::clamp(double(inches) * 72.0, 0.0, 72.0 * 40) : 7.2;
        };
        PDFPageBox box{w,
                       h,
                       points(layout.margin.top),
                       points(layout.margin.right),
                       points(layout.margin.bottom),
                       points(layout.margin.left)};
        const auto fit = [](double side, double& a, double& b) {
            const double room = side - 72.0;
            if (a + b > room) {
                const double shrink = room / (a + b);
                a *= shrink;
                b *= shrink;
            }
        };
        fit(box.width, box.left, box.right);
        fit(box.height, box.top, box.bottom);
        return box;
    }
    double printableWidth() const { return width - left - right; }
};

// A page number entry's text with its last number replaced by the page's
// ("Page 1" on page 3 prints "Page 3"); a text without one gets the number.
std::string pageNumberText(const std::string& text, int page) {
    const auto last = text.find_last_of("0123456789");
    if (last == std::string::npos)
        return text.empty() ? std::to_string(page) : text + " " + std::to_string(page);
    auto first = last;
    while (first > 0 && std::isdigit(static_cast<unsigned char>(text[first - 1]))) --first;
    return text.substr(0, first) + std::to_string(page) + text.substr(last + 1);
}

// Text as the drawing library takes it: it refuses a text holding a
// noncharacter (U+FFFE, U+FDD0, U+1FFFE, ...) or bytes that are not UTF-8,
// and stays refusing every later drawing of the page. Each of those, and a
// control character, prints as U+FFFD, so a record holding one still prints
// whole.
std::string printableText(std::string_view value) {
    return replacedText(value, [](UChar32 c) {
        // Control characters print nothing.
        const bool control = (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c < 0xA0);
        return !control && !U_IS_UNICODE_NONCHAR(c);
    });
}

using PangoFont = std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)>;

PangoFont pangoFont(const char* family, double size, bool bold) {
    PangoFont font(pango_font_description_from_string(family), pango_font_description_free);
    pango_font_description_set_size(font.get(), int(size * PANGO_SCALE));
    if (bold) pango_font_description_set_weight(font.get(), PANGO_WEIGHT_BOLD);
    return font;
}

// Pages of the configured size, orientation and margins, each with the
// header and footer contents; the body is a run of blocks placed top down, a
// block that does not fit starting a new page and one taller than a page
// continuing over as many pages as it takes.
class PDFWriter {
public:
    explicit PDFWriter(const PDFConfiguration& layout, std::string title)
        : box(PDFPageBox::make(layout)),
          m_layoutConfig(layout),
          m_title(std::move(title)),
          m_surface(cairo_pdf_surface_create_for_stream(appendBytes, &m_bytes, box.width, box.height)),
          m_cairo(cairo_create(m_surface)),
          m_pango(pango_cairo_create_context(m_cairo)) {
        // Font sizes in points: the page's unit, not a 96 dpi screen's.
        pango_cairo_context_set_resolution(m_pango, 72);
        // Unhinted metrics scale with the font, so a table measured at one
        // size and drawn at another wraps where it was measured to.
        std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
            cairo_font_options_create(), cairo_font_options_destroy);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(m_pango, options.get());
        pango_context_set_round_glyph_positions(m_pango, FALSE);
        m_headerHeight = bandHeight(layout.headerContent);
        m_footerHeight = bandHeight(layout.footerContent);
        startPage();
    }
    ~PDFWriter() {
        g_object_unref(m_pango);
        cairo_destroy(m_cairo);
        cairo_surface_destroy(m_surface);
    }
    PDFWriter(const PDFWriter&) = delete;
    PDFWriter& operator=(const PDFWriter&) = delete;

    // A layout with the font and wrap width given.
    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(const std::string& text,
                                                                   const PangoFont& font,
                                                                   double width) const {
        std::unique_ptr<PangoLayout, decltype(&g_object_unref)> made(pango_layout_new(m_pango),
                                                                     g_object_unref);
        pango_layout_set_font_description(made.get(), font.get());
        if (width > 0) {
            pango_layout_set_width(made.get(), int(width * PANGO_SCALE));
            pango_layout_set_wrap(made.get(), PANGO_WRAP_WORD_CHAR);
            // A word broken for want of room adds no hyphen of its own to the value.
            PangoAttrList* attributes = pango_attr_list_new();
            pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
            pango_layout_set_attributes(made.get(), attributes);
            pango_attr_list_unref(attributes);
        }
        // A tab prints as a blank: a tab stop past a narrow cell's edge would break the line.
        auto printable = printableText(text);
        std::replace(printable.begin(), printable.end(), '\t', ' ');
        pango_layout_set_text(made.get(), printable.c_str(), int(printable.size()));
        return made;
    }
    static std::pair<double, double> size(PangoLayout* layout) {
        int w = 0;
        int h = 0;
        pango_layout_get_size(layout, &w, &h);
        return {double(w) / PANGO_SCALE, double(h) / PANGO_SCALE};
    }

    // Places a block of the height given, drawn by draw(cairo, top).
    void block(double height, const std::function<void(cairo_t*, double)>& draw) {
        if (m_y + height > bodyBottom() && m_y > bodyTop() + 0.5) newPage();
        double drawn = 0;
        while (true) {
            const double room = bodyBottom() - m_y;
            cairo_save(m_cairo);
            cairo_rectangle(m_cairo, 0, m_y, box.width, room);
            cairo_clip(m_cairo);
            draw(m_cairo, m_y - drawn);
            cairo_restore(m_cairo);
            if (height - drawn <= room) {
                m_y += height - drawn;
                return;
            }
            drawn += room;
            newPage();
        }
    }
    void space(double points) { m_y = std::min(m_y + points, bodyBottom()); }
    void rule() {
        space(4);
        block(0.5, [this](cairo_t* cairo, double top) {
            cairo_set_line_width(cairo, 0.5);
            cairo_move_to(cairo, box.left, top + 0.25);
            cairo_line_to(cairo, box.width - box.right, top + 0.25);
            cairo_stroke(cairo);
        });
        space(8);
    }
    // Called on each new page, after its header is drawn.
    std::function<void()> onNewPage;

    Result<Foundation::Data> finish() {
        // A drawing that failed leaves the context in a lasting error state
        // (nothing drawn after it) while the file itself may still finish.
        const auto drawn = cairo_status(m_cairo);
        cairo_surface_finish(m_surface);
        const auto written = cairo_surface_status(m_surface);
        if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) {
            const auto status = drawn != CAIRO_STATUS_SUCCESS ? drawn : written;
            return Base::makeUnexpected(exportError(std::string("The PDF file could not be written (") +
                                                    cairo_status_to_string(status) + ")."));
        }
        return std::move(m_bytes);
    }

    const PDFPageBox box;

private:
    static constexpr double bandFont = 9;
    static constexpr double bandGap = 6;

    double bandHeight(const std::vector<PDFConfiguration::PageContent>& contents) const {
        if (contents.empty()) return 0;
        auto probe = layout("Ag", pangoFont("Sans", bandFont, false), 0);
        return size(probe.get()).second + bandGap;
    }
    double bodyTop() const { return box.top + m_headerHeight; }
    double bodyBottom() const { return box.height - box.bottom - m_footerHeight; }

    std::string contentText(const PDFConfiguration::PageContent& content) const {
        switch (content.kind) {
            case PDFConfiguration::PageContent::Kind::title:
                return content.text.empty() ? m_title : content.text;
            case PDFConfiguration::PageContent::Kind::date:
                return content.text;
            case PDFConfiguration::PageContent::Kind::pageNumber:
                return pageNumberText(content.text, m_page);
        }
        return content.text;
    }
    // One line per band: the contents of each position side by side.
    void band(const std::vector<PDFConfiguration::PageContent>& contents, double top) {
        const auto font = pangoFont("Sans", bandFont, false);
        for (const auto position : {PDFConfiguration::Position::left, PDFConfiguration::Position::center,
                                    PDFConfiguration::Position::right}) {
            std::string text;
            for (const auto& content : contents) {
                if (content.position != position) continue;
                const auto shown = contentText(content);
                if (shown.empty()) continue;
                if (!text.empty()) text += "  ";
                text += shown;
            }
            if (text.empty()) continue;
            auto line = layout(text, font, 0);
            pango_layout_set_ellipsize(line.get(), PANGO_ELLIPSIZE_END);
            pango_layout_set_width(line.get(), int(box.printableWidth() * PANGO_SCALE));
            const double width = size(line.get()).first;
            double x = box.left;
            if (position == PDFConfiguration::Position::center) x += (box.printableWidth() - width) / 2;
            if (position == PDFConfiguration::Position::right) x = box.width - box.right - width;
            cairo_move_to(m_cairo, x, top);
            pango_cairo_show_layout(m_cairo, line.get());
        }
    }
    void startPage() {
        ++m_page;
        if (m_headerHeight > 0) band(m_layoutConfig.headerContent, box.top);
        if (m_footerHeight > 0) band(m_layoutConfig.footerContent, bodyBottom() + bandGap);
        m_y = bodyTop();
        if (onNewPage && !m_repeating) {
            m_repeating = true;
            onNewPage();
            m_repeating = false;
        }
    }
    void newPage() {
        cairo_show_page(m_cairo);
        startPage();
    }

    const PDFConfiguration m_layoutConfig;
    const std::string m_title;
    Foundation::Data m_bytes;
    cairo_surface_t* m_surface;
    cairo_t* m_cairo;
    PangoContext* m_pango;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    double m_y = 0;
    int m_page = 0;
    // A repeated block taller than a page must not repeat itself.
    bool m_repeating = false;
};

void pdfHeading(PDFWriter& writer, const std::string& title) {
    auto heading = writer.layout(title, pangoFont("Sans", 16, true), writer.box.printableWidth());
    writer.block(PDFWriter::size(heading.get()).second, [&](cairo_t* cairo, double top) {
        cairo_move_to(cairo, writer.box.left, top);
        pango_cairo_show_layout(cairo, heading.get());
    });
    writer.rule();
}

// Each record a block of "name: value" lines, a line between records.
void pdfSummary(PDFWriter& writer, const ExportTable& table) {
    const auto font = pangoFont("Sans", 10, false);
    for (const auto& row : table.rows) {
        for (std::size_t i = 0; i < table.columns.size() && i < row.values.size(); ++i) {
            auto line = writer.layout(table.columns[i].displayName + ": " + row.values[i], font,
                                      writer.box.printableWidth());
            writer.block(PDFWriter::size(line.get()).second + 2, [&](cairo_t* cairo, double top) {
                cairo_move_to(cairo, writer.box.left, top);
                pango_cairo_show_layout(cairo, line.get());
            });
        }
        writer.rule();
    }
}

// The words of a table cell's text: its runs between spaces, tabs and line
// ends, as byte ranges.
std::vector<std::pair<std::size_t, std::size_t>> tableWords(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = std::min(text.find_first_of(" \t\n", start), text.size());
        if (end > start) found.emplace_back(start, end);
        start = end + 1;
    }
    return found;
}

// An e-mail or web address is one long run with no word in it to keep
// whole; every other run (a word, a number, a date, a time) is.
bool breaksInside(std::string_view word) {
    return word.find('@') != std::string_view::npos || word.find("://") != std::string_view::npos;
}

// A cell's lines break between its words only (and inside an address).
// A word wider than the cell breaks where it must: the line breaker aborts
// the process on a word it may not break and cannot fit.
void keepWordsWhole(PangoLayout* layout, const std::function<bool(const std::string&)>& fits) {
    // The layout's own text: the printable one, whose byte offsets the attributes take.
    const std::string text = pango_layout_get_text(layout);
    PangoAttrList* attributes = pango_layout_get_attributes(layout);
    attributes = attributes ? pango_attr_list_copy(attributes) : pango_attr_list_new();
    for (const auto& [start, end] : tableWords(text)) {
        const auto word = text.substr(start, end - start);
        if (breaksInside(word) || !fits(word)) continue;
        PangoAttribute* whole = pango_attr_allow_breaks_new(FALSE);
        whole->start_index = unsigned(start);
        whole->end_index = unsigned(end);
        pango_attr_list_insert(attributes, whole);
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

// A table: a column per field, a row per record, the column names repeated
// at the top of each page. Columns are as wide as their widest text (a long
// text wraps at three inches); the scaling then sizes the table: actual width
// keeps the font, content based shrinks font and columns together until the
// table fits the page width, a percentage scales both (10 % to 400 %). A table
// still wider than the page narrows its columns and wraps their texts between
// words; one whose widest words alone are wider prints smaller until they fit.
void pdfTable(PDFWriter& writer, const ExportTable& table, const PDFConfiguration::Scaling& scaling) {
    constexpr double baseFont = 10;
    constexpr double padding = 4;
    constexpr double widestColumn = 216;
    const auto count = table.columns.size();
    if (count == 0) return;
    const auto measureFont = pangoFont("Sans", baseFont, false);
    const auto measureBold = pangoFont("Sans", baseFont, true);
    std::vector<double> widths(count, 0);
    // The widest word of each column: narrowed to fit the page, a column
    // keeps it whole. An address (e-mail, web) may break inside; a column
    // gives it an inch at least.
    std::vector<double> words(count, 0);
    const auto widestWord = [&](const std::string& text, const PangoFont& font) {
        double widest = 0;
        for (const auto& [start, end] : tableWords(text)) {
            const auto word = text.substr(start, end - start);
            auto measured = writer.layout(word, font, 0);
            const double width = PDFWriter::size(measured.get()).first;
            widest = std::max(widest, breaksInside(word) ? std::min(width, 72.0) : width);
        }
        return widest;
    };
    for (std::size_t c = 0; c < count; ++c) {
        auto head = writer.layout(table.columns[c].displayName, measureBold, 0);
        widths[c] = PDFWriter::size(head.get()).first;
        words[c] = widestWord(table.columns[c].displayName, measureBold);
        for (const auto& row : table.rows) {
            if (c >= row.values.size()) continue;
            auto cell = writer.layout(row.values[c], measureFont, widestColumn);
            widths[c] = std::max(widths[c], PDFWriter::size(cell.get()).first);
            words[c] = std::max(words[c], widestWord(row.values[c], measureFont));
        }
        // A point of slack: a text measured to fit must not wrap on rounding.
        widths[c] = std::min(widths[c], widestColumn) + 2 * padding + 1;
        words[c] = std::min(std::min(words[c], widestColumn) + 2 * padding + 1, widths[c]);
    }
    const double room = writer.box.printableWidth();
    double total = 0;
    for (const double w : widths) total += w;
    double scale = 1;
    switch (scaling.kind) {
        case PDFConfiguration::Scaling::Kind::actualWidth:
            break;
        case PDFConfiguration::Scaling::Kind::contentBased:
            scale = std::min(1.0, room / total);
            break;
        case PDFConfiguration::Scaling::Kind::percentage:
            scale = std::clamp(scaling.percentage, 10, 400) / 100.0;
            break;
    }
    // Words and numbers are never broken: a page too narrow for every
    // column's widest word prints the table smaller until they fit.
    double floors = 0;
    for (const double w : words) floors += w;
    if (floors * scale > room) scale = room / floors;
    for (auto& w : widths) w *= scale;
    for (auto& w : words) w *= scale;
    total *= scale;
    floors *= scale;
    if (total > room + 0.01 && floors <= room + 0.01) {
        // Only what each column has beyond its widest word gives way.
        const double share = std::max(0.0, (room - floors) / (total - floors));
        for (std::size_t c = 0; c < count; ++c) widths[c] = words[c] + (widths[c] - words[c]) * share;
    } else if (total > room + 0.01) {
        for (auto& w : widths) w *= room / total;
    }

    const auto font = pangoFont("Sans", baseFont * scale, false);
    const auto bold = pangoFont("Sans", baseFont * scale, true);
    const double pad = padding * scale;
    const auto row = [&](const std::vector<std::string>& texts, const PangoFont& rowFont, bool header) {
        std::vector<std::unique_ptr<PangoLayout, decltype(&g_object_unref)>> cells;
        double height = 0;
        for (std::size_t c = 0; c < count; ++c) {
            cells.push_back(writer.layout(c < texts.size() ? texts[c] : std::string(), rowFont,
                                          std::max(1.0, widths[c] - 2 * pad)));
            const double cellRoom = std::max(1.0, widths[c] - 2 * pad);
            keepWordsWhole(cells.back().get(), [&](const std::string& word) {
                auto measured = writer.layout(word, rowFont, 0);
                return PDFWriter::size(measured.get()).first <= cellRoom;
            });
            height = std::max(height, PDFWriter::size(cells.back().get()).second);
        }
        height += 2 * pad;
        writer.block(height, [&](cairo_t* cairo, double top) {
            double x = writer.box.left;
            for (std::size_t c = 0; c < count; ++c) {
                cairo_move_to(cairo, x + pad, top + pad);
                pango_cairo_show_layout(cairo, cells[c].get());
                x += widths[c];
            }
            cairo_set_line_width(cairo, header ? 0.75 : 0.25);
            cairo_move_to(cairo, writer.box.left, top + height);
            cairo_line_to(cairo, x, top + height);
            cairo_stroke(cairo);
        });
    };
    std::vector<std::string> names;
    for (const auto& column : table.columns) names.push_back(column.displayName);
    row(names, bold, true);
    writer.onNewPage = [&] { row(names, bold, true); };
    for (const auto& record : table.rows) row(record.values, font, false);
    writer.onNewPage = nullptr;
}

// With a password the file is encrypted by qpdf (AES-256), the password
// opening it and granting every right.
Result<Foundation::Data> encryptedPDF(const Foundation::Data& file, const std::string& password) {
    qpdf_data pdf = qpdf_init();
    struct Cleanup {
        qpdf_data& pdf;
        ~Cleanup() { qpdf_cleanup(&pdf); }
    } cleanup{pdf};
    qpdf_set_suppress_warnings(pdf, QPDF_TRUE);
    bool ok =
        (qpdf_read_memory(pdf, "export", reinterpret_cast<const char*>(file.bytes()), file.count(), nullptr) &
         QPDF_ERRORS) == 0;
    ok = ok && (qpdf_init_write_memory(pdf) & QPDF_ERRORS) == 0;
    if (ok) {
        qpdf_set_r6_encryption_parameters2(pdf, password.c_str(), password.c_str(), QPDF_TRUE, QPDF_TRUE,
                                           QPDF_TRUE, QPDF_TRUE, QPDF_TRUE, QPDF_TRUE, qpdf_r3p_full,
                                           QPDF_TRUE);
        ok = (qpdf_write(pdf) & QPDF_ERRORS) == 0;
    }
    const unsigned char* bytes = ok ? qpdf_get_buffer(pdf) : nullptr;
    if (!bytes) return Base::makeUnexpected(exportError("The PDF file could not be protected."));
    return Foundation::Data(bytes, qpdf_get_buffer_length(pdf));
}

Result<Foundation::Data> pdfFile(const ExportTable& table, const std::optional<PDFConfiguration>& layout) {
    const PDFConfiguration settings = layout.value_or(PDFConfiguration{});
    PDFWriter writer(settings, table.title);
    pdfHeading(writer, table.title);
    if (settings.displayType == PDFConfiguration::DisplayType::summary) {
        pdfSummary(writer, table);
    } else {
        pdfTable(writer, table, settings.scaling);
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

// A workbook's cell text: XML that its strings part can hold. The format
// reads "_xHHHH_" as the character of that code (the writer escapes control
// characters so), so one written in the text itself keeps its underscore
// escaped ("_x005F_"). A NUL, which ends the writer's texts, is escaped
// here: the store, the delimited file and the detail keep it too.
std::string workbookText(std::string_view value) {
    if (const auto nul = value.find('\0'); nul != std::string_view::npos)
        return workbookText(value.substr(0, nul)) + "_x0000_" + workbookText(value.substr(nul + 1));
    std::string text = xmlText(value, true);
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = text.find("_x"); at != std::string::npos; at = text.find("_x", at + 1)) {
        if (at + 7 > text.size() || text[at + 6] != '_' ||
            !std::all_of(text.begin() + long(at) + 2, text.begin() + long(at) + 6, isHex))
            continue;
        text.replace(at, 1, "_x005F_");
        at += 6;
    }
    return text;
}

// A numeric column's value as a number cell, when the cell holds it exactly:
// a decimal of at most the fifteen significant digits a spreadsheet keeps.
// Anything longer (a whole number past 2^53) would come back another number,
// so it stays text.
std::optional<double> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::string digits;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == 'e' || c == 'E') break;
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != '.' && !((c == '-' || c == '+') && at == 0))
            return std::nullopt;
    }
    const auto first = digits.find_first_not_of('0');
    const auto last = digits.find_last_not_of('0');
    if (first != std::string::npos && last - first + 1 > 15) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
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
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName(xmlText(table.title)).c_str());
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    bool ok = sheet != nullptr;
    for (std::size_t c = 0; ok && c < table.columns.size(); ++c)
        ok = worksheet_write_string(sheet, 0, lxw_col_t(c),
                                    workbookText(table.columns[c].displayName).c_str(), bold) == LXW_NO_ERROR;
    if (ok) worksheet_freeze_panes(sheet, 1, 0);
    bool tooLong = false;
    for (std::size_t r = 0; ok && r < table.rows.size(); ++r) {
        const auto& values = table.rows[r].values;
        for (std::size_t c = 0; ok && c < table.columns.size() && c < values.size(); ++c) {
            const auto row = lxw_row_t(r + 1);
            const auto column = lxw_col_t(c);
            const auto asNumber = table.columns[c].numeric ? number(values[c]) : std::nullopt;
            // Texts go in as strings, never as formulas.
            const auto written = asNumber ? worksheet_write_number(sheet, row, column, *asNumber, nullptr)
                                          : worksheet_write_string(sheet, row, column,
                                                                   workbookText(values[c]).c_str(), nullptr);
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
    return entryOf(kNames, type);
}

std::optional<ExportFileType> exportFileType(std::string_view text) {
    const auto wanted = lowered(text);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (wanted == lowered(kNames[i]) || wanted == kExtensions[i]) return ExportFileType(i);
    return std::nullopt;
}

std::string ExportConfiguration::ExportType::value() const {
    return entryOf(kExtensions, fileType);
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
    return entryOf(keys, size);
}

std::string rawValue(ExportConfiguration::PDFConfiguration::Orientation orientation) {
    return orientation == ExportConfiguration::PDFConfiguration::Orientation::portrait ? "portrait"
                                                                                       : "landscape";
}

std::string rawValue(ExportConfiguration::PDFConfiguration::Position position) {
    static const std::array<const char*, 3> keys{"left", "center", "right"};
    return entryOf(keys, position);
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
    if (protect && type.fileType == ExportFileType::xls) {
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
    if (type.fileType == ExportFileType::pdf) return encryptedPDF(*file, *configuration.password);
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
